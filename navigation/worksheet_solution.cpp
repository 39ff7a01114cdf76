#include "navigation/worksheet_solution.h"

#include <cmath>

#include "navigation/angle_text.h"
#include "navigation/field_layouts.h"
#include "platform/edit_mask.h"
#include "platform/number_text.h"

namespace navigation {

const char* const kDirectionsTooClose = "Suunnat liian lähellä toisiaan!";
const char* const kDirectionsNearlyOpposite = "Suunnat lähellä vastasuuntia!";

namespace {

// The sign decisions compare with "S" and "W" only: an empty selector
// counts as north or east.
double Signed(double magnitude, const std::string& hemisphere, const char* negative)
{
    return hemisphere == negative ? -magnitude : magnitude;
}

const char* const kZeroHourAngle = "000°00,0'";

SightSolution Reduce(double lat, double dec, double lha, const PositionTexts& position, const SightTexts& sight)
{
    SightSolution s;
    s.input = {Signed(std::fabs(lat), position.ns, "S"), Signed(std::fabs(dec), sight.ns, "S"), lha};
    s.result = ReduceSight(s.input);
    s.hcText = FormatAltitude(s.result.Hc).text();
    s.znText = FormatAzimuth(s.result.Zn);
    return s;
}

} // namespace

StoredAngle StoreAngleField(const std::string& text, int degreeWidth, double limit)
{
    const double read = ReadAngleField(text, degreeWidth);
    if (read > limit || read < -limit)
        return {0, AngleFieldText(0, degreeWidth)};
    return {read, AngleFieldText(read, degreeWidth)};
}

std::string InterceptShownText(const std::string& fieldText)
{
    auto wide = [](const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); };
    const std::u32string shown = platform::EditMask(wide(kInterceptLayout)).displayFor(wide(fieldText));
    std::string text;
    for (const char32_t c : shown)
        text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

std::string NormalisedHemisphere(const std::string& text, const char* a, const char* b)
{
    const std::string upperA = a, upperB = b;
    if (text == upperA || text == upperB)
        return text;
    std::string lowerB = upperB;
    for (char& c : lowerB)
        c = static_cast<char>(c - 'A' + 'a');
    return text == lowerB ? upperB : upperA;
}

std::vector<std::string> FixWarnings(double zn1, double zn2)
{
    std::vector<std::string> warnings;
    if (DirectionsTooClose(zn1, zn2))
        warnings.emplace_back(kDirectionsTooClose);
    if (DirectionsNearlyOpposite(zn1, zn2))
        warnings.emplace_back(kDirectionsNearlyOpposite);
    return warnings;
}

WorksheetSolution SolveWorksheet(const WorksheetInputs& inputs)
{
    WorksheetSolution w;
    WorksheetInputs& t = w.inputs;
    t = inputs;

    // Leaving each degree field stores its value and rewrites its text.
    auto store = [](std::string& text, int width, double limit) {
        const StoredAngle stored = StoreAngleField(text, width, limit);
        text = stored.text;
        return stored.value;
    };
    const double drLat = store(t.dr.lat, 2, 90);
    const double drLon = store(t.dr.lon, 3, 180);
    const double dec1 = store(t.sight1.dec, 2, 90);
    const double lha1 = store(t.sight1.lha, 3, 360);
    store(t.dr2.lat, 2, 90);
    store(t.dr2.lon, 3, 180);
    const double dec2 = store(t.sight2.dec, 2, 90);
    const double lha2 = store(t.sight2.lha, 3, 360);
    // The DR2 position's own change handlers normalise its selectors.
    t.dr2.ns = NormalisedHemisphere(t.dr2.ns, "N", "S");
    t.dr2.ew = NormalisedHemisphere(t.dr2.ew, "E", "W");
    w.dr2Differs = t.dr.lat + t.dr.ns != t.dr2.lat + t.dr2.ns || t.dr.lon + t.dr.ew != t.dr2.lon + t.dr2.ew;

    // "Laske 1." at the DR position.
    w.sight1 = Reduce(drLat, dec1, lha1, t.dr, t.sight1);
    w.drLon = Signed(std::fabs(drLon), t.dr.ew, "W");
    if (w.sight1.result.atZenith)
        t.sight1.lha = kZeroHourAngle;

    // "Laske 2." reads the DR2 position afresh from its fields.
    const double dr2Lat = ReadAngleField(t.dr2.lat, 2);
    const double dr2Lon = ReadAngleField(t.dr2.lon, 3);
    w.sight2 = Reduce(dr2Lat, dec2, lha2, t.dr2, t.sight2);
    if (w.sight2.result.atZenith)
        t.sight2.lha = kZeroHourAngle;

    // "Laske paikka" around the DR2 position.
    w.refLat = Signed(std::fabs(dr2Lat), t.dr2.ns, "S");
    w.refLon = Signed(std::fabs(dr2Lon), t.dr2.ew, "W");
    w.intercept1 = InterceptMinutes(platform::StrToFloat(t.intercept1));
    w.intercept1Text = InterceptText(w.intercept1);
    w.intercept2 = InterceptMinutes(platform::StrToFloat(t.intercept2));
    w.intercept2Text = InterceptText(w.intercept2);
    const FixInput in =
        MakeFixInput(w.refLat, w.refLon, w.sight1.result.Zn, w.sight2.result.Zn, w.intercept1, w.intercept2);
    w.warnings = FixWarnings(w.sight1.result.Zn, w.sight2.result.Zn);
    w.fix = IntersectLines(in);
    w.fixLatText = FixLatitudeText(w.fix.lat);
    w.fixLonText = FixLongitudeText(w.fix.lon);
    return w;
}

std::string PositionLine(const PositionTexts& p)
{
    return p.lat + p.ns + "  " + p.lon + p.ew;
}

std::vector<std::string> ReportLines(const ReportTexts& r)
{
    std::vector<std::string> lines;
    lines.push_back("DR-paikka " + r.drLine);
    lines.push_back("Hc1= " + r.hc1);
    lines.push_back("TS1= " + r.zn1);
    if (!r.dr2Line.empty())
        lines.push_back("DR2-paikka " + r.dr2Line);
    lines.push_back("Hc2= " + r.hc2);
    lines.push_back("TS2= " + r.zn2);
    lines.push_back("Kork.ero1= " + r.intercept1);
    lines.push_back("Kork.ero2= " + r.intercept2);
    lines.push_back("Fix= " + r.fixLat + "  " + r.fixLon);
    return lines;
}

ReportTexts ReportTextsOf(const WorksheetSolution& w)
{
    return {PositionLine(w.inputs.dr),
            w.dr2Differs ? PositionLine(w.inputs.dr2) : std::string(),
            w.sight1.hcText,
            w.sight1.znText,
            w.sight2.hcText,
            w.sight2.znText,
            w.intercept1Text,
            w.intercept2Text,
            w.fixLatText,
            w.fixLonText};
}

} // namespace navigation
