// A set on the test server: backed up from one snapshot into the usual backup layout,
// restored over under the set's exclusive lock, and moved between the engines with a proof.
#include "ledger/Posting.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/SetMove.h"
#include "sets/Sets.h"
#include "store/Counters.h"
#include "store/Initialisation.h"
#include "store/ServerCaptions.h"
#include "store/SetCopy.h"
#include "store/SetDatabase.h"
#include "store/StoreError.h"
#include "tests/sets/SetsFixture.h"
#include "tests/support/TestEngines.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// On leaving its scope, sets the copy hook back to an empty callable. A hook a test installs then
// cannot reach later tests, even when a failed ASSERT returns from the test early.
struct HookGuard {
    ~HookGuard() { setcopy::setCopyHook({}); }
};

} // namespace

// Built with SetsFixture's default engine, so each test starts with the standard set active in a
// folder on SQLite. Any set on the server comes from a move in the test itself, into the database
// that `db` describes.
class ServerBackupTest : public SetsFixture
{
protected:
    void SetUp() override
    {
        // The skip comes before SetsFixture::SetUp, so the installation's set is never started
        // when no test server is configured.
        if (testServer().isEmpty())
            GTEST_SKIP() << "KOLBRIX_TEST_PG is not set: no PostgreSQL test server";
        SetsFixture::SetUp();
    }

    // The standard set, with the year posted, moved to the server and made active there.
    QString activeOnServer(const ServerDatabase& db)
    {
        // Posts the year first, so the moved set holds postTheYear's three vouchers. moveToServer
        // copies the active folder set and returns the folder that stands for the copy, and
        // switchSet then makes that folder active. Both checks are EXPECTs, so the folder is
        // returned even if the switch fails.
        postTheYear();
        const sets::MoveResult moved =
            sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
        EXPECT_TRUE(sets::switchSet(set, moved.folder, prompter, Language::DK));
        EXPECT_EQ(set.connection().engine(), Engine::PostgreSQL);
        return moved.folder;
    }

    // The figures the header rows hold now, without calculating.
    QMap<qint64, QString> storedFigures()
    {
        // Reads the same columns as trialBalance but runs no PeriodCalculation. It therefore shows
        // whatever figures the last calculation left in the header rows (those with a non-empty
        // Art), keyed by account as "debit|credit|balance".
        Sql q(set.connection(), QStringLiteral("SELECT Kontonummer, BdebetA, BkreditA, BsaldoA "
                                               "FROM Bogtab WHERE Art <> ''"));
        q.exec();
        QMap<qint64, QString> figures;
        while (q.next())
            figures.insert(q.value(0).toLongLong(), q.value(1).toString() + u'|' +
                                                        q.value(2).toString() + u'|' +
                                                        q.value(3).toString());
        return figures;
    }

    // Calculates over all of 2026, the year every postTheYear posting falls in.
    QMap<qint64, QString> yearBalance() { return trialBalance({2026, 1, 1}, {2026, 12, 31}); }

    qint64 rowsIn(const QString& folder, const QString& sql)
    {
        // Opens the folder read-only on a connection of its own, so a backup or saved folder can
        // be inspected without switching the active set. The connection closes when the function
        // returns.
        auto conn = setdb::open(folder, setdb::Access::ReadOnly);
        return Sql(*conn, sql).scalar().toLongLong();
    }

    ServerDatabase db;
};

TEST_F(ServerBackupTest, ABackupOfAServerSetRestoresIntoAFolderSetAndBack)
{
    const QString serverFolder = activeOnServer(db);
    const QMap<qint64, QString> before = yearBalance();
    // Bank 5720 after postTheYear: 10.000 in, 3.000 out and 50.000 in, which gives 57.000,00.
    ASSERT_EQ(balanceOf(before, 5720), QStringLiteral("57.000,00"));
    // The counters are kept so that the restore can be shown to bring back bogpostnr as it was
    // when the backup was made.
    const Counters::Values counters = Counters(set.connection()).read();

    // The backup is a set in a database file like any other backup, and passes its checks.
    const sets::BackupResult backup = sets::makeFixedBackup(set);
    // Although its source lives on the server, the backup names no server: it is a set in its own
    // database file.
    EXPECT_TRUE(setdb::serverOf(backup.folder).isEmpty());
    EXPECT_TRUE(QFile::exists(setdb::databaseFile(backup.folder)));
    EXPECT_NO_THROW(sets::checkRestorable(backup.folder));

    // A 999 kr. posting made after the backup, which the restore must take away. The ASSERT_NE
    // proves that it moved the balance.
    post(QDate(2026, 7, 1), 1510, 5720, 999);
    ASSERT_NE(yearBalance(), before);

    // Over the server set: its figures, counters and numbering come back; what was replaced
    // is kept in a backup of its own.
    const QString saved =
        sets::restoreOverActive(set, backup.folder, QDateTime({2026, 12, 9}, {14, 30, 5}));
    // The restore reconnects the same server folder on the same engine, and it returns the folder
    // where the replaced contents were saved.
    ASSERT_TRUE(set.connected());
    EXPECT_EQ(set.dataFolder(), serverFolder);
    EXPECT_EQ(set.connection().engine(), Engine::PostgreSQL);
    EXPECT_EQ(yearBalance(), before);
    EXPECT_EQ(Counters(set.connection()).read().bogpostnr, counters.bogpostnr);
    // Only the debit row of the 999 posting has Bdebet = 999, so exactly one such row in the saved
    // folder shows the replaced state was kept.
    EXPECT_EQ(rowsIn(saved, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Bdebet = 999")), 1);
    // New rows are numbered past the restored ones.
    const qint64 lastId = count(QStringLiteral("SELECT MAX(BogID) FROM Bogtab"));
    // Before the restore, the 999 posting had taken the two ids after lastId. Getting lastId + 1
    // now shows that numbering follows the restored rows, not the removed ones.
    post(QDate(2026, 8, 1), 1510, 5720, 5);
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(BogID) FROM Bogtab WHERE Bdebet = 5")), lastId + 1);

    // Into a set in a folder: the same books.
    ASSERT_TRUE(sets::switchSet(set, install.paths.standardSet(), prompter, Language::DK));
    // This 77 kr. posting is in the standard folder set, which moveToServer left holding the year.
    // Restoring the backup must take the posting away again.
    post(QDate(2026, 9, 1), 1510, 5720, 77);
    sets::restoreOverActive(set, backup.folder, QDateTime({2026, 12, 9}, {14, 31, 0}));
    // Restoring onto a folder set keeps it on SQLite: the target set's engine is kept, whatever
    // set the backup came from.
    EXPECT_EQ(set.connection().engine(), Engine::SQLite);
    EXPECT_EQ(yearBalance(), before);
    EXPECT_EQ(Counters(set.connection()).read().bogpostnr, counters.bogpostnr);

    // And a folder set's backup over the set on the server.
    post(QDate(2026, 10, 1), 1510, 5720, 33);
    // This balance includes the 33 kr. posting made just before, so it is what the dated folder
    // backup holds.
    const QMap<qint64, QString> inFolder = yearBalance();
    const QString folderBackup = sets::makeDatedBackup(set, false, QDate(2026, 12, 10));
    ASSERT_TRUE(sets::switchSet(set, serverFolder, prompter, Language::DK));
    // The server set never got the 33 kr. posting, so matching inFolder after the restore can only
    // come from the restore itself.
    ASSERT_NE(yearBalance(), inFolder);
    sets::restoreOverActive(set, folderBackup, QDateTime({2026, 12, 10}, {9, 0, 0}));
    EXPECT_EQ(set.connection().engine(), Engine::PostgreSQL);
    EXPECT_EQ(yearBalance(), inFolder);
}

TEST_F(ServerBackupTest, AWriteOnAnotherConnectionDuringTheBackupIsNotInIt)
{
    // Counts taken before the backup, on the active server set.
    const QString serverFolder = activeOnServer(db);
    const qint64 rows = count(QStringLiteral("SELECT count(*) FROM Bogtab"));
    const qint64 customers = count(QStringLiteral("SELECT count(*) FROM Kartotek"));
    HookGuard guard;
    QString first;
    // The hook is called once per copied table. The lambda acts only on the first call and records
    // which table that was.
    setcopy::setCopyHook([&](const QString& table, Connection&) {
        if (!first.isEmpty())
            return;
        first = table;
        // Another workstation posts and registers while the backup is being read.
        auto other = setdb::open(serverFolder);
        Transaction tx(*other);
        Sql(*other, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Art, Bdebet) VALUES "
                                   "(5720, '2026-06-01', '', 1)"))
            .exec();
        Sql(*other, QStringLiteral("INSERT INTO Kartotek (ID, Kontonavn) VALUES (999999, 'Ny')"))
            .exec();
        tx.commit();
    });
    // makeFixedBackup reads every table from one snapshot.
    const sets::BackupResult backup = sets::makeFixedBackup(set);
    ASSERT_FALSE(first.isEmpty());
    // The first table copied was neither Bogtab nor Kartotek, so both were read after the other
    // connection committed. Equal counts in the backup show they were read as of the snapshot.
    EXPECT_NE(first, QStringLiteral("Bogtab"));
    EXPECT_NE(first, QStringLiteral("Kartotek"));
    EXPECT_EQ(rowsIn(backup.folder, QStringLiteral("SELECT count(*) FROM Bogtab")), rows);
    EXPECT_EQ(rowsIn(backup.folder, QStringLiteral("SELECT count(*) FROM Kartotek")), customers);
    // The other connection's journal row did reach the server: one row more than before, though
    // the backup lacks it.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab")), rows + 1);
}

TEST_F(ServerBackupTest, RestoreIsRefusedWhileAnotherWorkstationHoldsTheSet)
{
    const QString serverFolder = activeOnServer(db);
    const sets::BackupResult backup = sets::makeFixedBackup(set);
    post(QDate(2026, 7, 1), 1510, 5720, 999);
    const QMap<qint64, QString> now = yearBalance();
    // The automatic-backup folder as it was, to show that a refused restore leaves no backup of
    // the set it would have replaced.
    const QStringList backupsBefore = QDir(install.paths.autoBackup()).entryList();
    {
        auto other = setdb::open(serverFolder); // holds the set's lock shared
        // With the shared hold on the set still open, restoreOverActive must throw Busy. FAIL is
        // reached only if it returns normally.
        try {
            sets::restoreOverActive(set, backup.folder, QDateTime::currentDateTime());
            FAIL() << "restored while another workstation had the set open";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Busy);
        }
    }
    // After the refusal, the set is still connected and holds the 999 posting, and no automatic
    // backup was added.
    ASSERT_TRUE(set.connected());
    EXPECT_EQ(yearBalance(), now);
    EXPECT_EQ(QDir(install.paths.autoBackup()).entryList(), backupsBefore);
    // Deleting it is refused as well, and leaves its folder.
    ASSERT_TRUE(sets::switchSet(set, install.paths.standardSet(), prompter, Language::DK));
    {
        // The prompter answers Yes to the delete question, so deleteSet gets past the user. Its
        // StoreError then comes from `other` keeping the set open.
        auto other = setdb::open(serverFolder);
        prompter.expect(QStringLiteral("Slet"),
                        QStringLiteral("Skal regnskabet/perioden slettes ?"), Answer::Yes);
        EXPECT_THROW(sets::deleteSet(set, serverFolder, prompter, Language::DK,
                                     QDateTime::currentDateTime()),
                     StoreError);
    }
    EXPECT_TRUE(setdb::isSet(serverFolder));
}

TEST_F(ServerBackupTest, AMoveBothWaysIsProvedAndLeavesTheSourceAsItWas)
{
    postTheYear();
    const QMap<qint64, QString> inFolder = yearBalance();
    // The header rows hold the figures of March; the proofs calculate other dates.
    const QMap<qint64, QString> march = trialBalance({2026, 3, 1}, {2026, 3, 31});
    ASSERT_NE(march, inFolder);
    const sets::MoveResult up =
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
    // The move's proof reports no differences, and the same row count per table on the source and
    // on the copy.
    EXPECT_TRUE(up.proof.differences().isEmpty());
    EXPECT_EQ(up.proof.sourceRows, up.proof.copyRows);
    // More than 6 journal-table rows: the 6 rows of the three postings plus the header rows.
    EXPECT_GT(up.proof.sourceRows.value(QStringLiteral("Bogtab")), 6);
    // These are the dates of postTheYear's first and last postings, 1 March and 1 May.
    EXPECT_EQ(up.proof.from, QDate(2026, 3, 1));
    EXPECT_EQ(up.proof.to, QDate(2026, 5, 1));
    // The proof's balance line for bank: debit 10.000 + 50.000 = 60.000,00, credit 3.000,00,
    // balance 57.000,00.
    EXPECT_TRUE(
        up.proof.sourceBalance.contains(QStringLiteral("5720|60.000,00|3.000,00|57.000,00")))
        << up.proof.sourceBalance.join(u'\n').toStdString();
    // The proof calculated without leaving its figures in the source's header rows, which still
    // hold March.
    EXPECT_EQ(storedFigures(), march);
    // Recorded as a set made on the server.
    {
        // The installation records exactly one set made on the server, under the moved folder and
        // the test database's description.
        auto init = Initialisation::open(install.paths, true);
        ASSERT_EQ(init->serverSets().size(), 1u);
        EXPECT_EQ(init->serverSets()[0].folder, up.folder);
        EXPECT_EQ(setdb::serverOf(up.folder), db.description());
    }

    // Back into a folder.
    ASSERT_TRUE(sets::switchSet(set, up.folder, prompter, Language::DK));
    // The copy on the server carries the stored header figures unchanged as well.
    EXPECT_EQ(storedFigures(), march);
    const QString target = install.dir.path() + QStringLiteral("/tilbage");
    // Moved from up.folder while that server set is itself the active one.
    const sets::MoveResult down = sets::moveToFile(set, up.folder, target);
    EXPECT_TRUE(down.proof.differences().isEmpty());
    // The proof of the way back sees the same rows and balance as the proof of the way up, so the
    // round trip lost nothing.
    EXPECT_EQ(down.proof.sourceRows, up.proof.sourceRows);
    EXPECT_EQ(down.proof.sourceBalance, up.proof.sourceBalance);
    EXPECT_EQ(storedFigures(), march);

    ASSERT_TRUE(sets::switchSet(set, target, prompter, Language::DK));
    EXPECT_EQ(set.connection().engine(), Engine::SQLite);
    EXPECT_EQ(storedFigures(), march);
    // On the file copy, a fresh year calculation gives the balance of the original folder set.
    EXPECT_EQ(yearBalance(), inFolder);
    // A folder that is there is never written into.
    EXPECT_THROW(sets::moveToFile(set, up.folder, target), StoreError);
}

TEST_F(ServerBackupTest, ACopyThatDiffersIsRefusedAndLeavesNothing)
{
    postTheYear();
    HookGuard guard;
    // A copy that loses a journal row on the way.
    setcopy::setCopyHook([](const QString& table, Connection& to) {
        // Deletes the highest BogID row through the target connection, so the Bogtab copy ends up
        // one journal row short of its source.
        if (table == u"Bogtab")
            Sql(to, QStringLiteral("DELETE FROM Bogtab WHERE BogID = (SELECT MAX(BogID) FROM "
                                   "Bogtab)"))
                .exec();
    });
    // The refusal's Danish text names the table whose copy differs.
    try {
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
        FAIL() << "a copy short of a row was kept";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text(Language::DK).contains(QStringLiteral("Bogtab"))) << e.what();
    }
    {
        // The server database has no tables left. Together with the missing folder and the empty
        // server-set list below, this shows the refused move left nothing behind.
        auto conn = Connection::openPostgres(db.description());
        EXPECT_TRUE(setcopy::tablesOf(*conn).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(install.paths.setsParent() + QStringLiteral("/Firma")));
    EXPECT_TRUE(Initialisation::open(install.paths, true)->serverSets().empty());

    // The other way, from a set on the server into a folder.
    setcopy::setCopyHook({});
    // With the hook cleared this move succeeds, leaving a server set to move back down.
    const sets::MoveResult up =
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
    setcopy::setCopyHook([](const QString& table, Connection& to) {
        // Renumbers bank 5720 to 5721 in the copy's chart, so the copy's trial balance no longer
        // matches the source's.
        if (table == u"Finans")
            Sql(to, QStringLiteral("UPDATE Finans SET Kontonummer = 5721 WHERE Kontonummer = "
                                   "5720"))
                .exec();
    });
    const QString target = install.dir.path() + QStringLiteral("/tilbage");
    try {
        sets::moveToFile(set, up.folder, target);
        FAIL() << "a copy with a changed chart was kept";
    } catch (const StoreError& e) {
        // This time the refusal names the trial balance ("saldobalance") rather than a table.
        EXPECT_TRUE(e.text(Language::DK).contains(QStringLiteral("saldobalance"))) << e.what();
    }
    // The target folder of the refused move was not created.
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(ServerBackupTest, AMoveOntoADatabaseThatHoldsASetIsRefused)
{
    postTheYear();
    const sets::MoveResult first =
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
    // This posting goes into the folder set, which is still active after the first move. The
    // refused second move must not carry it anywhere.
    post(QDate(2026, 7, 1), 1510, 5720, 999);
    try {
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma2"), db.description());
        FAIL() << "moved onto a database that holds a set";
    } catch (const StoreError& e) {
        // Matched on the Danish text of the HoldsASet caption.
        EXPECT_EQ(e.message().dk, caption::server::HoldsASet.dk);
    }
    EXPECT_FALSE(QFileInfo::exists(install.paths.setsParent() + QStringLiteral("/Firma2")));
    // The set already on the server has no 999 row, so the refused move wrote nothing into it.
    EXPECT_EQ(
        rowsIn(first.folder, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Bdebet = 999")), 0);
}

// Whatever a text, a file or an amount holds comes through both moves as it was: the
// server's bulk load has its own escapes.
TEST_F(ServerBackupTest, TextsFilesAndAmountsCrossTheEnginesUnchanged)
{
    // Holds backslashes, tab, newline, carriage return, both quote kinds, Danish letters and
    // literal "\N" and "\x41" sequences, all of which a text load with escapes could turn into
    // something else.
    const QString odd = QStringLiteral("a\\b\tc\nd\re 'f' \"g\" æøå \\N \\x41 ;,|");
    QByteArray bytes;
    // Every byte value 0 to 255 once, in order.
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    // 0.1 + 0.2 is not exactly 0.3 as a double, so any rounding in transit shows at 17 digits. The
    // list also has a large negative value, a tiny one and zero.
    const double amounts[] = {0.1 + 0.2, -1234567.891, 1e-7, 0.0};
    Connection& conn = set.connection();
    // One odd text, one empty and one NULL, which must stay apart after both moves.
    Sql(conn, QStringLiteral("INSERT INTO Huskat (Huskat) VALUES (:t), (''), (NULL)"))
        .bind(QStringLiteral(":t"), odd)
        .exec();
    // A 256-byte blob and an empty one.
    Sql(conn, QStringLiteral("INSERT INTO Bilagsfil (SHA256, Stoerrelse, Indhold) VALUES ('x', "
                             "256, :b), ('tom', 0, :e)"))
        .bind(QStringLiteral(":b"), bytes)
        .bind(QStringLiteral(":e"), QByteArray(""))
        .exec();
    // The amounts go on account 1 so that the contents lambda can pick exactly these rows.
    for (double a : amounts)
        Sql(conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Art, Bdebet) VALUES (1, 'x', "
                                 ":a)"))
            .bind(QStringLiteral(":a"), a)
            .exec();

    // Describes a set as strings. The NULL flag column separates '' from NULL, which both read as
    // empty text. Blobs are written as hex, and amounts with 17 significant digits, which is
    // enough to show any change in a double.
    const auto contents = [](Connection& c) {
        QStringList seen;
        Sql h(c, QStringLiteral("SELECT ID, Huskat, CASE WHEN Huskat IS NULL THEN 1 ELSE 0 END "
                                "FROM Huskat ORDER BY ID"));
        h.exec();
        while (h.next())
            seen << h.value(0).toString() + u'=' + h.value(1).toString() + u'/' +
                        h.value(2).toString();
        Sql b(c, QStringLiteral("SELECT SHA256, Indhold FROM Bilagsfil ORDER BY SHA256"));
        b.exec();
        while (b.next())
            seen << b.value(0).toString() + u'=' +
                        QString::fromLatin1(b.value(1).toByteArray().toHex());
        Sql m(c, QStringLiteral("SELECT Bdebet FROM Bogtab WHERE Kontonummer = 1 ORDER BY BogID"));
        m.exec();
        while (m.next())
            seen << QString::number(m.value(0).toDouble(), 'g', 17);
        return seen;
    };
    const QStringList inFolder = contents(conn);
    // The folder set holds the full byte table as written.
    ASSERT_TRUE(inFolder.contains(QStringLiteral("x=") + QString::fromLatin1(bytes.toHex())));
    // The odd text appears exactly once before any move.
    ASSERT_EQ(inFolder.filter(odd).size(), 1);

    const sets::MoveResult up =
        sets::moveToServer(set, set.dataFolder(), QStringLiteral("Firma"), db.description());
    {
        // Read-only on the server copy, without switching the active set.
        auto server = setdb::open(up.folder, setdb::Access::ReadOnly);
        EXPECT_EQ(contents(*server), inFolder);
    }
    const QString target = install.dir.path() + QStringLiteral("/tilbage");
    sets::moveToFile(set, up.folder, target);
    // The file set that came back from the server is compared with the original folder contents.
    auto back = setdb::open(target, setdb::Access::ReadOnly);
    EXPECT_EQ(contents(*back), inFolder);
}
