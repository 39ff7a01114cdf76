#pragma once
// kulmion-cli almanac --utc 2026-12-16T12:00:00Z [--body NAME]... [--dut1 SECONDS] [--json]
#include <QStringList>
#include <QTextStream>

// arguments[0] is the program label ("kulmion-cli almanac"), the rest the
// options. Writes the page (or the named bodies) to out, messages and ERFA's
// warnings to err. Returns 0, or 2 for a bad argument (bad instant, unknown
// body, bad DUT1).
int RunAlmanacCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
