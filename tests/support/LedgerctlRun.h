#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kolbrix::testing
{

// One run of the ledgerctl program: its exit status and what it said.
struct CtlRun {
    int exitCode;
    QString out;
    QString err;
};

inline CtlRun runProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace kolbrix::testing
