// The main window under ordinary desktop use: entering a field by a click,
// Enter on a focused button, the wheel over a selector.
#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>

#include "tests/support/window_fixture.h"

namespace {

class DesktopInput : public WindowFixture {
protected:
    QString fixText() const { return window->Latipaikka->text() + " " + window->Longipaikka->text(); }

    static QPoint middleOf(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

    // A wheel turn of one notch towards the user over the middle of a widget.
    static bool turnWheel(QWidget* w)
    {
        const QPointF at(middleOf(w));
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        return wheel.isAccepted();
    }
};

// A click into the middle of a degree field and the whole value typed gives
// that value, as entering by Tab does.
TEST_F(DesktopInput, AClickIntoAFieldThenTheValueTyped)
{
    focusOn(window->Long);
    QTest::mouseClick(window->Lati, Qt::LeftButton, Qt::NoModifier, middleOf(window->Lati));
    ASSERT_EQ(QApplication::focusWidget(), window->Lati);
    QTest::keyClicks(window->Lati, QStringLiteral("600000"));
    tab();
    EXPECT_EQ(window->Lati->fieldText(), QStringLiteral("60°00,0'"));
    EXPECT_EQ(window->unitVariables().DrLat, 60);

    QTest::mouseClick(window->Korkero1, Qt::LeftButton, Qt::NoModifier, middleOf(window->Korkero1));
    QTest::keyClicks(window->Korkero1, QStringLiteral("-032"));
    EXPECT_EQ(window->Korkero1->text(), QStringLiteral("-03,2'"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

struct EnterCase {
    const char* button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.button << (c.key == Qt::Key_Enter ? " Enter" : " Return");
}

class EnterOnAButton : public DesktopInput, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterOnAButton, PressesIt)
{
    const auto& c = GetParam();
    typicalRun();
    dialogs.acceptPrint = false;
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(button, c.key, c.modifiers);
    EXPECT_EQ(clicked.count(), 1);
    if (button == window->BitBtn1) {
        EXPECT_FALSE(window->isVisible());
    } else {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EnterOnAButton,
                         ::testing::Values(EnterCase{"Laske1", Qt::Key_Return, Qt::NoModifier},
                                           EnterCase{"Laske1", Qt::Key_Enter, Qt::KeypadModifier},
                                           EnterCase{"Laske2", Qt::Key_Enter, Qt::KeypadModifier},
                                           EnterCase{"Paikka", Qt::Key_Return, Qt::NoModifier},
                                           EnterCase{"Tulokset", Qt::Key_Enter, Qt::KeypadModifier},
                                           EnterCase{"Tulosta", Qt::Key_Return, Qt::NoModifier},
                                           EnterCase{"BitBtn1", Qt::Key_Return, Qt::NoModifier},
                                           EnterCase{"BitBtn1", Qt::Key_Enter, Qt::KeypadModifier}),
                         [](const auto& info) {
                             return std::string(info.param.button) +
                                    (info.param.key == Qt::Key_Enter ? "_Enter" : "_Return");
                         });

// Tab to "Laske 1." and Enter: the sight is reduced.
TEST_F(DesktopInput, TabToTheSightCommandAndEnter)
{
    pick(window->ComboBox1, "N");
    enterAngle(window->Lati, "60000");
    pick(window->ComboBox2, "E");
    enterAngle(window->Long, "024300");
    pick(window->ComboBox3, "N");
    enterAngle(window->Dec1, "20000");
    enterAngle(window->Tuntik1, "030000");
    tab();
    ASSERT_EQ(QApplication::focusWidget(), window->Laske1);
    QTest::keyClick(window->Laske1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(window->Kork1->text().isEmpty());
    EXPECT_FALSE(window->Tosis1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), window->Laske1);
}

// Enter in a field keeps its own meaning: the input check.
TEST_F(DesktopInput, EnterInAFieldWithABlankDigitShowsTheInputError)
{
    focusOn(window->Dec1);
    window->Dec1->setCursorPosition(1);
    QTest::keyClick(window->Dec1, Qt::Key_Delete);
    QSignalSpy clicked(window->Laske1, &QPushButton::clicked);
    QTest::keyClick(window->Dec1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Invalid input value.  Use escape key to abandon changes")});
    EXPECT_EQ(QApplication::focusWidget(), window->Dec1);
    EXPECT_EQ(window->Dec1->cursorPosition(), 1);
    EXPECT_EQ(clicked.count(), 0);
}

// The wheel over a selector the pointer merely passes leaves the hemisphere
// and the fix; with the focus in the selector it turns it.
TEST_F(DesktopInput, TheWheelTurnsOnlyAFocusedSelector)
{
    typicalRun();
    const QString fix = fixText();
    ASSERT_EQ(fix, QStringLiteral("59°58,3'N 24°18,8'E"));
    ASSERT_NE(QApplication::focusWidget(), window->ComboBox3);
    for (platform::ComboBox* box : {window->ComboBox1, window->ComboBox3, window->ComboBox5}) {
        const QString before = box->fieldText();
        EXPECT_FALSE(turnWheel(box)) << box->objectName().toStdString();
        EXPECT_EQ(box->fieldText(), before) << box->objectName().toStdString();
    }
    EXPECT_EQ(fixText(), fix);
    EXPECT_TRUE(window->Paikka->isEnabled());

    window->ComboBox3->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(turnWheel(window->ComboBox3));
    EXPECT_EQ(window->ComboBox3->fieldText(), QStringLiteral("S"));
    EXPECT_TRUE(window->Latipaikka->text().isEmpty());
    EXPECT_FALSE(window->Paikka->isEnabled());
}

} // namespace
