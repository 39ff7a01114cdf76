// The angle fields and the sight commands, worked through the real widgets.
#include <QLabel>

#include "tests/support/window_fixture.h"

namespace {

using SightCommands = WindowFixture;

QColor TextColour(const QLineEdit* box)
{
    return box->palette().color(QPalette::Active, QPalette::Text);
}

TEST_F(SightCommands, TypicalRun)
{
    typicalRun();
    EXPECT_EQ(window->Kork1->text(), QStringLiteral("44°40,6'"));
    EXPECT_EQ(TextColour(window->Kork1), QColor(Qt::black));
    EXPECT_EQ(window->Tosis1->text(), QStringLiteral("221,4°"));
    EXPECT_EQ(window->Kork2->text(), QStringLiteral("36°27,0'"));
    EXPECT_EQ(window->Tosis2->text(), QStringLiteral("129,5°"));
    EXPECT_EQ(window->unitVariables().DrLat, 60.0);
    EXPECT_EQ(window->unitVariables().DrLon, 24.5);
    EXPECT_EQ(window->Latipaikka->text(), QStringLiteral("59°58,3'N"));
    EXPECT_EQ(window->Longipaikka->text(), QStringLiteral("24°18,8'E"));
    EXPECT_TRUE(window->Tulokset->isEnabled());
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SightCommands, TypingWithTabStoresTheValues)
{
    focusOn(window->Lati);
    window->Lati->selectAll();
    QTest::keyClicks(window->Lati, QStringLiteral("60000"));
    tab(); // ComboBox1
    tab(); // Long
    EXPECT_EQ(QApplication::focusWidget(), window->Long);
    QTest::keyClicks(window->Long, QStringLiteral("024300"));
    tab();
    EXPECT_EQ(window->unitVariables().DrLat, 60.0);
    EXPECT_EQ(window->unitVariables().DrLon, 24.5);
    EXPECT_EQ(window->Lati2->fieldText(), QStringLiteral("60°00,0'"));
    EXPECT_EQ(window->Long2->fieldText(), QStringLiteral("024°30,0'"));
}

struct SightCase {
    const char* name;
    const char* latHemisphere;
    const char* lat;
    const char* decHemisphere;
    const char* dec;
    const char* lha;
    const char* hc;
    bool red;
    const char* zn;
    const char* lhaAfter;
};

class SightCaseTest : public WindowFixture, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightCaseTest, FirstAndSecondObservation)
{
    const auto& c = GetParam();
    pick(window->ComboBox1, c.latHemisphere);
    enterAngle(window->Lati, c.lat);
    pick(window->ComboBox3, c.decHemisphere);
    pick(window->ComboBox4, c.decHemisphere);
    enterAngle(window->Dec1, c.dec);
    enterAngle(window->Tuntik1, c.lha);
    enterAngle(window->Dec2, c.dec);
    enterAngle(window->Tuntik2, c.lha);
    click(window->Laske1);
    click(window->Laske2); // DR2 follows the DR
    for (auto [hc, zn, lha] : {std::tuple{window->Kork1, window->Tosis1, window->Tuntik1},
                               std::tuple{window->Kork2, window->Tosis2, window->Tuntik2}}) {
        EXPECT_EQ(hc->text(), QString::fromUtf8(c.hc));
        EXPECT_EQ(TextColour(hc), c.red ? QColor(Qt::red) : QColor(Qt::black));
        EXPECT_EQ(zn->text(), QString::fromUtf8(c.zn));
        EXPECT_EQ(lha->fieldText(), QString::fromUtf8(c.lhaAfter));
    }
    EXPECT_TRUE(window->Paikka->isEnabled());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SightCaseTest,
    ::testing::Values(
        SightCase{"east", "N", "60000", "N", "20000", "330000", "44°40,6'", false, "138,6°", "330°00,0'"},
        SightCase{"south", "S", "33300", "N", "12150", "300000", "16°52,7'", false, "62,2°", "300°00,0'"},
        SightCase{"below_horizon", "N", "60000", "S", "20000", "080000", "-12°23,6'", true, "251,4°", "080°00,0'"},
        SightCase{"meridian", "N", "60000", "N", "20000", "000000", "50°0,0'", false, "180,0°", "000°00,0'"},
        SightCase{"zenith", "N", "20000", "N", "20000", "000000", "90°0,0'", false, "0,0°", "000°00,0'"},
        SightCase{"zenith_at_360", "N", "20000", "N", "20000", "360000", "90°0,0'", false, "0,0°", "000°00,0'"},
        SightCase{"equal_off_meridian", "N", "75000", "N", "75000", "180000", "60°0,0'", false, "360,0°", "180°00,0'"},
        SightCase{"not_equal_across_equator", "N", "20000", "S", "20000", "000000", "50°0,0'", false, "180,0°",
                  "000°00,0'"},
        SightCase{"nadir", "N", "30000", "S", "30000", "180000", "-89°59,9'", true, "270,0°", "180°00,0'"},
        SightCase{"lower_transit", "N", "60000", "N", "50000", "180000", "20°0,0'", false, "360,0°", "180°00,0'"},
        SightCase{"horizon_west", "N", "40000", "N", "00000", "090000", "-0°0,0'", true, "270,0°", "090°00,0'"},
        SightCase{"horizon_east", "N", "40000", "N", "00000", "270000", "0°0,0'", false, "90,0°", "270°00,0'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SightCommands, AtStartEverythingIsZeroAndTheBodyAtTheZenith)
{
    click(window->Laske1);
    EXPECT_EQ(window->Kork1->text(), QStringLiteral("90°0,0'"));
    EXPECT_EQ(window->Tosis1->text(), QStringLiteral("0,0°"));
    EXPECT_FALSE(window->Paikka->isEnabled());
    click(window->Laske2);
    EXPECT_TRUE(window->Paikka->isEnabled());
}

TEST_F(SightCommands, EitherOrderEnablesTheFix)
{
    click(window->Laske2);
    EXPECT_FALSE(window->Paikka->isEnabled());
    click(window->Laske1);
    EXPECT_TRUE(window->Paikka->isEnabled());
}

TEST_F(SightCommands, SouthSelectorSignsTheDrAndRepeatsTheSame)
{
    pick(window->ComboBox1, "S");
    enterAngle(window->Lati, "60000");
    enterAngle(window->Dec1, "20000");
    enterAngle(window->Tuntik1, "030000");
    click(window->Laske1);
    EXPECT_EQ(window->unitVariables().DrLat, -60.0);
    const QString hc = window->Kork1->text();
    const QString zn = window->Tosis1->text();
    click(window->Laske1);
    EXPECT_EQ(window->unitVariables().DrLat, -60.0);
    EXPECT_EQ(window->Kork1->text(), hc);
    EXPECT_EQ(window->Tosis1->text(), zn);
}

struct ExitCase {
    const char* field;
    const char* typed;
    const char* shown;
    double value;
};

class AngleExitTest : public WindowFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(AngleExitTest, ReadRangeCheckAndRewrite)
{
    const auto& c = GetParam();
    auto* field = window->findChild<platform::MaskEdit*>(c.field);
    ASSERT_NE(field, nullptr);
    enterAngle(field, c.typed);
    focusOn(window->Korkero2);
    EXPECT_EQ(field->fieldText(), QString::fromUtf8(c.shown));
    const auto& u = window->unitVariables();
    const std::map<std::string, double> values{{"Lati", u.DrLat},      {"Long", u.DrLon},   {"Dec1", u.Dec1Deg},
                                               {"Tuntik1", u.Lha1Deg}, {"Dec2", u.Dec2Deg}, {"Tuntik2", u.Lha2Deg},
                                               {"Lati2", u.Dr2Lat},    {"Long2", u.Dr2Lon}};
    EXPECT_EQ(values.at(c.field), c.value);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AngleExitTest,
    ::testing::Values(ExitCase{"Lati", "45750", "46°15,0'", 46.25}, ExitCase{"Lati", "90000", "90°00,0'", 90},
                      ExitCase{"Lati", "90001", "00°00,0'", 0}, ExitCase{"Dec1", "90000", "90°00,0'", 90},
                      ExitCase{"Dec1", "90001", "00°00,0'", 0}, ExitCase{"Dec2", "99999", "00°00,0'", 0},
                      ExitCase{"Tuntik1", "360000", "360°00,0'", 360}, ExitCase{"Tuntik1", "360001", "000°00,0'", 0},
                      ExitCase{"Tuntik2", "123456", "123°45,6'", static_cast<double>(123 + 45.6L / 60)},
                      ExitCase{"Long", "180000", "180°00,0'", 180}, ExitCase{"Long", "180001", "000°00,0'", 0},
                      ExitCase{"Lati2", "05075", "05°07,5'", static_cast<double>(5 + 7.5L / 60)},
                      ExitCase{"Long2", "000999", "001°39,9'", static_cast<double>(99.9L / 60)}));

TEST_F(SightCommands, AnUnchangedFieldWritesNothing)
{
    enterAngle(window->Lati, "05075");
    focusOn(window->Long); // rewrite to the same text
    window->Laske1->click();
    window->Laske2->click();
    ASSERT_TRUE(window->Paikka->isEnabled());
    focusOn(window->Lati);
    focusOn(window->Long); // leaving 05°07,5' unchanged raises no change
    EXPECT_TRUE(window->Paikka->isEnabled());
    EXPECT_EQ(window->Lati->fieldText(), QStringLiteral("05°07,5'"));
}

TEST_F(SightCommands, ABlankDigitIsRefusedAndTheCommandDoesNotRun)
{
    focusOn(window->Dec1);
    window->Dec1->setCursorPosition(0);
    QTest::keyClick(window->Dec1, Qt::Key_Delete);
    click(window->Laske1);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Invalid input value.  Use escape key to abandon changes")});
    EXPECT_EQ(QApplication::focusWidget(), window->Dec1);
    EXPECT_TRUE(window->Kork1->text().isEmpty());
    QTest::keyClick(window->Dec1, Qt::Key_Escape);
    click(window->Laske1);
    EXPECT_EQ(window->Kork1->text(), QStringLiteral("90°0,0'"));
}

TEST_F(SightCommands, AltToTheMenuIsNoExit)
{
    enterAngle(window->Lati, "45750");
    QTest::keyClick(window->Lati, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(window->unitVariables().DrLat, 0.0); // typed, not yet stored
    EXPECT_EQ(window->Lati->fieldText(), QStringLiteral("45°75,0'"));

    // An incomplete field does not keep the student from the menu either.
    window->Lati->setCursorPosition(0);
    QTest::keyClick(window->Lati, Qt::Key_Delete);
    QTest::keyClick(window->Lati, Qt::Key_Alt);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(SightCommands, ASecondSightReadsItsPositionFromTheFields)
{
    // A blank copied into DR2 while the DR was being typed is a program
    // write; "Laske 2." reads it and fails with the conversion error.
    focusOn(window->Lati);
    window->Lati->selectAll();
    QTest::keyClick(window->Lati, Qt::Key_Delete);
    EXPECT_EQ(window->Lati2->fieldText(), QStringLiteral("  °  , '"));
    QTest::keyClick(window->Lati, Qt::Key_Escape);
    window->Lati2->setFieldText(QStringLiteral("  °  , '"));
    window->Laske2->click();
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("'  ' is not a valid floating point value")});
    EXPECT_TRUE(window->Kork2->text().isEmpty());
    EXPECT_FALSE(window->unitVariables().Sight2Done);
}

// The error box of an exit handler takes the click's release: the click that
// left the field starts no command, with the recorded boxes as with the real
// ones. The next click does.
TEST_F(SightCommands, AClickThatLeftAFieldWhoseErrorBoxCameUpRunsNoCommand)
{
    const QString conversion = QStringLiteral("'  ' is not a valid floating point value");
    window->Lati2->setFieldText(QStringLiteral("  °  , '"));
    focusOn(window->Lati2);
    ASSERT_EQ(QApplication::focusWidget(), window->Lati2);
    dialogs.clear();

    click(window->Laske2);
    EXPECT_EQ(dialogs.errors, QStringList{conversion}); // from the exit handler only
    EXPECT_EQ(QApplication::focusWidget(), window->Laske2);
    EXPECT_FALSE(window->Laske2->isDown());
    EXPECT_FALSE(window->unitVariables().Sight2Done);

    click(window->Laske2);
    EXPECT_EQ(dialogs.errors, (QStringList{conversion, conversion})); // now "Laske 2." ran
}

} // namespace
