/*
 * Builds one SQLite set with every table from setTables, fills it once with seedStandardSetRows
 * and checks the seeded content. The connection is opened in SetUpTestSuite and released in
 * TearDownTestSuite, so all tests share it and must only read. rows runs a query with named
 * parameters and returns one map per row, keyed by column name. chart reads Finans in
 * account-number order into ChartRow values, and find looks an account up by number in such a
 * list. The tests cover the chart of accounts, its header rows in Bogtab, the posting and register
 * accounts, invoice designs and layouts, language rows, settings tables and appointment slots.
 */
#include "store/StandardSetContent.h"
#include "store/Connection.h"
#include "store/Schema.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTime>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <memory>

using namespace kolbrix::store;

namespace
{

// Literals with æ, ø or å must be read as UTF-8 to compare equal to the stored text.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// One Finans row. kind is Typekode (checked below to be 0 to 3), vatCode is Momskode, and all
// keeps every column of the row for the checks on columns the struct has no field for.
struct ChartRow {
    int number;
    QString name;
    int kind;
    int vatCode;
    QVariantMap all;
};

// One standard set for the whole suite; the tests only read it.
class StandardSetContentTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The tables are created outside the transaction, and the
    // whole seed is committed as one unit, so the tests see either all of it or a failed setup.
    static void SetUpTestSuite()
    {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        conn = Connection::openSqlite(dir->filePath(QStringLiteral("set.sqlite")),
                                      Connection::Mode::Create);
        for (const TableDef& def : setTables())
            conn->createTable(def);
        Transaction tx(*conn);
        seedStandardSetRows(*conn);
        tx.commit();
    }
    static void TearDownTestSuite()
    {
        // The connection is closed before the temporary folder that holds its database file is
        // removed.
        conn.reset();
        dir.reset();
    }

    // Binds each params entry by its key, so keys include the colon: {":nr", 1010} binds :nr. Each
    // result row becomes a map from column name to value. A query with no rows gives an empty
    // list.
    static QList<QVariantMap> rows(const QString& sql, const QVariantMap& params = {})
    {
        Sql q(*conn, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        QList<QVariantMap> out;
        while (q.next()) {
            QVariantMap row;
            const QSqlRecord rec = q.query().record();
            for (int i = 0; i < rec.count(); ++i)
                row.insert(rec.fieldName(i), q.value(i));
            out << row;
        }
        return out;
    }

    static QList<ChartRow> chart()
    {
        QList<ChartRow> out;
        for (const QVariantMap& r :
             rows(QStringLiteral("SELECT * FROM Finans ORDER BY Kontonummer")))
            out << ChartRow{r.value(QStringLiteral("Kontonummer")).toInt(),
                            r.value(QStringLiteral("Kontonavn")).toString(),
                            r.value(QStringLiteral("Typekode")).toInt(),
                            r.value(QStringLiteral("Momskode")).toInt(), r};
        return out;
    }

    // A linear search that returns a pointer into accounts, good only while that list lives, or
    // nullptr when no account has the number.
    static const ChartRow* find(const QList<ChartRow>& accounts, int number)
    {
        for (const ChartRow& a : accounts)
            if (a.number == number)
                return &a;
        return nullptr;
    }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline std::unique_ptr<Connection> conn;
};

// Type display texts indexed by kind: kind 0 shows "Drift", and kind 3 shows "Oskr".
const char* const kKindTexts[] = {"Drift", "Status", "TopOskr", "Oskr"};

TEST_F(StandardSetContentTest, ChartRowsKeepKindVatAndDisplayTextInStep)
{
    const QList<ChartRow> accounts = chart();
    ASSERT_GE(accounts.size(), 60);
    for (const ChartRow& a : accounts) {
        SCOPED_TRACE(a.number);
        const QVariantMap& r = a.all;
        // The range is checked first because kind indexes kKindTexts on the next line.
        ASSERT_TRUE(a.kind >= 0 && a.kind <= 3);
        EXPECT_EQ(r.value(QStringLiteral("Type")).toString(), u8(kKindTexts[a.kind]));
        // 0-2 as ever; 3-8 the accounts of trade with other countries, which carry no VAT.
        ASSERT_TRUE(a.vatCode >= 0 && a.vatCode <= 8);
        // Only VAT codes 1 and 2 are taxed, so Momsfri reads "Nej" for them and "Ja" for 0 and for
        // 3 to 8.
        EXPECT_EQ(r.value(QStringLiteral("Momsfri")).toString(),
                  (a.vatCode == 1 || a.vatCode == 2) ? u8("Nej") : u8("Ja"));
        // Kinds 2 and 3 show their name flush left in Kontogruppe. Kinds 0 and 1 show it after
        // nine blanks, so "Bank" becomes "         Bank".
        const bool flush = a.kind == 2 || a.kind == 3;
        EXPECT_EQ(r.value(QStringLiteral("Kontogruppe")).toString(),
                  flush ? a.name : QString(9, u' ') + a.name);
        EXPECT_EQ(r.value(QStringLiteral("KontonrAlter")).toInt(), a.number);
        EXPECT_FALSE(r.value(QStringLiteral("Bogfoert")).toBool());
        EXPECT_EQ(r.value(QStringLiteral("Nummersystem")).toString(), u8("IndeksKontonummer"));
        EXPECT_TRUE(QDate::fromString(r.value(QStringLiteral("OprDato")).toString(), Qt::ISODate)
                        .isValid());
        EXPECT_TRUE(QTime::fromString(r.value(QStringLiteral("OprTid")).toString(), u8("HH:mm:ss"))
                        .isValid());

        // The period computation reads every Saldokode as a whole number.
        const QString balanceCode = r.value(QStringLiteral("DivA2")).toString();
        EXPECT_TRUE(balanceCode == u8("1") || balanceCode == u8("2")) << balanceCode.toStdString();
        // Empty texts are stored empty, not missing: statements compare them with ''.
        EXPECT_FALSE(r.value(QStringLiteral("DivA1")).isNull());
        const QVariant rate = r.value(QStringLiteral("Moms"));
        ASSERT_FALSE(rate.isNull());
        // An empty rate is allowed. A non-empty one must parse as a number, such as "25" or "0".
        if (!rate.toString().isEmpty()) {
            bool ok = false;
            rate.toString().toDouble(&ok);
            EXPECT_TRUE(ok) << rate.toString().toStdString();
        }
        // An account without VAT must not fall back to the general rate.
        if ((a.vatCode == 0 || a.vatCode >= 3) && (a.kind == 0 || a.kind == 1) &&
            r.value(QStringLiteral("DivA1")).toString().isEmpty()) {
            // An untaxed posting or status account with no formula must store the rate as "0", not
            // leave it empty.
            EXPECT_EQ(rate.toString(), u8("0"));
        }
    }
}

TEST_F(StandardSetContentTest, EveryChartAccountHasOneHeaderRowOfItsKind)
{
    const QList<ChartRow> accounts = chart();
    for (const ChartRow& a : accounts) {
        SCOPED_TRACE(a.number);
        // Each chart account must have exactly one Bogtab row with its number.
        const QList<QVariantMap> header =
            rows(QStringLiteral("SELECT * FROM Bogtab WHERE Kontonummer = :nr"),
                 {{QStringLiteral(":nr"), a.number}});
        ASSERT_EQ(header.size(), 1);
        const QVariantMap& h = header.first();
        // Kind 2 gets Art "TopOskr", and every other kind, sum accounts included, gets "Oskr".
        // Only kind 3 is marked Hovedoverskrift.
        const bool heading = a.kind == 2;
        EXPECT_EQ(h.value(QStringLiteral("Art")).toString(), heading ? u8("TopOskr") : u8("Oskr"));
        EXPECT_EQ(h.value(QStringLiteral("Hovedoverskrift")).toBool(), a.kind == 3);
        EXPECT_EQ(h.value(QStringLiteral("Kontonavn")).toString(), a.name);
        EXPECT_EQ(h.value(QStringLiteral("DivA1")).toString(),
                  a.all.value(QStringLiteral("DivA1")).toString());
        EXPECT_EQ(h.value(QStringLiteral("Momsfri")).toString(),
                  a.all.value(QStringLiteral("Momsfri")).toString());
        EXPECT_TRUE(h.value(QStringLiteral("Bdato")).isNull());
        EXPECT_FALSE(h.value(QStringLiteral("Medtag")).toBool());
        EXPECT_EQ(h.value(QStringLiteral("Div2")).toInt(), 1); // shown in the overviews
        // Rows other than headings need a stored 0 in each amount column and "0,00", with a
        // decimal comma, in its text form.
        if (!heading) {
            for (const char* f : {"Bdebet", "Bkredit", "Bsaldo"}) {
                EXPECT_FALSE(h.value(u8(f)).isNull()) << f;
                EXPECT_EQ(h.value(u8(f)).toDouble(), 0.0) << f;
            }
            for (const char* f : {"BdebetA", "BkreditA", "BsaldoA"})
                EXPECT_EQ(h.value(u8(f)).toString(), u8("0,00")) << f;
        }
    }
    // Nothing but header rows: the chart's and the four of the register.
    EXPECT_EQ(rows(QStringLiteral("SELECT BogID FROM Bogtab")).size(), accounts.size() + 4);
    // No Bogtab row may be left without an Art.
    EXPECT_TRUE(
        rows(QStringLiteral("SELECT BogID FROM Bogtab WHERE Art IS NULL OR Art = ''")).isEmpty());
}

TEST_F(StandardSetContentTest, NumbersAndNamesAreUniqueAndUsable)
{
    QSet<int> numbers;
    QSet<QString> names;
    for (const ChartRow& a : chart()) {
        SCOPED_TRACE(a.number);
        EXPECT_FALSE(numbers.contains(a.number));
        numbers.insert(a.number);
        // Chart numbers stay at most 79999, below the register's header rows at 80000 and above
        // that are checked later.
        EXPECT_TRUE(a.number >= 0 && a.number <= 79999);
        // The lookup lists hide these numbers.
        for (int hidden : {3001, 4001, 5001, 6001, 8001, 9001})
            EXPECT_NE(a.number, hidden);
        EXPECT_FALSE(a.name.trimmed().isEmpty());
        EXPECT_LE(a.name.size(), 50);
        // Names compare lower-cased, so "Bank" and "bank" count as the same name.
        EXPECT_FALSE(names.contains(a.name.toLower())) << a.name.toStdString();
        names.insert(a.name.toLower());
    }
    // Postings find accounts by name too, in the chart and in the register alike.
    for (const QVariantMap& r : rows(QStringLiteral("SELECT Kontonavn FROM Kartotek")))
        EXPECT_FALSE(names.contains(r.value(QStringLiteral("Kontonavn")).toString().toLower()))
            << r.value(QStringLiteral("Kontonavn")).toString().toStdString();
}

TEST_F(StandardSetContentTest, SumAccountsSumAccountsBelowThem)
{
    const QList<ChartRow> accounts = chart();
    for (const ChartRow& s : accounts) {
        // Only sum accounts are checked. Their DivA1 holds the start of the range they total.
        if (s.kind != 3)
            continue;
        SCOPED_TRACE(s.number);
        bool ok = false;
        const int start = s.all.value(QStringLiteral("DivA1")).toString().toInt(&ok);
        ASSERT_TRUE(ok) << "the range pass reads the start as a whole number";
        // The range is open at both ends: with start 1000 and sum account 1999, account 1010
        // counts but 1000 and 1999 do not. Only kinds 0 and 1 count, so a range holding nothing
        // but headings and sums fails.
        EXPECT_LT(start, s.number);
        int inside = 0;
        for (const ChartRow& a : accounts)
            if (a.number > start && a.number < s.number && (a.kind == 0 || a.kind == 1))
                ++inside;
        EXPECT_GT(inside, 0);
    }
    // The totals a statement of a small business is read by.
    for (const char* name : {"Omsætning i alt", "Dækningsbidrag", "Resultat før skat",
                             "Årets resultat", "Aktiver i alt", "Passiver i alt"}) {
        // Each of these names must appear exactly once and be a sum account.
        const QList<QVariantMap> r =
            rows(QStringLiteral("SELECT Typekode FROM Finans WHERE Kontonavn = :n"),
                 {{QStringLiteral(":n"), u8(name)}});
        ASSERT_EQ(r.size(), 1) << name;
        EXPECT_EQ(r.first().value(QStringLiteral("Typekode")).toInt(), 3) << name;
    }
}

TEST_F(StandardSetContentTest, FormulasNameExistingAccountsOnWritableRows)
{
    const QList<ChartRow> accounts = chart();
    // Terms separated by blanks: a sign would end a term and change the next one's sign.
    const QRegularExpression form(QStringLiteral("^\\d+( \\d+)*$"));
    int formulas = 0;
    for (const ChartRow& a : accounts) {
        const QString f = a.all.value(QStringLiteral("DivA1")).toString();
        // Sum accounts are skipped here, because their DivA1 is a range start, checked in the test
        // above.
        if (f.isEmpty() || a.kind == 3)
            continue;
        SCOPED_TRACE(a.number);
        ++formulas;
        // A heading's header row is never written, so a formula there would be lost.
        EXPECT_TRUE(a.kind == 0 || a.kind == 1);
        EXPECT_TRUE(form.match(f).hasMatch()) << f.toStdString();
        // Each term must be the number of an account in the chart.
        for (const QString& term : f.split(u' ', Qt::SkipEmptyParts))
            EXPECT_NE(find(accounts, term.toInt()), nullptr) << term.toStdString();
    }
    // At least one account must carry a formula, so an empty DivA1 column cannot pass this test.
    EXPECT_GT(formulas, 0);
}

TEST_F(StandardSetContentTest, PostingAccountsPointAtFittingChartAccounts)
{
    const QList<ChartRow> accounts = chart();
    const QList<QVariantMap> fakFin = rows(QStringLiteral("SELECT * FROM FakFin"));
    // FakFin holds a single row that names, by number and by name, the account for each posting
    // role.
    ASSERT_EQ(fakFin.size(), 1);
    const QVariantMap& f = fakFin.first();

    // Each role pairs a number column in FakFin with its name column, and gives the kind and VAT
    // code the account must have. A value of -1 leaves that check out.
    struct Role {
        const char* number;
        const char* name;
        int kind;    // -1: any
        int vatCode; // -1: any
    } roles[] = {
        {"Fakturasalgsnr", "Fakturasalgsnavn", 0, 2},
        {"FragtEksp", "FragtEkspNavn", 0, 2},
        {"Momsfrittill", "MomsfrittillNavn", 0, 0},
        {"LeverandoerNr", "LeverandoerNavn", 0, 1},
        {"KoebsNr", "KoebsNavn", 0, 1},
        {"Fakturamomsnr", "Fakturamomsnavn", 1, 0},
        {"KoebsmomsNr", "KoebsmomsNavn", 1, 0},
        {"MomsafregningNr", "MomsafregningNavn", 1, 0},
        {"MomsStartNr", "MomsStartNavn", -1, -1},
        {"MomsbalanceNr", "MomsbalanceNavn", 3, -1},
        {"Konto1Nr", "Konto1Navn", 1, 0},
        {"Konto2Nr", "Konto2Navn", 1, 0},
        {"Konto3Nr", "Konto3Navn", 1, 0},
    };
    for (const Role& role : roles) {
        SCOPED_TRACE(role.number);
        // A missing number column reads as 0 here, so it finds an account only if the chart has
        // one numbered 0.
        const ChartRow* a = find(accounts, f.value(u8(role.number)).toInt());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(f.value(u8(role.name)).toString(), a->name);
        if (role.kind >= 0) {
            EXPECT_EQ(a->kind, role.kind);
        }
        if (role.vatCode >= 0) {
            EXPECT_EQ(a->vatCode, role.vatCode);
        }
        // Every role account must be marked Systemkonto.
        EXPECT_TRUE(a->all.value(QStringLiteral("Systemkonto")).toBool());
    }

    // Cash posting leaves out the VAT row by this very name.
    EXPECT_EQ(f.value(QStringLiteral("MomsafregningNavn")).toString(), u8("Momsafregning"));
    // The VAT overview shows the section from the start to the balance account.
    const int first = f.value(QStringLiteral("MomsStartNr")).toInt();
    const int last = f.value(QStringLiteral("MomsbalanceNr")).toInt();
    // Each VAT account's number must lie between MomsStartNr and MomsbalanceNr, both ends
    // included.
    for (const char* vat : {"Fakturamomsnr", "KoebsmomsNr", "MomsafregningNr"}) {
        const int n = f.value(u8(vat)).toInt();
        EXPECT_TRUE(n >= first && n <= last) << vat;
    }

    // The cash journal lists the same holding accounts by name.
    const QList<QVariantMap> flag = rows(QStringLiteral("SELECT * FROM Flag"));
    ASSERT_EQ(flag.size(), 1);
    QSet<int> holdings;
    // Flag's A1 to A3 must equal Konto1Navn to Konto3Navn in order. The set then proves that the
    // three account numbers all differ.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(flag.first().value(QStringLiteral("A%1").arg(i)).toString(),
                  f.value(QStringLiteral("Konto%1Navn").arg(i)).toString());
        holdings.insert(f.value(QStringLiteral("Konto%1Nr").arg(i)).toInt());
    }
    EXPECT_EQ(holdings.size(), 3);

    // The collective accounts the settings files of the set point at.
    for (int n : {kStandardDebtorAccount, kStandardCreditorAccount}) {
        // Both collective accounts must exist in the chart, be status accounts and be marked
        // Systemkonto.
        const ChartRow* a = find(accounts, n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_EQ(a->kind, 1) << n;
        EXPECT_TRUE(a->all.value(QStringLiteral("Systemkonto")).toBool()) << n;
    }
}

TEST_F(StandardSetContentTest, RegisterHoldsReservedAndCollectiveRows)
{
    // The expected register rows. A null number marks the row without an account number, for which
    // only the name and the two print flags are checked.
    struct Expected {
        int id;
        QVariant number;
        const char* name;
        const char* debtorStatus;
        const char* kind;
    } expected[] = {
        {1, QVariant(), "Alle konti", nullptr, nullptr},
        {2, 100000, "KUNDER", "Debitor", "Kunde"},
        {3, 80000, "LEVERANDØRER", "Kreditor", "Leverandør"},
    };
    // Exactly three rows, so the register holds nothing beyond these.
    ASSERT_EQ(rows(QStringLiteral("SELECT ID FROM Kartotek")).size(), 3);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        const QList<QVariantMap> r = rows(QStringLiteral("SELECT * FROM Kartotek WHERE ID = :id"),
                                          {{QStringLiteral(":id"), e.id}});
        ASSERT_EQ(r.size(), 1);
        const QVariantMap& k = r.first();
        EXPECT_EQ(k.value(QStringLiteral("Kontonavn")).toString(), u8(e.name));
        EXPECT_EQ(k.value(QStringLiteral("Original")).toInt(), 1);
        EXPECT_EQ(k.value(QStringLiteral("FakturaKopi")).toInt(), 0);
        if (e.number.isNull()) {
            EXPECT_TRUE(k.value(QStringLiteral("KontonummerN")).isNull());
            continue;
        }
        EXPECT_EQ(k.value(QStringLiteral("KontonummerN")).toInt(), e.number.toInt());
        // The account number is stored both as a number in KontonummerN and as text in
        // Kontonummer-A: 100000 and "100000".
        EXPECT_EQ(k.value(QStringLiteral("Kontonummer-A")).toString(), e.number.toString());
        EXPECT_EQ(k.value(QStringLiteral("Dkstatus")).toString(), u8(e.debtorStatus));
        EXPECT_EQ(k.value(QStringLiteral("KundeLevStatus")).toString(), u8(e.kind));
    }

    // The header rows a reset keeps; the totals receive the register totals.
    for (int n : {80000, 99999, 100000, 999999}) {
        SCOPED_TRACE(n);
        const QList<QVariantMap> h =
            rows(QStringLiteral("SELECT * FROM Bogtab WHERE Kontonummer = :nr"),
                 {{QStringLiteral(":nr"), n}});
        ASSERT_EQ(h.size(), 1);
        // Each of these is an "Oskr" row with a name and a balance text of "0,00".
        EXPECT_EQ(h.first().value(QStringLiteral("Art")).toString(), u8("Oskr"));
        EXPECT_FALSE(h.first().value(QStringLiteral("Kontonavn")).toString().isEmpty());
        EXPECT_EQ(h.first().value(QStringLiteral("BsaldoA")).toString(), u8("0,00"));
    }
}

TEST_F(StandardSetContentTest, EightDesignsOneChosenEachLaidOutOnThePage)
{
    // Logik10 = 1 marks the chosen design, and exactly one row, Design1, may have it.
    const QList<QVariantMap> chosen =
        rows(QStringLiteral("SELECT Alpha10 FROM Fdsign1 WHERE Logik10 = 1"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().value(QStringLiteral("Alpha10")).toString(), u8("Design1"));

    // The upper bound for every position in udskrift, used as the full page height.
    const double pageHeight = 1123;
    QStringList designKeys;
    for (const QVariantMap& r :
         rows(QStringLiteral("SELECT Alpha10 FROM Fdsign1 ORDER BY Alpha10")))
        designKeys << r.value(QStringLiteral("Alpha10")).toString();
    QStringList printKeys;
    for (const QVariantMap& d :
         rows(QStringLiteral("SELECT * FROM udskrift ORDER BY Fakturatype"))) {
        const QString key = d.value(QStringLiteral("Fakturatype")).toString();
        printKeys << key;
        SCOPED_TRACE(key.toStdString());
        const auto v = [&](QStringView f) { return d.value(f.toString()).toDouble(); };

        // Every column whose value is a double must lie between 0 and pageHeight. Columns of other
        // types are skipped.
        for (auto it = d.begin(); it != d.end(); ++it) {
            if (it.value().typeId() == QMetaType::Double) {
                EXPECT_TRUE(it.value().toDouble() >= 0 && it.value().toDouble() <= pageHeight)
                    << it.key().toStdString();
            }
        }
        EXPECT_GT(v(u"A1"), 0);
        EXPECT_GT(v(u"A4"), 0);
        // Blocks follow each other down the page without overlapping.
        EXPECT_GE(v(u"T16"), v(u"T15") + 18);
        EXPECT_GT(v(u"H3"), v(u"H7"));
        EXPECT_LE(v(u"T16") + v(u"H3"), v(u"T17"));
        EXPECT_LE(v(u"T17") + 6 * 18, v(u"T33"));
        for (int i = 16; i < 22; ++i)
            EXPECT_LT(v(QStringLiteral("V%1").arg(i)), v(QStringLiteral("V%1").arg(i + 1)));

        // This is a string comparison: "Design6" to "Design8" sort at or after "Design6", and
        // "Design1" to "Design5" sort before it.
        const bool giro = key >= u8("Design6");
        if (giro) {
            // For these designs, A5 plus A6 fills the page, the body ends above A5, and the odd A
            // fields from A7 to A19 lie at or below A5. The other designs have no A5, and their
            // body ends A4 above the bottom.
            EXPECT_EQ(v(u"A5") + v(u"A6"), pageHeight);
            EXPECT_LE(v(u"T33") + v(u"H6"), v(u"A5"));
            for (int i = 7; i <= 19; i += 2)
                EXPECT_GE(v(QStringLiteral("A%1").arg(i)), v(u"A5"));
        } else {
            EXPECT_TRUE(d.value(QStringLiteral("A5")).isNull());
            EXPECT_LE(v(u"T33") + v(u"H6"), pageHeight - v(u"A4"));
        }
    }
    const QStringList keys = {u8("Design1"), u8("Design2"), u8("Design3"), u8("Design4"),
                              u8("Design5"), u8("Design6"), u8("Design7"), u8("Design8")};
    // Both tables must hold Design1 to Design8 in order, with none missing or extra.
    EXPECT_EQ(designKeys, keys);
    EXPECT_EQ(printKeys, keys);
}

TEST_F(StandardSetContentTest, LanguageRowsCarryRateAndEveryCaption)
{
    struct Expected {
        const char* name;
        const char* title;
        const char* country;
    } expected[] = {
        {"Dansk faktura", "Faktura", "DK"},
        {"kreditnota", "Kreditnota", "DK"},
        {"Ordrer", "Ordrebekræftelse", "DK"},
        {"English invoice", "Invoice", "GB"},
    };
    // Exactly four Langui rows, each found below by its Navn.
    ASSERT_EQ(rows(QStringLiteral("SELECT Id FROM Langui")).size(), 4);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const QList<QVariantMap> r = rows(QStringLiteral("SELECT * FROM Langui WHERE Navn = :n"),
                                          {{QStringLiteral(":n"), u8(e.name)}});
        ASSERT_EQ(r.size(), 1);
        const QVariantMap& l = r.first();
        // Each row has rate 100, currency "DKK" in A2, its country in A3 and its title in column
        // "1". Columns "1" to "18" and V1 to V8 must all be non-empty.
        EXPECT_EQ(l.value(QStringLiteral("Kurs")).toDouble(), 100.0);
        EXPECT_EQ(l.value(QStringLiteral("A2")).toString(), u8("DKK"));
        EXPECT_EQ(l.value(QStringLiteral("A3")).toString(), u8(e.country));
        EXPECT_EQ(l.value(QStringLiteral("1")).toString(), u8(e.title));
        for (int i = 1; i <= 18; ++i)
            EXPECT_FALSE(l.value(QString::number(i)).toString().isEmpty()) << i;
        for (int i = 1; i <= 8; ++i)
            EXPECT_FALSE(l.value(QStringLiteral("V%1").arg(i)).toString().isEmpty()) << "V" << i;
        // Item number after the text, before it, or left out: one of the three.
        EXPECT_EQ(l.value(QStringLiteral("L2")).toInt() + l.value(QStringLiteral("L3")).toInt() +
                      l.value(QStringLiteral("L4")).toInt(),
                  1);
    }
}

TEST_F(StandardSetContentTest, SettingsTablesHoldTheirRows)
{
    struct Count {
        const char* table;
        int rows;
    } counts[] = {
        {"Moms", 1},
        {"FakFin", 1},
        {"Flag", 1},
        {"farve", 1},
        {"FlagVarer", 1},
        {"Regnskab", 1},
        {"Huskat", 1},
        {"Acccal3", 1},
        {"Fdsign1", 8},
        {"udskrift", 8},
        // Made by their own pages, or written by the counters.
        {"Firma", 0},
        {"FlagTab", 0},
        {"Kasse", 0},
        {"Telefon", 0},
        {"Varelager", 0},
        {"Acccal", 0},
        {"Sag", 1},
    };
    // Each table is read in full and its row count compared. The name goes through
    // Connection::quote before it is put into the statement.
    for (const Count& c : counts)
        EXPECT_EQ(rows(u8("SELECT * FROM ") + Connection::quote(u8(c.table))).size(), c.rows)
            << c.table;

    // Moms has one row, as checked above. Both VAT rates are 25, and GemmedatoD holds a valid ISO
    // date.
    const QVariantMap moms = rows(QStringLiteral("SELECT * FROM Moms")).first();
    EXPECT_EQ(moms.value(QStringLiteral("Salgsmomsprocent")).toDouble(), 25.0);
    EXPECT_EQ(moms.value(QStringLiteral("Koebsmomsprocent")).toDouble(), 25.0);
    EXPECT_TRUE(QDate::fromString(moms.value(QStringLiteral("GemmedatoD")).toString(), Qt::ISODate)
                    .isValid());

    EXPECT_EQ(
        rows(QStringLiteral("SELECT A6 FROM farve")).first().value(QStringLiteral("A6")).toInt(),
        0);
    // The system case that cannot be deleted.
    EXPECT_EQ(rows(QStringLiteral("SELECT Sag FROM Sag")).first().value(QStringLiteral("Sag")),
              QStringLiteral("<Ingen>"));
    // B1 must be stored as false, not left null.
    const QVariant stock =
        rows(QStringLiteral("SELECT B1 FROM FlagVarer")).first().value(QStringLiteral("B1"));
    ASSERT_FALSE(stock.isNull());
    EXPECT_FALSE(stock.toBool());
    EXPECT_FALSE(rows(QStringLiteral("SELECT Navn FROM Regnskab"))
                     .first()
                     .value(QStringLiteral("Navn"))
                     .toString()
                     .isEmpty());
}

TEST_F(StandardSetContentTest, AppointmentSlotsAreDistinctAndHoldTheStartTime)
{
    QList<QTime> times;
    // Slots in Id order must each parse as HH:mm:ss, come strictly later than the one before, so
    // no time repeats, and carry no text.
    for (const QVariantMap& r : rows(QStringLiteral("SELECT * FROM Acccal2 ORDER BY Id"))) {
        const QTime t =
            QTime::fromString(r.value(QStringLiteral("Tid")).toString(), u8("HH:mm:ss"));
        ASSERT_TRUE(t.isValid());
        if (!times.isEmpty()) {
            EXPECT_GT(t, times.last());
        }
        times << t;
        EXPECT_TRUE(r.value(QStringLiteral("Tekst")).toString().isEmpty());
    }
    // At least ten slots are required.
    ASSERT_GE(times.size(), 10);
    // Starttid in Acccal3 is parsed in the same format and must equal one of the slot times.
    const QTime start = QTime::fromString(rows(QStringLiteral("SELECT Starttid FROM Acccal3"))
                                              .first()
                                              .value(QStringLiteral("Starttid"))
                                              .toString(),
                                          u8("HH:mm:ss"));
    EXPECT_TRUE(times.contains(start)); // an empty day is shown at a slot that exists
}

} // namespace
