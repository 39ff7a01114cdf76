#pragma once
// The modal boxes and dialogs the window uses, behind one interface so that
// tests can answer them without a modal loop.
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The application's error box: title as caption, stop icon, one OK; the
    // message gets the full stop rule.
    virtual void errorBox(const QString& message) = 0;
    // The plain message box: title as caption, the text, one OK, no icon,
    // centred on the screen.
    virtual void messageBox(const QString& text) = 0;
    // The print dialog; false when the user cancels.
    virtual bool printDialog(QPrinter& printer, QWidget* parent) = 0;
    // Shows a window modally until it closes.
    virtual void showModal(QDialog& dialog) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
public:
    void errorBox(const QString& message) override;
    void messageBox(const QString& text) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    void showModal(QDialog& dialog) override;
};

// The application title from the running program's file name.
QString ApplicationTitle();

} // namespace platform
