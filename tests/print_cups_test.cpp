// Both print commands through a real print system: the private CUPS server
// of scripts/cups-private.sh, found through CUPS_SERVER. Each test adds a
// queue of its own that writes its job to a PDF file in the test's folder
// (so tests running at the same time, or a second build's run, never share
// an output), prints through it, waits for the job to finish and reads the
// PDF that came out. Without CUPS_SERVER the tests are skipped.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "tests/print_fixture.h"

namespace {

class CupsPrint : public PrintFixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with "
                            "eval \"$(bash scripts/cups-private.sh start)\"";
        PrintFixture::SetUp();
        static int queues = 0;
        queue = QStringLiteral("kulmion-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++queues);
        output = dir.filePath(QStringLiteral("job.pdf"));
        ASSERT_TRUE(Lp(QStringLiteral("lpadmin"),
                       {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("file://") + output, QStringLiteral("-P"), QStringLiteral(KULMION_CUPS_PPD)}));
        added = true;
    }

    void TearDown() override
    {
        if (added)
            Lp(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
        PrintFixture::TearDown();
    }

    static bool Lp(const QString& program, const QStringList& arguments, QString* out = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(' ').toStdString() << ": "
                          << QString::fromLocal8Bit(process.readAllStandardError()).toStdString();
            return false;
        }
        if (out)
            *out = QString::fromLocal8Bit(process.readAllStandardOutput());
        return true;
    }

    // Prints with a command through the test's queue and waits until the
    // job has left the queue and its PDF is written.
    bool printThroughQueue(const std::function<void()>& command)
    {
        choose([this](QPrinter& printer) { printer.setPrinterName(queue); });
        command();
        EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
        EXPECT_EQ(chosen.printerName, queue);
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            QString pending;
            if (!Lp(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &pending))
                return false;
            if (pending.trimmed().isEmpty() && QFileInfo(output).size() > 0)
                return true;
            QThread::msleep(100);
        }
        ADD_FAILURE() << "the job on " << queue.toStdString() << " did not finish within a minute";
        return false;
    }

    // The sheet and its margins as the queue's printer description gives them.
    void expectQueueLayout()
    {
        const QMarginsF margins = chosen.layout.margins(QPageLayout::Point);
        EXPECT_NEAR(margins.left(), 18, 0.5);
        EXPECT_NEAR(margins.top(), 36, 0.5);
        const QSizeF printed = pdf::PageSize(output);
        EXPECT_NEAR(printed.width(), 595, 1);
        EXPECT_NEAR(printed.height(), 842, 1);
    }

    QString queue;
    QString output;
    bool added = false;
};

TEST_F(CupsPrint, ReportComesOutAsItsLinesOneTabStopIn)
{
    typicalRun();
    ASSERT_TRUE(printThroughQueue([this] { click(window->Tulokset); }));
    expectQueueLayout();
    EXPECT_EQ(pdf::Pages(output), 1);

    const QList<pdf::Line> lines = pdf::TextLines(output);
    QStringList texts;
    for (const pdf::Line& line : lines)
        texts << line.text();
    QStringList expected;
    for (const QString& line : kTypicalReport)
        expected << Words(line);
    ASSERT_EQ(texts, expected);

    const QFontMetrics metrics = ReportMetrics(chosen.resolution);
    const QPointF origin = printableOrigin();
    const double lineStep = points(metrics.height() + 2);
    EXPECT_NEAR(lines[0].yMin, origin.y() + points(3 * metrics.height()), lineStep / 4);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text().toStdString());
        EXPECT_NEAR(lines[i].xMin, origin.x() + points(8 * metrics.averageCharWidth()), 0.5);
        EXPECT_NEAR(lines[i].yMin - lines[0].yMin, i * lineStep, 0.05);
    }
}

TEST_F(CupsPrint, WorksheetComesOutAsTheWindowImageAtItsPhysicalSize)
{
    typicalRun();
    ASSERT_TRUE(printThroughQueue([this] { window->Tulosta1->trigger(); }));
    expectQueueLayout();
    EXPECT_EQ(pdf::Pages(output), 1);

    const QList<pdf::Image> images = pdf::Images(output);
    ASSERT_EQ(images.size(), 1);
    const double scale = chosen.resolution / 96.0;
    EXPECT_NEAR(images[0].width, window->Panel1->width() * scale, 1.0);
    EXPECT_NEAR(images[0].height, window->Panel1->height() * scale, 1.0);
    EXPECT_NEAR(images[0].xPpi, chosen.resolution, 1.0);
    EXPECT_NEAR(images[0].yPpi, chosen.resolution, 1.0);

    const QRect ink = pdf::InkBox(pdf::Render(output, 96));
    const QPointF origin = printableOrigin() * 96.0 / 72.0;
    EXPECT_NEAR(ink.left(), origin.x(), 1.5);
    EXPECT_NEAR(ink.top(), origin.y(), 1.5);
    EXPECT_NEAR(ink.width(), window->Panel1->width(), 1.5);
    EXPECT_NEAR(ink.height(), window->Panel1->height(), 1.5);
}

} // namespace
