// Change tracking: every edit invalidates exactly what depended on it.
#include <random>

#include <QLabel>
#include <QLineEdit>

#include "tests/support/result_record.h"
#include "tests/support/window_fixture.h"

namespace {

using ChangeTracking = WindowFixture;

TEST_F(ChangeTracking, DrFollowsDrUntilDr2IsTypedOver)
{
    enterAngle(window->Lati, "60125");
    EXPECT_EQ(window->Lati2->fieldText(), QStringLiteral("60°12,5'"));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR-paikka"));
    enterAngle(window->Lati2, "61000");
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR2-paikka"));
    enterAngle(window->Lati, "62000");
    EXPECT_EQ(window->Lati2->fieldText(), QStringLiteral("62°00,0'"));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR-paikka"));
}

TEST_F(ChangeTracking, HemispheresAreComparedAsTexts)
{
    pick(window->ComboBox1, "N");
    EXPECT_EQ(window->ComboBox5->fieldText(), QStringLiteral("N"));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR-paikka"));
    pick(window->ComboBox5, "S");
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR2-paikka"));
    pick(window->ComboBox2, "W");
    EXPECT_EQ(window->ComboBox6->fieldText(), QStringLiteral("W"));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR2-paikka")); // the latitudes still differ
    pick(window->ComboBox1, "S");
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR-paikka"));
}

struct NormaliseCase {
    const char* box;
    const char* start; // text put there first by the program
    const char* typed; // then typed at the end by the user
    const char* result;
};

class NormaliseTest : public WindowFixture, public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(NormaliseTest, EditableSelectorsHoldALetter)
{
    const auto& c = GetParam();
    auto* box = window->findChild<platform::ComboBox*>(c.box);
    box->setFieldText(QString::fromLatin1(c.start));
    focusOn(box);
    box->lineEdit()->end(false);
    QTest::keyClicks(box->lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(box->fieldText(), QString::fromLatin1(c.result));
    EXPECT_EQ(window->Label18->text(), QStringLiteral("DR2-paikka")); // DR selectors are still empty
}

INSTANTIATE_TEST_SUITE_P(
    Table, NormaliseTest,
    ::testing::Values(NormaliseCase{"ComboBox5", "", "s", "S"}, NormaliseCase{"ComboBox5", "", "x", "N"},
                      NormaliseCase{"ComboBox5", "N", "s", "N"}, // "Ns"
                      NormaliseCase{"ComboBox5", "S", "n", "N"}, NormaliseCase{"ComboBox6", "", "w", "W"},
                      NormaliseCase{"ComboBox6", "", "e", "E"}, NormaliseCase{"ComboBox6", "", "q", "E"},
                      NormaliseCase{"ComboBox6", "W", "w", "E"})); // "Ww"

TEST_F(ChangeTracking, ClearingTheEditableSelectorMakesItTheFirstLetter)
{
    window->ComboBox6->setFieldText(QStringLiteral("W"));
    focusOn(window->ComboBox6);
    window->ComboBox6->lineEdit()->selectAll();
    QTest::keyClick(window->ComboBox6->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(window->ComboBox6->fieldText(), QStringLiteral("E"));
}

// After a fix, an edit of each input control invalidates what depended on it.
struct EditCase {
    const char* control;
    bool sight1Kept;
    bool sight2Kept;
    bool fixCommandKept;
};

class EditAfterFix : public WindowFixture, public ::testing::WithParamInterface<EditCase> {
protected:
    void edit(QWidget* control)
    {
        if (auto* field = qobject_cast<platform::MaskEdit*>(control)) {
            focusOn(field);
            field->setCursorPosition(0);
            field->deselect();
            // A character other than the one there, so that the text changes.
            const bool intercept = field == window->Korkero1 || field == window->Korkero2;
            const QChar first = field->fieldText().at(0);
            const char key = intercept ? (first == '-' ? '+' : '-') : (first == '1' ? '2' : '1');
            QTest::keyClick(field, key);
        } else if (auto* box = qobject_cast<platform::ComboBox*>(control)) {
            const QString other = box->fieldText() == box->itemText(1) ? box->itemText(0) : box->itemText(1);
            pick(box, other);
        }
    }
};

TEST_P(EditAfterFix, InvalidatesItsDependants)
{
    const auto& c = GetParam();
    typicalRun();
    ASSERT_FALSE(window->Latipaikka->text().isEmpty());
    const QStringList results{window->Kork1->text(), window->Tosis1->text(), window->Kork2->text(),
                              window->Tosis2->text()};
    edit(window->findChild<QWidget*>(c.control));

    const auto& u = window->unitVariables();
    EXPECT_EQ(u.Sight1Done, c.sight1Kept);
    EXPECT_EQ(u.Sight2Done, c.sight2Kept);
    EXPECT_EQ(window->Paikka->isEnabled(), c.fixCommandKept);
    EXPECT_FALSE(window->Tulokset->isEnabled());
    EXPECT_FALSE(window->Tulokset1->isEnabled());
    EXPECT_TRUE(window->Latipaikka->text().isEmpty());
    EXPECT_TRUE(window->Longipaikka->text().isEmpty());
    EXPECT_EQ(
        QStringList({window->Kork1->text(), window->Tosis1->text(), window->Kork2->text(), window->Tosis2->text()}),
        results); // result boxes keep their texts
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditAfterFix,
    ::testing::Values(EditCase{"Lati", false, false, false}, EditCase{"ComboBox1", false, false, false},
                      EditCase{"Long", false, false, false}, EditCase{"ComboBox2", false, false, false},
                      EditCase{"Lati2", true, false, false}, EditCase{"ComboBox5", true, false, false},
                      EditCase{"Long2", true, false, false}, EditCase{"ComboBox6", true, false, false},
                      EditCase{"Dec1", false, true, false}, EditCase{"ComboBox3", false, true, false},
                      EditCase{"Tuntik1", false, true, false}, EditCase{"Dec2", true, false, false},
                      EditCase{"ComboBox4", true, false, false}, EditCase{"Tuntik2", true, false, false},
                      EditCase{"Korkero1", true, true, true}, EditCase{"Korkero2", true, true, true}),
    [](const auto& info) { return std::string(info.param.control); });

TEST_F(ChangeTracking, ANewInterceptAppliesToTheSameSightsAtOnce)
{
    typicalRun();
    enterAngle(window->Korkero1, "+000");
    enterAngle(window->Korkero2, "+000");
    click(window->Paikka);
    EXPECT_EQ(window->Latipaikka->text(), QStringLiteral("60°0,0'N"));
    EXPECT_EQ(window->Longipaikka->text(), QStringLiteral("24°30,0'E"));
    EXPECT_TRUE(window->Tulokset->isEnabled());
}

TEST_F(ChangeTracking, ADrEditRequiresBothSightsAgain)
{
    typicalRun();
    enterAngle(window->Lati, "61000");
    click(window->Laske2);
    EXPECT_FALSE(window->Paikka->isEnabled());
    click(window->Laske1);
    EXPECT_TRUE(window->Paikka->isEnabled());
}

TEST_F(ChangeTracking, ADeclinationEditRequiresOnlyItsOwnSight)
{
    typicalRun();
    enterAngle(window->Dec2, "16000");
    EXPECT_FALSE(window->Paikka->isEnabled());
    EXPECT_TRUE(window->unitVariables().Sight1Done);
    click(window->Laske2);
    EXPECT_TRUE(window->Paikka->isEnabled());
}

TEST_F(ChangeTracking, TheZenithRewriteOfTheLhaIsAChangeToo)
{
    typicalRun();
    // Observation 1 at the zenith: its LHA field is zeroed by the command,
    // which clears the fix like a user edit would.
    enterAngle(window->Dec1, "60000");
    enterAngle(window->Tuntik1, "360000");
    click(window->Laske1);
    EXPECT_EQ(window->Tuntik1->fieldText(), QStringLiteral("000°00,0'"));
    EXPECT_EQ(window->unitVariables().Lha1Deg, 360.0); // the stored LHA is not touched
    EXPECT_TRUE(window->unitVariables().Sight1Done);
    EXPECT_TRUE(window->Paikka->isEnabled());
}

// Random edits, picks and commands, checked against an independent record of
// which inputs each result was computed from (the record the random session
// keeps too).
using RandomEdits = WindowFixture;

TEST_F(RandomEdits, NoStaleResultIsEverOffered)
{
    std::mt19937 random(20261215);
    const std::vector<platform::MaskEdit*> fields{window->Lati,     window->Long,    window->Dec1, window->Tuntik1,
                                                  window->Lati2,    window->Long2,   window->Dec2, window->Tuntik2,
                                                  window->Korkero1, window->Korkero2};
    const std::vector<platform::ComboBox*> boxes{window->ComboBox1, window->ComboBox2, window->ComboBox3,
                                                 window->ComboBox4, window->ComboBox5, window->ComboBox6};
    const QString keys = QStringLiteral("0123456789+-");
    ResultRecord record(*window);
    ResultRecord::Step done;
    QObject::connect(window->Laske1, &QPushButton::clicked, [&] { done.ran1 = true; });
    QObject::connect(window->Laske2, &QPushButton::clicked, [&] { done.ran2 = true; });
    QObject::connect(window->Paikka, &QPushButton::clicked, [&] { done.ranFix = true; });
    auto pickOne = [&](auto& list) { return list[random() % list.size()]; };

    for (int sequence = 0; sequence < 200; ++sequence) {
        for (int step = 0; step < 12; ++step) {
            done = {};
            done.before = record.snapshot();
            switch (random() % 6) {
            case 0:
            case 1: {
                platform::MaskEdit* field = pickOne(fields);
                focusOn(field);
                field->setCursorPosition(static_cast<int>(random() % 9));
                QTest::keyClick(field, keys.at(static_cast<int>(random() % keys.size())).toLatin1());
                break;
            }
            case 2: {
                platform::ComboBox* box = pickOne(boxes);
                done.touched << box;
                pick(box, box->itemText(static_cast<int>(random() % 2)));
                break;
            }
            case 3:
                click(window->Laske1);
                break;
            case 4:
                click(window->Laske2);
                break;
            case 5:
                if (window->Paikka->isEnabled())
                    click(window->Paikka);
                break;
            }
            // A refused field (blank digit) keeps the focus; Esc gives it up.
            done.errors = dialogs.errors;
            if (!dialogs.errors.isEmpty() && QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            dialogs.clear();
            done.after = record.snapshot();
            record.learn(done);

            if (window->Paikka->isEnabled()) {
                ASSERT_NE(record.sight1, Known::Stale) << sequence << "/" << step;
                ASSERT_NE(record.sight2, Known::Stale) << sequence << "/" << step;
            }
            if (window->Tulokset->isEnabled()) {
                ASSERT_NE(record.fix, Known::Stale) << sequence << "/" << step;
                ASSERT_EQ(record.fixInputs, record.snapshot()) << sequence << "/" << step;
                ASSERT_FALSE(window->Latipaikka->text().isEmpty());
            }
            ASSERT_EQ(window->Tulokset1->isEnabled(), window->Tulokset->isEnabled());
        }
    }
}

} // namespace
