/*
 * Checks the SAF-T writer against a bare set built without the audit-trail column, holding two
 * accounts and a 12,000-line journal. SetUp fills the set again for each test. One test stops the
 * export through its progress callback and looks for leftovers. The other writes the whole file
 * and checks its totals and what the XML leaves out. files() lists hidden files too, so a leftover
 * working file would show.
 */
#include "merge/SaftExport.h"
#include "store/Connection.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::testing;
using store::Sql;

namespace
{

// A set from before the audit trail and the standard-chart column, with a long journal.
struct SaftExport : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn;
    // The whole of 2026 takes in every journal line, since all lines are dated 2026-02-03.
    merge::SaftRequest request{QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("t")};

    void SetUp() override
    {
        conn = makeBareSet(dir.filePath(QStringLiteral("set")), false);
        for (const auto& [nr, name] : {std::pair{1100, "Salg"}, std::pair{5720, "Bank"}})
            Sql(*conn, QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn, Typekode, "
                                      "DivA2) VALUES (:nr, :name, 1, '2')"))
                .bind(QStringLiteral(":nr"), nr)
                .bind(QStringLiteral(":name"), QString::fromLatin1(name))
                .exec();
        // All 12,000 inserts run in one transaction, and the single prepared statement is rebound
        // and run again for each row.
        store::Transaction tx(*conn);
        Sql row(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Infonr, Art, "
                                      "Bdebet, Bkredit) VALUES (:nr, '2026-02-03', :bilag, '', "
                                      ":d, :k)"));
        // Each even i debits 10 on 5720 and each odd i credits 10 on 1100, while i / 2 gives a
        // pair one voucher: 6,000 vouchers of two lines, 60,000 on each side.
        for (int i = 0; i < 12000; ++i)
            row.bind(QStringLiteral(":nr"), i % 2 ? 1100 : 5720)
                .bind(QStringLiteral(":bilag"), QStringLiteral("Bil.%1").arg(i / 2))
                .bind(QStringLiteral(":d"), i % 2 ? QVariant() : QVariant(10.0))
                .bind(QStringLiteral(":k"), i % 2 ? QVariant(10.0) : QVariant())
                .exec();
        tx.commit();
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(SaftExport, AStoppedExportLeavesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("saft.xml"));
    int calls = 0;
    // The callback gets a row count and returns false to stop; its first call comes at 10,000
    // rows, partway through the 12,000.
    merge::writeSaft(*conn, request, path, [&](qint64 rows) {
        EXPECT_EQ(rows, 10000);
        ++calls;
        return false;
    });
    // There is a single call, so one false answer ends the export at once.
    EXPECT_EQ(calls, 1);
    // The directory is left empty, holding neither the target nor any hidden partial file.
    EXPECT_TRUE(files().isEmpty()) << files().join(u' ').toStdString();
    // Nor a transaction: the set can be written at once.
    EXPECT_EQ(conn->depth(), 0);
}

TEST_F(SaftExport, ASetFromBeforeTheAuditTrailDatesTheEntriesByTheirVouchers)
{
    ASSERT_FALSE(conn->columnExists(QStringLiteral("Bogtab"), QStringLiteral("RegTid")));
    const QString path = dir.filePath(QStringLiteral("saft.xml"));
    // Called without a progress callback, the export runs to the end and returns its counts and
    // totals.
    const merge::SaftSummary s = merge::writeSaft(*conn, request, path);
    EXPECT_EQ(s.transactions, 6000);
    EXPECT_EQ(s.lines, 12000);
    EXPECT_EQ(s.totalDebit, Amount(60000, 0));
    EXPECT_EQ(s.totalCredit, Amount(60000, 0));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // With no RegTid column, the system entry date is the voucher's own date, 2026-02-03.
    EXPECT_TRUE(xml.contains("<SystemEntryDate>2026-02-03</SystemEntryDate>"));
    EXPECT_FALSE(xml.contains("StandardAccountID"));
    EXPECT_FALSE(xml.contains("SourceID"));
    // Only the target file remains once the export is done.
    EXPECT_EQ(files(), QStringList{QStringLiteral("saft.xml")});
    // Reading added nothing to the set.
    EXPECT_FALSE(conn->columnExists(QStringLiteral("Finans"), QStringLiteral("Standardkonto")));
}
