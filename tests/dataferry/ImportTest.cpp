/*
 * Tests importRecords on SQLite and on PostgreSQL. Stock, chart, customer, supplier and journal
 * records are read from tab-separated text. A bad record stops the import, is skipped, or is put
 * to the prompter. Results are checked through the ImportResult counts and refusal lines, and
 * directly in the tables, often against a second standard set where the same data was entered
 * through the register's or the chart's own editors. ImportTest builds on RegisterFixture for the
 * connection, paths, session, prompter and counters; its run helper fills ImportOptions, so each
 * test states only kind, records, column map, policy and divisor. TargetRowsTest checks which rows
 * and columns the import page shows for a kind.
 */
#include "dataferry/Import.h"
#include "core/MessageCatalog.h"
#include "dataferry/TargetRows.h"
#include "dataferry/TextFile.h"
#include "ledger/Chart.h"
#include "ledger/PeriodCalculation.h"
#include "tests/register/RegisterFixture.h"
#include "tests/support/FailingStatement.h"
#include "tests/support/TestEngines.h"

#include <QSqlRecord>

using namespace kolbrix;
using namespace kolbrix::dataferry;
using namespace kolbrix::testing;

// Readable texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Splits the text into lines and makes a record of each, starting at startLine. Refusals name
// lines as the text counts them; tsv(text, 2) passes over a heading line.
std::vector<Record> tsv(const QString& text, int startLine = 1)
{
    return recordsFromLines(splitLines(text), startLine);
}

class ImportTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    ImportTest() : RegisterFixture(GetParam()) {}
    // A PostgreSQL run is skipped when no server can be reached.
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    // Each position in columns is a target field, and its value is the 1-based column of the
    // record to read, with 0 leaving that field unmapped. Bad records stop the import unless
    // stated otherwise, and prices are divided by 1.
    ImportResult run(Kind kind, const std::vector<Record>& records, std::vector<int> columns,
                     BadRecords bad = BadRecords::Stop, int divisor = 1)
    {
        ImportOptions o;
        o.kind = kind;
        o.columns = std::move(columns);
        o.badRecords = bad;
        o.priceDivisor = divisor;
        return importRecords(*conn, install.paths, session, prompter, records, o);
    }
    qint64 rows(const char* table)
    {
        return count(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table)));
    }
    // Every row of a query as "column=value" texts, leaving out the columns named. Column
    // names in lower case, as a server gives them; an empty value is empty (a server's empty
    // number would read as 0).
    static QStringList rowsOf(store::Connection& c, const QString& sql, const QStringList& skip)
    {
        store::Sql q(c, sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            const QSqlRecord rec = q.query().record();
            QStringList cells;
            // Skip names are matched regardless of case, since a server reports column names in
            // lower case.
            for (int i = 0; i < rec.count(); ++i)
                if (!skip.contains(rec.fieldName(i), Qt::CaseInsensitive))
                    cells << rec.fieldName(i).toLower() + u'=' +
                                 (q.value(i).isNull() ? QString() : q.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
};

// Every ImportTest runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ImportTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace

// A bad record in the middle: stopping leaves the set as it was (rows and counters), going
// on stores every good record.
TEST_P(ImportTest, BadRecordInTheMiddleStopsWithNothingOrGoesOnWithTheRest)
{
    struct Case {
        const char* name;
        Kind kind;
        const char* table;
        QString text;
        std::vector<int> columns;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"stock",
         Kind::Stock,
         "Varelager",
         QStringLiteral("A1\tSkrue\t10,00\nA2\tMøtrik\tti kroner\nA3\tSkive\t2,50\n"),
         {1, 2, 3},
         QStringLiteral("Linie 2: Indkøbspris: \"ti kroner\" er ikke et tal")},
        {"chart",
         Kind::Chart,
         "Finans",
         QStringLiteral("30001\tKonto A\t0\n3000x\tKonto B\t0\n30003\tKonto C\t1\n"),
         {1, 2, 3},
         QStringLiteral("Linie 2: ")},
        {"customers",
         Kind::Customers,
         "Kartotek",
         QStringLiteral("Alfa ApS\tAlfa\nBeta ApS\t\nGamma ApS\tGamma\n"),
         {1, 2},
         QStringLiteral("Linie 2: ")},
        {"journal",
         Kind::Journal,
         "Bogtab",
         QStringLiteral("1100\t01-03-2026\t\t100,00\n4242\t01-03-2026\t\t50,00\n"
                        "5710\t01-03-2026\t100,00\t\n"),
         {1, 0, 2, 0, 0, 0, 0, 0, 0, 3, 4},
         QStringLiteral("Linie 2: Konto 4242 findes hverken i kontoplanen eller i kartoteket")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 before = rows(c.table);
        // Snapshot of the counters, so a stopped import can be shown to have used no number at
        // all.
        const store::Counters::Values counted = counters();

        const ImportResult stop = run(c.kind, tsv(c.text), c.columns, BadRecords::Stop);
        EXPECT_TRUE(stop.stopped);
        EXPECT_EQ(stop.read, 3);
        EXPECT_EQ(stop.imported, 0);
        ASSERT_EQ(stop.refused.size(), 1u);
        EXPECT_EQ(stop.refused[0].line, 2);
        EXPECT_TRUE(refusalLines(stop, Language::DK).first().startsWith(c.reason))
            << refusalLines(stop, Language::DK).first().toStdString();
        EXPECT_EQ(rows(c.table), before);
        EXPECT_EQ(counters().idnu, counted.idnu);
        EXPECT_EQ(counters().bogpostnr, counted.bogpostnr);
        EXPECT_EQ(counters().sidsteKundeNr, counted.sidsteKundeNr);

        // Going on starts from the same set, since the stopped run changed nothing.
        const ImportResult goOn = run(c.kind, tsv(c.text), c.columns, BadRecords::GoOn);
        EXPECT_FALSE(goOn.stopped);
        EXPECT_EQ(goOn.imported, 2);
        EXPECT_EQ(goOn.refused.size(), 1u);
        // Customers and chart accounts bring their ledger header rows.
        const qint64 added = rows(c.table) - before;
        EXPECT_EQ(added, 2);
    }
}

// The window asks; its answer decides.
TEST_P(ImportTest, TheWindowAsksWhetherToImportTheRest)
{
    const QString text = QStringLiteral("A1\tSkrue\t1\nA2\tMøtrik\tx\n");
    const QString question = QStringLiteral(
        "1 af 2 poster kan ikke læses:\nLinie 2: Indkøbspris: \"x\" er ikke et tal\n\nSkal de 1 "
        "øvrige poster importeres?\n(Nej: intet importeres.)");
    // No stops the import and leaves Varelager empty. The same question answered Yes imports the
    // one good record.
    prompter.expect(QString(), question, Answer::No);
    EXPECT_TRUE(run(Kind::Stock, tsv(text), {1, 2, 3}, BadRecords::Ask).stopped);
    EXPECT_EQ(rows("Varelager"), 0);
    prompter.expect(QString(), question, Answer::Yes);
    EXPECT_EQ(run(Kind::Stock, tsv(text), {1, 2, 3}, BadRecords::Ask).imported, 1);
    // Both expected questions must have been asked.
    prompter.verifyDone();
    EXPECT_EQ(rows("Varelager"), 1);
}

// An imported customer is the row the register's save makes, field for field, with the same
// ledger header row and counters; only the time of saving differs.
TEST_P(ImportTest, ImportedAccountsAreTheRegistersOwn)
{
    // Runs once for a customer and once for a supplier; each gets two new standard sets.
    for (const bool customers : {true, false}) {
        SCOPED_TRACE(customers ? "customer" : "supplier");
        // Two fresh standard sets: one account typed into the register, one imported.
        TempInstall typedHome, importedHome;
        // Makes the home's accFont folder before creating and opening a standard set in it.
        auto freshSet = [](TempInstall& home) {
            QDir().mkpath(home.paths.accFont());
            const QString f = home.dir.path() + QStringLiteral("/set");
            store::standardset::create(f);
            return store::setdb::open(f);
        };
        auto typed = freshSet(typedHome);
        auto imported = freshSet(importedHome);
        {
            // The register's editor saves one account after its confirmation question is answered
            // Yes, using the number it proposes for the status.
            Session s;
            reg::RegisterCursor c(*typed, s);
            ScriptedPrompter p;
            reg::AccountEditor e(*typed, typedHome.paths, c, p, s, [](int) {});
            reg::AccountRow row = e.beginNew();
            row.status = customers ? reg::kCustomer : reg::kSupplier;
            row.number = QString::number(*e.proposeNumber(row.status));
            row.companyName = QStringLiteral("Hansen & Søn ApS");
            row.accountName = QStringLiteral("Hansen");
            row.att = QStringLiteral("Indkøb");
            row.firstName = QStringLiteral("Jens");
            row.lastName = QStringLiteral("Hansen");
            row.address = QStringLiteral("Vestergade 2");
            row.postCode = QStringLiteral("8000");
            row.city = QStringLiteral("Aarhus C");
            row.deliveryAddress = QStringLiteral("Lagervej 1");
            row.terms = QStringLiteral("14 dage netto");
            row.vatNumber = QStringLiteral("12345678");
            row.bankAccount = QStringLiteral("1234 5678901");
            p.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes?"), Answer::Yes);
            ASSERT_EQ(e.save(row).outcome, reg::SaveOutcome::Saved);
            p.verifyDone();
        }
        // Firma, Kontonavn, att, Fornavn, Efternavn, Adresse, Postnr., By, Betalingsbet.,
        // CVR, Adresse (faktura), Bankkonto.
        ImportOptions o;
        o.kind = customers ? Kind::Customers : Kind::Suppliers;
        // Starts with 24 target fields, all unmapped. Each entry of targets then takes the next
        // file column, so target 14, the payment terms, takes column 9, "14 dage netto".
        o.columns.assign(24, 0);
        const int targets[] = {0, 1, 2, 4, 6, 7, 8, 9, 14, 17, 18, 22};
        for (int i = 0; i < 12; ++i)
            o.columns[size_t(targets[i])] = i + 1;
        // The import runs on the second set with the fixture's session and prompter. The one line
        // holds the same twelve values as the typed account.
        const ImportResult r = importRecords(
            *imported, importedHome.paths, session, prompter,
            tsv(QStringLiteral("Hansen & Søn ApS\tHansen\tIndkøb\tJens\tHansen\tVestergade "
                               "2\t8000\tAarhus C\t14 dage netto\t12345678\tLagervej "
                               "1\t1234 5678901\n")),
            o);
        ASSERT_EQ(r.imported, 1) << refusalLines(r, Language::DK).join(u'\n').toStdString();

        // Only the save date and time may differ between the two sets.
        const QStringList skip = {QStringLiteral("GemmeDato"), QStringLiteral("GemmeTid")};
        // Kartotek, Bogtab and FlagTab are compared whole, row by row in key order.
        for (const char* sql : {"SELECT * FROM Kartotek ORDER BY ID",
                                "SELECT * FROM Bogtab ORDER BY BogID", "SELECT * FROM FlagTab"}) {
            SCOPED_TRACE(sql);
            const QStringList want = rowsOf(*typed, QString::fromLatin1(sql), skip);
            EXPECT_EQ(rowsOf(*imported, QString::fromLatin1(sql), skip), want);
        }
    }
}

// Account names are the register's: one the register or the chart has already, or one twice
// in the file, is refused; numbers follow on from the counter without gaps.
TEST_P(ImportTest, AccountNamesMustDifferAndNumbersFollowTheCounter)
{
    // Alfa is in the register before the import starts.
    newCustomer(QStringLiteral("Alfa ApS"), QStringLiteral("Alfa"));
    const ImportResult r =
        run(Kind::Customers, tsv(QStringLiteral("alfa\nKasse\nBeta\nbeta \nGamma\tlang tid\n")),
            {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, BadRecords::GoOn);
    QStringList reasons = refusalLines(r, Language::DK);
    EXPECT_EQ(reasons,
              (QStringList{QStringLiteral("Linie 1: Kontonavnet \"alfa\" findes allerede"),
                           QStringLiteral("Linie 2: Kontonavnet \"Kasse\" findes allerede"),
                           QStringLiteral("Linie 4: Kontonavnet \"beta\" findes allerede"),
                           QStringLiteral("Linie 5: Betalingsbet.: \"lang tid\" er ikke en af "
                                          "betalingsbetingelserne")}));
    EXPECT_EQ(r.imported, 1);
    // Refused lines take no number, so Beta's number is the counter's new value, 100002.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KontonummerN FROM Kartotek WHERE Kontonavn = 'Beta'"))
                  .toLongLong(),
              100002);
    EXPECT_EQ(counters().sidsteKundeNr, 100002);
}

// Chart lines go through the chart's own changes: the same rows as typed into the chart.
TEST_P(ImportTest, ChartLinesAreTheChartsOwnRows)
{
    TempInstall other;
    const QString otherFolder = other.dir.path() + QStringLiteral("/set");
    store::standardset::create(otherFolder);
    auto otherConn = store::setdb::open(otherFolder);
    struct Line {
        const char *number, *name, *kind, *vat, *formula, *balance;
    };
    // One account of each of the four kinds, with VAT codes, a sum formula and balance keys. The
    // last balance, 7, only goes into the text.
    const Line lines[] = {
        {"30000", "Import overskrift", "2", "", "", ""},
        {"30010", "Import drift", "0", "2", "0", "1"},
        {"30020", "Import status", "1", "0", "", "2"},
        {"30099", "Import i alt", "3", "", "30000..30020", "7"},
    };
    QString text = QStringLiteral("Nummer\tNavn\tType\tMoms\tFormel\tSaldo\n");
    {
        ScriptedPrompter p;
        // Each account is entered through the chart editor, and the same values are written as one
        // tab-separated line of the file.
        ledger::ChartEditor chart(*otherConn, p, Language::DK);
        for (const Line& l : lines) {
            const auto id =
                chart.createNamedAccount(QString::fromUtf8(l.number), QString::fromUtf8(l.name));
            ASSERT_TRUE(id);
            chart.setKind(*id, QString::fromUtf8(l.kind));
            if (*l.vat)
                chart.setVatCode(*id, QString::fromUtf8(l.vat));
            // Only a formula other than empty or "0", and only a balance of "1" or "2", is set on
            // the typed account.
            if (*l.formula && QByteArray(l.formula) != "0")
                chart.setFormula(*id, QString::fromUtf8(l.formula));
            if (QByteArray(l.balance) == "1" || QByteArray(l.balance) == "2")
                chart.setBalanceKey(*id, QString::fromUtf8(l.balance));
            text += QStringList{QString::fromUtf8(l.number),  QString::fromUtf8(l.name),
                                QString::fromUtf8(l.kind),    QString::fromUtf8(l.vat),
                                QString::fromUtf8(l.formula), QString::fromUtf8(l.balance)}
                        .join(u'\t') +
                    u'\n';
        }
    }
    // Start line 2 passes over the heading; the columns come in another order than the targets.
    const ImportResult r = run(Kind::Chart, tsv(text, 2), {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(r.imported, 4) << refusalLines(r, Language::DK).join(u'\n').toStdString();
    // Keys, and the row number a server table has as a column of its own.
    const QStringList skip = {QStringLiteral("Id"), QStringLiteral("BogID"),
                              QStringLiteral("rowid")};
    const QString chart =
        QStringLiteral("SELECT * FROM Finans WHERE Kontonummer >= 30000 ORDER BY Kontonummer");
    // The imported chart rows and their Bogtab header rows must equal the rows made by the editor,
    // column for column, apart from the skipped keys.
    EXPECT_EQ(rowsOf(*conn, chart, skip), rowsOf(*otherConn, chart, skip));
    const QString headers =
        QStringLiteral("SELECT * FROM Bogtab WHERE Kontonummer >= 30000 ORDER BY Kontonummer");
    EXPECT_EQ(rowsOf(*conn, headers, skip), rowsOf(*otherConn, headers, skip));
    EXPECT_EQ(rowsOf(*conn, chart, skip).size(), 4);

    // The heading line, read as a record, refuses for its number.
    const ImportResult again = run(Kind::Chart, tsv(text, 1), {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(again.stopped);
    // The import stops with five refusals, one for each of the five records read.
    EXPECT_EQ(again.refused.size(), 5u);
}

// Files from older programs: Windows-1252 when the bytes are no valid UTF-8.
TEST_P(ImportTest, AWindows1252FileArrivesWithItsDanishLetters)
{
    const QString name = QStringLiteral("Æbleø ApS");
    // The Latin-1 letters and the 0x80 byte make the bytes invalid UTF-8. Read as Windows-1252,
    // 0x80 is the euro sign, and the CRLF ending is split off the line.
    const QByteArray cp1252 =
        QStringLiteral("Æbleø ApS\tÆbleø\t").toLatin1() + "\x80" + " 1.000\r\n";
    const DecodedText old = decodeText(cp1252);
    EXPECT_EQ(old.encoding, Encoding::Windows1252);
    EXPECT_EQ(splitLines(old.text), QStringList{name + QStringLiteral("\tÆbleø\t€ 1.000")});
    // A UTF-8 byte order mark is taken as UTF-8 and left out of the decoded text.
    const DecodedText utf8 = decodeText("\xEF\xBB\xBF" + name.toUtf8() + "\n");
    EXPECT_EQ(utf8.encoding, Encoding::Utf8);
    EXPECT_EQ(utf8.text, name + u'\n');

    // The decoded lines import with their Danish letters as the company name.
    const ImportResult r = run(Kind::Customers, recordsFromLines(splitLines(old.text), 1), {1, 2});
    ASSERT_EQ(r.imported, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Firmanavn FROM Kartotek WHERE Kontonavn = :n"),
                     {{QStringLiteral(":n"), QStringLiteral("Æbleø")}})
                  .toString(),
              name);
}

// Stock lines: the purchase price without its thousands points, divided as chosen; an empty
// markup or stock count is 0; an item number already in stock is the stock save's refusal.
TEST_P(ImportTest, StockPricesAreReadWithTheirDivisor)
{
    // V1 has a price with a thousands point, V2 the same price without a point, and "v1" repeats
    // V1's number in another case.
    const QString text = QStringLiteral("V1\tRør\t1.234,50\t\t\tstk\tLev A\n"
                                        "V2\tRør 2\t123450\t25\t4\n"
                                        "v1\tDublet\t1\n");
    const std::vector<Record> all = tsv(text);
    ASSERT_EQ(all.size(), 3u);
    // V1 is imported alone with divisor 1: "1.234,50" is read as 1234.5, and the empty markup and
    // stock count become 0.
    ASSERT_EQ(run(Kind::Stock, {all[0]}, {1, 2, 3, 4, 5, 6, 7}).imported, 1);
    const ImportResult rest =
        run(Kind::Stock, {all[1], all[2]}, {1, 2, 3, 4, 5, 6, 7}, BadRecords::GoOn, 100);
    EXPECT_EQ(rest.imported, 1);
    ASSERT_EQ(rest.refused.size(), 1u);
    EXPECT_EQ(rest.refused[0].line, 3);
    const QString items = QStringLiteral(
        "SELECT Varenummer, Nr1, Nr2, Nr8, A2, A1 FROM Varelager ORDER BY Varenummer");
    EXPECT_EQ(rowsOf(*conn, items, {}),
              (QStringList{QStringLiteral("varenummer=V1|nr1=1234.5|nr2=0|nr8=0|a2=stk|a1=Lev A"),
                           QStringLiteral("varenummer=V2|nr1=1234.5|nr2=25|nr8=4|a2=|a1=")}));
}

// Under the file the import page shows the rows it goes into: stock in the order it was
// entered, the chart by account number; on either engine.
class TargetRowsTest : public ::testing::TestWithParam<TestEngine>
{
protected:
    void SetUp() override
    {
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        set = std::make_unique<EngineSet>(GetParam());
    }
    void exec(const char* sql) { store::Sql(*set->conn, QString::fromUtf8(sql)).exec(); }
    std::unique_ptr<EngineSet> set;
};

INSTANTIATE_TEST_SUITE_P(Engines, TargetRowsTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(TargetRowsTest, StockInEntryOrderAndTheChartByNumber)
{
    // The IDs are given, so the order of entry is known: V9 first, then V1.
    exec("INSERT INTO Varelager (ID, Varenummer, Varebeskrivelse, Nr1, A2) "
         "VALUES (1, 'V9', 'Skrue', 10, 'stk')");
    exec("INSERT INTO Varelager (ID, Varenummer, Varebeskrivelse, Nr1) "
         "VALUES (2, 'V1', 'Skive Ø8', 2.5)");
    exec("INSERT INTO Finans (Kontonummer, Kontonavn, Typekode, Momskode) "
         "VALUES (3000, 'Salg', 0, 2)");
    exec("INSERT INTO Finans (Kontonummer, Kontonavn, Typekode, Momskode) VALUES (1010, 'Kasse', "
         "1, 0)");

    const TargetRows stock = targetRows(*set->conn, Kind::Stock);
    EXPECT_EQ(stock.columns,
              (QStringList{"Varenummer", "Varebeskrivelse", "Nr1", "Nr2", "Nr8", "A2", "A1"}));
    QStringList shown;
    for (const auto& row : stock.rows) {
        ASSERT_EQ(row.size(), 7u);
        shown << row[0].toString() + u'=' + row[1].toString() + u'=' +
                     QString::number(row[2].toDouble()) + u'=' + row[5].toString();
    }
    // V9 comes before V1, though V1 sorts first, so stock follows entry order. Each row's A2 comes
    // through as text, empty for V1.
    EXPECT_EQ(shown, (QStringList{"V9=Skrue=10=stk", "V1=Skive Ø8=2.5="}));

    const TargetRows chart = targetRows(*set->conn, Kind::Chart);
    EXPECT_EQ(chart.columns, (QStringList{"Kontonummer", "Kontonavn", "Typekode", "Momskode"}));
    QStringList accounts;
    for (const auto& row : chart.rows)
        accounts << row[0].toString() + u'=' + row[1].toString() + u'=' + row[3].toString();
    // 1010 comes before 3000 though it was inserted later, so the chart is ordered by account
    // number; row[3] is Momskode.
    EXPECT_EQ(accounts, (QStringList{"1010=Kasse=0", "3000=Salg=2"}));

    // The journal has no target grid: no rows and no columns.
    EXPECT_TRUE(targetRows(*set->conn, Kind::Journal).rows.empty());
    EXPECT_TRUE(targetRows(*set->conn, Kind::Journal).columns.isEmpty());
}

// Journal rows go through the posting-row writer; "Beregn" afterwards gives each account the
// debit and credit sums of the file.
TEST_P(ImportTest, ImportedJournalGivesTheTrialBalanceOfTheFile)
{
    struct Row {
        qint64 account;
        const char *date, *debit, *credit;
    };
    // Dates are given in three styles. All seven rows share the voucher "Bil. 1", whose debits and
    // credits both come to 13.500,75, so the file balances.
    const Row rows[] = {
        {5710, "2026-01-01", "10.000,00", ""}, {1100, "02-01-2026", "", "8.000,00"},
        {1210, "03.01.2026", "2.500,25", ""},  {5720, "2026-02-01", "", "4.500,25"},
        {5710, "2026-03-01", "", "1.000,00"},  {1100, "2026-03-01", "", "0,50"},
        {5720, "2026-03-01", "1.000,50", ""},
    };
    QString text;
    std::map<qint64, std::pair<Amount, Amount>> sums;
    for (const Row& r : rows) {
        text += QStringLiteral("%1\t%2\tBil. 1\t%3\t%4\tÅbning\n")
                    .arg(r.account)
                    .arg(QString::fromLatin1(r.date), QString::fromUtf8(r.debit),
                         QString::fromUtf8(r.credit));
        // Drops the thousands points before parsing, so "10.000,00" becomes "10000,00".
        auto amount = [](const char* t) {
            return *parseAmount(QString::fromLatin1(t).remove(u'.'), NumberFormat::DK);
        };
        // Sums per account: 5710 gets 10.000,00 debit and 1.000,00 credit; 5720 gets 1.000,50
        // debit and 4.500,25 credit.
        if (*r.debit)
            sums[r.account].first = sums[r.account].first + amount(r.debit);
        if (*r.credit)
            sums[r.account].second = sums[r.account].second + amount(r.credit);
    }
    // 27 target fields, with six of them mapped as noted.
    std::vector<int> columns(27, 0);
    columns[0] = 1;  // Kontonummer
    columns[2] = 2;  // Bdato
    columns[3] = 3;  // Infonr
    columns[9] = 4;  // Bdebet
    columns[10] = 5; // Bkredit
    columns[15] = 6; // Infotekst
    const ImportResult r = run(Kind::Journal, tsv(text), columns);
    ASSERT_EQ(r.imported, 7) << refusalLines(r, Language::DK).join(u'\n').toStdString();
    // Each imported row is a posting row: empty Art, the text from column 6, and a Kontonavn that
    // starts with nine spaces.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = '' AND Infotekst = "
                                   "'Åbning' AND Kontonavn LIKE '         %'")),
              7);
    // Account 1210 is marked as posted in the chart.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT Bogfoert FROM Finans WHERE Kontonummer = 1210")).toInt(), 1);

    // The period calculation for 2026 writes each account's Oskr row in Bogtab.
    ledger::PeriodCalculation(*conn, NumberFormat::DK).run(QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (const auto& [account, s] : sums) {
        SCOPED_TRACE(account);
        // Each account's Oskr row must hold the file's debit and credit sums. Amount::fromDouble
        // turns the stored doubles back into amounts before comparing.
        store::Sql q(*conn, QStringLiteral("SELECT Bdebet, Bkredit FROM Bogtab WHERE Kontonummer "
                                           "= :nr AND Art = 'Oskr'"));
        q.bind(QStringLiteral(":nr"), account).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Amount::fromDouble(q.value(0).toDouble()), s.first);
        EXPECT_EQ(Amount::fromDouble(q.value(1).toDouble()), s.second);
    }
}

// What a journal record cannot be.
TEST_P(ImportTest, JournalRecordsThatCannotBeRead)
{
    // Column 3 goes to target 8, which carries the Art, and column 6 to target 12, the time. The
    // other mapped columns are account, date, debit and credit.
    std::vector<int> columns = {1, 0, 2, 0, 0, 0, 0, 0, 3, 4, 5, 0, 6};
    const ImportResult r = run(Kind::Journal,
                               tsv(QStringLiteral("1100\t2026-01-01\tOskr\t\t\n"
                                                  "1100\t2026-13-01\t\t1\t\n"
                                                  "1100\t2026-01-01\t\t1\t2\n"
                                                  "1100\t2026-01-01\t\t1,2,3\t\n"
                                                  "1100\t2026-01-01\t\t1\t\t25:00\n"
                                                  "11x\t2026-01-01\t\t1\t\n")),
                               columns, BadRecords::GoOn);
    // Each of the six lines fails on one field, and its refusal names that field or the rule it
    // breaks.
    EXPECT_EQ(
        refusalLines(r, Language::DK),
        (QStringList{QStringLiteral("Linie 1: Linien er en kontorække (Art \"Oskr\"); kontorækker "
                                    "oprettes med kontoplanen og kartoteket"),
                     QStringLiteral("Linie 2: Bdato: \"2026-13-01\" er ikke en dato"),
                     QStringLiteral("Linie 3: Beløb i både debet og kredit; skriv dem på hver sin "
                                    "linie"),
                     QStringLiteral("Linie 4: Bdebet: \"1,2,3\" er ikke et tal"),
                     QStringLiteral("Linie 5: Btid: \"25:00\" er ikke et klokkeslæt"),
                     QStringLiteral("Linie 6: Kontonummer: \"11x\" er ikke et helt tal")}));
    EXPECT_EQ(r.imported, 0);
    // Going on stores nothing, since every line was refused.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")), 0);
}

// A journal file is checked whole before a row is written: a voucher that does not balance,
// a row on a heading or sum account, a NUL byte and a text longer than its field are each
// refused with their lines, and nothing of the file is stored.
TEST_P(ImportTest, AJournalFileThatWouldNotPostWholeImportsNothing)
{
    std::vector<int> columns(27, 0);
    columns[0] = 1;  // Kontonummer
    columns[2] = 2;  // Bdato
    columns[3] = 3;  // Infonr
    columns[9] = 4;  // Bdebet
    columns[10] = 5; // Bkredit
    columns[15] = 6; // Infotekst
    columns[19] = 7; // Sag
    const QString balanced = QStringLiteral("5710\t2026-01-01\tBil.9\t10,00\t\t\t\n"
                                            "1100\t2026-01-01\tBil.9\t\t10,00\t\t\n");
    struct Case {
        const char* name;
        QString text; // after the balanced voucher on lines 1 and 2
        QStringList refused;
    };
    const std::vector<Case> cases = {
        {"one-sided voucher",
         QStringLiteral("5710\t2026-01-02\tBil.1\t99.999,00\t\t\t\n"),
         {QStringLiteral("Linie 3: Bilag \"Bil.1\" balancerer ikke (debet minus kredit er "
                         "99.999,00); ingen af dets linier er gemt")}},
        {"heading account",
         QStringLiteral("1000\t2026-01-02\tBil.2\t150,00\t\t\t\n"
                        "5710\t2026-01-02\tBil.2\t\t150,00\t\t\n"),
         {QStringLiteral("Linie 3: Konto 1000 er en overskrifts- eller sumkonto og kan ikke "
                         "posteres på"),
          QStringLiteral("Linie 4: Bilag \"Bil.2\" balancerer ikke (debet minus kredit er "
                         "-150,00); ingen af dets linier er gemt")}},
        {"NUL byte",
         QStringLiteral("5710\t2026-01-02\tBil.3\t5,00\t\tA") + QChar(0) +
             QStringLiteral("B\t\n1100\t2026-01-02\tBil.3\t\t5,00\t\t\n"),
         {QStringLiteral("Linie 3: Linien indeholder et NUL-tegn; den er ikke en tekstlinie"),
          QStringLiteral("Linie 4: Bilag \"Bil.3\" balancerer ikke (debet minus kredit er "
                         "-5,00); ingen af dets linier er gemt")}},
        {"case name too long",
         QStringLiteral("5710\t2026-01-02\tBil.4\t5,00\t\t\tOmbygning Nørregade 12\n"
                        "1100\t2026-01-02\tBil.4\t\t5,00\t\tOmbygning Nørregade 12\n"),
         {QStringLiteral("Linie 3: Sag: teksten er 22 tegn, men feltet rummer højst 20"),
          QStringLiteral("Linie 4: Sag: teksten er 22 tegn, men feltet rummer højst 20")}},
        {"text too long",
         QStringLiteral("5710\t2026-01-02\tBil.5\t5,00\t\t%1\t\n"
                        "1100\t2026-01-02\tBil.5\t\t5,00\t\t\n")
             .arg(QString(81, u'x')),
         {QStringLiteral("Linie 3: Infotekst: teksten er 81 tegn, men feltet rummer højst 80"),
          QStringLiteral("Linie 4: Bilag \"Bil.5\" balancerer ikke (debet minus kredit er "
                         "-5,00); ingen af dets linier er gemt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With Stop, not even the balanced Bil.9 is stored.
        const ImportResult r = run(Kind::Journal, tsv(balanced + c.text), columns);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.imported, 0);
        EXPECT_EQ(refusalLines(r, Language::DK), c.refused);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")), 0);
    }
    // Going on stores the vouchers that balance, and only those.
    const ImportResult rest =
        run(Kind::Journal, tsv(balanced + cases[1].text), columns, BadRecords::GoOn);
    EXPECT_EQ(rest.imported, 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = '' AND Infonr = "
                                   "'Bil.9'")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")), 2);
}

// A customer's text longer than its field of the register is refused, not cut.
TEST_P(ImportTest, AnAccountTextLongerThanItsFieldIsRefused)
{
    // 101 characters, one more than the Firma/Navn field holds.
    const QString name(101, u'N');
    const ImportResult r = run(Kind::Customers, tsv(name + QStringLiteral("\tLang\n")), {1, 2});
    EXPECT_EQ(refusalLines(r, Language::DK),
              QStringList{QStringLiteral(
                  "Linie 1: Firma/Navn: teksten er 101 tegn, men feltet rummer højst 100")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Lang'")), 0);
}

// A statement that fails anywhere inside a journal import leaves the journal, the counters and
// the chart's marks exactly as they were; the import then goes through whole.
TEST_P(ImportTest, AFailingStatementAnywhereInAJournalImportLeavesTheSetAsItWas)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "a failing statement is only made up on SQLite so far";
    std::vector<int> columns(27, 0);
    columns[0] = 1;  // Kontonummer
    columns[2] = 2;  // Bdato
    columns[3] = 3;  // Infonr
    columns[9] = 4;  // Bdebet
    columns[10] = 5; // Bkredit
    const std::vector<Record> records = tsv(QStringLiteral("5710\t2026-01-01\tBil. 1\t100,00\t\n"
                                                           "1100\t2026-01-01\tBil. 1\t\t100,00\n"
                                                           "5720\t2026-02-01\tBil. 2\t40,00\t\n"
                                                           "1100\t2026-02-01\tBil. 2\t\t40,00\n"));
    const qint64 journal = rows("Bogtab");
    // The lambda runs the import and reports whether all four rows went in. failEveryStatement's
    // result must exceed 4.
    EXPECT_GT(
        failEveryStatement(*conn, folder,
                           [&] { return run(Kind::Journal, records, columns).imported == 4; }),
        4);
    // After all the runs the journal has exactly four new rows, so no failed run left any row
    // behind.
    EXPECT_EQ(rows("Bogtab"), journal + 4);
}

// A journal file larger than the journal has the journal's indexes built after its rows: they
// must come back exactly as they were, and the rows must be found through them.
TEST_P(ImportTest, ALargeJournalImportLeavesTheJournalsIndexesAsTheyWere)
{
    const bool server = GetParam() == TestEngine::PostgreSQL;
    // Lists the journal's indexes with their definitions from each engine's catalog, so the lists
    // before and after can be compared as text.
    const QString indexes =
        server ? QStringLiteral("SELECT indexname || ':' || indexdef FROM pg_indexes WHERE "
                                "schemaname = current_schema() AND tablename = 'bogtab' ORDER BY "
                                "indexname")
               : QStringLiteral("SELECT name || ':' || COALESCE(sql, '') FROM sqlite_master WHERE "
                                "type = 'index' AND tbl_name = 'Bogtab' ORDER BY name");
    const QStringList before = rowsOf(*conn, indexes, {});
    const qint64 journal = rows("Bogtab");
    QStringList lines;
    const int vouchers = 6000; // 12 000 rows, more than the standard set's journal holds
    // Guards the premise that the file is larger than the journal it goes into.
    ASSERT_GT(2 * vouchers, journal);
    for (int i = 1; i <= vouchers; ++i) {
        // Voucher i debits i,00 to 5710 and credits i,00 to 1100, so every voucher balances.
        lines << QStringLiteral("5710\t2026-03-01\tBil. %1\t%1,00\t").arg(i);
        lines << QStringLiteral("1100\t2026-03-01\tBil. %1\t\t%1,00").arg(i);
    }
    std::vector<int> columns(27, 0);
    columns[0] = 1;  // Kontonummer
    columns[2] = 2;  // Bdato
    columns[3] = 3;  // Infonr
    columns[9] = 4;  // Bdebet
    columns[10] = 5; // Bkredit
    const ImportResult r = run(Kind::Journal, recordsFromLines(lines, 1), columns);
    ASSERT_EQ(r.imported, 2 * vouchers);
    // The indexes must come back with the same names and definitions.
    EXPECT_EQ(rowsOf(*conn, indexes, {}), before);
    EXPECT_EQ(rows("Bogtab"), journal + 2 * vouchers);
    // indexHint routes the count through IndeksInfoNr, and "Bil. 4321" must give its two rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab") +
                    conn->indexHint(QStringLiteral("Bogtab"), QStringLiteral("IndeksInfoNr")) +
                    QStringLiteral(" WHERE Infonr = 'Bil. 4321'")),
              2);
    if (!server) {
        // On SQLite, the database file must pass its integrity check after the large import.
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}
