#include "invoicing/Numbering.h"
#include "store/Counters.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/support/TestSets.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

// Two programs save new documents on the same set at the same time: every document gets a
// number of its own and the series has no gap, for the counter in the database (invoices)
// as for a counter file (offers), and for whole invoices saved as the window saves them.
TEST(NumberingProcesses, TwoProgramsSavingAtOnceGetDistinctNumbersWithoutGap)
{
    const int perProcess = 200;
    for (const char* kind : {"invoice", "offer", "editor"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        {
            auto conn = makeBareSet(dir.path());
            addAccountRow(*conn, 5, 100001, QStringLiteral("Hansen"));
            store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Dkstatus = 'Debitor', "
                                             "\"Kontonummer-A\" = '100001' WHERE ID = 5"))
                .exec();
            for (int i = 0; i < 6; ++i)
                store::Counters(*conn).nextRegisterId(); // past the account row
        }
        QProcess a, b;
        for (QProcess* p : {&a, &b})
            p->start(QStringLiteral(NUMBERING_DRAW_HELPER),
                     {dir.path(), QString::fromLatin1(kind), QString::number(perProcess)});
        QSet<qint64> seen;
        for (QProcess* p : {&a, &b}) {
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

        auto conn = store::setdb::open(dir.path());
        const DocumentKind k =
            qstrcmp(kind, "offer") == 0 ? DocumentKind::Offer : DocumentKind::SalesInvoice;
        store::Sql q(*conn, QStringLiteral("SELECT count(*), count(DISTINCT N3), min(N3), max(N3) "
                                           "FROM Kartotek WHERE FakturaKopi = 1 AND ") +
                                kindCondition(k));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), 2 * perProcess);
        EXPECT_EQ(q.value(1).toLongLong(), 2 * perProcess);
        EXPECT_EQ(q.value(2).toLongLong(), 1);
        EXPECT_EQ(q.value(3).toLongLong(), 2 * perProcess); // 1 .. 400: no gap
        if (k == DocumentKind::SalesInvoice) {
            EXPECT_EQ(store::Counters(*conn).read().sidsteSalgsFakNr, 2 * perProcess);
        }
        if (qstrcmp(kind, "editor") == 0) {
            // Each invoice carries its own total (no VAT rate in a bare set) and the giro line
            // of its own number.
            store::Sql r(*conn, QStringLiteral("SELECT count(*) FROM Kartotek WHERE FakturaKopi = "
                                               "1 AND TotalN = 130.5 AND substr(A2, 1, 8) = "
                                               "substr('00000000' || CAST(N3 AS INTEGER), "
                                               "-8, 8)"));
            EXPECT_EQ(r.scalar().toLongLong(), 2 * perProcess);
        }
        // A counter file may lag when the two programs write it in another order than they
        // committed; the next document still gets the next number.
        Numbering numbering(*conn, dir.path());
        EXPECT_EQ(numbering.nearestFree(k, numbering.counterStart(k)).number, 2 * perProcess + 1);
    }
}
