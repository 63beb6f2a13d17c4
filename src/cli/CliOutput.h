#pragma once

#include <QString>
#include <cstdio>

// What every ledgerctl command says: results on stdout, one line of failure on stderr.
namespace kolbrix::cli
{

inline void out(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
}

// Returns the exit status of a failure.
inline int fail(const QString& line)
{
    QString one = line.simplified(); // one line, whatever the engine said
    std::fprintf(stderr, "ledgerctl: %s\n", one.toLocal8Bit().constData());
    return 1;
}

} // namespace kolbrix::cli
