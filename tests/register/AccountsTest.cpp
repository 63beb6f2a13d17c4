#include "core/MessageCatalog.h"
#include "ledger/Posting.h"
#include "store/SettingsFile.h"
#include "tests/register/RegisterFixture.h"

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::testing;

namespace
{

const QString kSaveQuestion = QStringLiteral("Skal de nye oplysninger gemmes?");
const QString kIndent(9, u' ');

class AccountsTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    AccountsTest() : RegisterFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    QString settingsFile(const char* name)
    {
        return install.paths.accFontFile(QString::fromLatin1(name));
    }
    QVariant field(qint64 id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Kartotek WHERE ID = :id")
                          .arg(store::Connection::quote(QString::fromLatin1(column))),
                      {{QStringLiteral(":id"), id}});
    }
    qint64 headerRows(qint64 number)
    {
        return count(
            QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = :nr AND Art = 'Oskr'"),
            {{QStringLiteral(":nr"), number}});
    }
    qint64 registerRows() { return count(QStringLiteral("SELECT count(*) FROM Kartotek")); }
    qint64 journalRows() { return count(QStringLiteral("SELECT count(*) FROM Bogtab")); }
    QString chartName()
    {
        return scalar(QStringLiteral("SELECT Kontonavn FROM Finans WHERE Kontonavn <> '' ORDER BY "
                                     "Kontonummer LIMIT 1"))
            .toString();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AccountsTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace

TEST_P(AccountsTest, NewCustomerOnAFreshSetGets100001AndItsLedgerHeaderRow)
{
    const store::Counters::Values before = counters();
    AccountRow row = editor.beginNew();
    EXPECT_EQ(editor.state(), EditState::Insert);
    EXPECT_EQ(cursor.editMarker(), QStringLiteral("NyKlik"));
    // Without "stdkun.inf" the status waits for the user's choice.
    EXPECT_TRUE(row.status.isEmpty());
    EXPECT_TRUE(row.number.isEmpty());
    row.status = kCustomer;
    EXPECT_EQ(editor.proposeNumber(row.status), 100001);
    EXPECT_EQ(editor.proposeNumber(kSupplier), 80001);
    EXPECT_EQ(editor.proposeNumber(QStringLiteral("Drift")), std::nullopt);
    row.number = QString::number(*editor.proposeNumber(row.status));
    row.companyName = QStringLiteral("Hansen & Søn ApS");
    row.accountName = QStringLiteral("Hansen");
    row.firstName = QStringLiteral("Jens");
    row.lastName = QStringLiteral("Hansen");
    row.deliveryAddress = QStringLiteral("Lagervej 1");
    row.terms = QStringLiteral("14 dage netto");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    const SaveResult r = editor.save(row);
    prompter.verifyDone();
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);

    // The standard set's collective rows hold IDs 2 and 3 while IDnu is 1, so the first
    // new row meets the ID repair and takes IDnu + 100.
    EXPECT_EQ(r.id, counters().idnu);
    EXPECT_GT(r.id, before.idnu);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE ID = :id"),
                    {{QStringLiteral(":id"), r.id}}),
              1);
    EXPECT_EQ(field(r.id, "Original").toInt(), 1);
    EXPECT_EQ(field(r.id, "KontonummerN").toLongLong(), 100001);
    EXPECT_EQ(field(r.id, "Kontonummer-A").toString(), QStringLiteral("100001"));
    EXPECT_EQ(field(r.id, "Dkstatus").toString(), QStringLiteral("Debitor"));
    EXPECT_EQ(field(r.id, "KundeLevStatus").toString(), QStringLiteral("Kunde"));
    EXPECT_EQ(field(r.id, "Samlefelt").toString(), QStringLiteral("Jens Hansen"));
    EXPECT_EQ(field(r.id, "A5").toString(), QStringLiteral("Lagervej 1"));
    EXPECT_EQ(field(r.id, "Betalingsbetingelser").toString(), QStringLiteral("14 dage netto"));
    EXPECT_FALSE(field(r.id, "GemmeDato").toString().isEmpty());

    const store::Counters::Values after = counters();
    EXPECT_EQ(after.sidsteKundeNr, 100001);
    EXPECT_EQ(after.sidsteLeverandoerNr, before.sidsteLeverandoerNr);
    EXPECT_EQ(after.bogpostnr, before.bogpostnr + 1);
    store::Sql h(*conn, QStringLiteral("SELECT Kontonavn, Bogpostnr, BsaldoA FROM Bogtab WHERE "
                                       "Kontonummer = 100001 AND Art = 'Oskr'"));
    h.exec();
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), QStringLiteral("Hansen"));
    EXPECT_EQ(h.value(1).toLongLong(), after.bogpostnr);
    EXPECT_EQ(h.value(2).toString(), QStringLiteral("0,00"));
    EXPECT_FALSE(h.next());

    EXPECT_EQ(editor.state(), EditState::Browse);
    EXPECT_EQ(cursor.editMarker(), QStringLiteral("OkKlik"));
    EXPECT_EQ(cursor.filterMode(), QStringLiteral("Original"));
    EXPECT_EQ(cursor.currentId(), r.id);

    // The next customer follows the number saved.
    editor.beginNew();
    EXPECT_EQ(editor.proposeNumber(kCustomer), 100002);
}

TEST_P(AccountsTest, StatusDefaultFromStdkunAndItsRepair)
{
    store::settings::writeLine(settingsFile("stdkun.inf"), QStringLiteral("Leverandør"));
    store::settings::writeLine(settingsFile("stdbet.inf"), QStringLiteral("Kontant"));
    store::settings::writeLine(settingsFile("stdfir.inf"), QStringLiteral("1"));
    AccountRow row = editor.beginNew();
    EXPECT_EQ(row.status, kSupplier);
    EXPECT_EQ(row.number, QStringLiteral("80001"));
    EXPECT_EQ(row.terms, QStringLiteral("Kontant"));
    EXPECT_TRUE(editor.copyCompanyName());

    row.companyName = row.accountName = QStringLiteral("Grossisten");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    const SaveResult r = editor.save(row);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_EQ(field(r.id, "Dkstatus").toString(), QStringLiteral("Kreditor"));
    EXPECT_EQ(counters().sidsteLeverandoerNr, 80001);
    EXPECT_EQ(counters().sidsteKundeNr, 100000);

    // A damaged file gives a customer and is written again; an unknown terms text is not
    // taken over, and "0" switches the name copy off.
    store::settings::writeLine(settingsFile("stdkun.inf"), QStringLiteral("Kunder?"));
    store::settings::writeLine(settingsFile("stdbet.inf"), QStringLiteral("45 dage"));
    store::settings::writeLine(settingsFile("stdfir.inf"), QStringLiteral("0"));
    row = editor.beginNew();
    EXPECT_EQ(row.status, kCustomer);
    EXPECT_EQ(row.number, QStringLiteral("100001"));
    EXPECT_EQ(store::settings::readLine(settingsFile("stdkun.inf")), QStringLiteral("Kunde"));
    EXPECT_TRUE(row.terms.isEmpty());
    EXPECT_FALSE(editor.copyCompanyName());
}

TEST_P(AccountsTest, ProposalSkipsTakenNumbersWhenChosenAndAgainWhenSaved)
{
    addAccountRow(*conn, 50, 100001, QStringLiteral("Imported"));
    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    row.number = QString::number(*editor.proposeNumber(kCustomer));
    EXPECT_EQ(row.number, QStringLiteral("100002"));
    // Another workstation takes the proposal while this row is being typed.
    addAccountRow(*conn, 51, 100002, QStringLiteral("Other"));
    row.companyName = row.accountName = QStringLiteral("Mine");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    const SaveResult r = editor.save(row);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);
    EXPECT_EQ(row.number, QStringLiteral("100003"));
    EXPECT_EQ(field(r.id, "KontonummerN").toLongLong(), 100003);
    EXPECT_EQ(headerRows(100003), 1);
    EXPECT_EQ(counters().sidsteKundeNr, 100003);
}

TEST_P(AccountsTest, TypedNumbersAreTakenAsTypedOrRefused)
{
    addAccountRow(*conn, 50, 100500, QStringLiteral("Imported"));
    struct Case {
        const char* status;
        const char* number;
        QString message;
    };
    const QString invalid = tr(msg::RegisterNumberInvalid, Language::DK);
    const Case refused[] = {
        {"Kunde", "100500",
         QStringLiteral("Kontonummer 100500 er allerede i brug. Vælg et andet nummer.")},
        {"Kunde", "999999",
         QStringLiteral(
             "Kontonummer 999999 er allerede i brug. Vælg et andet nummer.")}, // "Kunder i alt"
        {"Kunde", "100000",
         QStringLiteral(
             "Kontonummer 100000 er allerede i brug. Vælg et andet nummer.")}, // "KUNDER"
        {"Kunde", "85000", invalid},
        {"Leverandør", "100001", invalid},
        {"Kunde", "10a001", invalid},
        {"Kunde", "", invalid},
        {"Kunde", "-100001", invalid},
    };
    const qint64 rows = registerRows();
    const store::Counters::Values before = counters();
    for (const Case& c : refused) {
        AccountRow row = editor.beginNew();
        row.status = QString::fromUtf8(c.status);
        editor.proposeNumber(row.status);
        row.number = QString::fromLatin1(c.number);
        row.companyName = row.accountName = QStringLiteral("Ny");
        prompter.expect(QString(), c.message);
        const SaveResult r = editor.save(row);
        EXPECT_EQ(r.outcome, SaveOutcome::Refused) << c.number;
        EXPECT_EQ(r.focus, Field::Number) << c.number;
        EXPECT_EQ(editor.state(), EditState::Insert);
    }
    prompter.verifyDone();
    EXPECT_EQ(registerRows(), rows);
    EXPECT_EQ(counters().sidsteKundeNr, before.sidsteKundeNr);

    // A free number of the user's own is kept, and the next proposal follows it.
    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    editor.proposeNumber(kCustomer);
    row.number = QStringLiteral("200000");
    row.companyName = row.accountName = QStringLiteral("Egen");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    ASSERT_EQ(editor.save(row).outcome, SaveOutcome::Saved);
    EXPECT_EQ(counters().sidsteKundeNr, 200000);
    EXPECT_EQ(editor.proposeNumber(kCustomer), 200001);
}

TEST_P(AccountsTest, RefusedSavesSayWhyAndWriteNothing)
{
    newCustomer(QStringLiteral("Alfa A/S"), QStringLiteral("Alfa"));
    const QString chart = chartName();
    ASSERT_FALSE(chart.isEmpty());
    const QString mustDiffer = tr(msg::AccountNamesMustDiffer, Language::DK);
    struct Case {
        QString status, company, account;
        QString caption, message;
        Field focus;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("X"), QStringLiteral("X"), QString(),
         QStringLiteral("Vælg kunde eller leverandør !"), Field::Status},
        {QStringLiteral("Drift"), QStringLiteral("X"), QStringLiteral("X"), QString(),
         QStringLiteral("Vælg kunde eller leverandør !"), Field::Status},
        {kCustomer, QStringLiteral("  "), QStringLiteral("X"), QString(),
         QStringLiteral("Firmanavn mangler !"), Field::CompanyName},
        {kCustomer, QStringLiteral("X"), QString(), QString(),
         QStringLiteral("Kontonavn mangler !"), Field::AccountName},
        {kCustomer, QStringLiteral("X"), QString(51, u'x'), QString(),
         QStringLiteral("Kontonavnet må højst være på 50 tegn."), Field::AccountName},
        // The same account name as another account, also in other letter case.
        {kCustomer, QStringLiteral("Beta"), QStringLiteral("Alfa"),
         QStringLiteral("Eksisterer allerede som kunde/leverandørkontonavn !"), mustDiffer,
         Field::AccountName},
        {kSupplier, QStringLiteral("Beta"), QStringLiteral("ALFA "),
         QStringLiteral("Eksisterer allerede som kunde/leverandørkontonavn !"), mustDiffer,
         Field::AccountName},
        // The reserved row's name is taken too.
        {kCustomer, QStringLiteral("Beta"), QStringLiteral("Alle konti"),
         QStringLiteral("Eksisterer allerede som kunde/leverandørkontonavn !"), mustDiffer,
         Field::AccountName},
        // A name of the chart of accounts.
        {kCustomer, QStringLiteral("Beta"), chart.toUpper(),
         QStringLiteral("Eksisterer allerede som finanskontonavn!"), mustDiffer,
         Field::AccountName},
    };
    const qint64 rows = registerRows();
    const qint64 journal = journalRows();
    const store::Counters::Values before = counters();
    for (const Case& c : cases) {
        AccountRow row = editor.beginNew();
        row.status = c.status;
        if (const auto n = editor.proposeNumber(c.status))
            row.number = QString::number(*n);
        row.companyName = c.company;
        row.accountName = c.account;
        prompter.expect(c.caption, c.message);
        const SaveResult r = editor.save(row);
        EXPECT_EQ(r.outcome, SaveOutcome::Refused) << c.message.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.message.toStdString();
        EXPECT_EQ(editor.state(), EditState::Insert);
    }
    prompter.verifyDone();
    EXPECT_EQ(registerRows(), rows);
    EXPECT_EQ(journalRows(), journal);
    const store::Counters::Values after = counters();
    EXPECT_EQ(after.sidsteKundeNr, before.sidsteKundeNr);
    EXPECT_EQ(after.bogpostnr, before.bogpostnr);
    EXPECT_EQ(after.idnu, before.idnu);
}

TEST_P(AccountsTest, DuplicateCompanyNameWarnsAndSaves)
{
    newCustomer(QStringLiteral("Fælles Firma"), QStringLiteral("Fælles - K"));
    AccountRow row = editor.beginNew();
    row.status = kSupplier;
    row.number = QString::number(*editor.proposeNumber(kSupplier));
    row.companyName = QStringLiteral("FÆLLES FIRMA");
    row.accountName = QStringLiteral("Fælles - L");
    prompter.expect(QStringLiteral("Eksisterer allerede som firmanavn !"),
                    tr(msg::CompanyNameExistsText, Language::DK));
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    EXPECT_EQ(editor.save(row).outcome, SaveOutcome::Saved);
    prompter.verifyDone();
}

TEST_P(AccountsTest, NoToTheSaveQuestionKeepsTheRowInEditAndWritesNothing)
{
    const store::Counters::Values before = counters();
    const qint64 rows = registerRows();
    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    row.number = QString::number(*editor.proposeNumber(kCustomer));
    row.companyName = row.accountName = QStringLiteral("Tvivl");
    prompter.expect(QString(), kSaveQuestion, Answer::No);
    const SaveResult r = editor.save(row);
    EXPECT_EQ(r.outcome, SaveOutcome::Declined);
    EXPECT_EQ(r.focus, Field::CompanyName);
    EXPECT_EQ(editor.state(), EditState::Insert);
    EXPECT_EQ(registerRows(), rows);
    const store::Counters::Values after = counters();
    EXPECT_EQ(after.sidsteKundeNr, before.sidsteKundeNr);
    EXPECT_EQ(after.bogpostnr, before.bogpostnr);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A6 FROM Farve")).toDouble(), 0.0);
    // A second try saves.
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    EXPECT_EQ(editor.save(row).outcome, SaveOutcome::Saved);
}

TEST_P(AccountsTest, RenameCarriesTheNameToHeaderPostingsAndDocuments)
{
    const qint64 id = newCustomer(QStringLiteral("Gammel Firma"), QStringLiteral("Gammel"));
    const qint64 other = newCustomer(QStringLiteral("Anden"), QStringLiteral("Anden"));
    addDocument(id, 100001, QStringLiteral("Gammel"), QStringLiteral("Gammel Firma"));
    addDocument(id, 100001, QStringLiteral("Gammel"), QStringLiteral("Gammel Firma"));
    addDocument(other, 100002, QStringLiteral("Anden"), QStringLiteral("Anden"));
    ledger::PostingWriter writer(*conn, NumberFormat::DK);
    for (auto [nr, name] :
         {std::pair{100001, "Gammel"}, std::pair{100001, "Gammel"}, std::pair{100002, "Anden"}}) {
        ledger::PostingRow p;
        p.account = nr;
        p.accountName = QString::fromLatin1(name);
        p.date = QDate(2026, 3, 1);
        p.amount = Amount(100, 0);
        writer.write(p);
    }

    std::optional<AccountRow> row = editor.beginEdit(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(cursor.editMarker(), QStringLiteral("RedigerKlik"));
    EXPECT_EQ(cursor.filterMode(), QStringLiteral("Rediger"));
    EXPECT_EQ(cursor.count(), 1);
    row->accountName = QStringLiteral("Ny");
    row->companyName = QStringLiteral("Nyt Firma");
    // The status and number of an existing account cannot be changed by editing.
    row->status = kSupplier;
    row->number = QStringLiteral("80500");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    ASSERT_EQ(editor.save(*row).outcome, SaveOutcome::Saved);
    prompter.verifyDone();

    EXPECT_EQ(field(id, "Kontonavn").toString(), QStringLiteral("Ny"));
    EXPECT_EQ(field(id, "KundeLevStatus").toString(), QStringLiteral("Kunde"));
    EXPECT_EQ(field(id, "KontonummerN").toLongLong(), 100001);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = 100001 AND "
                                   "Art = 'Oskr' AND Kontonavn = 'Ny'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonavn = :n"),
                    {{QStringLiteral(":n"), kIndent + QStringLiteral("Ny")}}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonavn LIKE '%Gammel%'")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Original = 0 AND "
                                   "Kontonavn = 'Ny' AND Firmanavn = 'Nyt Firma'")),
              2);
    // The other account is untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonavn = :n"),
                    {{QStringLiteral(":n"), kIndent + QStringLiteral("Anden")}}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Anden'")), 2);
    EXPECT_EQ(cursor.filterMode(), QStringLiteral("Original"));
    EXPECT_EQ(cursor.currentId(), id);
}

TEST_P(AccountsTest, NameDifferingOnlyInCaseIsNotTestedAgain)
{
    const qint64 id = newCustomer(QStringLiteral("Kasse"), QStringLiteral("abc"));
    // An older register that already holds the same name in other letters.
    addAccountRow(*conn, 70, 100700, QStringLiteral("ABC"));
    std::optional<AccountRow> row = editor.beginEdit(id);
    ASSERT_TRUE(row);
    row->accountName = QStringLiteral("Abc");
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    EXPECT_EQ(editor.save(*row).outcome, SaveOutcome::Saved);
    prompter.verifyDone();
    EXPECT_EQ(field(id, "Kontonavn").toString(), QStringLiteral("Abc"));
}

TEST_P(AccountsTest, BusyFlagHeldByAnotherProgramMakesTheSaveGiveUp)
{
    auto other = store::setdb::open(folder);
    store::Sql(*other, QStringLiteral("UPDATE Farve SET A6 = 1")).exec();
    const qint64 rows = registerRows();
    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    row.number = QString::number(*editor.proposeNumber(kCustomer));
    row.companyName = row.accountName = QStringLiteral("Travl");
    prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
    const SaveResult r = editor.save(row);
    prompter.verifyDone();
    EXPECT_EQ(r.outcome, SaveOutcome::Busy);
    EXPECT_EQ(waits, std::vector<int>(6, 1000));
    EXPECT_EQ(registerRows(), rows);
    EXPECT_EQ(editor.state(), EditState::Insert);
    // The other program's flag is left to it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT A6 FROM Farve")).toDouble(), 1.0);

    // Once it is free the same row saves, and the flag is free afterwards.
    store::Sql(*other, QStringLiteral("UPDATE Farve SET A6 = 0")).exec();
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    EXPECT_EQ(editor.save(row).outcome, SaveOutcome::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A6 FROM Farve")).toDouble(), 0.0);
}

TEST_P(AccountsTest, FlagIsHeldDuringTheSaveAndFreedAfterARefusal)
{
    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    row.number = QString::number(*editor.proposeNumber(kCustomer));
    row.companyName = QStringLiteral("Flag");
    // Refused: the flag is free again.
    prompter.expect(QString(), QStringLiteral("Kontonavn mangler !"));
    EXPECT_EQ(editor.save(row).outcome, SaveOutcome::Refused);
    EXPECT_EQ(scalar(QStringLiteral("SELECT A6 FROM Farve")).toDouble(), 0.0);
}

TEST_P(AccountsTest, DeletingAnAccountWithPostedDocumentsIsRefused)
{
    const qint64 id = newCustomer(QStringLiteral("Bogført"), QStringLiteral("Bogført"));
    addDocument(id, 100001, QStringLiteral("Bogført"), QStringLiteral("Bogført"), true);
    store::Sql(*conn,
               QStringLiteral("UPDATE Kartotek SET Postering = 1, Bogfoert = 1 WHERE ID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    const qint64 rows = registerRows();
    prompter.expect(QString(), QStringLiteral("Må ikke slettes, da der findes poster på kontoen, "
                                              "hvor bogføring HAR fundet sted !"));
    EXPECT_FALSE(editor.remove(id));
    EXPECT_EQ(registerRows(), rows);
    EXPECT_EQ(headerRows(100001), 1);

    // A posted document alone, without the account's flag, refuses it as well; so does an
    // amount put straight into the journal.
    store::Sql(*conn, QStringLiteral("UPDATE Kartotek SET Bogfoert = 0 WHERE ID = :id"))
        .bind(QStringLiteral(":id"), id)
        .exec();
    prompter.expect(QString(), QStringLiteral("Må ikke slettes, da der findes poster på kontoen, "
                                              "hvor bogføring HAR fundet sted !"));
    EXPECT_FALSE(editor.remove(id));

    const qint64 plain = newCustomer(QStringLiteral("Åbning"), QStringLiteral("Åbning"));
    ledger::PostingRow p;
    p.account = 100002;
    p.accountName = QStringLiteral("Åbning");
    p.date = QDate(2026, 1, 1);
    p.amount = Amount(5, 0);
    ledger::PostingWriter(*conn, NumberFormat::DK).write(p);
    prompter.expect(QString(), QStringLiteral("Må ikke slettes, da der findes poster på kontoen, "
                                              "hvor bogføring HAR fundet sted !"));
    EXPECT_FALSE(editor.remove(plain));
    prompter.verifyDone();
    EXPECT_EQ(headerRows(100002), 1);
}

TEST_P(AccountsTest, DeletingWithUnpostedDocumentsRemovesAccountDocumentsAndHeader)
{
    for (const QString& status : {kCustomer, kSupplier}) {
        AccountRow row = editor.beginNew();
        row.status = status;
        row.number = QString::number(*editor.proposeNumber(status));
        row.companyName = row.accountName = QStringLiteral("Slet ") + status;
        prompter.expect(QString(), kSaveQuestion, Answer::Yes);
        const SaveResult r = editor.save(row);
        ASSERT_EQ(r.outcome, SaveOutcome::Saved);
        const qint64 nr = row.number.toLongLong();
        addDocument(r.id, nr, row.accountName, row.companyName);
        addDocument(r.id, nr, row.accountName, row.companyName);

        // No keeps everything.
        prompter.expect(
            QString(),
            QStringLiteral("Der er oprettet fakturaer på kontoen. Skal ALLE disse slettes ?"),
            Answer::No);
        EXPECT_FALSE(editor.remove(r.id));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = :n"),
                        {{QStringLiteral(":n"), row.accountName}}),
                  3);
        prompter.expect(
            QString(),
            QStringLiteral("Der er oprettet fakturaer på kontoen. Skal ALLE disse slettes ?"),
            Answer::Yes);
        EXPECT_TRUE(editor.remove(r.id));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = :n"),
                        {{QStringLiteral(":n"), row.accountName}}),
                  0);
        EXPECT_EQ(headerRows(nr), 0) << status.toStdString();
        EXPECT_EQ(cursor.editMarker(), QStringLiteral("SletKlik"));
    }
    prompter.verifyDone();
    // The collective rows and their header rows are still there.
    EXPECT_EQ(headerRows(100000), 1);
    EXPECT_EQ(headerRows(80000), 1);
}

TEST_P(AccountsTest, DeletingAPlainAccountAsksTwice)
{
    const qint64 id = newCustomer(QStringLiteral("Enkel"), QStringLiteral("Enkel"));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Posten bliver nu slettet permanent !"),
                    Answer::Cancel);
    EXPECT_FALSE(editor.remove(id));
    EXPECT_TRUE(loadAccount(*conn, id));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::No);
    EXPECT_FALSE(editor.remove(id));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ?"), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Posten bliver nu slettet permanent !"), Answer::Ok);
    EXPECT_TRUE(editor.remove(id));
    EXPECT_FALSE(loadAccount(*conn, id));
    EXPECT_EQ(headerRows(100001), 0);

    // Nothing to delete, the reserved row, and the collective rows of the set.
    prompter.expect(QString(), QStringLiteral("Der er intet at slette!"));
    EXPECT_FALSE(editor.remove(std::nullopt));
    prompter.expect(QString(), QStringLiteral("Der er intet at slette!"));
    EXPECT_FALSE(editor.remove(1));
    prompter.expect(QString(), QStringLiteral("Systemkonto kan ikke slettes !"));
    EXPECT_FALSE(editor.remove(2));
    prompter.verifyDone();
}

TEST_P(AccountsTest, CancelAsksAndReturnsToTheRememberedRow)
{
    const qint64 first = newCustomer(QStringLiteral("Først"), QStringLiteral("Først"));
    cursor.moveTo(first);
    editor.beginNew();
    prompter.expect(QString(), QStringLiteral("Vil du annullere ?"), Answer::No);
    EXPECT_FALSE(editor.cancel());
    EXPECT_EQ(editor.state(), EditState::Insert);
    prompter.expect(QString(), QStringLiteral("Vil du annullere ?"), Answer::Yes);
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(editor.state(), EditState::Browse);
    EXPECT_EQ(cursor.editMarker(), QStringLiteral("FortrydKlik"));
    EXPECT_EQ(cursor.currentId(), first);
    // In browse there is nothing to cancel, and no question.
    EXPECT_FALSE(editor.cancel());

    ASSERT_TRUE(editor.beginEdit(first));
    prompter.expect(QString(), QStringLiteral("Vil du annullere ?"), Answer::Yes);
    EXPECT_TRUE(editor.cancel());
    EXPECT_EQ(cursor.filterMode(), QStringLiteral("Original"));
    EXPECT_EQ(cursor.currentId(), first);
    prompter.verifyDone();
}

// Older or imported account rows may lack `KontonummerN`. Saving one repairs it from the
// number the row shows when that is a register number of its own; otherwise the save is
// refused, and never cascades as account 0 onto the journal's account 0 and the documents
// without a number.
TEST_P(AccountsTest, AnAccountRowWithoutItsNumberIsRepairedOrRefused)
{
    newCustomer(QStringLiteral("Første"), QStringLiteral("Første"));
    store::Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Kontonavn, Art) VALUES "
                                     "(0, 'Nul', 'Oskr'), (100050, 'Gammel 100050', 'Oskr')"))
        .exec();
    addDocument(0, 0, QStringLiteral("Uden nummer"), QStringLiteral("Uden nummer"));
    const QString noNumber = QStringLiteral("Kontoen \"%1\" har intet kontonummer og kan ikke "
                                            "gemmes. Opret en ny konto til kunden eller "
                                            "leverandøren.");
    struct Case {
        const char* what;
        QVariant shown; // Kontonummer-A
        bool saved;
    };
    const Case cases[] = {
        {"no number at all", QVariant(), false},
        {"an empty text", QStringLiteral(""), false},
        {"a chart account's number", QStringLiteral("1510"), false},
        {"another account's number", QStringLiteral("100001"), false},
        {"a number of its own", QStringLiteral("100050"), true},
    };
    qint64 id = 60000;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Gammel %1").arg(id);
        store::Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Original, KundeLevStatus, "
                                         "\"Kontonummer-A\", Kontonavn, Firmanavn) VALUES (:id, "
                                         "1, 'Kunde', :a, :navn, :navn)"))
            .bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":a"), c.shown)
            .bind(QStringLiteral(":navn"), name)
            .exec();
        std::optional<AccountRow> row = editor.beginEdit(id);
        ASSERT_TRUE(row) << c.what;
        row->accountName = QStringLiteral("Nyt navn %1").arg(id);
        row->companyName = QStringLiteral("Nyt firma");
        if (c.saved)
            prompter.expect(QString(), kSaveQuestion, Answer::Yes);
        else
            prompter.expect(QString(), noNumber.arg(name));
        EXPECT_EQ(editor.save(*row).outcome, c.saved ? SaveOutcome::Saved : SaveOutcome::Refused)
            << c.what;
        EXPECT_EQ(field(id, "Kontonavn").toString(), c.saved ? row->accountName : name) << c.what;
        if (c.saved) {
            EXPECT_EQ(field(id, "KontonummerN").toLongLong(), 100050);
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Kontonummer = "
                                           "100050 AND Kontonavn = :n"),
                            {{QStringLiteral(":n"), row->accountName}}),
                      1);
        } else {
            EXPECT_TRUE(field(id, "KontonummerN").isNull()) << c.what;
        }
        ++id;
    }
    prompter.verifyDone();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontonavn FROM Bogtab WHERE Kontonummer = 0")),
              QStringLiteral("Nul"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Kartotek WHERE KontonummerN = 0 AND "
                                   "Kontonavn = 'Uden nummer' AND Firmanavn = 'Uden nummer'")),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Kontonavn FROM Bogtab WHERE Kontonummer = 1510 AND "
                                    "Bdato IS NULL")),
              scalar(QStringLiteral("SELECT Kontonavn FROM Finans WHERE Kontonummer = 1510")));
}

TEST_P(AccountsTest, EditingNeedsAnAccountRow)
{
    prompter.expect(QString(), QStringLiteral("Der er intet at redigere!"));
    EXPECT_FALSE(editor.beginEdit(std::nullopt));
    const qint64 id = newCustomer(QStringLiteral("Konto"), QStringLiteral("Konto"));
    addDocument(id, 100001, QStringLiteral("Konto"), QStringLiteral("Konto"));
    const qint64 document = scalar(QStringLiteral("SELECT max(ID) FROM Kartotek")).toLongLong();
    prompter.expect(QString(), QStringLiteral("Der er intet at redigere!"));
    EXPECT_FALSE(editor.beginEdit(document));
    prompter.expect(QString(), QStringLiteral("Der er intet at redigere!"));
    EXPECT_FALSE(editor.beginEdit(1));
    prompter.verifyDone();
    EXPECT_EQ(editor.state(), EditState::Browse);
}

TEST_P(AccountsTest, DefaultButtonsStoreTheirFiles)
{
    prompter.expect(QString(),
                    QStringLiteral("Skal den nuværende betingelse bruges som standard ?"),
                    Answer::Yes);
    editor.storeStatusDefault(kSupplier);
    EXPECT_EQ(store::settings::readLine(settingsFile("stdkun.inf")), kSupplier);
    prompter.expect(QString(),
                    QStringLiteral("Skal den nuværende betingelse bruges som standard ?"),
                    Answer::No);
    editor.storeStatusDefault(kSupplier);
    EXPECT_EQ(store::settings::readLine(settingsFile("stdkun.inf")), kCustomer);

    prompter.expect(QString(),
                    QStringLiteral("Skal den nuværende betingelse bruges som standard ?"),
                    Answer::Yes);
    editor.storeTermsDefault(QStringLiteral("8 dage netto"));
    EXPECT_EQ(store::settings::readLine(settingsFile("stdbet.inf")),
              QStringLiteral("8 dage netto"));
    prompter.expect(QString(),
                    QStringLiteral("Skal den nuværende betingelse bruges som standard ?"),
                    Answer::No);
    editor.storeTermsDefault(QStringLiteral("8 dage netto"));
    EXPECT_EQ(store::settings::readLine(settingsFile("stdbet.inf"), QStringLiteral("missing")),
              QString());

    AccountRow row;
    row.companyName = QStringLiteral("Kopi A/S");
    prompter.expect(QString(), QStringLiteral("Klik først på \"Opret ny\" eller \"Redigér\"."));
    EXPECT_FALSE(editor.copyCompanyNameNow(row));
    EXPECT_TRUE(row.accountName.isEmpty());
    row = editor.beginNew();
    row.companyName = QStringLiteral("Kopi A/S");
    prompter.expect(QString(),
                    QStringLiteral("Skal firma/navn fremover overføres som kontonavn/nr. ?"),
                    Answer::Yes);
    EXPECT_TRUE(editor.copyCompanyNameNow(row));
    EXPECT_EQ(row.accountName, QStringLiteral("Kopi A/S"));
    EXPECT_TRUE(editor.copyCompanyName());
    EXPECT_EQ(store::settings::readLine(settingsFile("stdfir.inf")), QStringLiteral("1"));
    prompter.expect(QString(),
                    QStringLiteral("Skal firma/navn fremover overføres som kontonavn/nr. ?"),
                    Answer::No);
    editor.copyCompanyNameNow(row);
    EXPECT_FALSE(editor.copyCompanyName());
    EXPECT_EQ(store::settings::readLine(settingsFile("stdfir.inf")), QStringLiteral("0"));
    prompter.verifyDone();
}

TEST_P(AccountsTest, DaysAndDiscountRateMustBeReadable)
{
    EXPECT_TRUE(editor.checkDays(QString()));
    EXPECT_TRUE(editor.checkDays(QStringLiteral("45")));
    prompter.expect(QString(), QStringLiteral("Forkert tegnsæt!"));
    EXPECT_FALSE(editor.checkDays(QStringLiteral("4,5")));

    AccountRow row = editor.beginNew();
    row.status = kCustomer;
    row.number = QString::number(*editor.proposeNumber(kCustomer));
    row.companyName = row.accountName = QStringLiteral("Rabat");
    row.days = QStringLiteral("ti");
    prompter.expect(QString(), QStringLiteral("Forkert tegnsæt!"));
    SaveResult r = editor.save(row);
    EXPECT_EQ(r.focus, Field::Days);
    row.days = QStringLiteral("10");
    row.discountRate = QStringLiteral("12,5");
    row.discountAgreement = true;
    prompter.expect(QString(), kSaveQuestion, Answer::Yes);
    r = editor.save(row);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved);
    prompter.verifyDone();
    EXPECT_DOUBLE_EQ(field(r.id, "Rabatsats").toDouble(), 12.5);
    EXPECT_EQ(field(r.id, "A4").toString(), QStringLiteral("10"));
    const std::optional<AccountRow> back = loadAccount(*conn, r.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->discountRate, QStringLiteral("12,50"));
    EXPECT_TRUE(back->discountAgreement);
}
