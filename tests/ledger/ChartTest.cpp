/*
 * Tests the chart-of-accounts logic with GoogleTest. It starts with the plain tables of kinds,
 * groups, VAT-free flags, number parsing and toolbar state, then moves to ChartEditor and the
 * helper functions on a real database. The ChartTest fixture runs each case on SQLite and on
 * PostgreSQL and seeds the kind-2 account 1500, the kind-0 accounts 1510 and 1520 with postings,
 * and the kind-3 account 1599. Every change is checked in both Finans and Bogtab, and refusals are
 * checked against a snapshot of whole tables. Questions and messages must match the
 * ScriptedPrompter's queue in order, and TearDown calls verifyDone on that queue.
 */
#include "ledger/Chart.h"
#include "core/MessageCatalog.h"
#include "store/Initialisation.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StandardSetContent.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QSqlRecord>
#include <functional>
#include <utility>

using namespace kolbrix;
using namespace kolbrix::ledger;
using namespace kolbrix::testing;

namespace
{
// Nine spaces: the indent that an operating or balance account's name gets in its group and on
// posting rows.
const QString kIndent(9, u' ');
}

// --- the tables of kinds and VAT codes -------------------------------------------------

TEST(AccountKinds, CodeTypeAndHeaderArt)
{
    struct Row {
        int code;
        const char* type;
        const char* art;
        bool sum;
    };
    // Codes 0 to 3 map to a type and a header Art; only 3 is a sum account, and only 2 has a
    // header Art other than Oskr.
    for (const Row& r : {Row{0, "Drift", "Oskr", false}, Row{1, "Status", "Oskr", false},
                         Row{2, "TopOskr", "TopOskr", false}, Row{3, "Oskr", "Oskr", true}}) {
        const std::optional<AccountKind> k = accountKind(r.code);
        ASSERT_TRUE(k) << r.code;
        EXPECT_STREQ(k->type, r.type);
        EXPECT_STREQ(k->headerArt, r.art);
        EXPECT_EQ(k->sumAccount, r.sum);
    }
    // Codes outside 0..3 have no kind.
    EXPECT_FALSE(accountKind(-1));
    EXPECT_FALSE(accountKind(4));
}

TEST(AccountKinds, GroupIndentsOperatingAndBalanceAccountsOnly)
{
    // Kinds 0 and 1 get the indent; kinds 2 and 3 keep the bare name.
    EXPECT_EQ(accountGroup(QStringLiteral("Salg"), 0), kIndent + QStringLiteral("Salg"));
    EXPECT_EQ(accountGroup(QStringLiteral("Bank"), 1), kIndent + QStringLiteral("Bank"));
    EXPECT_EQ(accountGroup(QStringLiteral("Omsætning"), 2), QStringLiteral("Omsætning"));
    EXPECT_EQ(accountGroup(QStringLiteral("I alt"), 3), QStringLiteral("I alt"));
}

TEST(AccountKinds, VatFreeUnlessInputOrOutputVat)
{
    // Only codes 1 and 2 mean not VAT-free, whether given as an int, a double or text; 0, 3, -1
    // and null all read as "Ja".
    const std::pair<QVariant, const char*> cases[] = {
        {0, "Ja"},  {1, "Nej"},         {2, "Nej"},   {3, "Ja"},
        {-1, "Ja"}, {QVariant(), "Ja"}, {1.0, "Nej"}, {QStringLiteral("2"), "Nej"}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(vatFree(code), QString::fromLatin1(expected)) << code.toString().toStdString();
}

TEST(AccountKinds, AccountNumbersAreWholeNumbersOfTheChartRange)
{
    // Whole numbers from 0 to 79999 are accepted with surrounding spaces trimmed. A fraction with
    // a point or a comma, a minus sign, empty text and letters all give nothing.
    const std::pair<const char*, std::optional<qint64>> cases[] = {{"0", 0},
                                                                   {"79999", 79999},
                                                                   {" 1010 ", 1010},
                                                                   {"80000", std::nullopt},
                                                                   {"-1", std::nullopt},
                                                                   {"12.5", std::nullopt},
                                                                   {"12,5", std::nullopt},
                                                                   {"", std::nullopt},
                                                                   {"abc", std::nullopt}};
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(readAccountNumber(QString::fromLatin1(typed)), expected) << typed;
}

TEST(ChartToolbar, StateByEditStateAndPosition)
{
    struct Case {
        EditState state;
        int rows, current;
        ToolbarState expected;
    };
    // Seven flags per state. In every Browse case the first is on and the second and third need a
    // row; the fourth is off on the first row and the fifth is off on the last. Insert and Edit
    // turn all five off and turn only the last two on.
    const Case cases[] = {
        {EditState::Browse, 0, -1, {true, false, false, false, false, false, false}},
        {EditState::Browse, 3, 0, {true, true, true, false, true, false, false}},
        {EditState::Browse, 3, 1, {true, true, true, true, true, false, false}},
        {EditState::Browse, 3, 2, {true, true, true, true, false, false, false}},
        {EditState::Browse, 1, 0, {true, true, true, false, false, false, false}},
        {EditState::Insert, 3, 1, {false, false, false, false, false, true, true}},
        {EditState::Edit, 3, 1, {false, false, false, false, false, true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolbarState(c.state, c.rows, c.current), c.expected)
            << int(c.state) << " " << c.rows << " " << c.current;
}

// --- the controlled edit ----------------------------------------------------------------

class ChartTest : public LedgerFixture,
                  public ::testing::WithParamInterface<kolbrix::testing::TestEngine>
{
protected:
    // The engine parameter chooses which database LedgerFixture opens.
    ChartTest() : LedgerFixture(GetParam()) {}
    ScriptedPrompter prompter;
    // Declared after prompter, so the prompter already exists when the editor is built on a
    // reference to it.
    ChartEditor editor{*conn, prompter, Language::DK};

    void SetUp() override
    {
        // Runs before any seeding, so an engine that gets skipped has no rows written to it.
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        // After seeding, 1510 has a header row and two posting rows and 1520 has a header and one
        // posting; 1500 and 1599 have header rows only.
        account(1500, QStringLiteral("Lokaleomkostninger"), 2);
        account(1510, QStringLiteral("Husleje"), 0);
        account(1520, QStringLiteral("El, vand og varme"), 0);
        account(1599, QStringLiteral("Lokaleomkostninger i alt"), 3, QStringLiteral("1500"));
        // 1510 gets 1000 debit and 200 credit, and 1520 gets 300 debit.
        post(1510, 1000, 0);
        post(1510, 0, 200);
        post(1520, 300, 0);
    }
    // Checks what is left of the prompter's expectations after each test.
    void TearDown() override { prompter.verifyDone(); }

    qint64 idOf(qint64 nr)
    {
        // Id is the Finans row key that the editor methods take, not the account number.
        return store::Sql(*conn, QStringLiteral("SELECT Id FROM Finans WHERE Kontonummer = :nr"))
            .bind(QStringLiteral(":nr"), nr)
            .scalar()
            .toLongLong();
    }
    QVariant chart(qint64 nr, const char* field)
    {
        // The column name is spliced into the SQL text, so only fixed names from the tests go
        // here.
        return store::Sql(*conn, QStringLiteral("SELECT %1 FROM Finans WHERE Kontonummer = :nr")
                                     .arg(QString::fromLatin1(field)))
            .bind(QStringLiteral(":nr"), nr)
            .scalar();
    }
    // The field of the account's header row, then of each posting row, in BogID order.
    QVariantList journal(qint64 nr, const char* field)
    {
        // False sorts before true, so the undated header row comes first.
        store::Sql q(*conn, QStringLiteral("SELECT %1 FROM Bogtab WHERE Kontonummer = :nr "
                                           "ORDER BY Bdato IS NOT NULL, BogID")
                                .arg(QString::fromLatin1(field)));
        q.bind(QStringLiteral(":nr"), nr).exec();
        QVariantList values;
        while (q.next())
            values << q.value(0);
        return values;
    }
    // Runs any SELECT that yields a single number.
    qint64 count(const QString& sql) { return store::Sql(*conn, sql).scalar().toLongLong(); }
    // Every row of both tables, to show that a refused change left them as they were.
    QStringList snapshot()
    {
        QStringList rows;
        for (const char* table : {"Finans", "Bogtab", "Sag"}) {
            // Each row becomes its cells joined by '|', so an added, removed or changed row alters
            // the list.
            store::Sql q(*conn, QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(table)));
            q.exec();
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.query().record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join(u'|');
            }
        }
        return rows;
    }
};

// Each TEST_P below runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, ChartTest,
                         ::testing::Values(kolbrix::testing::TestEngine::SQLite,
                                           kolbrix::testing::TestEngine::PostgreSQL),
                         kolbrix::testing::engineName);

TEST_P(ChartTest, RenumberMovesTheHeaderAndThePostings)
{
    // The old value passed is the number now held; a written change returns true.
    EXPECT_TRUE(editor.edit(idOf(1510), ChartColumn::Kontonummer, 1510, QStringLiteral("1515")));
    EXPECT_EQ(chart(1515, "Kontonavn").toString(), QStringLiteral("Husleje"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = 1510")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = 1510")), 0);
    // The header row takes the chart's name, while the posting rows keep the names they were
    // posted with, still reading 1510.
    EXPECT_EQ(journal(1515, "Kontonavn"),
              (QVariantList{QStringLiteral("Husleje"), kIndent + QStringLiteral("Konto 1510"),
                            kIndent + QStringLiteral("Konto 1510")}));
    // The neighbour keeps its rows.
    EXPECT_EQ(journal(1520, "Bdebet").size(), 2);
}

TEST_P(ChartTest, RenameRenamesHeaderAndPostingsBareAndDerivesTheGroup)
{
    // The flag says whether the chart group is indented, which holds only for the kind-0 account
    // 1510.
    const std::pair<qint64, bool> accounts[] = {{1500, false}, {1510, true}, {1599, false}};
    for (const auto& [nr, indented] : accounts) {
        const QString name = QStringLiteral("Nyt navn %1").arg(nr);
        EXPECT_TRUE(editor.edit(idOf(nr), ChartColumn::Kontonavn, chart(nr, "Kontonavn"), name));
        EXPECT_EQ(chart(nr, "Kontonavn").toString(), name);
        EXPECT_EQ(chart(nr, "Kontogruppe").toString(), indented ? kIndent + name : name);
        // Every Bogtab row of the account, the header and the postings alike, gets the bare name
        // without the indent.
        for (const QVariant& v : journal(nr, "Kontonavn"))
            EXPECT_EQ(v.toString(), name) << nr;
    }
    // The header plus two postings.
    EXPECT_EQ(journal(1510, "Kontonavn").size(), 3);
}

// Each column's change: what the chart row holds afterwards, and what the header row and
// the posting rows of the account hold.
TEST_P(ChartTest, EachColumnCascadesAsItsRuleSays)
{
    struct Case {
        ChartColumn column;
        const char* typed;
        const char* chartField;
        QVariant chartValue;
        const char* journalField;
        QVariant headerValue;
        QVariant postingValue;
    };
    // Cases run in order on 1510, each starting from the state the one before left. Kind 2 makes
    // the header Art TopOskr, kind 1 brings back Oskr with type Status, and kinds 3 and then 0 set
    // and clear Hovedoverskrift on the header only.
    const Case cases[] = {
        {ChartColumn::Typekode, "2", "Type", QStringLiteral("TopOskr"), "Art",
         QStringLiteral("TopOskr"), QStringLiteral("")},
        {ChartColumn::Typekode, "1", "Type", QStringLiteral("Status"), "Art",
         QStringLiteral("Oskr"), QStringLiteral("")},
        {ChartColumn::Typekode, "3", "Type", QStringLiteral("Oskr"), "Hovedoverskrift", 1, 0},
        {ChartColumn::Typekode, "0", "Type", QStringLiteral("Drift"), "Hovedoverskrift", 0, 0},
        {ChartColumn::DivA1, " 1000+1100 ", "DivA1", QStringLiteral("1000+1100"), "DivA1",
         QStringLiteral("1000+1100"), QStringLiteral("1000+1100")},
        {ChartColumn::Momskode, "1", "Momsfri", QStringLiteral("Nej"), "Art",
         QStringLiteral("Oskr"), QStringLiteral("")},
        {ChartColumn::Momskode, "0", "Momsfri", QStringLiteral("Ja"), "Art", QStringLiteral("Oskr"),
         QStringLiteral("")},
        {ChartColumn::Momskode, "7", "Momsfri", QStringLiteral("Ja"), "Art", QStringLiteral("Oskr"),
         QStringLiteral("")},
        {ChartColumn::Moms, "25", "Moms", QStringLiteral("25"), "Kontonavn",
         QStringLiteral("Husleje"), kIndent + QStringLiteral("Konto 1510")},
        {ChartColumn::DivA2, "2", "DivA2", QStringLiteral("2"), "Kontonavn",
         QStringLiteral("Husleje"), kIndent + QStringLiteral("Konto 1510")},
    };
    // DivA1 is trimmed and copied to every row. VAT code 1 makes the account not VAT-free, while 0
    // and 7 make it VAT-free, leaving Art untouched. Moms and DivA2 change only the chart and
    // leave the names as they were.
    for (const Case& c : cases) {
        const QString label = fieldName(c.column) + u'=' + QString::fromLatin1(c.typed);
        // old is read from the chart column the edit targets, so each case passes the value
        // actually held.
        const QVariant old = chart(1510, qPrintable(fieldName(c.column)));
        EXPECT_TRUE(editor.edit(idOf(1510), c.column, old, QString::fromLatin1(c.typed)))
            << label.toStdString();
        EXPECT_EQ(chart(1510, c.chartField).toString(), c.chartValue.toString())
            << label.toStdString();
        const QVariantList values = journal(1510, c.journalField);
        ASSERT_EQ(values.size(), 3) << label.toStdString();
        // values[0] is the header row; values[1] and values[2] are the two postings.
        EXPECT_EQ(values[0].toString(), c.headerValue.toString()) << label.toStdString();
        EXPECT_EQ(values[1].toString(), c.postingValue.toString()) << label.toStdString();
        EXPECT_EQ(values[2].toString(), c.postingValue.toString()) << label.toStdString();
    }
    // The kind was left at 0, an operating account indented under its heading.
    EXPECT_EQ(chart(1510, "Typekode").toInt(), 0);
    // Back at kind 0, the group is the indented name.
    EXPECT_EQ(chart(1510, "Kontogruppe").toString(), kIndent + QStringLiteral("Husleje"));
}

TEST_P(ChartTest, KindChangeDerivesTheGroup)
{
    // Kind 3 drops the indent from the group, and kind 1 puts it back.
    editor.setKind(idOf(1510), QStringLiteral("3"));
    EXPECT_EQ(chart(1510, "Kontogruppe").toString(), QStringLiteral("Husleje"));
    editor.setKind(idOf(1510), QStringLiteral("1"));
    EXPECT_EQ(chart(1510, "Kontogruppe").toString(), kIndent + QStringLiteral("Husleje"));
}

TEST_P(ChartTest, UnchangedValueDoesNothing)
{
    // Typing the value already held writes nothing and returns false.
    const QStringList before = snapshot();
    EXPECT_FALSE(editor.edit(idOf(1510), ChartColumn::Kontonavn, QStringLiteral("Husleje"),
                             QStringLiteral("Husleje")));
    EXPECT_FALSE(editor.edit(idOf(1510), ChartColumn::Kontonummer, 1510, QStringLiteral("1510")));
    EXPECT_EQ(snapshot(), before);
}

TEST_P(ChartTest, NewAccountGetsAHeaderRowWithItsNumberOnly)
{
    // A new account can start only from its number; the id returned is the new Finans row.
    const std::optional<qint64> id =
        editor.createAccount(ChartColumn::Kontonummer, QStringLiteral("1530"));
    ASSERT_TRUE(id);
    EXPECT_EQ(idOf(1530), *id);
    EXPECT_TRUE(chart(1530, "Kontonavn").isNull());
    store::Sql q(*conn, QStringLiteral("SELECT Kontonavn, Art, Hovedoverskrift, DivA1, Bdato, "
                                       "Bdebet FROM Bogtab WHERE Kontonummer = 1530"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The Bogtab header row has all six fields null: no name, Art, Hovedoverskrift, DivA1, date or
    // amount.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(q.value(i).isNull()) << i;
    EXPECT_FALSE(q.next());

    // Filling the other cells completes the header row.
    EXPECT_TRUE(editor.rename(*id, QStringLiteral("Rengøring")));
    EXPECT_TRUE(editor.setKind(*id, QStringLiteral("0")));
    // Renaming and setting the kind fill the header row with the bare name and Art Oskr for kind
    // 0, and it stays a single row.
    EXPECT_EQ(journal(1530, "Kontonavn"), QVariantList{QStringLiteral("Rengøring")});
    EXPECT_EQ(journal(1530, "Art"), QVariantList{QStringLiteral("Oskr")});
}

// Refused changes say why and leave both tables as they were.
TEST_P(ChartTest, RefusalsChangeNothing)
{
    // Register account 100001 owns the name "Kunde A/S"; row 11 is a copy with Original 0.
    addAccountRow(*conn, 10, 100001, QStringLiteral("Kunde A/S"));
    // A document row of the register does not own its name.
    store::Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, "
                                     "Original) VALUES (11, 100001, 'Kopi', 0)"))
        .exec();
    struct Case {
        const char* what;
        std::function<bool()> action;
        QString message;
    };
    const qint64 husleje = idOf(1510);
    const QString start = QStringLiteral("Start altid med Kontonummer");
    const QString kind = QStringLiteral(
        "Typekode skal være 0, 1, 2 eller 3 (0=Drift, 1=Status, 2=Overskrift, 3=Sumkonto).");
    const QString range = QStringLiteral("Kontonummeret skal være et helt tal fra 0 til 79999.");
    const QString chartName = QStringLiteral(
        "Kontonavnet \"%1\" findes allerede i kontoplanen. Kontonavne skal være forskellige.");
    // Every case is a refusal with its message. Name checks ignore case, a register account's name
    // counts as taken while a copy's does not, and more than 50 characters is refused.
    const Case cases[] = {
        {"kind 5",
         [&] { return editor.edit(husleje, ChartColumn::Typekode, 0, QStringLiteral("5")); }, kind},
        {"kind -1", [&] { return editor.setKind(husleje, QStringLiteral("-1")); }, kind},
        {"kind text", [&] { return editor.setKind(husleje, QStringLiteral("x")); }, kind},
        {"renumber taken", [&] { return editor.renumber(husleje, QStringLiteral("1520")); },
         QStringLiteral("Kontonummer 1520 findes allerede i kontoplanen.")},
        {"renumber out of range", [&] { return editor.renumber(husleje, QStringLiteral("80000")); },
         range},
        {"renumber fraction", [&] { return editor.renumber(husleje, QStringLiteral("15,5")); },
         range},
        {"new taken",
         [&] {
             // 1599 already exists, so creating it is refused.
             return editor.createAccount(ChartColumn::Kontonummer, QStringLiteral("1599"))
                 .has_value();
         },
         QStringLiteral("Kontonummer 1599 findes allerede i kontoplanen.")},
        {"new out of range",
         [&] {
             return editor.createAccount(ChartColumn::Kontonummer, QStringLiteral("100000"))
                 .has_value();
         },
         range},
        {"name before number",
         [&] {
             // Creating from any column but Kontonummer is refused with the same start message.
             return editor.createAccount(ChartColumn::Kontonavn, QStringLiteral("Porto"))
                 .has_value();
         },
         start},
        {"kind before number",
         [&] {
             return editor.createAccount(ChartColumn::Typekode, QStringLiteral("0")).has_value();
         },
         start},
        {"chart name", [&] { return editor.rename(husleje, QStringLiteral("El, vand og varme")); },
         chartName.arg(QStringLiteral("El, vand og varme"))},
        {"chart name in other case",
         [&] { return editor.rename(husleje, QStringLiteral("LOKALEOMKOSTNINGER")); },
         chartName.arg(QStringLiteral("LOKALEOMKOSTNINGER"))},
        {"register name", [&] { return editor.rename(husleje, QStringLiteral("kunde a/s")); },
         QStringLiteral("Kontonavnet \"kunde a/s\" findes allerede som kunde/leverandørkontonavn. "
                        "Kontonavne skal være forskellige.")},
        {"name too long", [&] { return editor.rename(husleje, QString(51, u'x')); },
         QStringLiteral("Kontonavnet må højst være på 50 tegn.")},
        {"vat code text", [&] { return editor.setVatCode(husleje, QStringLiteral("ja")); },
         tr(msg::VatCodeInvalid, Language::DK)},
        {"vat code unknown", [&] { return editor.setVatCode(husleje, QStringLiteral("9")); },
         tr(msg::VatCodeInvalid, Language::DK)},
    };
    // One snapshot is taken before all cases, since none of them may write.
    const QStringList before = snapshot();
    for (const Case& c : cases) {
        // Queued with an empty caption just before its case runs.
        prompter.expect(QString(), c.message);
        EXPECT_FALSE(c.action()) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // A name used only on a register document row is free.
    EXPECT_TRUE(editor.rename(husleje, QStringLiteral("Kopi")));
}

// Both deletes: an account with posting rows (or marked posted) stays with all its rows, so
// the other sides of its vouchers keep their balance; one without goes with its header row.
TEST_P(ChartTest, DeleteIsRefusedForAnAccountWithPostingsOnEitherPath)
{
    // Shown for an account that has postings or is marked posted.
    const QString posted =
        QStringLiteral("Må IKKE slettes, da der findes bogførte poster på kontoen !");
    // The grid asks once; the toolbar asks the two questions below in turn.
    const QString gridQuestion = QStringLiteral("Slet post?");
    const QString first = QStringLiteral("Skal alle kontooplysningerne slettes ?");
    const QString second = QStringLiteral("Alle kontooplysningerne bliver nu slettet !");
    // 1530 and 1540 start with header rows only; 1530 then gets one posting.
    account(1530, QStringLiteral("Rengøring"), 0);
    account(1540, QStringLiteral("Vedligehold"), 0);
    // An opening amount dated like any posting, and a row without a date but without a kind.
    post(1530, 0, 75);
    // The posting on 1530 loses its date but keeps its empty Art, and it still counts as a
    // posting.
    store::Sql(*conn, QStringLiteral("UPDATE Bogtab SET Bdato = NULL WHERE Kontonummer = 1530 "
                                     "AND Art = ''"))
        .exec();
    struct Case {
        const char* what;
        qint64 account;
        bool grid;
        bool flagged; // Bogfoert set
        std::vector<std::pair<QString, Answer>> conversation;
        bool deleted;
    };
    // Cases share the database in order. The refusals leave 1510, 1530 and 1540 whole, "grid, yes"
    // deletes 1540, and the last case deletes 1500, which has no postings.
    const Case cases[] = {
        {"grid, posting rows", 1510, true, false, {{posted, Answer::Ok}}, false},
        {"toolbar, posting rows", 1510, false, false, {{posted, Answer::Ok}}, false},
        {"grid, a dateless row without kind", 1530, true, false, {{posted, Answer::Ok}}, false},
        {"grid, only marked posted", 1540, true, true, {{posted, Answer::Ok}}, false},
        {"toolbar, only marked posted", 1540, false, true, {{posted, Answer::Ok}}, false},
        {"toolbar, no at the first", 1540, false, false, {{first, Answer::No}}, false},
        {"toolbar, no at the second",
         1540,
         false,
         false,
         {{first, Answer::Yes}, {second, Answer::No}},
         false},
        {"grid, no", 1540, true, false, {{gridQuestion, Answer::No}}, false},
        {"grid, yes", 1540, true, false, {{gridQuestion, Answer::Yes}}, true},
        {"toolbar, two yes",
         1500,
         false,
         false,
         {{first, Answer::Yes}, {second, Answer::Yes}},
         true},
    };
    for (const Case& c : cases) {
        // Bogfoert is set for this case and cleared otherwise, so one case's flag does not carry
        // into the next.
        store::Sql(*conn, QStringLiteral("UPDATE Finans SET Bogfoert = :b WHERE Kontonummer = :nr"))
            .bind(QStringLiteral(":b"), c.flagged ? 1 : 0)
            .bind(QStringLiteral(":nr"), c.account)
            .exec();
        // Taken after the flag is set, so only the delete itself is compared.
        const QStringList before = snapshot();
        // For postings or a marked account, the refusal comes alone, before any question.
        for (const auto& [text, answer] : c.conversation)
            prompter.expect(QString(), text, answer);
        const qint64 id = idOf(c.account);
        // Both the grid delete and the toolbar delete return whether the account went.
        EXPECT_EQ(c.grid ? editor.deleteFromGrid(id) : editor.deleteFromToolbar(id), c.deleted)
            << c.what;
        if (c.deleted) {
            // A delete removes the chart row and every Bogtab row of the account.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = %1")
                                .arg(c.account)),
                      0)
                << c.what;
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = %1")
                                .arg(c.account)),
                      0)
                << c.what;
        } else {
            EXPECT_EQ(snapshot(), before) << c.what;
        }
    }
    // 1510 still has its header and two postings after every attempt.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = 1510")), 3);
}

namespace
{
// Runs an action just before the next question is answered: what another workstation does
// while the user reads the question.
class MeanwhilePrompter : public Prompter
{
public:
    // Wraps the scripted prompter and forwards every call to it.
    explicit MeanwhilePrompter(ScriptedPrompter& inner) : inner_(inner) {}
    std::function<void()> meanwhile;
    Answer ask(const QString& caption, const QString& text, MessageIcon icon,
               Buttons buttons) override
    {
        // The action is taken out before it runs, so it fires once, on the first question after it
        // was set.
        if (meanwhile)
            std::exchange(meanwhile, {})();
        return inner_.ask(caption, text, icon, buttons);
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& initial) override
    {
        // Input prompts pass straight through without running the action.
        return inner_.input(caption, prompt, initial);
    }

private:
    ScriptedPrompter& inner_;
};
} // namespace

TEST_P(ChartTest, DeleteLooksAgainForPostingsWhenItWrites)
{
    // 1540 has only its header row, so the first look finds no postings and asks.
    account(1540, QStringLiteral("Vedligehold"), 0);
    MeanwhilePrompter meanwhile(prompter);
    ChartEditor racing(*conn, meanwhile, Language::DK);
    // Another workstation posts to the account while the question is open.
    const std::unique_ptr<store::Connection> other = store::setdb::open(dir.path());
    // A second connection on the same set's folder writes the posting while "Slet post?" is open.
    meanwhile.meanwhile = [&] {
        ledger::PostingRow row;
        row.account = 1540;
        row.accountName = QStringLiteral("Vedligehold");
        row.date = QDate(2026, 3, 1);
        row.amount = Amount::fromDouble(10);
        // Writes one posting row of 10 on 1540 through that other connection.
        ledger::PostingWriter(*other, NumberFormat::DK).write(row);
    };
    prompter.expect(QString(), QStringLiteral("Slet post?"), Answer::Yes);
    // After the Yes, the editor looks again, finds the new posting and refuses.
    prompter.expect(QString(),
                    QStringLiteral("Må IKKE slettes, da der findes bogførte poster på kontoen !"));
    EXPECT_FALSE(racing.deleteFromGrid(idOf(1540)));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Finans WHERE Kontonummer = 1540")), 1);
    // The header row and the posting written in the meantime.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = 1540")), 2);
}

// The posting accounts and the cash journal's holding names follow a renamed or renumbered
// account inside the same change, so the journal still finds "Bank" and VAT still posts to a
// chart account.
TEST_P(ChartTest, RenameAndRenumberFollowIntoThePostingSetup)
{
    account(5710, QStringLiteral("Kasse"), 1);
    account(5720, QStringLiteral("Bank"), 1);
    account(6910, QStringLiteral("Salgsmoms"), 1);
    post(5720, 500, 0);
    // FakFin names 5720 and 5710 with their names and 6910 in two fields, and Flag holds Bank,
    // Kasse and an empty third name.
    store::Sql(*conn, QStringLiteral("INSERT INTO FakFin (Konto1Nr, Konto1Navn, Konto2Nr, "
                                     "Konto2Navn, Fakturamomsnr, Fakturamomsnavn, MomsbalanceNr, "
                                     "MomsbalanceNavn) VALUES (5720, 'Bank', 5710, 'Kasse', "
                                     "6910, 'Salgsmoms', 6910, 'Salgsmoms')"))
        .exec();
    store::Sql(*conn, QStringLiteral("INSERT INTO Flag (A1, A2, A3) VALUES ('Bank', 'Kasse', '')"))
        .exec();
    auto setup = [&](const char* field) {
        return store::Sql(*conn, QStringLiteral("SELECT %1 FROM FakFin").arg(QLatin1String(field)))
            .scalar()
            .toString();
    };
    auto flag = [&] {
        return store::Sql(*conn, QStringLiteral("SELECT A1 || '|' || A2 || '|' || A3 FROM Flag"))
            .scalar()
            .toString();
    };

    // Renaming Bank updates Konto1Navn and the first Flag name, so the holding under the new name
    // still finds its 500.
    EXPECT_TRUE(editor.rename(idOf(5720), QStringLiteral("Danske Bank")));
    EXPECT_EQ(setup("Konto1Navn"), QStringLiteral("Danske Bank"));
    EXPECT_EQ(flag(), QStringLiteral("Danske Bank|Kasse|"));
    EXPECT_EQ(holding(*conn, QStringLiteral("Danske Bank")), Amount::fromDouble(500));

    // Renumbering moves Konto1Nr and keeps the name, so the holding is unchanged.
    EXPECT_TRUE(editor.renumber(idOf(5720), QStringLiteral("5725")));
    EXPECT_EQ(setup("Konto1Nr"), QStringLiteral("5725"));
    EXPECT_EQ(holding(*conn, QStringLiteral("Danske Bank")), Amount::fromDouble(500));

    // One account in two fields: both follow; the other fields keep theirs.
    EXPECT_TRUE(editor.renumber(idOf(6910), QStringLiteral("6911")));
    // Both fields that named 6910 now hold 6911.
    EXPECT_EQ(setup("Fakturamomsnr"), QStringLiteral("6911"));
    EXPECT_EQ(setup("MomsbalanceNr"), QStringLiteral("6911"));
    EXPECT_EQ(setup("Konto2Nr"), QStringLiteral("5710"));

    // An account without a name gives no name to an empty holding.
    const std::optional<qint64> fresh =
        editor.createAccount(ChartColumn::Kontonummer, QStringLiteral("5730"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(editor.rename(*fresh, QStringLiteral("Giro")));
    // Renaming an account that had no name does not fill the empty third Flag name.
    EXPECT_EQ(flag(), QStringLiteral("Danske Bank|Kasse|"));

    // A refused renumber leaves the setup as it was.
    prompter.expect(QString(), QStringLiteral("Kontonummer 5710 findes allerede i kontoplanen."));
    // 5710 is taken, so the renumber is refused and FakFin is left as it was.
    EXPECT_FALSE(editor.renumber(idOf(5725), QStringLiteral("5710")));
    EXPECT_EQ(setup("Konto1Nr"), QStringLiteral("5725"));

    // The set's files naming the accounts of the VAT on purchases abroad follow the account
    // they name, and only that one.
    account(6930, QStringLiteral("Moms af varekøb i udlandet"), 1);
    account(6935, QStringLiteral("Moms af ydelseskøb i udlandet"), 1);
    // Two settings files in the set's folder, one per VAT account.
    const QString goodsFile = dir.filePath(QString::fromLatin1(store::kGoodsAbroadVatFile));
    const QString servicesFile = dir.filePath(QString::fromLatin1(store::kServicesAbroadVatFile));
    ASSERT_TRUE(store::settings::writeLine(goodsFile, QStringLiteral("6930")));
    ASSERT_TRUE(store::settings::writeLine(servicesFile, QStringLiteral("6935")));
    EXPECT_TRUE(editor.renumber(idOf(6930), QStringLiteral("6931")));
    // Only the goods file named 6930, so only it changes.
    EXPECT_EQ(store::settings::readLine(goodsFile), QStringLiteral("6931"));
    EXPECT_EQ(store::settings::readLine(servicesFile), QStringLiteral("6935"));
    // Still two files match *.inf*, so renumbering created no new one.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.inf*")}, QDir::Files).size(), 2);
}

// One list of cases for every choice box: each once, trimmed, Danish order (Æ, Ø, Å after Z),
// "<Ingen>" first or not at all.
TEST_P(ChartTest, CaseNamesInDanishOrder)
{
    // Inserts duplicates, padding, an empty name and "<Ingen>" itself.
    for (const char* c : {"Åbo", "  Zebra ", "<Ingen>", "", "Ærø", "Zebra", "Anlæg", "Øst"})
        store::Sql(*conn, "INSERT INTO Sag (Sag) VALUES (:s)")
            .bind(":s", QString::fromUtf8(c))
            .exec();
    // Without the flag, padded and plain Zebra count once, the empty name and "<Ingen>" are
    // dropped, and Æ, Ø, Å come after Z.
    EXPECT_EQ(caseNames(*conn, false), (QStringList{"Anlæg", "Zebra", "Ærø", "Øst", "Åbo"}));
    // With the flag, "<Ingen>" heads the list.
    EXPECT_EQ(caseNames(*conn, true),
              (QStringList{"<Ingen>", "Anlæg", "Zebra", "Ærø", "Øst", "Åbo"}));
}

TEST_P(ChartTest, SaveAndCancelQuestions)
{
    // Queued in the order the four calls ask; each call returns true only when the answer was Yes.
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Vil du annullére ?"), Answer::No);
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger annulléres ?"), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Slet post?"), Answer::No);
    EXPECT_TRUE(editor.confirmSave());
    // false asks "Vil du annullére ?", and true asks the other cancel question.
    EXPECT_FALSE(editor.confirmCancel(false));
    EXPECT_TRUE(editor.confirmCancel(true));
    EXPECT_FALSE(editor.confirmGridDelete());
}

TEST_P(ChartTest, ZeroAccountsOnAndOffLeavesEveryRowShown)
{
    // A separate install supplies the folder where okonti.inf is written.
    TempInstall install;
    ASSERT_TRUE(install.paths.makeFolders());
    account(1700, QStringLiteral("Tom konto"), 0);
    beregn(); // the header row of an account without postings now holds zeros
    EXPECT_FALSE(zeroAccountsHidden(install.paths));

    // Hiding writes 1 to okonti.inf and sets Div2 to 0 on the zero account's header.
    EXPECT_TRUE(setZeroAccountsHidden(*conn, install.paths, true));
    EXPECT_TRUE(zeroAccountsHidden(install.paths));
    EXPECT_EQ(store::settings::readLine(install.paths.accFontFile(QStringLiteral("okonti.inf"))),
              QStringLiteral("1"));
    // Accounts with amounts stay shown.
    EXPECT_EQ(journal(1700, "Div2").front().toInt(), 0);
    // The sum account and 1510 have amounts and keep Div2 1.
    EXPECT_EQ(journal(1599, "Div2").front().toInt(), 1);
    EXPECT_EQ(journal(1510, "Div2").front().toInt(), 1);

    EXPECT_TRUE(setZeroAccountsHidden(*conn, install.paths, false));
    EXPECT_EQ(store::settings::readLine(install.paths.accFontFile(QStringLiteral("okonti.inf"))),
              QStringLiteral("0"));
    // Switching off sets Div2 to 1 on every row and keeps all the rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Div2 IS NULL OR Div2 <> 1")),
              0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM Bogtab")), 0);
}

TEST_P(ChartTest, LookupListJoinsRegisterAndChartInDanishOrder)
{
    // Register rows 0 and 1000 stay out of the expected list, as do accounts 3001 and 9001 and the
    // nameless 1600.
    addAccountRow(*conn, 2, 0, QStringLiteral("Alle konti"));
    addAccountRow(*conn, 3, 1000, QStringLiteral("Tusind"));
    addAccountRow(*conn, 4, 100001, QStringLiteral("Åge Hansen"));
    addAccountRow(*conn, 5, 80001, QStringLiteral("Bilka Leverandør"));
    // A document row repeats its account's name and number and is listed once.
    store::Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, Kontonavn, "
                                     "Original) VALUES (6, 100001, 'Åge Hansen', 0)"))
        .exec();
    account(3001, QStringLiteral("Gammel total"), 3);
    account(9001, QStringLiteral("Gammel balance"), 3);
    account(1600, QString(), 0);
    account(1610, QStringLiteral("ærgrelser"), 0);
    account(1620, QStringLiteral("zoneterapi"), 0);
    // Each chart account's alternative number becomes its number plus 50000.
    store::Sql(*conn, QStringLiteral("UPDATE Finans SET KontonrAlter = Kontonummer + 50000"))
        .exec();

    // Names sort in Danish order regardless of case: lowercase zoneterapi comes after
    // Lokaleomkostninger i alt, and ærgrelser before Åge Hansen. Åge Hansen appears once despite
    // its copy row.
    const std::vector<LookupEntry> expected = {
        {QStringLiteral("Bilka Leverandør"), 80001},
        {QStringLiteral("El, vand og varme"), 1520},
        {QStringLiteral("Husleje"), 1510},
        {QStringLiteral("Lokaleomkostninger"), 1500},
        {QStringLiteral("Lokaleomkostninger i alt"), 1599},
        {QStringLiteral("zoneterapi"), 1620},
        {QStringLiteral("ærgrelser"), 1610},
        {QStringLiteral("Åge Hansen"), 100001},
    };
    EXPECT_EQ(accountLookup(*conn, NumberSystem::AccountNumber), expected);

    std::vector<LookupEntry> alternative = expected;
    // Only chart numbers change in the alternative list, so 1510 becomes 51510 while register
    // numbers such as 80001 stay.
    for (LookupEntry& e : alternative)
        if (e.number < 80000)
            e.number += 50000;
    EXPECT_EQ(accountLookup(*conn, NumberSystem::AlternativeNumber), alternative);
}

TEST_P(ChartTest, NumberSystemIsStoredAsIndexNameAndOrdersTheChart)
{
    TempInstall install;
    ASSERT_TRUE(install.paths.makeFolders());
    auto init = store::Initialisation::open(install.paths);
    // With nothing stored, the choice reads as AccountNumber.
    EXPECT_EQ(readNumberSystem(*init), NumberSystem::AccountNumber);
    storeNumberSystem(*init, NumberSystem::AlternativeNumber);
    // The choice is stored as an index name.
    EXPECT_EQ(init->value(QStringLiteral("Nummersystem")).toString(),
              QStringLiteral("IndeksKontonralter"));
    EXPECT_EQ(readNumberSystem(*init), NumberSystem::AlternativeNumber);
    storeNumberSystem(*init, NumberSystem::AccountNumber);
    EXPECT_EQ(init->value(QStringLiteral("Nummersystem")).toString(),
              QStringLiteral("IndeksKontonummer"));

    // Alternative numbers in the reverse order of the account numbers.
    store::Sql(*conn, QStringLiteral("UPDATE Finans SET KontonrAlter = 10000 - Kontonummer"))
        .exec();
    // Collects account numbers in the order loadChart returns them.
    auto numbers = [&](NumberSystem s) {
        std::vector<int> n;
        for (const ChartRow& r : loadChart(*conn, s))
            n.push_back(r.number.toInt());
        return n;
    };
    EXPECT_EQ(numbers(NumberSystem::AccountNumber), (std::vector<int>{1500, 1510, 1520, 1599}));
    // 10000 - number turns 1500 into 8500 and 1599 into 8401, so ordering by alternative number
    // reverses the list.
    EXPECT_EQ(numbers(NumberSystem::AlternativeNumber), (std::vector<int>{1599, 1520, 1510, 1500}));
}

TEST_P(ChartTest, CasesAreListedAsMadeAndKeepTheirNameAsTyped)
{
    // Byggeri is made first, so it has the lower id and the first place.
    addCase(*conn, QStringLiteral("Byggeri"));
    addCase(*conn, QStringLiteral("Anlæg"));
    std::vector<CaseRow> cases = loadCases(*conn);
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].name, QStringLiteral("Byggeri"));
    EXPECT_EQ(cases[1].name, QStringLiteral("Anlæg"));
    EXPECT_LT(cases[0].id, cases[1].id);

    // Renaming keeps the order of creation, while caseNames still sorts by name.
    renameCase(*conn, cases[0].id, QStringLiteral("Ombygning"));
    cases = loadCases(*conn);
    EXPECT_EQ(cases[0].name, QStringLiteral("Ombygning"));
    EXPECT_EQ(cases[1].name, QStringLiteral("Anlæg"));
    EXPECT_EQ(caseNames(*conn, false), (QStringList{"Anlæg", "Ombygning"}));
}

TEST_P(ChartTest, TheSystemCaseCannotBeDeleted)
{
    // Id 1 is the "<Ingen>" case.
    store::Sql(*conn,
               QStringLiteral("INSERT INTO Sag (Id, Sag) VALUES (1, '<Ingen>'), (2, 'Byggeri')"))
        .exec();
    // The system case is refused with a message and no question.
    prompter.expect(QString(), QStringLiteral("Systemkonto kan ikke slettes !"));
    EXPECT_FALSE(deleteCase(*conn, prompter, Language::DK, 1));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::No);
    EXPECT_FALSE(deleteCase(*conn, prompter, Language::DK, 2));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::Yes);
    EXPECT_TRUE(deleteCase(*conn, prompter, Language::DK, 2));
    // Only "<Ingen>" remains.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Sag")), 1);
}
