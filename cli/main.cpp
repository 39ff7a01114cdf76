// kulmion-cli: worksheets solved, plotted and checked from the command line.
#include <cstdio>

#include <QGuiApplication>
#include <QTextStream>

#include "cli/cli.h"

int main(int argc, char** argv)
{
    // The plotting sheet is painted with fonts: a GUI application, on no
    // screen unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kulmion-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KULMION_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return cli::Run(QCoreApplication::arguments(), out, err);
}
