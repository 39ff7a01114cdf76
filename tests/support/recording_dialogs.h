#pragma once
// Dialogs that record what would have been shown and answer at once.
#include <functional>

#include <QDialog>
#include <QStringList>

#include "platform/widgets/dialogs.h"

class RecordingDialogs : public platform::Dialogs {
public:
    void errorBox(const QString& message) override { errors << message; }
    void messageBox(const QString& text) override { messages << text; }
    bool printDialog(QPrinter& printer, QWidget*) override
    {
        ++printDialogs;
        if (onPrintDialog)
            onPrintDialog(printer);
        return acceptPrint;
    }
    void showModal(QDialog& dialog) override
    {
        modals << dialog.objectName();
        if (onModal)
            onModal(dialog);
    }

    void clear()
    {
        errors.clear();
        messages.clear();
        modals.clear();
    }

    QStringList errors;
    QStringList messages;
    QStringList modals;
    int printDialogs = 0;
    bool acceptPrint = true;
    std::function<void(QPrinter&)> onPrintDialog;
    std::function<void(QDialog&)> onModal;
};
