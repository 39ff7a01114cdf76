// kulmion-cli exercise, check and sheet called as the tool calls them, with
// their output and messages caught in strings.
#include <cmath>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/cli.h"
#include "tests/print_pdf_tools.h"
#include "worksheet/worksheet_file.h"

namespace {

struct CommandRun {
    int status = -1;
    QString out, err;
};

CommandRun RunCommand(int (*command)(const QStringList&, QTextStream&, QTextStream&), const QString& name,
                      QStringList options)
{
    CommandRun run;
    QTextStream out(&run.out), err(&run.err);
    options.prepend("kulmion-cli " + name);
    run.status = command(options, out, err);
    return run;
}

CommandRun Exercise(const QStringList& options)
{
    return RunCommand(cli::RunExerciseCommand, "exercise", options);
}
CommandRun Check(const QStringList& options)
{
    return RunCommand(cli::RunCheckCommand, "check", options);
}
CommandRun Sheet(const QStringList& options)
{
    return RunCommand(cli::RunSheetCommand, "sheet", options);
}

constexpr double kRad = 3.14159265358979323846 / 180;

TEST(ExerciseCommand, JsonHoldsTheExerciseAndWithAnswersTheHiddenPart)
{
    // Seed 7 at level 2 with a running fix: two stars (see the README's example).
    const CommandRun run = Exercise({"--seed", "7", "--level", "2", "--running-fix", "--answers", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o["seed"].toInt(), 7);
    EXPECT_EQ(o["level"].toInt(), 2);
    for (const char* key : {"dr", "dr2", "truePosition", "fix"}) {
        const QJsonObject p = o[key].toObject();
        EXPECT_TRUE(p["lat"].isDouble()) << key;
        EXPECT_LE(std::fabs(p["lat"].toDouble()), 90) << key;
        EXPECT_LE(std::fabs(p["lon"].toDouble()), 180) << key;
    }
    EXPECT_GE(o["course"].toDouble(), 0);
    EXPECT_LT(o["course"].toDouble(), 360);
    EXPECT_GT(o["speed"].toDouble(), 0);
    const QJsonArray sights = o["sights"].toArray();
    ASSERT_EQ(sights.size(), 2);
    for (const QJsonValue& value : sights) {
        const QJsonObject s = value.toObject();
        EXPECT_FALSE(s["body"].toString().isEmpty());
        EXPECT_TRUE(s["utc"].toString().endsWith('Z'));
        for (const char* key : {"gha", "lha", "zn"}) {
            EXPECT_GE(s[key].toDouble(-1), 0) << key;
            EXPECT_LT(s[key].toDouble(), 360) << key;
        }
        EXPECT_TRUE(s["sha"].isDouble()); // stars
        EXPECT_TRUE(s["ho"].isDouble());
        EXPECT_TRUE(s["hc"].isDouble());
        // Intercepts in minutes: Ho - Hc.
        EXPECT_NEAR(s["intercept"].toDouble(), (s["ho"].toDouble() - s["hc"].toDouble()) * 60, 0.06);
    }
    // The second sight's Ho is the altitude at the true position.
    const QJsonObject s2 = sights[1].toObject(), t = o["truePosition"].toObject();
    const double lat = t["lat"].toDouble() * kRad, dec = s2["dec"].toDouble() * kRad;
    const double lha = (s2["gha"].toDouble() + t["lon"].toDouble()) * kRad;
    const double alt = std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha));
    EXPECT_NEAR(s2["ho"].toDouble(), alt / kRad, 0.06 / 60);

    // Without --answers the hidden part is not there.
    const QJsonObject task =
        QJsonDocument::fromJson(Exercise({"--seed", "7", "--level", "2", "--json"}).out.toUtf8()).object();
    EXPECT_FALSE(task.contains("fix"));
    EXPECT_FALSE(task.contains("truePosition"));
    EXPECT_FALSE(task["sights"].toArray()[0].toObject().contains("hc"));
}

TEST(ExerciseCommand, BadSeedOrLevelIsAUsageError)
{
    EXPECT_EQ(Exercise({"--seed", "x"}).status, cli::kUsage);
    EXPECT_EQ(Exercise({"--seed", "1", "--level", "4"}).status, cli::kUsage);
    EXPECT_EQ(Exercise({}).status, cli::kUsage);
    const CommandRun text = Exercise({"--seed", "3", "--level", "3"});
    EXPECT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.startsWith("Harjoitus 3, taso 3: Almanakan tuntiarvot")) << text.out.toStdString();
}

// Files saved by the command and then worked as a student would in the
// window: the worksheet's own fields filled and computed.
class CheckFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

    // A level-1 exercise saved, then its intercepts typed and everything
    // computed; `intercepts` in minutes.
    QString Worked(const QString& name, const std::function<void(worksheet::Worksheet&)>& edit)
    {
        const QString file = path(name);
        EXPECT_EQ(Exercise({"--seed", "7", "--level", "1", "--save", file}).status, 0);
        worksheet::Worksheet sheet = worksheet::ReadWorksheetFile(file);
        EXPECT_TRUE(sheet.exercise.has_value());
        sheet.computed = {true, true, true};
        edit(sheet);
        worksheet::WriteWorksheetFile(file, worksheet::SerializeWorksheet(sheet));
        return file;
    }
};

// The intercept field's text (sign and tenths of a minute) of a value.
std::string InterceptField(double minutes)
{
    const long tenths = std::lround(minutes * 10);
    char text[32];
    std::snprintf(text, sizeof text, "%c%03ld", tenths < 0 ? '-' : '+', std::labs(tenths));
    return text;
}

void TypeIntercepts(worksheet::Worksheet& sheet, double a1, double a2)
{
    sheet.inputs.intercept1 = InterceptField(a1);
    sheet.inputs.intercept2 = InterceptField(a2);
}

TEST_F(CheckFiles, RightWorkingExitsZero)
{
    const QString file = Worked("right.kulmion", [](worksheet::Worksheet& s) {
        const auto& a = s.exercise->exercise.answers.sights;
        TypeIntercepts(s, a[0].intercept, a[1].intercept);
    });
    // The saved inputs are what the window would show: DR and, at level 1,
    // Dec and LHA.
    const worksheet::Worksheet sheet = worksheet::ReadWorksheetFile(file);
    EXPECT_NE(sheet.inputs.sight1.lha, "000°00,0'");
    const CommandRun run = Check({file});
    EXPECT_EQ(run.status, cli::kSuccess) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Oikein 9/9.")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Paikan etäisyys todellisesta paikasta")) << run.out.toStdString();
}

TEST_F(CheckFiles, ANamedMistakeExitsOne)
{
    const QString file = Worked("reversed.kulmion", [](worksheet::Worksheet& s) {
        const auto& a = s.exercise->exercise.answers.sights;
        TypeIntercepts(s, a[0].intercept, -a[1].intercept);
    });
    const CommandRun run = Check({file});
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_TRUE(run.out.contains("Havainto 2, Välimatka: on laskettu Hc − Ho")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Paikka: väärin, mutta seuraa oikein aiemmasta virheestä.")) << run.out.toStdString();
}

TEST_F(CheckFiles, TypedAnswersInTheExerciseAreCheckedInstead)
{
    const QString file = Worked("typed.kulmion", [](worksheet::Worksheet& s) {
        exercises::StudentWork typed = exercises::CorrectWork(s.exercise->exercise);
        typed.sights[0].zn = std::fmod(*typed.sights[0].zn + 180, 360);
        s.exercise->typed = typed;
    });
    const CommandRun run = Check({file});
    EXPECT_EQ(run.status, cli::kFailure);
    EXPECT_TRUE(run.out.contains("Havainto 1, Zn: suuntimaksi on otettu vastasuunta")) << run.out.toStdString();
}

TEST_F(CheckFiles, ABrokenFileExitsTwo)
{
    const QString good = Worked("good.kulmion", [](worksheet::Worksheet& s) {
        const auto& a = s.exercise->exercise.answers.sights;
        TypeIntercepts(s, a[0].intercept, a[1].intercept);
    });
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
    QJsonObject exercise = root["exercise"].toObject();
    exercise["level"] = 7;
    root["exercise"] = exercise;
    const QString broken = path("broken.kulmion");
    QFile out(broken);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(root).toJson());
    out.close();

    const CommandRun run = Check({good, broken});
    EXPECT_EQ(run.status, cli::kUsage);
    EXPECT_TRUE(run.err.contains("broken.kulmion")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("exercise.level")) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("good.kulmion")) << run.out.toStdString();
    EXPECT_EQ(Check({path("missing.kulmion")}).status, cli::kUsage);
}

TEST(SheetCommand, ClassSetHasOnePagePerStudentAndTheAnswerKey)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("class.pdf");
    const int count = 3;
    const CommandRun run = Sheet({"--seed", "100", "--count", QString::number(count), "--level", "2", "--pdf", file});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const int pages = pdf::Pages(file);
    ASSERT_GE(pages, count + 1);
    for (int n = 1; n <= count; ++n) {
        const QString page =
            pdf::Run("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), "-layout", file, "-"});
        EXPECT_TRUE(page.contains(QString("Oppilas %1/%2").arg(n).arg(count))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString("siemen %1, taso 2").arg(100 + n))) << page.toStdString();
        EXPECT_TRUE(page.contains(QString("Harjoitus %1, taso 2").arg(100 + n))) << page.toStdString();
        EXPECT_FALSE(page.contains("Ratkaisu")) << page.toStdString();
    }
    const QString key = pdf::Run("pdftotext", {"-f", QString::number(count + 1), "-layout", file, "-"});
    EXPECT_TRUE(key.contains("Vastaukset"));
    for (int n = 1; n <= count; ++n)
        EXPECT_TRUE(key.contains(QString("Ratkaisu: harjoitus %1, taso 2").arg(100 + n))) << key.toStdString();
    EXPECT_EQ(Sheet({"--seed", "1", "--count", "0", "--pdf", file}).status, cli::kUsage);
    EXPECT_EQ(Sheet({"--seed", "1", "--count", "2"}).status, cli::kUsage);
}

} // namespace
