// The print commands "Tulosta tulokset" (the results report) and
// "Tulosta lomake" (the window as a worksheet).
#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QStringList>

#include "main_window/tmainform1.h"
#include "platform/widgets/form_print.h"
#include "platform/widgets/printer.h"
#include "platform/widgets/printer_text_channel.h"

namespace {

// "Times New Roman" 12 point, or the nearest face the machine has: on
// Debian that is Liberation Serif, made to the same metrics.
QFont ReportFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSize(12);
    return font;
}

// The report's text lines as the window shows them now.
QStringList ReportLines(const TMainForm1& w)
{
    const auto& u = w.unitVariables();
    QStringList lines;
    lines << QStringLiteral("DR-paikka ") + w.Lati->fieldText() + w.ComboBox1->fieldText() + QStringLiteral("  ") +
                 w.Long->fieldText() + w.ComboBox2->fieldText();
    lines << QStringLiteral("Hc1= ") + w.Kork1->text();
    lines << QStringLiteral("TS1= ") + w.Tosis1->text();
    if (w.Label18->text() == QLatin1String("DR2-paikka"))
        lines << QStringLiteral("DR2-paikka ") + w.Lati2->fieldText() + w.ComboBox5->fieldText() +
                     QStringLiteral("  ") + w.Long2->fieldText() + w.ComboBox6->fieldText();
    lines << QStringLiteral("Hc2= ") + w.Kork2->text();
    lines << QStringLiteral("TS2= ") + w.Tosis2->text();
    lines << QStringLiteral("Kork.ero1= ") + QString::fromStdString(u.Intercept1Text);
    lines << QStringLiteral("Kork.ero2= ") + QString::fromStdString(u.Intercept2Text);
    lines << QStringLiteral("Fix= ") + w.Latipaikka->text() + QStringLiteral("  ") + w.Longipaikka->text();
    return lines;
}

} // namespace

void TMainForm1::TuloksetClick()
{
    QPrinter PrintDialog1Printer(QPrinter::HighResolution);
    if (!dialogs_.printDialog(PrintDialog1Printer, this))
        return;
    platform::QtPrinter printer(PrintDialog1Printer);
    platform::PrinterTextChannel channel(printer);
    printer.setFont(ReportFont());
    channel.write(QStringLiteral("\n\n\n"));
    for (const QString& line : ReportLines(*this))
        channel.writeLine(QLatin1Char('\t') + line);
    channel.close();
}

void TMainForm1::Tulosta1Click()
{
    QPrinter PrintDialog1Printer(QPrinter::HighResolution);
    if (!dialogs_.printDialog(PrintDialog1Printer, this))
        return;
    platform::QtPrinter printer(PrintDialog1Printer);
    platform::PrintForm(printer, *Panel1, windowTitle());
}
