// "Tulosta tulokset" through the real window, printed to a PDF file by Qt's
// PDF output as the print dialog offers it, and read back with pdftotext.
#include <gtest/gtest.h>

#include "tests/print_fixture.h"

namespace {

class ReportPrint : public PrintFixture {
protected:
    QStringList printReport()
    {
        printToFile(QStringLiteral("report.pdf"));
        click(window->Tulokset);
        EXPECT_EQ(dialogs.printDialogs, 1);
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
        if (!QFile::exists(file(QStringLiteral("report.pdf"))))
            return {};
        QStringList texts;
        for (const pdf::Line& line : pdf::TextLines(file(QStringLiteral("report.pdf"))))
            texts << line.text();
        return texts;
    }

    static QStringList WordsOf(const QStringList& lines)
    {
        QStringList words;
        for (const QString& line : lines)
            words << Words(line);
        return words;
    }
};

TEST_F(ReportPrint, TypicalRunPrintsTheEightLines)
{
    typicalRun();
    ASSERT_TRUE(window->Tulokset->isEnabled());
    EXPECT_EQ(printReport(), WordsOf(kTypicalReport));
    EXPECT_EQ(pdf::Pages(file(QStringLiteral("report.pdf"))), 1);
}

TEST_F(ReportPrint, LinesStartOneTabStopInBelowThreeEmptyLines)
{
    typicalRun();
    printToFile(QStringLiteral("report.pdf"));
    click(window->Tulokset);
    const QList<pdf::Line> lines = pdf::TextLines(file(QStringLiteral("report.pdf")));
    ASSERT_EQ(lines.size(), kTypicalReport.size());

    const QFontMetrics metrics = ReportMetrics(chosen.resolution);
    const QPointF origin = printableOrigin();
    const double tab = points(8 * metrics.averageCharWidth());
    const double lineStep = points(metrics.height() + 2);
    // pdftotext puts a line's top at the font's ascent above the baseline,
    // which differs a little from Qt's: allow a quarter of a line.
    const double firstTop = origin.y() + points(3 * metrics.height());
    EXPECT_NEAR(lines[0].yMin, firstTop, lineStep / 4);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text().toStdString());
        // The capitals' side bearings are well under half a point.
        EXPECT_NEAR(lines[i].xMin, origin.x() + tab, 0.5);
        EXPECT_NEAR(lines[i].yMin - lines[0].yMin, i * lineStep, 0.05);
    }
    // The two positions keep their double blank: the gap before the
    // longitude is twice the one after "DR-paikka" and "Fix=".
    for (int i : {0, 7}) {
        SCOPED_TRACE(lines[i].text().toStdString());
        ASSERT_EQ(lines[i].words.size(), 3);
        EXPECT_NEAR(lines[i].gapAfter(1), 2 * lines[i].gapAfter(0), 0.3);
    }
}

TEST_F(ReportPrint, SecondPositionAddsItsLineAfterTheFirstAzimuth)
{
    pick(window->ComboBox1, "N");
    pick(window->ComboBox2, "E");
    enterAngle(window->Lati, "60000");
    enterAngle(window->Long, "024300");
    pick(window->ComboBox3, "N");
    enterAngle(window->Dec1, "20000");
    enterAngle(window->Tuntik1, "030000");
    click(window->Laske1);
    enterAngle(window->Lati2, "61150");
    pick(window->ComboBox4, "N");
    enterAngle(window->Dec2, "15000");
    enterAngle(window->Tuntik2, "320000");
    click(window->Laske2);
    enterAngle(window->Korkero1, "+050");
    enterAngle(window->Korkero2, "-032");
    click(window->Paikka);
    ASSERT_EQ(window->Label18->text(), "DR2-paikka");
    ASSERT_TRUE(window->Tulokset->isEnabled());

    const QStringList expected = {
        QStringLiteral("DR-paikka 60°00,0'N  024°30,0'E"),
        QStringLiteral("Hc1= 44°40,6'"),
        QStringLiteral("TS1= 221,4°"),
        QStringLiteral("DR2-paikka 61°15,0'N  024°30,0'E"),
        QStringLiteral("Hc2= ") + window->Kork2->text(),
        QStringLiteral("TS2= ") + window->Tosis2->text(),
        QStringLiteral("Kork.ero1= 5,0'"),
        QStringLiteral("Kork.ero2= -3,2'"),
        QStringLiteral("Fix= ") + window->Latipaikka->text() + QStringLiteral("  ") + window->Longipaikka->text(),
    };
    EXPECT_EQ(printReport(), WordsOf(expected));
}

TEST_F(ReportPrint, AltitudeBelowTheHorizonPrintsAsShownWithoutColour)
{
    typicalRun();
    // The second body at lower transit: sin Hc = sin 60 sin(-15) - cos 60 cos 15.
    pick(window->ComboBox4, "S");
    enterAngle(window->Tuntik2, "180000");
    click(window->Laske2);
    ASSERT_TRUE(window->Kork2->text().startsWith('-')) << window->Kork2->text().toStdString();
    ASSERT_EQ(window->Kork2->palette().color(QPalette::Text), QColor(Qt::red));
    click(window->Paikka);
    ASSERT_TRUE(window->Tulokset->isEnabled());

    const QStringList lines = printReport();
    ASSERT_EQ(lines.size(), kTypicalReport.size());
    EXPECT_EQ(lines[3], Words(QStringLiteral("Hc2= ") + window->Kork2->text()));
    EXPECT_FALSE(pdf::HasRed(pdf::Render(file(QStringLiteral("report.pdf")), 50)));
}

TEST_F(ReportPrint, MenuItemPrintsTheSameReport)
{
    typicalRun();
    ASSERT_TRUE(window->Tulokset1->isEnabled());
    printToFile(QStringLiteral("report.pdf"));
    window->Tulokset1->trigger();
    QStringList texts;
    for (const pdf::Line& line : pdf::TextLines(file(QStringLiteral("report.pdf"))))
        texts << line.text();
    EXPECT_EQ(texts, WordsOf(kTypicalReport));
}

TEST_F(ReportPrint, PrintingChangesNothingInTheWindow)
{
    typicalRun();
    const QStringList before = WindowState();
    const navigation::UnitVariables variables = window->unitVariables();
    printReport();
    EXPECT_EQ(WindowState(), before);
    EXPECT_EQ(window->unitVariables().Intercept1Text, variables.Intercept1Text);
    EXPECT_EQ(window->unitVariables().Sight1Done, variables.Sight1Done);
    EXPECT_EQ(window->unitVariables().Sight2Done, variables.Sight2Done);
}

} // namespace
