// The print commands "Tulosta tulokset" (the results report) and
// "Tulosta lomake" (the window as a worksheet).
#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QStringList>

#include "main_window/tmainform1.h"
#include "navigation/worksheet_solution.h"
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
    auto s = [](const QString& text) { return text.toStdString(); };
    auto position = [&](const platform::MaskEdit* lat, const platform::ComboBox* ns, const platform::MaskEdit* lon,
                        const platform::ComboBox* ew) {
        return navigation::PositionLine(
            {s(lat->fieldText()), s(ns->fieldText()), s(lon->fieldText()), s(ew->fieldText())});
    };
    navigation::ReportTexts texts;
    texts.drLine = position(w.Lati, w.ComboBox1, w.Long, w.ComboBox2);
    if (w.Label18->text() == QLatin1String("DR2-paikka"))
        texts.dr2Line = position(w.Lati2, w.ComboBox5, w.Long2, w.ComboBox6);
    texts.hc1 = s(w.Kork1->text());
    texts.zn1 = s(w.Tosis1->text());
    texts.hc2 = s(w.Kork2->text());
    texts.zn2 = s(w.Tosis2->text());
    texts.intercept1 = u.Intercept1Text;
    texts.intercept2 = u.Intercept2Text;
    texts.fixLat = s(w.Latipaikka->text());
    texts.fixLon = s(w.Longipaikka->text());
    QStringList lines;
    for (const std::string& line : navigation::ReportLines(texts))
        lines << QString::fromStdString(line);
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
