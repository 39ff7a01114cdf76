#pragma once
// The real window with the print dialog answered by the test: the printer
// the command gets is pointed where the test wants it (a PDF file, a print
// queue) and its page layout is noted for the checks.
#include <functional>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/print_pdf_tools.h"
#include "tests/support/window_fixture.h"

class PrintFixture : public WindowFixture {
protected:
    // What the dialog left in the printer when the command went on.
    struct Chosen {
        QPageLayout layout;
        int resolution = 0;
        QString printerName;
    };

    // Points the command's printer at a PDF file in the test's folder.
    void printToFile(const QString& name)
    {
        const QString file = dir.filePath(name);
        choose([file](QPrinter& printer) { printer.setOutputFileName(file); });
    }

    void choose(std::function<void(QPrinter&)> setUp)
    {
        dialogs.onPrintDialog = [this, setUp](QPrinter& printer) {
            setUp(printer);
            chosen = {printer.pageLayout(), printer.resolution(), printer.printerName()};
        };
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    // Every named control's text, enabled state and text colour, and every
    // menu item's enabled state.
    QStringList WindowState() const
    {
        QStringList state;
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QString text;
            if (const auto* edit = qobject_cast<const QLineEdit*>(w))
                text = edit->text();
            else if (const auto* label = qobject_cast<const QLabel*>(w))
                text = label->text();
            else if (const auto* box = qobject_cast<const QComboBox*>(w))
                text = box->currentText();
            state << QStringLiteral("%1 '%2' %3 %4")
                         .arg(w->objectName(), text, w->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"),
                              w->palette().color(QPalette::Text).name());
        }
        for (const QAction* a : window->findChildren<QAction*>())
            if (!a->objectName().isEmpty())
                state << QStringLiteral("%1 %2").arg(a->objectName(), a->isEnabled() ? "on" : "off");
        return state;
    }

    // The printable area's top-left corner on the sheet, in points.
    QPointF printableOrigin() const { return chosen.layout.paintRect(QPageLayout::Point).topLeft(); }

    // Device units of the chosen printer in points.
    double points(double units) const { return units * 72.0 / chosen.resolution; }

    QTemporaryDir dir;
    Chosen chosen;
};

// The report's face on the chosen printer, as the report sets it: "Times New
// Roman" 12 point, which this machine draws with Liberation Serif.
inline QFontMetrics ReportMetrics(int resolution)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("kulmion-metrics.pdf")));
    printer.setResolution(resolution);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(12);
    return QFontMetrics(font, &printer);
}

// The report of the typical run, below its three empty lines.
inline const QStringList kTypicalReport = {
    QStringLiteral("DR-paikka 60°00,0'N  024°30,0'E"),
    QStringLiteral("Hc1= 44°40,6'"),
    QStringLiteral("TS1= 221,4°"),
    QStringLiteral("Hc2= 36°27,0'"),
    QStringLiteral("TS2= 129,5°"),
    QStringLiteral("Kork.ero1= 5,0'"),
    QStringLiteral("Kork.ero2= -3,2'"),
    QStringLiteral("Fix= 59°58,3'N  24°18,8'E"),
};

// The text as pdftotext splits it into words.
inline QString Words(const QString& line)
{
    return line.simplified();
}
