// The sight commands "Laske 1." and "Laske 2." and the fix command
// "Laske paikka".
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main_window/tmainform1.h"
#include "platform/widgets/window_style.h"
#include "navigation/angle_text.h"
#include "navigation/fix.h"
#include "navigation/sight_reduction.h"
#include "navigation/worksheet_solution.h"
#include "platform/number_text.h"

namespace {

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The sign decisions compare with "S" and "W" only, so an empty selector
// counts as north or east.
double Signed(double magnitude, const platform::ComboBox* box, const char* negative)
{
    return box->fieldText() == QLatin1String(negative) ? -magnitude : magnitude;
}

} // namespace

TMainForm1::Sight TMainForm1::sight1()
{
    return {u_.DrLat,  u_.DrLon,  u_.Dec1Deg, u_.Lha1Deg, u_.Zn1, u_.Sight1Done, u_.Sight2Done,
            ComboBox1, ComboBox2, ComboBox3,  Tuntik1,    Kork1,  Tosis1};
}

TMainForm1::Sight TMainForm1::sight2()
{
    return {u_.Dr2Lat, u_.Dr2Lon, u_.Dec2Deg, u_.Lha2Deg, u_.Zn2, u_.Sight2Done, u_.Sight1Done,
            ComboBox5, ComboBox6, ComboBox4,  Tuntik2,    Kork2,  Tosis2};
}

void TMainForm1::RunSight(const Sight& s)
{
    s.done = false;
    s.lat = Signed(std::fabs(s.lat), s.latHemisphere, "S");
    s.lon = Signed(std::fabs(s.lon), s.lonHemisphere, "W");
    s.dec = Signed(std::fabs(s.dec), s.decHemisphere, "S");
    u_.WorkLat = s.lat;
    u_.WorkDec = s.dec;
    u_.WorkLha = s.lha;
    u_.WorkLon = s.lon;
    const navigation::SightInput in{u_.WorkLat, u_.WorkDec, u_.WorkLha};

    const navigation::Altitude altitude = navigation::ComputeAltitude(in);
    u_.SinHc = altitude.SinHc;
    u_.Hc = altitude.Hc;
    platform::SetTextColour(s.hcBox, u_.Hc < 0 ? Qt::red : Qt::black);
    const navigation::Azimuth azimuth = navigation::ComputeAzimuth(in, u_.Hc);
    u_.CosZ = azimuth.CosZ;
    u_.Z = azimuth.Z;
    u_.Zn = azimuth.Zn;
    if (navigation::AtZenith(in)) {
        u_.Zn = 0;
        s.lhaField->setFieldText(QStringLiteral("000°00,0'"));
    }
    s.zn = u_.Zn;

    const navigation::AltitudeTexts hcTexts = navigation::FormatAltitude(u_.Hc);
    u_.HcDegText = hcTexts.degrees;
    u_.HcMinText = hcTexts.minutes;
    s.hcBox->setText(Q(hcTexts.text()));
    s.znBox->setText(Q(navigation::FormatAzimuth(s.zn)));
    s.done = true;
    if (s.otherDone)
        Paikka->setEnabled(true);
}

void TMainForm1::Laske1Click()
{
    RunSight(sight1());
}

void TMainForm1::Laske2Click()
{
    // The second observation reads its position afresh from the DR2 fields.
    u_.Dr2Lat = navigation::ReadAngleField(Lati2->fieldText().toStdString(), 2);
    u_.Dr2Lon = navigation::ReadAngleField(Long2->fieldText().toStdString(), 3);
    RunSight(sight2());
}

void TMainForm1::PaikkaClick()
{
    using namespace navigation;
    u_.WorkLat = Signed(std::fabs(u_.Dr2Lat), ComboBox5, "S");
    u_.WorkLon = Signed(std::fabs(u_.Dr2Lon), ComboBox6, "W");

    const float a1 = InterceptMinutes(platform::StrToFloat(Korkero1->fieldText().toStdString()));
    u_.Intercept1Text = InterceptText(a1);
    const float a2 = InterceptMinutes(platform::StrToFloat(Korkero2->fieldText().toStdString()));
    u_.Intercept2Text = InterceptText(a2);
    const FixInput in = MakeFixInput(u_.WorkLat, u_.WorkLon, u_.Zn1, u_.Zn2, a1, a2);

    for (const std::string& warning : FixWarnings(u_.Zn1, u_.Zn2))
        dialogs_.messageBox(Q(warning));

    const FixPosition fix = IntersectLines(in);

    Latipaikka->setText(Q(FixLatitudeText(fix.lat)));
    Latipaikka->adjustSize();
    Longipaikka->setText(Q(FixLongitudeText(fix.lon)));
    Longipaikka->adjustSize();
    Tulokset->setEnabled(true);
    Tulokset1->setEnabled(true);
}
