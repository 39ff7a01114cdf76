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
        return pdf::Texts(pdf::TextLines(file(QStringLiteral("report.pdf"))));
    }
};

TEST_F(ReportPrint, TypicalRunPrintsItsLinesOneTabStopInBelowThreeEmptyLines)
{
    typicalRun();
    ASSERT_TRUE(window->Tulokset->isEnabled());
    printToFile(QStringLiteral("report.pdf"));
    click(window->Tulokset);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    expectTypicalReport(file(QStringLiteral("report.pdf")));
}

TEST_F(ReportPrint, SecondPositionAddsItsLineAfterTheFirstAzimuth)
{
    typicalRun();
    // A running fix: the second sight taken at another latitude.
    enterAngle(window->Lati2, "61150");
    click(window->Laske2);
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
    EXPECT_EQ(printReport(), Words(expected));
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
    EXPECT_EQ(lines[3], "Hc2= " + window->Kork2->text());
    EXPECT_FALSE(pdf::HasRed(pdf::Render(file(QStringLiteral("report.pdf")), 50)));
}

TEST_F(ReportPrint, MenuItemPrintsTheSameReport)
{
    typicalRun();
    ASSERT_TRUE(window->Tulokset1->isEnabled());
    printToFile(QStringLiteral("report.pdf"));
    window->Tulokset1->trigger();
    EXPECT_EQ(pdf::Texts(pdf::TextLines(file(QStringLiteral("report.pdf")))), Words(kTypicalReport));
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
