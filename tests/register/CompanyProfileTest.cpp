/*
 * Tests the company profile editor, the phone list editor and the opening-amount transfer against
 * a real set database, once on SQLite and once on PostgreSQL. Each test drives an editor through
 * beginEdit or beginNew, then save, cancel or remove. It queues every expected question and
 * message on the scripted prompter in the order the code must raise them, and ends with
 * verifyDone. A second connection, other, on the same set folder plays another workstation that
 * changes rows between beginEdit and save. The tests then read the tables directly to check what
 * was written.
 */
#include "register/CompanyProfile.h"
#include "core/MessageCatalog.h"
#include "register/PhoneBook.h"
#include "store/SetDatabase.h"
#include "tests/register/RegisterFixture.h"

using namespace kolbrix;
using namespace kolbrix::reg;
using namespace kolbrix::testing;

namespace
{

// Fixture shared by every test; the engine parameter picks the database the inherited
// RegisterFixture opens.
class CompanyProfileTest : public RegisterFixture, public ::testing::WithParamInterface<TestEngine>
{
protected:
    // The engine reaches the base class before any member below is built, so conn, prompter and
    // session exist when the editors are constructed.
    CompanyProfileTest() : RegisterFixture(GetParam()) {}
    // A run on an engine whose server is not available is skipped, not failed.
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    // Both editors share one connection, prompter and session. Their wait callback only records
    // each requested pause in waits, so no test sleeps, and the busy-flag test can count the
    // retries.
    ProfileEditor profile{*conn, prompter, session, [this](int ms) { waits.push_back(ms); }};
    PhoneBookEditor phones{*conn, prompter, session, [this](int ms) { waits.push_back(ms); }};

    // Another workstation on the same set.
    std::unique_ptr<store::Connection> other = store::setdb::open(folder);

    // A sales invoice saved at the other workstation: the counter moves on and the invoice
    // row carries the number.
    qint64 drawInvoice()
    {
        // Proposing, inserting and settling happen inside one transaction on the other connection,
        // so the invoice row and the advanced counter are committed together.
        store::Transaction tx(*other);
        store::Counters counters(*other);
        // The proposal is the number after the current counter: with the counter at 1200, the
        // first draw in the counter test yields 1201.
        const qint64 n = counters.proposeInvoiceNumber();
        store::Sql(*other, QStringLiteral("INSERT INTO Kartotek (ID, Original, FakturaKopi, N3) "
                                          "VALUES (:id, 0, 1, :n)"))
            .bind(QStringLiteral(":id"), takeRowId())
            .bind(QStringLiteral(":n"), n)
            .exec();
        // Settling moves the shared counter to n, which is what the profile save must later
        // respect.
        counters.settleInvoiceNumber(n);
        tx.commit();
        return n;
    }
    QString companyName()
    {
        // Read through conn, so it shows only what has been committed.
        return scalar(QStringLiteral("SELECT Firmanavn FROM Firma")).toString();
    }

    qint64 udskriftRows() { return count(QStringLiteral("SELECT count(*) FROM Udskrift")); }
    // Compared with udskriftRows to check that the creditor number was copied into B10 on every
    // Udskrift row.
    qint64 udskriftRowsWithB10(double value)
    {
        return count(QStringLiteral("SELECT count(*) FROM Udskrift WHERE B10 = :v"),
                     {{QStringLiteral(":v"), value}});
    }
};

// Each TEST_P below runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CompanyProfileTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

} // namespace

TEST_P(CompanyProfileTest, FirstProfileIsCreatedThenEdited)
{
    // A set with no Firma row makes beginEdit start an insert, and it offers "0" as the last
    // invoice number.
    EXPECT_FALSE(profile.exists());
    ProfileRow row = profile.beginEdit();
    EXPECT_EQ(profile.state(), EditState::Insert);
    EXPECT_EQ(row.lastInvoiceNumber, QStringLiteral("0"));
    row.companyName = QStringLiteral("Min Virksomhed ApS");
    row.ved = QStringLiteral("Ole Olsen");
    row.postCode = QStringLiteral("8000");
    row.city = QStringLiteral("Aarhus C");
    row.phone = QStringLiteral("86 12 34 56");
    row.mobile = QStringLiteral("20 30 40 50");
    row.fax = QStringLiteral("86 12 34 57");
    row.creditorNumber = QStringLiteral("87654321");
    row.lastInvoiceNumber = QStringLiteral("1200");
    // A new profile asks this question; an edited one asks a different question.
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                    Answer::Yes);
    EXPECT_EQ(profile.save(row), SaveOutcome::Saved);
    EXPECT_TRUE(profile.exists());
    EXPECT_EQ(profile.state(), EditState::Browse);

    const std::optional<ProfileRow> back = loadProfile(*conn);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->companyName, QStringLiteral("Min Virksomhed ApS"));
    EXPECT_EQ(back->lastInvoiceNumber, QStringLiteral("1200"));
    EXPECT_EQ(back->creditorNumber, QStringLiteral("87654321"));
    // The typed last invoice number is written into the shared counter sidsteSalgsFakNr.
    EXPECT_EQ(counters().sidsteSalgsFakNr, 1200);
    EXPECT_EQ(udskriftRowsWithB10(87654321), udskriftRows());
    // Samlefelt1 to 5 hold ready-made printout lines built from the separate fields, each with its
    // prefix; postcode and city are joined by one space.
    store::Sql s(*conn, QStringLiteral("SELECT Samlefelt1, Samlefelt2, Samlefelt3, Samlefelt4, "
                                       "Samlefelt5, \"Gemmedato-D\" FROM Firma"));
    s.exec();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), QStringLiteral("v/ Ole Olsen"));
    EXPECT_EQ(s.value(1).toString(), QStringLiteral("8000 Aarhus C"));
    EXPECT_EQ(s.value(2).toString(), QStringLiteral("Tlf.: 86 12 34 56"));
    EXPECT_EQ(s.value(3).toString(), QStringLiteral("Mobil: 20 30 40 50"));
    EXPECT_EQ(s.value(4).toString(), QStringLiteral("Fax: 86 12 34 57"));
    // Gemmedato-D holds today's date as an ISO string.
    EXPECT_EQ(s.value(5).toString(), QDate::currentDate().toString(Qt::ISODate));
    // save filled row.savedDate and row.savedTime in the caller's row, and the status line is
    // built from them.
    EXPECT_EQ(savedStatus(row, Language::DK), QStringLiteral("Sidst gemt d. ") + row.savedDate +
                                                  QStringLiteral(",   kl. ") + row.savedTime +
                                                  QStringLiteral("   "));
    // The caption joins the company name and the application name in a fixed pattern.
    EXPECT_EQ(mainWindowCaption(row.companyName, QStringLiteral("Kolbrix")),
              QStringLiteral("   Kolbrix - Moradel.   Min Virksomhed ApS.   Kolbrix"));

    // Editing asks its own question; an empty creditor number empties it everywhere.
    row = profile.beginEdit();
    EXPECT_EQ(profile.state(), EditState::Edit);
    row.creditorNumber.clear();
    prompter.expect(QString(), QStringLiteral("Skal ændringerne til firmaprofilen gemmes ?"),
                    Answer::Yes);
    EXPECT_EQ(profile.save(row), SaveOutcome::Saved);
    // With the creditor number cleared, B10 becomes NULL on every printout row instead of keeping
    // the old number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Udskrift WHERE B10 IS NULL")),
              udskriftRows());
    // The edit updated the single Firma row rather than adding a second one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Firma")), 1);
    prompter.verifyDone();
}

// The profile page shows the last invoice number; another workstation draws invoices while
// it is edited. The counter is written only when the user changed it, and never below a
// number an invoice has (a saved invoice row or a posted "Fak." voucher).
TEST_P(CompanyProfileTest, TheInvoiceCounterIsWrittenOnlyWhenChangedAndNeverBelowANumberInUse)
{
    ProfileRow row = profile.beginEdit();
    row.companyName = QStringLiteral("Firma");
    row.lastInvoiceNumber = QStringLiteral("1200");
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                    Answer::Yes);
    ASSERT_EQ(profile.save(row), SaveOutcome::Saved);

    // Both %1 markers are filled with the same number by one arg call.
    const QString inUse = QStringLiteral("Fakturanummer %1 er allerede brugt. Sidst anvendte "
                                         "fakturanr. kan ikke sættes lavere end %1.");
    struct Case {
        const char* what;
        bool draw;          // the other workstation saves an invoice meanwhile
        const char* typed;  // nothing: the number shown is kept
        const char* posted; // a voucher posted at the other workstation meanwhile
        qint64 counter;
        std::optional<qint64> refusedAt;
    };
    // The cases run in order on one set, each starting from the counter the previous one left. The
    // draws produce 1201, 1202, 1501 (after 1500 was typed), 1502, 1503 and 1504. A typed value is
    // refused when it is below the highest number in use: 1300 is below 1501, and 2500 is below
    // the voucher's 3000. Equal is accepted, as with 1502 and 3000.
    const Case cases[] = {
        {"kept while 1201 was drawn", true, nullptr, nullptr, 1201, std::nullopt},
        {"raised", true, "2000", nullptr, 2000, std::nullopt},
        {"lowered, still above every invoice", false, "1500", nullptr, 1500, std::nullopt},
        {"lowered below the invoice just drawn", true, "1300", nullptr, 1501, 1501},
        {"set to the invoice just drawn", true, "1502", nullptr, 1502, std::nullopt},
        {"lowered below a posted invoice", true, "2500", "Fak.3000", 1503, 3000},
        {"raised to the posted invoice", true, "3000", nullptr, 3000, std::nullopt},
    };
    for (const Case& c : cases) {
        // beginEdit comes before the draw, so the row shows the number as it stood before the
        // other workstation moved the counter.
        row = profile.beginEdit();
        // Taken before this case's save so a refused save can be checked to leave the stored name
        // untouched.
        const QString before = companyName();
        if (c.draw)
            drawInvoice();
        // A Bogtab row whose Infonr reads "Fak." plus a number counts as an invoice number in use,
        // even with no invoice row behind it.
        if (c.posted)
            store::Sql(*other, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bdato, Art, "
                                              "Infonr) VALUES (5600, '2026-05-01', '', :v)"))
                .bind(QStringLiteral(":v"), QString::fromLatin1(c.posted))
                .exec();
        if (c.typed)
            row.lastInvoiceNumber = QString::fromLatin1(c.typed);
        row.companyName = QStringLiteral("Firma efter %1").arg(QString::fromLatin1(c.what));
        prompter.expect(QString(), QStringLiteral("Skal ændringerne til firmaprofilen gemmes ?"),
                        Answer::Yes);
        // The refusal comes after the user has confirmed the save, since only then is the counter
        // compared with the numbers in use.
        if (c.refusedAt)
            prompter.expect(QString(), inUse.arg(*c.refusedAt));
        EXPECT_EQ(profile.save(row), c.refusedAt ? SaveOutcome::Refused : SaveOutcome::Saved)
            << c.what;
        EXPECT_EQ(counters().sidsteSalgsFakNr, c.counter) << c.what;
        // A refused save writes none of the profile either.
        EXPECT_EQ(companyName(), c.refusedAt ? before : row.companyName) << c.what;
        if (!c.refusedAt) {
            // A successful save puts the counter's value back into the row. In the first case the
            // row shows 1201, though the user saw the older 1200 and left it alone.
            EXPECT_EQ(row.lastInvoiceNumber, QString::number(c.counter)) << c.what;
        }
    }
    prompter.verifyDone();
}

// A row another workstation deleted (or, for a new profile, created) while it was edited:
// the save says so, writes nothing and stays in its edit state with what was typed.
TEST_P(CompanyProfileTest, SavingARowChangedElsewhereSaysSoAndKeepsTheEdit)
{
    const QString deleted = QStringLiteral("Posten er slettet fra en anden arbejdsplads, så intet "
                                           "er gemt. Det indtastede står stadig i felterne.");
    const QString created = QStringLiteral(
        "Firmaprofilen er oprettet fra en anden arbejdsplads i mellemtiden, så intet er gemt. "
        "Annullér, og redigér den gemte profil.");
    // Runs raw SQL on the other workstation's connection, committed at once.
    auto otherExec = [&](const char* sql) { store::Sql(*other, QString::fromUtf8(sql)).exec(); };

    // A new profile while the other workstation makes one.
    ProfileRow fresh = profile.beginEdit();
    fresh.companyName = QStringLiteral("Min");
    fresh.lastInvoiceNumber = QStringLiteral("50");
    // The other workstation creates a profile after this editor began its insert.
    otherExec("INSERT INTO Firma (Firmanavn) VALUES ('Deres')");
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                    Answer::Yes);
    prompter.expect(QString(), created);
    EXPECT_EQ(profile.save(fresh), SaveOutcome::Refused);
    // The refused insert stays in Insert with the typed fields, and the 50 typed as last invoice
    // number reaches neither Firma nor the counter.
    EXPECT_EQ(profile.state(), EditState::Insert);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Firma")), 1);
    EXPECT_EQ(companyName(), QStringLiteral("Deres"));
    EXPECT_EQ(counters().sidsteSalgsFakNr, 0);

    // The profile deleted while it is edited.
    ProfileRow edited = profile.beginEdit();
    // beginEdit now finds the other workstation's row, so this edit runs in Edit state.
    edited.companyName = QStringLiteral("Rettet");
    edited.lastInvoiceNumber = QStringLiteral("70");
    otherExec("DELETE FROM Firma");
    prompter.expect(QString(), QStringLiteral("Skal ændringerne til firmaprofilen gemmes ?"),
                    Answer::Yes);
    prompter.expect(QString(), deleted);
    EXPECT_EQ(profile.save(edited), SaveOutcome::Refused);
    EXPECT_EQ(profile.state(), EditState::Edit);
    EXPECT_EQ(edited.companyName, QStringLiteral("Rettet"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Firma")), 0);
    EXPECT_EQ(counters().sidsteSalgsFakNr, 0);

    // A contact deleted while it is edited.
    PhoneRow contact = phones.beginNew();
    contact.company = QStringLiteral("Kontakt");
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
    ASSERT_EQ(phones.save(contact), SaveOutcome::Saved);
    // save filled contact.id, so the stored row can be opened for editing by that id.
    std::optional<PhoneRow> phone = phones.beginEdit(contact.id);
    ASSERT_TRUE(phone);
    phone->mobile = QStringLiteral("20 20 20 20");
    // Every Telefon row goes, the contact included.
    otherExec("DELETE FROM Telefon");
    prompter.expect(QString(), QStringLiteral("Skal ændringerne til Telefonlisten gemmes ?"),
                    Answer::Yes);
    prompter.expect(QString(), deleted);
    // The phone editor gives the same deleted-row message as the profile editor.
    EXPECT_EQ(phones.save(*phone), SaveOutcome::Refused);
    EXPECT_EQ(phones.state(), EditState::Edit);
    EXPECT_EQ(phone->mobile, QStringLiteral("20 20 20 20"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Telefon")), 0);
    prompter.verifyDone();
}

// The CVR/SE number has its own field: read from the free registration line of a set that
// has none (also one made before the field existed), checked and stored by the save.
TEST_P(CompanyProfileTest, CvrNumberHasItsOwnField)
{
    // Extraction accepts exactly one eight-digit number, ignoring spaces and surrounding text.
    // Seven digits, two numbers or no digits give no value.
    const struct {
        const char* text;
        const char* cvr; // nullptr: none in it
    } inText[] = {{"DK12345678", "12345678"},
                  {"CVR 12 34 56 78", "12345678"},
                  {"SE-nr.: 87654321 (moms)", "87654321"},
                  {"Told & Skat", nullptr},
                  {"1234567", nullptr},
                  {"12345678 og 87654321", nullptr}};
    for (const auto& c : inText)
        EXPECT_EQ(cvrInText(QString::fromUtf8(c.text)),
                  c.cvr ? std::optional<QString>(QString::fromLatin1(c.cvr)) : std::nullopt)
            << c.text;

    // A set from before the field: the column is missing until the first save.
    store::Sql(*conn, "ALTER TABLE Firma DROP COLUMN CVRnr").exec();
    // An older set keeps the registration text only in SEnr, which is where beginEdit reads the
    // number from.
    store::Sql(*conn, "INSERT INTO Firma (Firmanavn, SEnr) VALUES ('Gammel ApS', 'CVR "
                      "12345678')")
        .exec();
    ProfileRow row = profile.beginEdit();
    EXPECT_EQ(row.cvr, QStringLiteral("12345678"));
    row.cvr = QStringLiteral("1234");
    // The eight-digit check comes before the confirmation question, so no question is expected for
    // the rejected value.
    prompter.expect(QString(), tr(msg::CvrNumberEightDigits, Language::DK));
    EXPECT_EQ(profile.save(row), SaveOutcome::Refused);
    row.cvr = QStringLiteral("DK 87 65 43 21");
    prompter.expect(QString(), QStringLiteral("Skal ændringerne til firmaprofilen gemmes ?"),
                    Answer::Yes);
    // A prefixed, spaced entry is accepted and stored as bare digits in CVRnr, while SEnr keeps
    // its original text.
    EXPECT_EQ(profile.save(row), SaveOutcome::Saved);
    prompter.verifyDone();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CVRnr FROM Firma")).toString(),
              QStringLiteral("87654321"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SEnr FROM Firma")).toString(),
              QStringLiteral("CVR 12345678"));
    EXPECT_EQ(loadProfile(*conn)->cvr, QStringLiteral("87654321"));
}

TEST_P(CompanyProfileTest, DeclinedOrRefusedSavesChangeNothing)
{
    ProfileRow row = profile.beginEdit();
    row.companyName = QStringLiteral("Firma");
    row.creditorNumber = QStringLiteral("11111111");
    // Saying no leaves even the creditor number as it was.
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"), Answer::No);
    // A declined insert leaves the editor in Insert, writes no profile and leaves B10 in Udskrift
    // untouched.
    EXPECT_EQ(profile.save(row), SaveOutcome::Declined);
    EXPECT_EQ(udskriftRowsWithB10(11111111), 0);
    EXPECT_FALSE(profile.exists());
    EXPECT_EQ(profile.state(), EditState::Insert);

    // Each row is refused before any confirmation question: by a missing company name, by a
    // creditor number that is not digits or not eight digits long, or by an invoice number with a
    // comma.
    const struct {
        QString company, creditor, invoice;
        QString message;
    } refused[] = {
        {QString(), QString(), QString(),
         QStringLiteral("Der kan IKKE gemmes nogen firmaprofil, hvis der ikke er noget tilhørende "
                        "firmanavn !")},
        {QStringLiteral("F"), QStringLiteral("12a"), QString(),
         QStringLiteral("Her kan kun bruges tal!")},
        // The bank reads exactly eight digits.
        {QStringLiteral("F"), QStringLiteral("1234"), QString(),
         tr(msg::CreditorNumberEightDigits, Language::DK)},
        {QStringLiteral("F"), QStringLiteral("012345678"), QString(),
         tr(msg::CreditorNumberEightDigits, Language::DK)},
        {QStringLiteral("F"), QString(), QStringLiteral("12,5"),
         QStringLiteral("Forkert tegnsæt!")},
    };
    // The same row is reused, and each case sets all three fields so no earlier value leaks into
    // the next check.
    for (const auto& c : refused) {
        row.companyName = c.company;
        row.creditorNumber = c.creditor;
        row.lastInvoiceNumber = c.invoice;
        prompter.expect(QString(), c.message);
        EXPECT_EQ(profile.save(row), SaveOutcome::Refused) << c.message.toStdString();
    }
    prompter.verifyDone();
    EXPECT_FALSE(profile.exists());
    // None of the refused saves touched the counter, which stays at its initial 0.
    EXPECT_EQ(counters().sidsteSalgsFakNr, 0);
}

TEST_P(CompanyProfileTest, CancelAndDeleteAskTheirQuestions)
{
    ProfileRow row = profile.beginEdit();
    // Cancelling an insert asks this question; answering No returns false and keeps the edit open.
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger annulléres ?"), Answer::No);
    EXPECT_FALSE(profile.cancel());
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger annulléres ?"), Answer::Yes);
    EXPECT_TRUE(profile.cancel());

    row = profile.beginEdit();
    row.companyName = QStringLiteral("Slettes");
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                    Answer::Yes);
    ASSERT_EQ(profile.save(row), SaveOutcome::Saved);
    // With a saved profile, beginEdit enters Edit, and cancel asks the edit wording instead.
    profile.beginEdit();
    prompter.expect(QString(), QStringLiteral("Skal ændringerne annulléres?"), Answer::Yes);
    EXPECT_TRUE(profile.cancel());

    const QString first = QStringLiteral("Skal alle firmaoplysningerne slettes ?  Alle berørte "
                                         "udskrifter vil herefter være UDEN firmaoplysninger !");
    const QString caption = QStringLiteral(
        "Der kan IKKE gemmes nogen firmaprofil, hvis der ikke er noget tilhørende firmanavn !");
    // Removal asks two questions in turn, the second with a caption. Answering No to either
    // returns false and keeps the profile.
    prompter.expect(QString(), first, Answer::Yes);
    prompter.expect(caption, QStringLiteral("Alle firmaoplysningerne bliver nu slettet !"),
                    Answer::No);
    EXPECT_FALSE(profile.remove());
    EXPECT_TRUE(profile.exists());
    prompter.expect(QString(), first, Answer::No);
    EXPECT_FALSE(profile.remove());
    prompter.expect(QString(), first, Answer::Yes);
    prompter.expect(caption, QStringLiteral("Alle firmaoplysningerne bliver nu slettet !"),
                    Answer::Yes);
    EXPECT_TRUE(profile.remove());
    EXPECT_FALSE(profile.exists());
    prompter.verifyDone();
}

TEST_P(CompanyProfileTest, LogoAndFontAreStoredAtOnce)
{
    ProfileRow row = profile.beginEdit();
    row.companyName = QStringLiteral("Logo");
    prompter.expect(QString(), QStringLiteral("Skal de nye firmaoplysninger gemmes ?"),
                    Answer::Yes);
    ASSERT_EQ(profile.save(row), SaveOutcome::Saved);
    // Logo and font are written straight to the stored profile, with no question and without going
    // through save.
    profile.storeLogo(QStringLiteral("/billeder/logo.png"));
    profile.storeFont(QStringLiteral("DejaVu Serif"), 14);
    std::optional<ProfileRow> back = loadProfile(*conn);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->logo, QStringLiteral("/billeder/logo.png"));
    EXPECT_EQ(back->font, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(back->fontSize, 14.0);
    // An empty path clears the stored logo and leaves the other profile fields as they were.
    profile.storeLogo(QString());
    EXPECT_TRUE(loadProfile(*conn)->logo.isEmpty());
    EXPECT_EQ(loadProfile(*conn)->companyName, QStringLiteral("Logo"));
}

TEST_P(CompanyProfileTest, CreditorNumberTyping)
{
    // creditorTyped returns the accepted text, or an empty string after showing a message for a
    // rejected entry.
    prompter.expect(QString(), QStringLiteral("Her kan kun bruges tal!"));
    EXPECT_EQ(profile.creditorTyped(QStringLiteral("12,"), false), QString());
    prompter.expect(QString(), QStringLiteral("Her kan kun bruges tal!"));
    EXPECT_EQ(profile.creditorTyped(QStringLiteral("-1"), false), QString());
    // With the flag set, an empty entry is rejected with a hint to type 0; without it, digits are
    // returned as typed.
    prompter.expect(QString(), QStringLiteral("Brug tallet 0, hvis kreditornummer ikke ønskes!"));
    EXPECT_EQ(profile.creditorTyped(QString(), true), QString());
    EXPECT_EQ(profile.creditorTyped(QStringLiteral("123"), false), QStringLiteral("123"));
    EXPECT_EQ(profile.creditorTyped(QStringLiteral("12"), true), QStringLiteral("12"));
    prompter.verifyDone();
}

TEST_P(CompanyProfileTest, OpeningAmountGoesThroughThePostingWriter)
{
    const std::vector<ledger::LookupEntry> accounts =
        openingAmountAccounts(*conn, ledger::NumberSystem::AccountNumber);
    ASSERT_FALSE(accounts.empty());
    // The first account offered for opening amounts is used as the target.
    const ledger::LookupEntry bank = accounts.front();
    const store::Counters::Values before = counters();
    QString typed = QStringLiteral("1.234,50");

    prompter.expect(QString(), QStringLiteral("Vælg et kontonavn !"));
    // A missing account is rejected before the amount is looked at.
    EXPECT_FALSE(
        transferOpeningAmount(*conn, prompter, session, std::nullopt, typed, QDate(2026, 1, 1)));
    QString empty;
    prompter.expect(QString(), QStringLiteral("Indtast et beløb !"));
    EXPECT_FALSE(transferOpeningAmount(*conn, prompter, session, bank, empty, QDate(2026, 1, 1)));
    QString wrong = QStringLiteral("12 kr");
    prompter.expect(QString(), QStringLiteral("Indtast et beløb i formatet 1000,00 !"));
    EXPECT_FALSE(transferOpeningAmount(*conn, prompter, session, bank, wrong, QDate(2026, 1, 1)));
    // A badly formatted amount also empties the caller's string, which is passed by reference.
    EXPECT_TRUE(wrong.isEmpty());
    prompter.expect(QString(), QStringLiteral("Beløbet overføres nu. Fortsæt ?"), Answer::No);
    // Declining the confirmation posts nothing.
    EXPECT_FALSE(transferOpeningAmount(*conn, prompter, session, bank, typed, QDate(2026, 1, 1)));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Bogtab WHERE Infonr = 'Indsat'")), 0);

    prompter.expect(QString(), QStringLiteral("Beløbet overføres nu. Fortsæt ?"), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Beløbet er nu overført !"));
    // The date argument becomes Bdato; the earlier dates belonged to rejected calls and wrote
    // nothing.
    EXPECT_TRUE(transferOpeningAmount(*conn, prompter, session, bank, typed, QDate(2026, 1, 2)));
    prompter.verifyDone();
    store::Sql q(*conn,
                 QStringLiteral("SELECT Kontonummer, Kontonavn, Infotekst, Bdebet, BdebetA, "
                                "Bdato, Bogpostnr, Art FROM Bogtab WHERE Infonr = 'Indsat'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), bank.number);
    // The account name is stored behind nine leading spaces.
    EXPECT_EQ(q.value(1).toString(), QString(9, u' ') + bank.name);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Direkte indsat beløb"));
    // "1.234,50" uses a dot for thousands and a comma for decimals, so Bdebet holds 1234.5 while
    // BdebetA keeps the typed text.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1234.5);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("2026-01-02"));
    // The posting takes the next voucher number after the counter read before the transfer.
    EXPECT_EQ(q.value(6).toLongLong(), before.bogpostnr + 1);
    EXPECT_EQ(q.value(7).toString(), QString());
    EXPECT_FALSE(q.next());
}

TEST_P(CompanyProfileTest, PhoneRowsNeedACompanyOrAFirstName)
{
    PhoneRow row = phones.beginNew();
    row.lastName = QStringLiteral("Uden fornavn");
    prompter.expect(
        QString(),
        QStringLiteral(
            "Der kan IKKE gemmes nogen poster, hvis der ikke er noget tilhørende navn !"));
    // A last name alone is not enough. The save is refused without a question, the editor stays in
    // Insert and Telefon stays empty.
    EXPECT_EQ(phones.save(row), SaveOutcome::Refused);
    EXPECT_EQ(phones.state(), EditState::Insert);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Telefon")), 0);

    row.firstName = QStringLiteral("Karen");
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
    ASSERT_EQ(phones.save(row), SaveOutcome::Saved);
    // A successful insert fills the new id and the saved date into the caller's row.
    EXPECT_GT(row.id, 0);
    EXPECT_FALSE(row.savedDate.isEmpty());

    PhoneRow firm = phones.beginNew();
    firm.company = QStringLiteral("Ærø Bageri");
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
    ASSERT_EQ(phones.save(firm), SaveOutcome::Saved);
    PhoneRow b = phones.beginNew();
    b.company = QStringLiteral("Bager Hansen");
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger gemmes ?"), Answer::Yes);
    ASSERT_EQ(phones.save(b), SaveOutcome::Saved);
    // The list is expected to hold the person first, shown as first and last name, and then Bager
    // Hansen before Ærø Bageri, though Ærø Bageri was saved first.
    const std::vector<PhoneListEntry> list = phoneList(*conn);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, QStringLiteral("Karen Uden fornavn"));
    EXPECT_EQ(list[1].company, QStringLiteral("Bager Hansen"));
    EXPECT_EQ(list[2].company, QStringLiteral("Ærø Bageri"));

    std::optional<PhoneRow> edit = phones.beginEdit(firm.id);
    ASSERT_TRUE(edit);
    edit->phoneCompany = QStringLiteral("62 52 00 00");
    prompter.expect(QString(), QStringLiteral("Skal ændringerne til Telefonlisten gemmes ?"),
                    Answer::Yes);
    EXPECT_EQ(phones.save(*edit), SaveOutcome::Saved);
    EXPECT_EQ(loadPhoneRow(*conn, firm.id)->phoneCompany, QStringLiteral("62 52 00 00"));

    phones.beginEdit(firm.id);
    // Cancelling an edit and cancelling a new row ask differently worded questions.
    prompter.expect(QString(), QStringLiteral("Skal ændringerne annulléres ?"), Answer::Yes);
    EXPECT_TRUE(phones.cancel());
    phones.beginNew();
    prompter.expect(QString(), QStringLiteral("Skal de nye oplysninger annulléres ?"), Answer::Yes);
    EXPECT_TRUE(phones.cancel());

    // Phone removal also asks twice, and only a second Yes deletes the row.
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ? "), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Posten bliver nu slettet permanent !"), Answer::No);
    EXPECT_FALSE(phones.remove(firm.id));
    prompter.expect(QString(), QStringLiteral("Skal posten slettes ? "), Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Posten bliver nu slettet permanent !"), Answer::Yes);
    EXPECT_TRUE(phones.remove(firm.id));
    EXPECT_FALSE(loadPhoneRow(*conn, firm.id));
    prompter.verifyDone();
}

TEST_P(CompanyProfileTest, PhoneAndProfileSavesWaitForTheBusyFlag)
{
    // Setting A6 in Farve to 1 marks the network as busy for every later save.
    store::Sql(*conn, QStringLiteral("UPDATE Farve SET A6 = 1")).exec();
    PhoneRow row = phones.beginNew();
    row.company = QStringLiteral("Travl");
    prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
    // A busy save reports Busy after its retries, shows the busy message once and writes nothing.
    EXPECT_EQ(phones.save(row), SaveOutcome::Busy);
    ProfileRow p = profile.beginEdit();
    p.companyName = QStringLiteral("Travl");
    prompter.expect(QString(), QStringLiteral("Netværket er optaget. Prøv igen!"));
    EXPECT_EQ(profile.save(p), SaveOutcome::Busy);
    prompter.verifyDone();
    // Together the two busy saves asked the wait callback for 12 pauses.
    EXPECT_EQ(waits.size(), 12u);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Telefon")), 0);
    EXPECT_FALSE(profile.exists());
}
