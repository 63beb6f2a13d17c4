/*
 * Starts several counter_draw_helper processes at once on one set and checks that no counter hands
 * out the same number twice. Each helper prints one line per draw with five numbers: posting id,
 * posting sequence, the til and fra of a unique pair, and a register ID. The test then checks that
 * each column holds no repeated value and that each helper drew its full share. Finally it checks
 * that the counters stored in the set moved forward by exactly the total drawn.
 */
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// An engine and how many programs draw on it at once.
struct Programs {
    TestEngine engine;
    // The number of helper processes that draw at the same time.
    int count;
};

class CounterProcesses : public ::testing::TestWithParam<Programs>
{
protected:
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam().engine); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Engines, CounterProcesses,
    ::testing::Values(Programs{TestEngine::SQLite, 2}, Programs{TestEngine::PostgreSQL, 2},
                      Programs{TestEngine::PostgreSQL, 8}),
    [](const ::testing::TestParamInfo<Programs>& info) {
        // The count suffix keeps the two PostgreSQL instances apart by name, e.g. one ending in
        // "_2" and one in "_8".
        return engineName({info.param.engine, info.index}) + '_' + std::to_string(info.param.count);
    });

// Programs on the same set draw at the same time; no number may be handed out twice.
TEST_P(CounterProcesses, ProgramsNeverGetTheSameNumber)
{
    EngineSet set(GetParam().engine);
    const int programs = GetParam().count;
    // Integer division keeps the total at 400: 2 programs draw 200 each and 8 programs draw 50
    // each.
    const int perProcess = 400 / programs;
    std::vector<std::unique_ptr<QProcess>> running;
    for (int i = 0; i < programs; ++i) {
        running.push_back(std::make_unique<QProcess>());
        // Every helper is started before any is waited for, so their draws overlap.
        running.back()->start(QStringLiteral(COUNTER_DRAW_HELPER),
                              {set.folder(), QString::number(perProcess)});
    }
    for (const auto& p : running) {
        ASSERT_TRUE(p->waitForFinished(120000));
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    // One set per output column, in the order the helper prints them.
    QSet<qint64> seen[5];
    for (const auto& p : running) {
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        int drawn = 0;
        for (const QByteArray& line : lines) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // Lines without exactly five fields, such as the empty one after the final newline,
            // are not draws.
            if (f.size() != 5)
                continue;
            ++drawn;
            for (int i = 0; i < 5; ++i) {
                const qint64 v = f[i].toLongLong();
                // A value may appear only once in its column across all processes.
                EXPECT_FALSE(seen[i].contains(v)) << "column " << i << " value " << v;
                seen[i].insert(v);
            }
        }
        EXPECT_EQ(drawn, perProcess);
    }
    // Unique numbers come in pairs of their own: til and fra never meet.
    EXPECT_TRUE((seen[2] & seen[3]).isEmpty());

    Connection& conn = *set.conn;
    const int drawn = programs * perProcess;
    const Counters::Values v = Counters(conn).read();
    // A fresh set's posting counter starts at 50, the sequence counter at 0, and each unique pair
    // takes two numbers, so 400 draws give 450, 400 and 800.
    EXPECT_EQ(v.bogpostnr, 50 + drawn);
    EXPECT_EQ(v.sidstePosteringsnr, drawn);
    EXPECT_EQ(v.kasseTilFraUnikNr, 2 * drawn);
    EXPECT_EQ(Sql(conn, QStringLiteral("SELECT count(DISTINCT ID) FROM Kartotek")).scalar().toInt(),
              drawn);
}
