// kulmion-cli: worksheets solved, plotted and checked from the command line.
#include <cstdio>
#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include "cli/cli.h"

int main(int argc, char** argv)
{
    // The class set's PDF (sheet) needs a GUI application: without a display
    // it runs on the offscreen platform unless one is chosen. The other
    // commands keep a core application.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kulmion-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KULMION_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return cli::Run(QCoreApplication::arguments(), out, err);
}
