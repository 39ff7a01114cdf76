#include "platform/widgets/mask_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/edit_mask.h"
#include "tests/support/qt_printers.h"

using platform::EditMask;
using platform::MaskEdit;
using platform::MaskedText;

namespace {

const QString kTwoDigit = QStringLiteral("00°00,0';1; ");
const QString kThreeDigit = QStringLiteral("000°00,0';1; ");
const QString kIntercept = QStringLiteral("#00,0';0; ");

// ---- The mask model -----------------------------------------------------

struct TextCase {
    const char* mask;
    const char* written; // text the program writes
    const char* shown;
    const char* text; // the field's text
};

class MaskTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MaskTextTest, ProgramWritesAndFieldText)
{
    const auto& c = GetParam();
    const EditMask mask(QString::fromUtf8(c.mask).toStdU32String());
    const auto shown = mask.displayFor(QString::fromUtf8(c.written).toStdU32String());
    EXPECT_EQ(QString::fromStdU32String(shown), QString::fromUtf8(c.shown));
    EXPECT_EQ(QString::fromStdU32String(mask.textOf(shown)), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskTextTest,
    ::testing::Values(TextCase{"00°00,0';1; ", "60°12,5'", "60°12,5'", "60°12,5'"},
                      TextCase{"00°00,0';1; ", "00°00,0", "00°00,0'", "00°00,0'"}, // the mask supplies the apostrophe
                      TextCase{"000°00,0';1; ", "000°00,0", "000°00,0'", "000°00,0'"},
                      TextCase{"00°00,0';1; ", "", "  °  , '", "  °  , '"},          // blanks stay spaces
                      TextCase{"00°00,0';1; ", "6 °0x,5'", "6 °0 ,5'", "6 °0 ,5'"},
                      TextCase{"#00,0';0; ", "0000", "000,0'", "0000"},               // literals not in the text
                      TextCase{"#00,0';0; ", "-125", "-12,5'", "-125"},
                      TextCase{"#00,0';0; ", " 125", " 12,5'", " 125"},
                      TextCase{"#00,0';0; ", "+030", "+03,0'", "+030"}));

TEST(MaskModel, TypingOverwritesAndSkipsLiterals)
{
    const EditMask mask(kTwoDigit.toStdU32String());
    MaskedText model(mask);
    model.setDisplay(mask.displayFor(U"00°00,0'"));
    int cursor = 0;
    for (char32_t c : std::u32string(U"4575"))
        EXPECT_TRUE(model.type(c, cursor, cursor, 0));
    EXPECT_EQ(model.display(), U"45°75,0'");
    EXPECT_EQ(cursor, 6); // on the tenth, past the comma
    EXPECT_TRUE(model.type(U'9', cursor, cursor, 0));
    EXPECT_EQ(cursor, 8);
    EXPECT_FALSE(model.type(U'1', cursor, cursor, 0)); // the field is full
    EXPECT_EQ(model.display(), U"45°75,9'");
}

TEST(MaskModel, RejectsWhatAPositionDoesNotTake)
{
    const EditMask mask(kIntercept.toStdU32String());
    MaskedText model(mask);
    model.setDisplay(mask.displayFor(U"0000"));
    int cursor = 0;
    EXPECT_TRUE(model.type(U'-', cursor, cursor, 0));
    EXPECT_FALSE(model.type(U'+', cursor, cursor, 0)); // digits only after the sign
    EXPECT_FALSE(model.type(U'a', cursor, cursor, 0));
    EXPECT_EQ(model.display(), U"-00,0'");
}

TEST(MaskModel, BackspaceAndDeleteBlankWithoutShifting)
{
    const EditMask mask(kTwoDigit.toStdU32String());
    MaskedText model(mask);
    model.setDisplay(mask.displayFor(U"60°12,5'"));
    int cursor = 3; // just after the degree sign
    EXPECT_TRUE(model.backspace(cursor, cursor, 0));
    EXPECT_EQ(model.display(), U"6 °12,5'");
    EXPECT_EQ(cursor, 1);
    EXPECT_TRUE(model.erase(cursor, 3, 4)); // a selection over "12,5"
    EXPECT_EQ(model.display(), U"6 °  , '");
    EXPECT_EQ(mask.firstBlankRequired(model.display()), 1);
}

TEST(MaskModel, RequiredDigitsOnly)
{
    const EditMask intercept(kIntercept.toStdU32String());
    EXPECT_EQ(intercept.firstBlankRequired(intercept.displayFor(U" 125")), -1); // the sign is optional
    EXPECT_EQ(intercept.firstBlankRequired(intercept.displayFor(U"-1 5")), 2);
}

struct OverwriteCase {
    int selStart, selLength;
    char32_t typed;
    bool changed;
    const char32_t* shown;
};

class TypingOverASelection : public ::testing::TestWithParam<OverwriteCase> {};

// A change is reported exactly when the shown text differs afterwards.
TEST_P(TypingOverASelection, ReportsAChangeOnlyWhenTheTextDiffers)
{
    const auto& c = GetParam();
    const EditMask mask(kTwoDigit.toStdU32String());
    MaskedText model(mask);
    model.setDisplay(mask.displayFor(U"60°12,5'"));
    int cursor = c.selStart + c.selLength;
    EXPECT_EQ(model.type(c.typed, cursor, c.selStart, c.selLength), c.changed);
    EXPECT_EQ(model.display(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, TypingOverASelection,
                         ::testing::Values(OverwriteCase{0, 1, U'6', false, U"60°12,5'"}, // the same digit again
                                           OverwriteCase{2, 2, U'1', false, U"60°12,5'"}, // over "°1": lands on the 1
                                           OverwriteCase{0, 1, U'7', true, U"70°12,5'"},
                                           OverwriteCase{0, 2, U'6', true, U"6 °12,5'"}, // the rest of it is blanked
                                           OverwriteCase{0, 0, U'6', false, U"60°12,5'"}));

// ---- The widget -----------------------------------------------------------

class MaskEditWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&host);
        field = new MaskEdit(kTwoDigit, &host);
        other = new MaskEdit(kThreeDigit, &host);
        button = new QPushButton(QStringLiteral("Go"), &host);
        layout->addWidget(field);
        layout->addWidget(other);
        layout->addWidget(button);
        field->setFieldText(QStringLiteral("05°07,5'"));
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        field->setFocus(Qt::OtherFocusReason);
        QObject::connect(field, &MaskEdit::inputError, [this](const QString& m) { errors << m; });
        QObject::connect(field, &MaskEdit::exited, [this] { ++exits; });
        QObject::connect(field, &MaskEdit::changed, [this] { ++changes; });
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    }

    void typeAt(int pos, const QString& keys)
    {
        field->deselect();
        field->setCursorPosition(pos);
        QTest::keyClicks(field, keys);
    }

    QWidget host;
    MaskEdit* field = nullptr;
    MaskEdit* other = nullptr;
    QPushButton* button = nullptr;
    QStringList errors;
    int exits = 0;
    int changes = 0;
    int clicks = 0;
};

TEST_F(MaskEditWidget, ProgramWritesRaiseChangeOnlyForADifferentText)
{
    field->setFieldText(QStringLiteral("05°07,5'"));
    EXPECT_EQ(changes, 0);
    int textDuringChange = 0;
    QObject::connect(field, &MaskEdit::changed, [&] {
        textDuringChange = field->fieldText() == QStringLiteral("06°00,0'");
    });
    field->setFieldText(QStringLiteral("06°00,0'"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(textDuringChange); // raised during the write, with the new text in place
    EXPECT_FALSE(field->isEdited());
}

TEST_F(MaskEditWidget, EveryKeystrokeIsAChange)
{
    typeAt(0, QStringLiteral("61"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field->fieldText(), QStringLiteral("61°07,5'"));
    EXPECT_TRUE(field->isEdited());
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(field->fieldText(), QStringLiteral("61°07,5'"));
}

TEST_F(MaskEditWidget, LeavingWithABlankDigitKeepsTheFocusAndStopsTheClick)
{
    typeAt(5, QString());
    QTest::keyClick(field, Qt::Key_Backspace); // blanks the 7
    EXPECT_EQ(field->fieldText(), QStringLiteral("05°0 ,5'"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{QString::fromLatin1(MaskEdit::kInvalidInput)});
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(clicks, 0);

    // Tab is refused the same way.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Filled in, the field is left and the click goes through.
    typeAt(4, QStringLiteral("7"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(MaskEditWidget, EnterChecksAnEditedField)
{
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(errors.isEmpty()); // not edited
    typeAt(0, QString());
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(field->cursorPosition(), 0);
}

TEST_F(MaskEditWidget, EscapeRestoresTheTextOfFocusTime)
{
    typeAt(0, QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->fieldText(), QStringLiteral("1 °07,5'"));
    const int before = changes;
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->fieldText(), QStringLiteral("05°07,5'"));
    EXPECT_EQ(changes, before + 1);
    EXPECT_FALSE(field->isEdited());
    // Unedited now: leaving runs the exit handler without a check.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MaskEditWidget, EscapeRestoresAProgramWriteMadeSinceFocus)
{
    field->setFieldText(QStringLiteral("33°30,0'"));
    typeAt(0, QStringLiteral("4"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->fieldText(), QStringLiteral("33°30,0'"));
}

TEST_F(MaskEditWidget, AProgramWrittenBlankIsNotChecked)
{
    field->setFieldText(QStringLiteral("6 °00,0'"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(exits, 1);
}

TEST_F(MaskEditWidget, NoExitWhenTheFocusLeavesTheWindow)
{
    QWidget elsewhere;
    auto* edit = new QLineEdit(&elsewhere);
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    edit->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(exits, 0);
}

TEST_F(MaskEditWidget, RetypingASelectedDigitIsNoChange)
{
    field->setSelection(0, 1);
    QTest::keyClicks(field, QStringLiteral("0")); // the field starts 05°07,5'
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(field->fieldText(), QStringLiteral("05°07,5'"));
}

// Coming back from another window is no entry into the field: Esc still
// restores the text the field had when the user came into it, not the
// half-typed text it had when the window was left.
TEST_F(MaskEditWidget, EscapeAfterComingBackToTheWindowRestoresTheTextOfEntry)
{
    typeAt(0, QStringLiteral("1"));
    QTest::keyClick(field, Qt::Key_Delete);
    ASSERT_EQ(field->fieldText(), QStringLiteral("1 °07,5'"));
    {
        QWidget elsewhere;
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QApplication::processEvents();
    }
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->fieldText(), QStringLiteral("05°07,5'"));
    EXPECT_FALSE(field->isEdited());
    EXPECT_EQ(exits, 0);
}

TEST_F(MaskEditWidget, PasteTypesEachCharacter)
{
    QApplication::clipboard()->setText(QStringLiteral("12x3"));
    typeAt(0, QString());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->fieldText(), QStringLiteral("12°37,5'"));
}

} // namespace
