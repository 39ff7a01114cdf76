#pragma once
// The real main window, shown and active, with recorded dialogs, and the
// user's ways of working it: keystrokes, Tab, clicks and list picks.
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "main_window/tmainform1.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_dialogs.h"

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<TMainForm1>(dialogs);
        window->show();
        activate();
    }

    // Clicks into a field (placing the caret at its start) and types.
    void typeInto(QWidget* field, const QString& keys)
    {
        focusOn(field);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setCursorPosition(0);
            edit->deselect();
        }
        QTest::keyClicks(field, keys);
    }

    // Focus by the mouse: exit handlers and the input check run as when the
    // user clicks another control.
    void focusOn(QWidget* widget)
    {
        if (QApplication::focusWidget() == widget)
            return;
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, widget->height() / 2));
        if (QApplication::focusWidget() != widget)
            widget->setFocus(Qt::MouseFocusReason);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // Types a whole degree-minute text (digits only) into a field and leaves
    // it by the mouse to the given control.
    void enterAngle(platform::MaskEdit* field, const QString& digits)
    {
        focusOn(field);
        field->selectAll();
        QTest::keyClicks(field, digits);
    }

    // A pick from a selector's list, as the user makes it.
    void pick(platform::ComboBox* box, const QString& item)
    {
        focusOn(box);
        box->showPopup();
        const int row = box->findText(item);
        ASSERT_GE(row, 0);
        QAbstractItemView* view = box->view();
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
        // The offscreen platform does not hand the activation back when the
        // list closes; a desktop does.
        activate();
    }

    void activate()
    {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The typical run: DR 60°N 24°30'E, two sights, intercepts +5,0 and -3,2.
    void typicalRun()
    {
        pick(window->ComboBox1, "N");
        pick(window->ComboBox2, "E");
        enterAngle(window->Lati, "60000");
        enterAngle(window->Long, "024300");
        pick(window->ComboBox3, "N");
        enterAngle(window->Dec1, "20000");
        enterAngle(window->Tuntik1, "030000");
        click(window->Laske1);
        pick(window->ComboBox4, "N");
        enterAngle(window->Dec2, "15000");
        enterAngle(window->Tuntik2, "320000");
        click(window->Laske2);
        enterAngle(window->Korkero1, "+050");
        enterAngle(window->Korkero2, "-032");
        click(window->Paikka);
    }

    RecordingDialogs dialogs;
    std::unique_ptr<TMainForm1> window;
};
