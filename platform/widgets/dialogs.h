#pragma once
// The modal boxes and dialogs the window uses, behind one interface so that
// tests can answer them without a modal loop.
#include <QString>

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
    // Qt's file dialogs; an empty name when the user cancels. `filter` is a
    // file dialog's filter list (";;" between filters); `selectedFilter`,
    // when given, gets the one the user chose.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& suggestion, QString* selectedFilter = nullptr) = 0;
    // A question whether to save unsaved changes: Tallenna, Hylkää or Peruuta.
    enum class SaveChanges { Save, Discard, Cancel };
    virtual SaveChanges askSaveChanges(QWidget* parent, const QString& question) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
public:
    void errorBox(const QString& message) override;
    void messageBox(const QString& text) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;
    void showModal(QDialog& dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter, const QString& suggestion,
                         QString* selectedFilter = nullptr) override;
    SaveChanges askSaveChanges(QWidget* parent, const QString& question) override;
};

// The application title from the running program's file name.
QString ApplicationTitle();

} // namespace platform
