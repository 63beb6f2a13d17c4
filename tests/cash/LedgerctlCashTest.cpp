/*
 * Runs the ledgerctl executable as a child process against a new set in a temporary folder and
 * checks what "cash list" and "cash post" print, return and leave in the database. Each test first
 * runs "init", because the set database and its Initialisation only exist after that. Lines are
 * then written straight into the journal through insertLine. The ledgerctl helper runs one command
 * to the end and captures its exit code and both output streams. The line helper builds a fully
 * filled CashLine, so a test only changes the field it is about. Posting removes lines from the
 * journal, so the order of the posts within a test matters.
 */
#include "cash/CashLine.h"
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::cash;
using namespace kolbrix::store;

namespace
{

// Result of one ledgerctl run. code stays -1 only until it is filled from QProcess::exitCode.
struct Outcome {
    int code = -1;
    QString out, err;
};

// Starts the binary named by the LEDGERCTL string literal and waits up to 60 s. The wait is an
// EXPECT rather than an ASSERT, so on a timeout the helper still returns whatever output was read,
// and the failure is recorded.
Outcome ledgerctl(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(LEDGERCTL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every line gets the same date and the VAT-free flag "Nej", and its VAT is gross minus net. For
// gross 125 and net 100 that gives 25. postingNo is parsed from the voucher text, so "7" gives 7,
// and text becomes "Bilag 7".
CashLine line(const char* voucher, Kind kind, qint64 to, const char* toName, qint64 from,
              const char* fromName, double gross, double net)
{
    CashLine l;
    l.voucher = QString::fromLatin1(voucher);
    l.kind = kind;
    l.date = QDate(2026, 5, 4);
    l.toNo = to;
    l.toName = QString::fromUtf8(toName);
    l.fromNo = from;
    l.fromName = QString::fromUtf8(fromName);
    l.gross = Amount::fromDouble(gross);
    l.net = Amount::fromDouble(net);
    l.vat = Amount::fromDouble(gross - net);
    l.vatFree = QStringLiteral("Nej");
    l.postingNo = std::atoi(voucher);
    l.text = QStringLiteral("Bilag %1").arg(QString::fromLatin1(voucher));
    return l;
}

TEST(LedgerctlCash, ListsAndPostsTheJournalByTheCalculationMethod)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const QStringList base{QStringLiteral("--home"), home};
    // A failed init would leave no set folder, so the test stops here rather than failing on every
    // later step.
    ASSERT_EQ(ledgerctl(base + QStringList{QStringLiteral("init")}).code, 0);
    {
        // The connection lives only in this block, so it is closed before ledgerctl opens the same
        // set.
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        insertLine(*conn,
                   line("7", Kind::Expense, 1410, "Annoncer og reklame", 5720, "Bank", 125, 100));
        insertLine(*conn, line("8", Kind::Income, 5720, "Bank", 1100, "Salg af varer og ydelser",
                               250, 200));
    }

    // The DK format is what makes amounts print with a decimal comma, as in "125,00".
    const Outcome list =
        ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("list"),
                                     QStringLiteral("--format"), QStringLiteral("DK")});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QStringList rows = list.out.split(u'\n', Qt::SkipEmptyParts);
    // Three rows are a heading plus the two inserted lines. Row 1 is voucher 7 and row 2 is
    // voucher 8.
    ASSERT_EQ(rows.size(), 3) << list.out.toStdString();
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("7 "))) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("Annoncer og reklame")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("125,00")));
    EXPECT_TRUE(rows[2].contains(QStringLiteral("250,00")));

    // Netto, also when the flag is empty (as the window reads it): one voucher.
    Initialisation::open(Paths(home))->setValue(QStringLiteral("Boolean2"), QVariant());
    const Outcome one =
        ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("post"),
                                     QStringLiteral("--voucher"), QStringLiteral("7"),
                                     QStringLiteral("--format"), QStringLiteral("DK")});
    ASSERT_EQ(one.code, 0) << one.err.toStdString();
    // Netto for voucher 7 with gross 125 and net 100: the VAT of 25 goes to 6920 as a debit, net
    // 100 to 1410 as a debit, and gross 125 to 5720 as a credit. Debits 25 + 100 equal the credit
    // 125.
    EXPECT_EQ(one.out.trimmed(),
              QStringLiteral("Bil.7: 6920 Bdebet 25,00; 1410 Bdebet 100,00; 5720 Bkredit 125,00"));
    // The question was asked and answered yes.
    EXPECT_TRUE(
        one.err.contains(QStringLiteral("Posten ændres nu til bogført data, Vil du fortsætte?")))
        << one.err.toStdString();

    // Brutto, kept in Boolean2 of Initialisering.
    Initialisation::open(Paths(home))->setValue(QStringLiteral("Boolean2"), 0);
    // Voucher 7 was already posted, so "--all" now finds only voucher 8.
    const Outcome all = ledgerctl(
        base + QStringList{QStringLiteral("cash"), QStringLiteral("post"), QStringLiteral("--all"),
                           QStringLiteral("--format"), QStringLiteral("DK")});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    // Brutto for voucher 8 with gross 250 and net 200: the expected output carries the VAT of 50
    // on 6910 and the gross of 250 on both 5720 and 1100.
    EXPECT_EQ(
        all.out.trimmed(),
        QStringLiteral("Bil.8: 6910 Bkredit 50,00; 5720 Bkredit 250,00; 1100 Bkredit 250,00"));

    const Outcome empty =
        ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("list")});
    // With both lines posted, the list prints only its heading row.
    EXPECT_EQ(empty.out.split(u'\n', Qt::SkipEmptyParts).size(), 1);
    // Voucher 99 was never inserted, so the post must fail. Only a nonzero code is required here.
    EXPECT_NE(ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("post"),
                                           QStringLiteral("--voucher"), QStringLiteral("99")})
                  .code,
              0);
    // "--all" together with "--voucher" is a usage error and gives exit code 2, which is distinct
    // from the failure code 1 used elsewhere.
    EXPECT_EQ(ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("post"),
                                           QStringLiteral("--all"), QStringLiteral("--voucher"),
                                           QStringLiteral("7")})
                  .code,
              2);
}

// Two "cash post --all" on one set at the same time: every line is posted once, by one of
// them, and each says what it posted and how many lines the other took first.
TEST(LedgerctlCash, TwoRunsAtOncePostEveryLineOnce)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const QStringList base{QStringLiteral("--home"), home};
    ASSERT_EQ(ledgerctl(base + QStringList{QStringLiteral("init")}).code, 0);
    // 800 lines is enough that the two runs overlap while they post.
    constexpr int kLines = 800;
    {
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        // A single transaction makes all 800 inserts land before either ledgerctl process starts.
        Transaction tx(*conn);
        for (int i = 1; i <= kLines; ++i)
            insertLine(*conn, line(QByteArray::number(i).constData(), Kind::Expense, 1410,
                                   "Annoncer og reklame", 5720, "Bank", 125, 100));
        tx.commit();
    }
    const QStringList args =
        base + QStringList{QStringLiteral("cash"), QStringLiteral("post"), QStringLiteral("--all")};
    QProcess a, b;
    // Both processes are started before either is waited on, so they run at the same time against
    // the same set.
    a.start(QStringLiteral(LEDGERCTL), args);
    b.start(QStringLiteral(LEDGERCTL), args);
    QSet<QString> printed;
    int skipped = 0;
    // Each run's output is read only after that run has finished. A voucher printed by both runs
    // trips the EXPECT_FALSE.
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QString& row : QString::fromUtf8(p->readAllStandardOutput()).split(u'\n')) {
            if (row.startsWith(QStringLiteral("Bil."))) {
                // For "Bil.7: 6920 Bdebet 25,00; ..." the text before the first colon, "Bil.7",
                // identifies the voucher.
                const QString voucher = row.section(u':', 0, 0);
                EXPECT_FALSE(printed.contains(voucher)) << voucher.toStdString();
                printed.insert(voucher);
            } else if (row.startsWith(QStringLiteral("Skipped "))) {
                // For a row such as "Skipped 12 ..." the second space-separated field, 12, is
                // added to the total.
                skipped += row.section(u' ', 1, 1).toInt();
            }
        }
    }
    EXPECT_EQ(printed.size(), kLines);
    // What one run skipped the other posted; a run that started late finds less to skip.
    EXPECT_LE(skipped, kLines);
    auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
    // Reads the first column of the first row of a query as a number.
    auto count = [&](const char* sql) {
        return Sql(*conn, QString::fromUtf8(sql)).scalar().toLongLong();
    };
    // The journal must be empty, 800 distinct vouchers must be in Bogtab, and every voucher must
    // have exactly three rows whose debits and credits balance. The last query counts the vouchers
    // that break this rule and expects none.
    EXPECT_EQ(count("SELECT count(*) FROM Kasse"), 0);
    EXPECT_EQ(count("SELECT count(DISTINCT Infonr) FROM Bogtab WHERE Infonr LIKE 'Bil.%'"), kLines);
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT Infonr FROM Bogtab WHERE Infonr LIKE 'Bil.%' "
                    "GROUP BY Infonr HAVING count(*) <> 3 OR SUM(COALESCE(Bdebet, 0)) <> "
                    "SUM(COALESCE(Bkredit, 0)))"),
              0);
}

// A line with no gross amount makes the post fail before anything is printed on stdout.
TEST(LedgerctlCash, AnIncompleteLineIsNotPosted)
{
    QTemporaryDir dir;
    const QString home = dir.path() + QStringLiteral("/Kolbrix");
    const QStringList base{QStringLiteral("--home"), home};
    ASSERT_EQ(ledgerctl(base + QStringList{QStringLiteral("init")}).code, 0);
    {
        auto conn = setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        CashLine l = line("7", Kind::Expense, 1410, "Annoncer og reklame", 5720, "Bank", 125, 100);
        // Clearing gross leaves net and vat set, so gross alone is the missing information.
        l.gross.reset();
        insertLine(*conn, l);
    }
    // Without "--voucher" or "--all" the post still reaches the single line and refuses it with
    // code 1.
    const Outcome r = ledgerctl(base + QStringList{QStringLiteral("cash"), QStringLiteral("post")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Der mangler informationer for at kunne bogføre!")))
        << r.err.toStdString();
}

} // namespace
