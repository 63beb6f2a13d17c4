#include "tests/support/TestSets.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

// Two programs on the same set draw at the same time; no number may be handed out twice.
TEST(CounterProcesses, TwoProgramsNeverGetTheSameNumber)
{
    QTemporaryDir dir;
    makeBareSet(dir.path());
    const int perProcess = 200;
    QProcess a, b;
    for (QProcess* p : {&a, &b})
        p->start(QStringLiteral(COUNTER_DRAW_HELPER), {dir.path(), QString::number(perProcess)});
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    QSet<qint64> seen[5];
    for (QProcess* p : {&a, &b}) {
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        int drawn = 0;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() != 5)
                continue;
            ++drawn;
            for (int i = 0; i < 5; ++i) {
                const qint64 v = f[i].toLongLong();
                EXPECT_FALSE(seen[i].contains(v)) << "column " << i << " value " << v;
                seen[i].insert(v);
            }
        }
        EXPECT_EQ(drawn, perProcess);
    }
    // Unique numbers come in pairs of their own: til and fra never meet.
    EXPECT_TRUE((seen[2] & seen[3]).isEmpty());

    auto conn = setdb::open(dir.path());
    const Counters::Values v = Counters(*conn).read();
    EXPECT_EQ(v.bogpostnr, 50 + 2 * perProcess);
    EXPECT_EQ(v.sidstePosteringsnr, 2 * perProcess);
    EXPECT_EQ(v.kasseTilFraUnikNr, 4 * perProcess);
    EXPECT_EQ(Sql(*conn, QStringLiteral("SELECT count(DISTINCT ID) FROM Kartotek")).scalar(),
              2 * perProcess);
}
