// The Finnish texts of an exercise: the task, the worked solution and the
// marks of a check.
#include <cmath>
#include <cstdio>

#include "almanac/almanac_text.h"
#include "exercises/exercise.h"
#include "exercises/exercise_math.h"
#include "navigation/angle_text.h"
#include "navigation/fix.h"

namespace exercises {

namespace {

std::string Number(double x, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
    std::string s = buffer;
    for (char& c : s)
        if (c == '.')
            c = ',';
    return s;
}

std::string Lat(double lat)
{
    return navigation::AngleFieldText(std::fabs(lat), 2) + (lat < 0 ? "S" : "N");
}

std::string Lon(double lon)
{
    return navigation::AngleFieldText(std::fabs(lon), 3) + (lon < 0 ? "W" : "E");
}

std::string PositionText(const Position& p)
{
    return Lat(p.lat) + " " + Lon(p.lon);
}

std::string HourText(const almanac::UtcInstant& t)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d.00", t.hour);
    return buffer;
}

std::string Ha(double x)
{
    return almanac::HourAngleText(x);
}

// An hour angle that may lie outside 0-360, as a working line shows it.
std::string RawAngle(double x)
{
    return (x < 0 ? "-" : "") + navigation::FormatDegMin(std::fabs(x));
}

bool IsStar(const Sight& s)
{
    return s.kind == almanac::BodyKind::Star;
}

std::string Hc(double hc)
{
    return navigation::FormatAltitude(hc).text();
}

std::string InterceptWords(double intercept)
{
    return navigation::InterceptText(intercept) + (intercept >= 0 ? " kohti" : " poispäin");
}

std::string MinutesSeconds(const almanac::UtcInstant& t)
{
    return std::to_string(t.minute) + " min " + std::to_string(t.second) + " s";
}

} // namespace

std::vector<std::string> ExerciseText(const Exercise& e)
{
    std::vector<std::string> lines;
    lines.push_back("Harjoitus " + std::to_string(e.seed) + ", taso " + std::to_string(static_cast<int>(e.level)) +
                    ": " + LevelName(e.level));
    lines.push_back("DR-paikka: " + PositionText(e.dr));
    if (e.run) {
        lines.push_back("Kulku " + Number(e.run->course, 0) + "°, nopeus " + Number(e.run->speed, 0) +
                        " solmua, havaintojen väli " + std::to_string(e.run->minutes) + " min.");
        lines.push_back("DR2-paikka (toisen havainnon hetkellä): " + PositionText(e.dr2));
    } else {
        lines.push_back("Alus pysyy paikallaan havaintojen välillä.");
    }
    for (int k = 0; k < 2; ++k) {
        const Sight& s = e.sights[k];
        lines.push_back("Havainto " + std::to_string(k + 1) + ": " + s.body + ", UTC " + s.utc.ToString() + ", Ho " +
                        Hc(s.ho));
        switch (e.level) {
        case Level::GivenDecLha:
            lines.push_back("  Dec " + almanac::DeclinationText(s.givenDec) + ", LHA " + Ha(s.givenLha));
            break;
        case Level::GivenGhaDec:
            if (IsStar(s))
                lines.push_back("  GHA Oinas " + Ha(s.givenGha) + ", SHA " + Ha(*s.givenSha) + ", Dec " +
                                almanac::DeclinationText(s.givenDec));
            else
                lines.push_back("  GHA " + Ha(s.givenGha) + ", Dec " + almanac::DeclinationText(s.givenDec));
            break;
        case Level::HourlyValues: {
            const std::string gha = IsStar(s) ? "GHA Oinas " : "GHA ";
            lines.push_back("  Klo " + HourText(s.before.hour) + ": " + gha + Ha(s.before.gha) + ", Dec " +
                            almanac::DeclinationText(s.before.dec));
            lines.push_back("  Klo " + HourText(s.after.hour) + ": " + gha + Ha(s.after.gha) + ", Dec " +
                            almanac::DeclinationText(s.after.dec));
            if (IsStar(s))
                lines.push_back("  SHA " + Ha(*s.givenSha));
            lines.push_back("  Havainto " + MinutesSeconds(s.utc) + " tasatunnin jälkeen.");
            break;
        }
        }
    }
    lines.push_back("Laske kummallekin havainnolle LHA, Hc, Zn ja välimatka sekä paikka.");
    return lines;
}

std::vector<std::string> WorkedSolution(const Exercise& e)
{
    std::vector<std::string> lines;
    lines.push_back("Ratkaisu: harjoitus " + std::to_string(e.seed) + ", taso " +
                    std::to_string(static_cast<int>(e.level)));
    for (int k = 0; k < 2; ++k) {
        const Sight& s = e.sights[k];
        const SightAnswer& a = e.answers.sights[k];
        const Position& dr = k == 0 ? e.dr : e.dr2;
        lines.push_back("Havainto " + std::to_string(k + 1) + ": " + s.body + " (" + (k == 0 ? "DR" : "DR2") +
                        "-paikka " + PositionText(dr) + ")");
        if (e.level != Level::GivenDecLha) {
            const std::string aries = IsStar(s) ? "GHA Oinas" : "GHA";
            double gha = s.givenGha;
            if (e.level == Level::HourlyValues) {
                const double hourly = Normalize360(s.after.gha - s.before.gha);
                gha = Normalize360(RoundTenthMinute(WorkingGha(e, k, 0) - (IsStar(s) ? *s.givenSha : 0)));
                lines.push_back("  " + aries + " = " + Ha(s.before.gha) + " + " + navigation::FormatDegMin(hourly) +
                                " × " + MinutesSeconds(s.utc) + " / 60 min = " + Ha(gha));
                lines.push_back("  Dec = " + almanac::DeclinationText(s.before.dec) + " + (" +
                                almanac::DeclinationText(s.after.dec) + " − " + almanac::DeclinationText(s.before.dec) +
                                ") × " + MinutesSeconds(s.utc) + " / 60 min = " + almanac::DeclinationText(a.dec));
            } else {
                lines.push_back("  Dec = " + almanac::DeclinationText(a.dec));
            }
            if (IsStar(s)) {
                const double sum = gha + *s.givenSha;
                std::string line = "  GHA = GHA Oinas + SHA = " + Ha(gha) + " + " + Ha(*s.givenSha) + " = " +
                                   RawAngle(RoundTenthMinute(sum));
                if (sum >= 360)
                    line += " − 360° = " + Ha(Normalize360(sum));
                lines.push_back(line);
                gha = Normalize360(sum);
            }
            const double raw = RoundTenthMinute(gha + dr.lon);
            std::string line = "  LHA = GHA " + std::string(dr.lon < 0 ? "− läntinen" : "+ itäinen") +
                               " pituus = " + Ha(gha) + (dr.lon < 0 ? " − " : " + ") +
                               navigation::FormatDegMin(std::fabs(dr.lon)) + " = " + RawAngle(raw);
            if (raw < 0)
                line += " + 360° = " + Ha(a.lha);
            else if (raw >= 360)
                line += " − 360° = " + Ha(a.lha);
            lines.push_back(line);
        } else {
            lines.push_back("  Dec = " + almanac::DeclinationText(a.dec) + ", LHA = " + Ha(a.lha));
        }
        lines.push_back("  sin Hc = sin lat · sin Dec + cos lat · cos Dec · cos LHA, Hc = " + Hc(a.hc));
        lines.push_back(std::string("  Zn = ") + (a.lha > 180 ? "Z" : "360° − Z") + " = " +
                        navigation::FormatAzimuth(a.zn));
        lines.push_back("  Välimatka = Ho − Hc = " + Hc(s.ho) + " − " + Hc(a.hc) + " = " + InterceptWords(a.intercept));
    }
    lines.push_back("Paikka (sijoitusviivat DR2-paikan ympärillä): " +
                    navigation::FixLatitudeText(static_cast<float>(e.answers.fix.lat)) + " " +
                    navigation::FixLongitudeText(static_cast<float>(e.answers.fix.lon)));
    lines.push_back("Todellinen paikka toisen havainnon hetkellä: " + PositionText(e.answers.truePosition));
    return lines;
}

std::vector<std::string> CheckText(const CheckResult& r)
{
    std::vector<std::string> lines;
    int right = 0, total = 0;
    auto add = [&](const std::string& prefix, const Verdict& v) {
        lines.push_back(prefix + v.text);
        ++total;
        if (v.mark == Mark::Right)
            ++right;
    };
    for (int k = 0; k < 2; ++k) {
        const std::string prefix = "Havainto " + std::to_string(k + 1) + ", ";
        add(prefix, r.sights[k].lha);
        add(prefix, r.sights[k].hc);
        add(prefix, r.sights[k].zn);
        add(prefix, r.sights[k].intercept);
    }
    add("", r.fix);
    if (r.fixErrorNm)
        lines.push_back("Paikan etäisyys todellisesta paikasta: " + Number(*r.fixErrorNm, 1) + " mpk.");
    lines.push_back("Oikein " + std::to_string(right) + "/" + std::to_string(total) + ".");
    return lines;
}

} // namespace exercises
