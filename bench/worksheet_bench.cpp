// 10 000 worksheets solved by one call of kulmion-cli's solve command
// (reading, checking, working and printing each file) beside the sight
// reductions and fixes of the same worksheets alone.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "cli/cli.h"
#include "navigation/angle_text.h"
#include "navigation/fix.h"
#include "navigation/sight_reduction.h"
#include "worksheet/worksheet_file.h"

namespace {

constexpr int kWorksheets = 10000;

// Worksheets that differ in their second hour angle, so that no two are
// worked the same.
struct Worksheets {
    Worksheets()
    {
        worksheet::Worksheet sheet;
        auto& in = sheet.inputs;
        in.dr = {"60°00,0'", "N", "024°30,0'", "E"};
        in.sight1 = {"20°00,0'", "N", "030°00,0'"};
        in.dr2 = in.dr;
        in.intercept1 = "+050";
        in.intercept2 = "-032";
        sheet.computed = {true, true, true};
        for (int i = 0; i < kWorksheets; ++i) {
            // LHA 300°00,0' to 349°59,9'.
            char lha[16];
            std::snprintf(lha, sizeof lha, "%03d°%02d,%d'", 300 + i % 50, i / 50 % 60, i / 3000);
            in.sight2 = {"15°00,0'", "N", lha};
            const QString path = dir.filePath(QStringLiteral("w%1.kulmion").arg(i));
            worksheet::WriteWorksheetFile(path, worksheet::SerializeWorksheet(sheet));
            files << path;
            lha2.push_back(navigation::ReadAngleField(lha, 3));
        }
    }
    QTemporaryDir dir;
    QStringList files;
    std::vector<double> lha2;
};

Worksheets& Sheets()
{
    static Worksheets sheets;
    return sheets;
}

void SolveCommand(benchmark::State& state)
{
    Worksheets& sheets = Sheets();
    const QStringList arguments = QStringList{QStringLiteral("kulmion-cli solve")} + sheets.files;
    for (auto _ : state) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        if (cli::RunSolveCommand(arguments, outStream, errStream) != cli::kSuccess)
            state.SkipWithError("a worksheet failed");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(SolveCommand)->Unit(benchmark::kMillisecond);

void ReductionsAndFixesAlone(benchmark::State& state)
{
    Worksheets& sheets = Sheets();
    for (auto _ : state) {
        for (const double lha2 : sheets.lha2) {
            const auto s1 = navigation::ReduceSight({60, 20, 30});
            const auto s2 = navigation::ReduceSight({60, 15, lha2});
            const auto fix = navigation::IntersectLines(navigation::MakeFixInput(60, 24.5, s1.Zn, s2.Zn, 5, -3.2f));
            benchmark::DoNotOptimize(fix.lat);
        }
    }
}
BENCHMARK(ReductionsAndFixesAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
