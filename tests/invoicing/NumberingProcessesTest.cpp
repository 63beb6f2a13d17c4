#include "invoicing/Numbering.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// An engine and how many programs save on it at once.
struct Programs {
    TestEngine engine;
    int count;
};

class NumberingProcesses : public ::testing::TestWithParam<Programs>
{
protected:
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam().engine); }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Engines, NumberingProcesses,
    ::testing::Values(Programs{TestEngine::SQLite, 2}, Programs{TestEngine::PostgreSQL, 2},
                      Programs{TestEngine::PostgreSQL, 8}),
    [](const ::testing::TestParamInfo<Programs>& info) {
        return engineName({info.param.engine, info.index}) + '_' + std::to_string(info.param.count);
    });

// Programs save new documents on the same set at the same time: every document gets a
// number of its own and the series has no gap, for the counter in the database (invoices)
// as for a counter file (offers), and for whole invoices saved as the window saves them.
TEST_P(NumberingProcesses, ProgramsSavingAtOnceGetDistinctNumbersWithoutGap)
{
    const int programs = GetParam().count;
    const int perProcess = 400 / programs;
    const int total = programs * perProcess;
    for (const char* kind : {"invoice", "offer", "editor"}) {
        SCOPED_TRACE(kind);
        EngineSet set(GetParam().engine);
        const QString folder = set.folder();
        {
            store::Connection* conn = set.conn.get();
            addAccountRow(*conn, 5, 100001, QStringLiteral("Hansen"));
            store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Dkstatus = 'Debitor', "
                                             "\"Kontonummer-A\" = '100001' WHERE ID = 5"))
                .exec();
            for (int i = 0; i < 6; ++i)
                store::Counters(*conn).nextRegisterId(); // past the account row
        }
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < programs; ++i) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(QStringLiteral(NUMBERING_DRAW_HELPER),
                                  {folder, QString::fromLatin1(kind), QString::number(perProcess)});
        }
        QSet<qint64> seen;
        for (const auto& p : running) {
            ASSERT_TRUE(p->waitForFinished(240000));
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            int drawn = 0;
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.trimmed().isEmpty())
                    continue;
                ++drawn;
                const qint64 n = line.trimmed().toLongLong();
                EXPECT_FALSE(seen.contains(n)) << "number " << n << " given twice";
                seen.insert(n);
            }
            EXPECT_EQ(drawn, perProcess);
        }

        store::Connection* conn = set.conn.get();
        const DocumentKind k =
            qstrcmp(kind, "offer") == 0 ? DocumentKind::Offer : DocumentKind::SalesInvoice;
        store::Sql q(*conn, QStringLiteral("SELECT count(*), count(DISTINCT N3), min(N3), max(N3) "
                                           "FROM Kartotek WHERE FakturaKopi = 1 AND ") +
                                kindCondition(k));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), total);
        EXPECT_EQ(q.value(1).toLongLong(), total);
        EXPECT_EQ(q.value(2).toLongLong(), 1);
        EXPECT_EQ(q.value(3).toLongLong(), total); // 1 .. 400: no gap
        if (k == DocumentKind::SalesInvoice) {
            EXPECT_EQ(store::Counters(*conn).read().sidsteSalgsFakNr, total);
        }
        if (qstrcmp(kind, "editor") == 0) {
            // Each invoice carries its own total (no VAT rate in a bare set) and the giro line
            // of its own number.
            store::Sql r(*conn, QStringLiteral("SELECT N3, A2 FROM Kartotek WHERE FakturaKopi = 1 "
                                               "AND TotalN = 130.5"));
            r.exec();
            int matching = 0;
            while (r.next())
                matching += r.value(1).toString().left(8) ==
                            QString::number(qint64(r.value(0).toDouble())).rightJustified(8, u'0');
            EXPECT_EQ(matching, total);
        }
        // A counter file may lag when the two programs write it in another order than they
        // committed; the next document still gets the next number.
        Numbering numbering(*conn, folder);
        EXPECT_EQ(numbering.nearestFree(k, numbering.counterStart(k)).number, total + 1);
    }
}
