/*
 * Builds a small ledger through ledgerctl and checks its SAF-T export against the program's own
 * trial balance. The fixture posts four invoices and three cash lines spread over 2025 to 2027, so
 * a 2026 export has both earlier history and later postings to leave out. readSaft streams the
 * exported XML and keeps a stack of open element names; it collects account and customer balances,
 * the header totals, and debit and credit sums per transaction. trialBalance parses the CSV from
 * beregn, so each account's movement and closing balance can be compared with it. Other tests
 * cover an existing output file, which accounts accept a standard account, and carried opening
 * balances.
 */
#include "cash/CashLine.h"
#include "core/Amount.h"
#include "ledger/Posting.h"
#include "store/Connection.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace kolbrix;
using namespace kolbrix::testing;

namespace
{

// What the tests read back from a SAF-T file.
struct SaftFile {
    // The balances are signed, debit positive and credit negative. Each one is filled from
    // whichever of the Debit or Credit elements appears.
    struct Account {
        Amount opening, closing; // debit minus credit
        QString standard;
    };
    std::map<qint64, Account> accounts;
    std::map<qint64, Amount> customers; // closing, debit minus credit
    // numberOfEntries stays -1 when the file has no such element, so a missing count fails the
    // equality checks. transactions counts the Transaction elements seen.
    qint64 numberOfEntries = -1, transactions = 0;
    // totalDebit and totalCredit come from the file's own totals. lineDebit and lineCredit are
    // summed over the transaction lines, so the two pairs can be compared.
    Amount totalDebit, totalCredit, lineDebit, lineCredit;
    int unbalancedTransactions = 0;
    QString error;
};

// Parses a point-decimal XML amount through double into Amount.
Amount amountText(const QString& s)
{
    return Amount::fromDouble(s.toDouble());
}

// Reads the file with a streaming parser. Each text value is routed by its own element name and,
// where needed, its parent's. A failed open, a wrong root namespace or an XML error is stored in
// error rather than stopping the caller.
SaftFile readSaft(const QString& path)
{
    SaftFile f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        f.error = QStringLiteral("cannot open");
        return f;
    }
    QXmlStreamReader xml(&file);
    QStringList stack;
    qint64 id = 0;
    SaftFile::Account account;
    Amount txDebit, txCredit;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Only the root element is checked against the Danish SAF-T financial namespace.
            if (stack.isEmpty() &&
                xml.namespaceUri() != u"urn:StandardAuditFile-Taxation-Financial:DK")
                f.error = QStringLiteral("namespace");
            stack << xml.name().toString();
            const QString& n = stack.last();
            // Account and Customer share one scratch record. It is cleared at each start tag so
            // that balances from the previous element cannot carry over.
            if (n == u"Account" || n == u"Customer")
                account = {};
            if (n == u"Transaction") {
                txDebit = txCredit = Amount();
                ++f.transactions;
            }
        } else if (xml.isCharacters() && !xml.isWhitespace() && !stack.isEmpty()) {
            const QString& n = stack.last();
            // The parent is the element that encloses the current one, or empty at the root.
            const QString parent = stack.size() > 1 ? stack.at(stack.size() - 2) : QString();
            const QString v = xml.text().toString();
            // An AccountID is taken only directly under Account, while a CustomerID is taken
            // wherever it appears.
            if (n == u"AccountID" && parent == u"Account")
                id = v.toLongLong();
            else if (n == u"CustomerID")
                id = v.toLongLong();
            else if (n == u"StandardAccountID")
                account.standard = v;
            else if (n == u"OpeningDebitBalance")
                account.opening = amountText(v);
            else if (n == u"OpeningCreditBalance")
                account.opening = -amountText(v);
            else if (n == u"ClosingDebitBalance")
                account.closing = amountText(v);
            else if (n == u"ClosingCreditBalance")
                account.closing = -amountText(v);
            else if (n == u"NumberOfEntries")
                f.numberOfEntries = v.toLongLong();
            else if (n == u"TotalDebit")
                f.totalDebit = amountText(v);
            else if (n == u"TotalCredit")
                f.totalCredit = amountText(v);
            else if (n == u"Amount" && parent == u"DebitAmount")
                txDebit += amountText(v);
            else if (n == u"Amount" && parent == u"CreditAmount")
                txCredit += amountText(v);
        } else if (xml.isEndElement()) {
            // After the pop, stack.last() is the enclosing element. Only accounts directly under
            // GeneralLedgerAccounts are recorded.
            const QString n = stack.takeLast();
            if (n == u"Account" && stack.last() == u"GeneralLedgerAccounts")
                f.accounts[id] = account;
            // A customer keeps only its closing balance, which the balance elements inside
            // Customer filled into the shared scratch record.
            if (n == u"Customer")
                f.customers[id] = account.closing;
            if (n == u"Transaction") {
                f.lineDebit += txDebit;
                f.lineCredit += txCredit;
                // A transaction whose debits and credits differ is counted, not rejected, so the
                // test can assert the count is zero.
                if (txDebit != txCredit)
                    ++f.unbalancedTransactions;
            }
        }
    }
    if (xml.hasError())
        f.error = xml.errorString();
    return f;
}

// "1.234,50" as "beregn --format DK" prints it.
Amount danish(QString s)
{
    // Undoes the DK number format: dots are thousands separators and are dropped, and the comma
    // becomes the decimal point. So 1.234,50 becomes 1234.50.
    s.remove(u'.').replace(u',', u'.');
    return Amount::fromDouble(s.toDouble());
}

// The trial balance of "beregn --csv": account -> (debit, credit).
std::map<qint64, std::pair<Amount, Amount>> trialBalance(const QString& csv)
{
    std::map<qint64, std::pair<Amount, Amount>> rows;
    // The header line is skipped by mid(1).
    for (const QString& line : csv.split(u'\n', Qt::SkipEmptyParts).mid(1)) {
        QStringList cells;
        QString cell;
        bool quoted = false;
        // A comma inside double quotes is kept as part of the cell. This matters because DK
        // amounts such as "1.234,50" contain a comma; the quotes themselves are dropped.
        for (const QChar c : line) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted)
                cells << std::exchange(cell, QString());
            else
                cell += c;
        }
        cells << cell;
        // Only five-cell rows are kept: cell 0 is the account number, and cells 2 and 3 are debit
        // and credit. Rows with any other cell count are ignored.
        if (cells.size() == 5)
            rows[cells[0].toLongLong()] = {danish(cells[2]), danish(cells[3])};
    }
    return rows;
}

// Builds a cash line ready to insert. The VAT is gross minus net (125 and 100 give 25), the
// posting number is the voucher's leading integer via atoi, and the text names the voucher.
cash::CashLine cashLine(const char* voucher, cash::Kind kind, QDate date, qint64 to,
                        const char* toName, qint64 from, const char* fromName, double gross,
                        double net)
{
    cash::CashLine l;
    l.voucher = QString::fromLatin1(voucher);
    l.kind = kind;
    l.date = date;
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

struct LedgerctlSaft : ::testing::Test {
    QTemporaryDir dir;
    QString home = dir.path() + QStringLiteral("/Kolbrix");

    // Every command runs against this test's own home inside its temporary directory, so tests
    // never share data.
    CtlRun run(QStringList args)
    {
        return runProgram(QStringLiteral(LEDGERCTL),
                          QStringList{QStringLiteral("--home"), home} + args);
    }
    // Creates and posts an invoice for account 100001. The invoice number passed to post is the
    // second space-separated word of the output from invoice new.
    void invoice(const char* date, const char* line)
    {
        const CtlRun made = run({"invoice", "new", "--account", "100001", "--date", date, "--line",
                                 line, "--format", "DK"});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        const CtlRun posted = run({"invoice", "post", made.out.section(u' ', 1, 1)});
        ASSERT_EQ(posted.exitCode, 0) << posted.err.toStdString();
    }

    // A small year with a tail before and after it: invoices and cash lines posted through
    // ledgerctl.
    void SetUp() override
    {
        // The profile's name, CVR number and address feed the company header of the export.
        ASSERT_EQ(run({"init"}).exitCode, 0);
        ASSERT_EQ(run({"profile", "--name", "Moradel & Co ApS", "--address", "Vej 1", "--zip",
                       "8000", "--city", "Aarhus", "--country", "DK", "--cvr", "12345678"})
                      .exitCode,
                  0);
        ASSERT_EQ(run({"accounts", "new", "--customer", "--name", "Hansen ApS"}).exitCode, 0);
        invoice("2025-11-10", "Skrue;10;10,00");
        invoice("2026-03-15", "Maskine;2;1000,00");
        invoice("2026-09-01", "Kaffe;3;33,33");
        invoice("2027-01-05", "Te;1;50,00");
        {
            // The cash lines are inserted directly into the database and then posted together by
            // cash post --all.
            auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
            cash::insertLine(*conn, cashLine("7", cash::Kind::Expense, QDate(2026, 5, 4), 1410,
                                             "Annoncer og reklame", 5720, "Bank", 125, 100));
            cash::insertLine(*conn, cashLine("8", cash::Kind::Income, QDate(2026, 6, 1), 5720,
                                             "Bank", 1100, "Salg af varer og ydelser", 250, 200));
            cash::insertLine(*conn, cashLine("9", cash::Kind::Expense, QDate(2025, 12, 30), 1410,
                                             "Annoncer og reklame", 5720, "Bank", 62.5, 50));
        }
        const CtlRun posted = run({"cash", "post", "--all"});
        ASSERT_EQ(posted.exitCode, 0) << posted.err.toStdString();
    }
};

} // namespace

// The file of a year parses, its totals are the trial balance's, and every account's
// balances agree with "Beregn": the movement of the year with the year's figures, the
// closing balance with the figures from the first posting on.
TEST_F(LedgerctlSaft, TheYearAgreesWithTheTrialBalance)
{
    // Maps account 1100 to standard account 1010, so the export's StandardAccountID can be
    // checked.
    ASSERT_EQ(run({"chart", "standard-account", "1100", "1010"}).exitCode, 0);
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        // Sets the company's contact fields. The expected XML below shows the contact's name split
        // at its last space into FirstName and LastName.
        store::Sql(*conn, QStringLiteral("UPDATE Firma SET Ved = 'Jens Peter Hansen', Telefon = "
                                         "'86 12 34 56'"))
            .exec();
    }
    const QString path = dir.filePath(QStringLiteral("saft.xml"));
    const CtlRun r = run({"saft", "--from", "2026-01-01", "--to", "2026-12-31", "--out", path});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const SaftFile f = readSaft(path);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // simplified() turns every run of whitespace into one space, so adjacent elements can be
    // matched as a single string.
    const QString xml = QString::fromUtf8(raw.readAll()).simplified();
    for (const char* part :
         {"<RegistrationNumber>12345678</RegistrationNumber> <Name>Moradel &amp; Co ApS</Name>",
          "<FirstName>Jens Peter</FirstName> <LastName>Hansen</LastName>",
          "<Telephone>86 12 34 56</Telephone>", "<DefaultCurrencyCode>DKK</DefaultCurrencyCode>",
          "<SelectionStartDate>2026-01-01</SelectionStartDate>",
          "<SoftwareID>Kolbrix - Moradel</SoftwareID>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(part))) << part;

    // Two invoices and two cash lines in the year; every voucher balances.
    EXPECT_EQ(f.numberOfEntries, 4);
    // There is one Transaction element per entry counted in the file's header.
    EXPECT_EQ(f.transactions, f.numberOfEntries);
    EXPECT_EQ(f.unbalancedTransactions, 0);
    // The totals in the header must equal the sums of the individual lines.
    EXPECT_EQ(f.lineDebit, f.totalDebit);
    EXPECT_EQ(f.lineCredit, f.totalCredit);

    // Uses the trial balance over exactly the exported year, where an account's movement (closing
    // minus opening) must equal its debit minus credit.
    const CtlRun year =
        run({"beregn", "--from", "2026-01-01", "--to", "2026-12-31", "--csv", "--format", "DK"});
    ASSERT_EQ(year.exitCode, 0);
    Amount debit, credit;
    const auto balance = trialBalance(year.out);
    for (const auto& [nr, a] : f.accounts) {
        SCOPED_TRACE(nr);
        // at() throws if an account in the file is missing from the trial balance, which fails the
        // test.
        const auto& [d, k] = balance.at(nr);
        debit += d;
        credit += k;
        EXPECT_EQ(a.closing - a.opening, d - k);
    }
    // The header totals equal the trial balance summed over the file's accounts only.
    EXPECT_EQ(f.totalDebit, debit);
    EXPECT_EQ(f.totalCredit, credit);
    EXPECT_NE(f.totalDebit, Amount());

    // Running from 1900 to the year's end covers every posting up to that point, so the balance it
    // gives is each account's closing balance.
    const auto all = trialBalance(
        run({"beregn", "--from", "1900-01-01", "--to", "2026-12-31", "--csv", "--format", "DK"})
            .out);
    bool openingSeen = false;
    for (const auto& [nr, a] : f.accounts) {
        SCOPED_TRACE(nr);
        EXPECT_EQ(a.closing, all.at(nr).first - all.at(nr).second);
        // At least one account must open at a non-zero balance, which shows that the 2025 postings
        // are carried into the opening.
        openingSeen = openingSeen || !a.opening.isZero();
    }
    EXPECT_TRUE(openingSeen);
    // The bank paid 125 in May and 62,50 the year before, and received 250 in June.
    EXPECT_EQ(f.accounts.at(5720).opening, Amount::fromDouble(-62.5));
    EXPECT_EQ(f.accounts.at(5720).closing, Amount::fromDouble(62.5));
    EXPECT_EQ(f.accounts.at(1100).standard, QStringLiteral("1010"));
    EXPECT_TRUE(f.accounts.at(1410).standard.isEmpty());
    // Headings and sums are no accounts of the file; the customer's own balance is there.
    EXPECT_EQ(f.accounts.count(1000), 0u);
    // The customer closes with what was invoiced up to the year's end, each amount a quarter above
    // its net. That is 125 from 2025 (10 × 10,00), 2500 from March (2 × 1000,00), and 124,99 from
    // September (3 × 33,33 = 99,99, giving 124,9875 rounded). The 2027 invoice is left out.
    EXPECT_EQ(f.customers.at(100001), Amount::fromDouble(125 + 2500 + 124.99));
}

// An existing output file makes saft fail with exit 1, and its bytes stay exactly as they were.
TEST_F(LedgerctlSaft, AFileThereIsNeverReplaced)
{
    const QString path = dir.filePath(QStringLiteral("saft.xml"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    const CtlRun r = run({"saft", "--from", "2026-01-01", "--to", "2026-12-31", "--out", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("findes allerede"))) << r.err.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("mine"));
    // Nothing is left beside it either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(LedgerctlSaft, OnlyPostingAccountsTakeAStandardAccount)
{
    struct Case {
        const char* account;
        const char* number;
        int exitCode;
    };
    // In order: a posting account with a valid number succeeds, an empty number clears the
    // mapping, 1000 and 42 are refused as accounts, and a non-numeric standard number is refused.
    for (const Case& c : {Case{"1100", "1010", 0}, Case{"1100", "", 0}, Case{"1000", "1010", 1},
                          Case{"42", "1010", 1}, Case{"1100", "10a", 1}}) {
        SCOPED_TRACE(std::string(c.account) + " " + c.number);
        EXPECT_EQ(run({"chart", "standard-account", c.account, c.number}).exitCode, c.exitCode);
    }
    // The last stored mapping was the removal.
    auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
    // Clearing stores NULL rather than an empty string.
    EXPECT_TRUE(store::Sql(*conn, QStringLiteral("SELECT Standardkonto FROM Finans WHERE "
                                                 "Kontonummer = 1100"))
                    .scalar()
                    .isNull());
}

// Balances carried from the year before are the year's opening balances, not vouchers of it,
// even though they are dated on its first day.
TEST_F(LedgerctlSaft, CarriedBalancesOpenTheYear)
{
    {
        auto conn = store::setdb::open(home + QStringLiteral("/Dbase/Kolbrix"));
        // Writes two opening rows directly through PostingWriter. They put the same amount on
        // opposite sides of bank and 6110, are flagged opening, and are dated on the year's first
        // day.
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        for (const auto& [account, name, side] :
             {std::tuple{5720, "Bank", ledger::Side::Debit},
              std::tuple{6110, "Egenkapital primo", ledger::Side::Credit}}) {
            ledger::PostingRow row;
            row.account = account;
            row.accountName = QString::fromUtf8(name);
            row.date = QDate(2026, 1, 1);
            row.side = side;
            row.amount = Amount(1000, 0);
            row.opening = true;
            row.voucher = QStringLiteral("Bil.0");
            writer.write(row);
        }
    }
    const QString path = dir.filePath(QStringLiteral("saft.xml"));
    ASSERT_EQ(run({"saft", "--from", "2026-01-01", "--to", "2026-12-31", "--out", path}).exitCode,
              0);
    const SaftFile f = readSaft(path);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_EQ(f.numberOfEntries, 4); // the year's own vouchers only
    EXPECT_EQ(f.transactions, 4);
    // Bank opens at the carried 1000 plus the -62,50 from 2025, and closes at 1000 + 62,50.
    // Account 6110 has no other postings, so it opens and closes at the carried credit.
    EXPECT_EQ(f.accounts.at(5720).opening, Amount::fromDouble(1000 - 62.5));
    EXPECT_EQ(f.accounts.at(5720).closing, Amount::fromDouble(1000 + 62.5));
    EXPECT_EQ(f.accounts.at(6110).opening, Amount(-1000, 0));
    EXPECT_EQ(f.accounts.at(6110).closing, Amount(-1000, 0));
}
