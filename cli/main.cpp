// kulmion-cli: worksheets solved, plotted and checked from the command line.
#include <cstdio>

#include <QCoreApplication>
#include <QTextStream>

#include "cli/cli.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kulmion-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KULMION_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return cli::Run(QCoreApplication::arguments(), out, err);
}
