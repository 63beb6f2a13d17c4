/*
 * Parameterised tests of the year-end reset on SQLite and on the test server, through runReset
 * with its dialogs and through resetSet directly. Most tests take a snapshot of the set's tables
 * and counters before a refused or failing reset and compare it afterwards. Successful resets are
 * checked for what they keep, drop and carry: the chart, accounts, counters, files of counters,
 * opening rows on 2027-01-01, open invoices and their files. Tests that need the backup a reset
 * begins with skip on PostgreSQL, as the constant below says.
 */
#include "sets/YearEnd.h"
#include "core/MessageCatalog.h"
#include "ledger/Vouchers.h"
#include "sets/Backup.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "tests/sets/SetsFixture.h"
#include "tests/support/FailingStatement.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

// A reset begins with a backup of the set, which a set on a server cannot have yet.
constexpr const char* kNoServerBackup =
    "the backup a reset begins with is not made of a set on a server yet";

class YearEndTest : public SetsFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    // The parameter chooses SetsFixture's engine.
    YearEndTest() : SetsFixture(GetParam()) {}
    void SetUp() override
    {
        // Runs before SetsFixture::SetUp, which on PostgreSQL makes a standard set on the test
        // server.
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        SetsFixture::SetUp();
    }
    // The reset date, after the posted year 2026. It appears in the reset's backup folder name.
    const QDate today{2027, 1, 4};

    void addCustomerWithInvoice()
    {
        // Customer account 100001 with register row 500. Row 501 is an invoice copy (Original 0,
        // FakturaKopi 1) under it.
        addAccountRow(set.connection(), 500, 100001, QStringLiteral("Hansen"));
        Sql(set.connection(), QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, "
                                             "Original, FakturaKopi, ParentID) VALUES (501, "
                                             "100001, 'Hansen', 0, 1, 500)"))
            .exec();
    }

    // Every table's rows and the counters, to see that nothing changed.
    QString snapshot()
    {
        // Row counts of eight tables, the header rows' Bdebet sum × 100, and the last customer
        // number, joined into one string, so any change to these shows as a different string.
        QStringList parts;
        for (const char* t :
             {"Kartotek", "Bogtab", "Finans", "Kasse", "Brev", "Huskat", "Telefon", "Varelager"})
            parts << QString::fromLatin1(t) + u'=' +
                         QString::number(count(QStringLiteral("SELECT count(*) FROM ") +
                                               QString::fromLatin1(t)));
        parts << QString::number(
            count(QStringLiteral("SELECT SUM(Bdebet) * 100 FROM Bogtab WHERE Art = 'Oskr'")));
        parts << QString::number(Counters(set.connection()).read().sidsteKundeNr);
        return parts.join(u' ');
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, YearEndTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(YearEndTest, TheWindowWantsExactlyOneChoice)
{
    // Expected in order: both kinds chosen, neither chosen, then the restart question answered No
    // for the third call.
    prompter.expect(QStringLiteral("Begge muligheder valgt"),
                    QStringLiteral("Vælg enten \"Nulstil Delvis\" eller \"Nulstil Alt\"!"));
    prompter.expect(QStringLiteral("Intet valgt"),
                    QStringLiteral("Vælg enten \"Nulstil Delvis\" eller \"Nulstil Alt\" !"));
    prompter.expect(QStringLiteral("Nulstilling"),
                    QStringLiteral("Programmet skal genstartes efter nulstilling. Fortsæt?"),
                    Answer::No);
    postTheYear();
    const QString before = snapshot();
    // Both kinds, then neither, then partly alone, which stops at the restart question. All three
    // return false and change nothing.
    EXPECT_FALSE(sets::runReset(set, true, true, {}, prompter, Language::DK, today));
    EXPECT_FALSE(sets::runReset(set, false, false, {}, prompter, Language::DK, today));
    EXPECT_FALSE(sets::runReset(set, false, true, {}, prompter, Language::DK, today));
    EXPECT_EQ(snapshot(), before);
    prompter.verifyDone();
}

TEST_P(YearEndTest, AResetThatFailsHalfwayLeavesTheSetAsItWas)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    addCustomerWithInvoice();
    // A counter file at 17, to show that file counters are restored as well as tables.
    settings::writeLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf"), QStringLiteral("17"));
    const QString before = snapshot();
    // Both kinds, with nothing kept, so the most changes are attempted before the failure.
    for (sets::ResetKind kind : {sets::ResetKind::Totally, sets::ResetKind::Partly}) {
        sets::ResetOptions options;
        options.kind = kind;
        options.keepChart = false;
        options.keepStock = false;
        int steps = 0;
        // The progress callback throws at the first step it is given. steps == 1 shows where the
        // failure came.
        EXPECT_THROW(sets::resetSet(set, options, today, {},
                                    [&](int step) {
                                        steps = step;
                                        throw StoreError(msg::DiskFull, {set.dataFolder()});
                                    }),
                     StoreError);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(settings::readLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf")),
                  QStringLiteral("17"));
    }
    // The backup made first holds the year; each attempt made its own.
    const QStringList made =
        QDir(install.paths.autoBackup())
            .entryList({QStringLiteral("Før nulstilling 2027-01-04 *")}, QDir::Dirs);
    // Each of the two attempts left its own dated backup. The first holds the 6 journal rows of
    // postTheYear's three postings.
    ASSERT_EQ(made.size(), 2);
    auto backup =
        setdb::open(install.paths.autoBackup() + u'/' + made.first(), setdb::Access::ReadOnly);
    EXPECT_EQ(
        Sql(*backup, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")).scalar().toInt(),
        6);
}

// The reset's backup is its own: no backup of the day replaces it, and a reset refused by
// its checks makes none.
TEST_P(YearEndTest, TheResetsBackupOutlivesTheDaysBackups)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    // Equity account 1100 is refused by the checks, and no backup folder is made, because the
    // refusal comes before the backup.
    sets::ResetOptions refused;
    refused.kind = sets::ResetKind::Partly;
    refused.carryBalances = true;
    refused.equityAccount = 1100; // an operating account
    EXPECT_THROW(sets::resetSet(set, refused, today), sets::ResetRefused);
    EXPECT_EQ(QDir(install.paths.autoBackup()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());

    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    const sets::ResetResult r = sets::resetSet(set, options, today);
    EXPECT_TRUE(QFileInfo(r.backupFolder)
                    .fileName()
                    .startsWith(QStringLiteral("Før nulstilling 2027-01-04 ")))
        << r.backupFolder.toStdString();
    // Two more dated backups on the same day do not replace the reset's own backup, which still
    // holds the 6 journal rows and passes checkRestorable.
    sets::makeDatedBackup(set, false, today);
    sets::makeDatedBackup(set, false, today);
    auto backup = setdb::open(r.backupFolder, setdb::Access::ReadOnly);
    EXPECT_EQ(
        Sql(*backup, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")).scalar().toInt(),
        6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")), 0);
    sets::checkRestorable(r.backupFolder);
}

TEST_P(YearEndTest, FullResetKeepingTheChartStartsANewCompany)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    addCustomerWithInvoice();
    // Takes one voucher number, so that proposing 1 after the reset shows the counter was reset.
    Counters(set.connection()).takeVoucherNumber();
    settings::writeLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf"), QStringLiteral("17"));
    const qint64 chart = count(QStringLiteral("SELECT count(*) FROM Finans"));
    prompter.expect(QStringLiteral("Nulstilling"),
                    QStringLiteral("Programmet skal genstartes efter nulstilling. Fortsæt?"),
                    Answer::Yes);
    prompter.expect(QStringLiteral("Nulstil Alt"),
                    QStringLiteral("Alt er nu nulstillet, programmet skal genstartes!"));
    sets::ResetOptions options;
    options.keepChart = true;
    std::vector<int> gauge;
    // Arguments true, false choose the total reset. The gauge runs from 0 to 100.
    ASSERT_TRUE(sets::runReset(set, true, false, options, prompter, Language::DK, today,
                               [&](int p) { gauge.push_back(p); }));
    EXPECT_EQ(gauge.front(), 0);
    EXPECT_EQ(gauge.back(), 100);

    // The chart keeps all its accounts, none marked as posted, and the journal is empty.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Finans")), chart);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Finans WHERE Bogfoert <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE COALESCE(Art, '') = ''")), 0);
    // Of the header rows above 79999, only 80000, 99999, 100000 and 999999 remain, so customer
    // 100001 is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer > 79999 AND "
                                   "Kontonummer NOT IN (80000, 99999, 100000, 999999)")),
              0);
    // Every header row's figures are zero, and its balance text reads 0,00.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = 'Oskr' AND "
                                   "(Bdebet <> 0 OR Bsaldo <> 0 OR BsaldoA <> '0,00')")),
              0);
    // The register keeps only rows on 80000 and 100000.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN NOT IN "
                                   "(80000, 100000)")),
              0);
    Counters c(set.connection());
    // Customer numbering starts again at 100001, vouchers at 1 and the tilbudnr.inf counter at 1.
    EXPECT_EQ(c.proposeAccountNumber(Counters::AccountKind::Customer), 100001);
    EXPECT_EQ(c.proposeVoucherNumber(), 1);
    EXPECT_EQ(settings::readLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf")),
              QStringLiteral("1"));
    prompter.verifyDone();
}

TEST_P(YearEndTest, PartialResetKeepsAccountsAndDropsDocuments)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    addCustomerWithInvoice();
    const qint64 accounts =
        count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original <> 0"));
    const qint64 bogpostnr = Counters(set.connection()).read().bogpostnr;
    // Over 50 before the reset, so equality afterwards shows the counter was kept, not restarted.
    ASSERT_GT(bogpostnr, 50);
    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    sets::resetSet(set, options, today);
    // The original account rows stay, while invoice copy 501 and the journal go.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original <> 0")), accounts);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE ID = 501")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")), 0);
    // The counters go on from where the old year left them.
    EXPECT_EQ(Counters(set.connection()).read().bogpostnr, bogpostnr);
}

TEST_P(YearEndTest, CarriedBalancesOpenTheNewYearWhereTheOldEnded)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    const QMap<qint64, QString> old = trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(balanceOf(old, 5720), QStringLiteral("57.000,00"));
    ASSERT_EQ(balanceOf(old, 6310), QStringLiteral("50.000,00"));

    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    options.carryBalances = true;
    options.equityAccount = 6110;
    const sets::ResetResult r = sets::resetSet(set, options, today);
    // Three opening rows: bank 5720, loan 6310 and equity 6110. Sales 1100 (10.000) less rent 1510
    // (3.000) makes the 7.000 profit moved to 6110, held in ten-thousandths of a krone.
    EXPECT_EQ(r.openingRows, 3);
    EXPECT_EQ(r.yearResult, -7000 * 10000); // a profit: more credit than debit

    // Dated the first day after the old year, and in balance.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = '' AND "
                                   "Bdato = '2027-01-01' AND Infonr = 'Primo'")),
              3);
    // Opening debits minus credits sum to zero.
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(COALESCE(Bdebet, 0)) - SUM(COALESCE(Bkredit, 0)) "
                                   "FROM Bogtab WHERE Art = ''")),
              0);
    const QMap<qint64, QString> opened = trialBalance(QDate(2027, 1, 1), QDate(2027, 12, 31));
    EXPECT_EQ(balanceOf(opened, 5720), balanceOf(old, 5720));
    EXPECT_EQ(balanceOf(opened, 6310), balanceOf(old, 6310));
    EXPECT_EQ(balanceOf(opened, 6110), QStringLiteral("7.000,00"));
    EXPECT_EQ(balanceOf(opened, 1100), QStringLiteral("0,00"));
    EXPECT_EQ(balanceOf(opened, 1510), QStringLiteral("0,00"));
}

TEST_P(YearEndTest, CarryingIsRefusedWhereItCannotBalance)
{
    // Not skipped on PostgreSQL: both refusals come before any backup is made.
    postTheYear();
    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    options.carryBalances = true;
    options.equityAccount = 1100; // an operating account
    EXPECT_THROW(sets::resetSet(set, options, today), sets::ResetRefused);

    // A one-sided row: the journal no longer balances.
    ledger::PostingRow row;
    // A single row with no counterpart, so debit minus credit is 12,50, where Amount(12, 5000) is
    // 12 kr. and 5000 ten-thousandths.
    row.account = 5720;
    row.accountName = QStringLiteral("Bank");
    row.date = QDate(2026, 8, 1);
    row.amount = Amount(12, 5000);
    ledger::PostingWriter(set.connection(), NumberFormat::DK).write(row);
    const qint64 rows = count(QStringLiteral("SELECT count(*) FROM Bogtab"));
    options.equityAccount = 6110;
    try {
        sets::resetSet(set, options, today);
        FAIL() << "an unbalanced journal was carried";
    } catch (const sets::ResetRefused& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("(debet minus kredit er 12,50)")))
            << e.text().toStdString();
    }
    // The refused carry wrote no journal rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab")), rows);
}

// Rows on a heading or sum account show in no trial balance: the posting-row writer writes
// none, and those a journal holds from before cannot be carried: the carry names them and
// changes nothing, rather than open a year that does not balance.
TEST_P(YearEndTest, CarryingRefusesBalancesOnHeadingAndSumAccounts)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    postTheYear();
    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    options.carryBalances = true;
    options.equityAccount = 6110;
    // Both sides of a voucher as a journal written before the writer refused them has them.
    auto older = [&](const char* date, qint64 debit, qint64 credit) {
        // Writes both rows straight into Bogtab, bypassing the posting writer, with 150 on each
        // side under voucher Bil.7.
        for (auto [account, column] : {std::pair{debit, "Bdebet"}, std::pair{credit, "Bkredit"}})
            Sql(set.connection(),
                QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Bdato, Infonr, Art, "
                               "%1) VALUES (:nr, 'x', :d, 'Bil.7', '', 150)")
                    .arg(QString::fromLatin1(column)))
                .bind(QStringLiteral(":nr"), account)
                .bind(QStringLiteral(":d"), QString::fromLatin1(date))
                .exec();
    };
    // Each pass runs on one of accounts 1000 and 1199, which the test treats as a heading account
    // and a sum account.
    for (qint64 account : {1000, 1199}) {
        SCOPED_TRACE(account);
        const qint64 rows = count(QStringLiteral("SELECT count(*) FROM Bogtab"));
        // The writer refuses the posting and leaves no row, not even the debit side.
        EXPECT_THROW(post(QDate(2026, 6, 1), account, 5720, 150), StoreError);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab")), rows);
        older("2026-06-01", account, 5720);
        const QString before =
            snapshot() + QString::number(count(QStringLiteral("SELECT count(*) FROM Bogtab")));
        try {
            sets::resetSet(set, options, today);
            FAIL() << "a balance on a heading or sum account was left behind";
        } catch (const sets::ResetRefused& e) {
            // The refusal names the account and its 150,00 balance, and the snapshot plus row
            // count is unchanged.
            EXPECT_TRUE(e.text().contains(QStringLiteral("%1: 150,00").arg(account)))
                << e.text().toStdString();
        }
        EXPECT_EQ(snapshot() +
                      QString::number(count(QStringLiteral("SELECT count(*) FROM Bogtab"))),
                  before);
        // The reverse posting nets the account to zero, so later passes and the final reset find
        // nothing left on it.
        older("2026-06-02", 5720, account); // corrected: nothing left on it
    }
    // With both accounts at zero, the carry gives the same three opening rows as without them.
    const sets::ResetResult r = sets::resetSet(set, options, today);
    EXPECT_EQ(r.openingRows, 3);
    EXPECT_EQ(count(QStringLiteral("SELECT SUM(COALESCE(Bdebet, 0)) - SUM(COALESCE(Bkredit, 0)) "
                                   "FROM Bogtab WHERE Art = ''")),
              0);
}

// The debtors' collective account and the customer accounts are carried invoice by invoice
// under the invoice's voucher, and the posted, unpaid invoices stay, so that each can still
// be paid; the paid and unposted documents go as before.
TEST_P(YearEndTest, OpenItemsAreCarriedWithTheirInvoices)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << kNoServerBackup;
    Connection& conn = set.connection();
    // Customer 100001 with a header row, so the account appears in the trial balance.
    addAccountRow(conn, 500, 100001, QStringLiteral("Hansen"));
    Sql(conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art) VALUES "
                             "(100001, 'Hansen', 'Oskr')"))
        .exec();
    ledger::PostingWriter writer(conn, NumberFormat::DK);
    auto row = [&](qint64 account, ledger::Side side, qint64 kroner, const char* voucher) {
        ledger::PostingRow r;
        r.account = account;
        r.accountName = QStringLiteral("x");
        r.date = QDate(2026, 3, 15);
        r.side = side;
        r.amount = Amount(kroner, 0);
        r.voucher = QString::fromLatin1(voucher);
        writer.write(r);
    };
    using ledger::Side;
    // Each invoice debits 1.250 to 5600 and to customer 100001, and credits 250 to 6910 and 1.000
    // to 1100.
    for (const char* voucher : {"Fak.1", "Fak.2"}) {
        row(5600, Side::Debit, 1250, voucher);
        row(100001, Side::Debit, 1250, voucher);
        row(6910, Side::Credit, 250, voucher);
        row(1100, Side::Credit, 1000, voucher);
    }
    // Invoice 2 is settled: its open item is closed on both accounts.
    row(5720, Side::Debit, 1250, "Bil.1");
    row(5600, Side::Credit, 1250, "Fak.2");
    row(100001, Side::Credit, 1250, "Fak.2");
    // The documents: 1 posted and open, 2 posted and paid, 3 saved but never posted.
    Sql(conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, Original, "
                             "FakturaKopi, ParentID, N3, Bogfoert, B1) VALUES "
                             "(501, 100001, 'Hansen', 0, 1, 500, 1, 1, 0), "
                             "(502, 100001, 'Hansen', 0, 1, 500, 2, 1, 1), "
                             "(503, 100001, 'Hansen', 0, 1, 500, 3, 0, 0)"))
        .exec();
    // Their files: the open invoice's stays in the new year, the others go with the old.
    namespace v = ledger::vouchers;
    // Files for the open invoice, the paid invoice and the bank voucher. Only the first must
    // survive.
    const QByteArray kept("%PDF-1.4 faktura 1");
    v::attach(conn, {0, 501, QStringLiteral("Fak.1")},
              v::checkVoucherFile(QStringLiteral("1.pdf"), kept));
    v::attach(conn, {0, 502, QStringLiteral("Fak.2")},
              v::checkVoucherFile(QStringLiteral("2.pdf"), "%PDF-2"));
    v::attach(conn, {0, 0, QStringLiteral("Bil.1")},
              v::checkVoucherFile(QStringLiteral("b.pdf"), "%PDF-b"));

    sets::ResetOptions options;
    options.kind = sets::ResetKind::Partly;
    options.carryBalances = true;
    options.equityAccount = 6110;
    sets::resetSet(set, options, today);

    Sql q(conn, QStringLiteral("SELECT Kontonummer, Infonr, Bdebet, Bkredit, Div1 FROM Bogtab "
                               "WHERE Art = '' ORDER BY Kontonummer"));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1 %2 %3/%4 %5")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString());
    // The open invoice is carried under Fak.1 on 5600 and 100001, bank at 1.250, equity at 2.000
    // (the two invoices' 1.000 of sales) and 6910 at 2 × 250 = 500.
    EXPECT_EQ(rows, (QStringList{"5600 Fak.1 1250/ Primo", "5720 Primo 1250/ Primo",
                                 "6110 Primo /2000 Primo", "6910 Primo /500 Primo",
                                 "100001 Fak.1 1250/ Primo"}));
    // Only document 501 remains, still posted.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Bogfoert FROM Kartotek WHERE ID = 501")), 1);
    // "Kunder i alt" and the debtors' account open the year alike.
    const QMap<qint64, QString> opened = trialBalance(QDate(2027, 1, 1), QDate(2027, 12, 31));
    // Debtors 5600 opens at -1.250,00, matching row 999999.
    EXPECT_EQ(balanceOf(opened, 5600), QStringLiteral("-1.250,00"));
    EXPECT_EQ(balanceOf(opened, 999999), balanceOf(opened, 5600));

    // The kept file keeps its posting date, and with it its five years; the carried rows
    // are no vouchers of the new year.
    const std::vector<v::Attachment> files = v::attachments(conn);
    // Only the open invoice's file is kept, with its 2026 posting date and its bytes unchanged.
    // Removing it on the reset date is refused, and no voucher is reported missing.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.front().documentId, 501);
    EXPECT_EQ(files.front().postingDate, QDate(2026, 3, 15));
    EXPECT_EQ(v::content(conn, files.front()), kept);
    EXPECT_THROW(v::remove(conn, files.front().id, today), StoreError);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bilagsfil")), 1);
    EXPECT_TRUE(v::missingVouchers(conn).isEmpty());
}

// A statement that fails anywhere inside a reset, whichever kind, leaves the journal, the
// counters, the register and the counter files exactly as they were; the reset then goes
// through.
TEST_P(YearEndTest, AFailingStatementAnywhereInAResetLeavesTheSetAsItWas)
{
    // The failing statement is only produced on SQLite.
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "a failing statement is only made up on SQLite so far";
    struct Case {
        const char* name;
        sets::ResetKind kind;
        bool keepChart, carry;
    };
    for (const Case& c :
         {Case{"partly, carrying the balances", sets::ResetKind::Partly, true, true},
          Case{"totally", sets::ResetKind::Totally, false, false}}) {
        SCOPED_TRACE(c.name);
        // The second case runs on the set the first case left after its successful reset, so the
        // year is posted again.
        postTheYear();
        if (c.kind == sets::ResetKind::Partly)
            addCustomerWithInvoice(); // the account stays for the full reset
        settings::writeLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf"),
                            QStringLiteral("17"));
        sets::ResetOptions options;
        options.kind = c.kind;
        options.keepChart = c.keepChart;
        options.carryBalances = c.carry;
        options.equityAccount = 6110;
        // The helper must report more than five, and sets::resetSet must finally return normally.
        EXPECT_GT(failEveryStatement(set.connection(), set.dataFolder(),
                                     [&] {
                                         sets::resetSet(set, options, today, {});
                                         return true;
                                     }),
                  5);
        // Stops at the first case's failure, so the total reset never runs on a set left in doubt.
        if (HasFailure())
            return;
    }
    // The last, successful total reset set the counter file from 17 back to 1.
    EXPECT_EQ(settings::readLine(set.dataFolder() + QStringLiteral("/tilbudnr.inf")),
              QStringLiteral("1"));
}
