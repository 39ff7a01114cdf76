#pragma once
// A whole worksheet worked as the window works it: each degree field stored
// as leaving the field stores it, then "Laske 1.", "Laske 2." and
// "Laske paikka". The window and the command-line tool both rest on these
// routines, so that they cannot disagree.
#include <string>
#include <vector>

#include "navigation/fix.h"
#include "navigation/sight_reduction.h"

namespace navigation {

// The texts of the window's inputs, UTF-8. Degree fields as they show
// ("60°00,0'"), selectors as their text ("N", "S", "E", "W" or empty),
// intercepts as the field's text without its literals ("+050", " 050").
struct PositionTexts {
    std::string lat, ns, lon, ew;
    bool operator==(const PositionTexts&) const = default;
};
struct SightTexts {
    std::string dec, ns, lha;
    bool operator==(const SightTexts&) const = default;
};
struct WorksheetInputs {
    PositionTexts dr;
    SightTexts sight1;
    PositionTexts dr2;
    SightTexts sight2;
    std::string intercept1 = "0000", intercept2 = "0000";
    bool operator==(const WorksheetInputs&) const = default;
};

// A degree field's value as leaving the field stores it, and the text the
// field then shows: read, written back in the field's layout, and both reset
// to zero beyond +-limit. Throws platform::ConversionError.
struct StoredAngle {
    double value = 0;
    std::string text;
};
StoredAngle StoreAngleField(const std::string& text, int degreeWidth, double limit);

// An intercept field's text ("+050", " 050") as the field shows it
// ("+05,0'", " 05,0'"). The intercept layout and its texts are ASCII.
std::string InterceptShownText(const std::string& fieldText);

// A selector's text as the hemisphere normalisation leaves it: `b` when it
// is b or its lower case, `a` otherwise.
std::string NormalisedHemisphere(const std::string& text, const char* a, const char* b);

// The fix's two warnings, shown before the fix is computed.
extern const char* const kDirectionsTooClose;       // "Suunnat liian lähellä toisiaan!"
extern const char* const kDirectionsNearlyOpposite; // "Suunnat lähellä vastasuuntia!"
std::vector<std::string> FixWarnings(double zn1, double zn2);

struct SightSolution {
    SightInput input; // signed degrees as reduced
    SightResult result;
    std::string hcText, znText;
};

struct WorksheetSolution {
    WorksheetInputs inputs;  // the texts the window shows after the commands
    bool dr2Differs = false; // the DR2 block's caption is "DR2-paikka"
    SightSolution sight1, sight2;
    float intercept1 = 0, intercept2 = 0; // minutes, positive toward
    std::string intercept1Text, intercept2Text;
    std::vector<std::string> warnings;
    double drLon = 0;              // the first sight's longitude, signed degrees
    double refLat = 0, refLon = 0; // the fix's reference position, signed degrees
    FixPosition fix;
    std::string fixLatText, fixLonText;
};

// Throws platform::ConversionError for a text that does not read and
// platform::FloatError for a floating-point fault (parallel lines).
WorksheetSolution SolveWorksheet(const WorksheetInputs& inputs);

// The lines of the results report, from the texts the window shows.
struct ReportTexts {
    std::string drLine;  // lat + ns + "  " + lon + ew
    std::string dr2Line; // the same for DR2, or empty when DR2 is the DR
    std::string hc1, zn1, hc2, zn2;
    std::string intercept1, intercept2;
    std::string fixLat, fixLon;
};
std::vector<std::string> ReportLines(const ReportTexts& texts);
ReportTexts ReportTextsOf(const WorksheetSolution& solution);
std::string PositionLine(const PositionTexts& position);

} // namespace navigation
