#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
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

#ifdef LEDGERCTL
// An installation in a temporary folder, made by "ledgerctl init" before each test, and the
// program run on it.
struct LedgerctlInstall : ::testing::Test {
    QTemporaryDir dir;
    QString home = dir.path() + QStringLiteral("/Kolbrix");

    CtlRun run(const QStringList& args)
    {
        return runProgram(QStringLiteral(LEDGERCTL),
                          QStringList{QStringLiteral("--home"), home} + args);
    }
    void SetUp() override { ASSERT_EQ(run({QStringLiteral("init")}).exitCode, 0); }
};
#endif

} // namespace kolbrix::testing
