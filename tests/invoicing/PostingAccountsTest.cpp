/*
 * Tests the invoicing posting-account settings. They are stored in a FakFin row of account numbers
 * and names, a Flag row whose A1 to A3 carry the names of Konto1 to Konto3, and the collective
 * account files debitorsum.inf and kreditorsum.inf. loadPostingAccounts reads all of these and
 * repairs missing or broken files. chooseAccount changes one field in memory after checking it
 * against the Finans chart. savePostingAccounts writes the row, the flags and the files, or
 * refuses and leaves them as they were. The fixture builds a small chart and a valid starting row.
 */
#include "invoicing/PostingAccounts.h"

#include "core/MessageCatalog.h"
#include "store/Connection.h"
#include "store/Paths.h"
#include "store/SettingsFile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestSets.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::invoicing;
using namespace kolbrix::testing;

namespace
{

// Every call here passes Language::DK, so expected messages are compared in Danish.
QString dk(const MessageText& m)
{
    return tr(m, Language::DK);
}

class PostingAccountsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<store::Connection> conn = makeBareSet(dir.path());
    ScriptedPrompter prompter;

    // The chart has five posting accounts; the tests below count on exactly five when checking
    // what a posting field is offered.
    PostingAccountsTest()
    {
        for (auto [nr, name] :
             {std::pair{1100, "Salg"}, std::pair{5710, "Kasse"}, std::pair{5720, "Bank"},
              std::pair{5730, "Giro"}, std::pair{6910, "Salgsmoms"}})
            store::Sql(
                *conn,
                QStringLiteral("INSERT INTO Finans (Kontonummer, Kontonavn) VALUES (:nr, :navn)"))
                .bind(QStringLiteral(":nr"), nr)
                .bind(QStringLiteral(":navn"), QString::fromUtf8(name))
                .exec();
        // A heading and a sum account: the VAT section runs from one to the other.
        exec("INSERT INTO Finans (Kontonummer, Kontonavn, Type) VALUES (6900, 'Momskonti', "
             "'TopOskr'), (6990, 'Moms i alt', 'Oskr')");
        // One FakFin row with Konto1 Bank, Konto2 Giro and Konto3 Kasse, and no VAT account, so
        // Salgsmoms loads empty.
        exec(
            "INSERT INTO FakFin (Fakturasalgsnr, Fakturasalgsnavn, Konto1Nr, Konto1Navn, Konto2Nr, "
            "Konto2Navn, Konto3Nr, Konto3Navn) VALUES (1100, 'Salg', 5720, 'Bank', 5730, 'Giro', "
            "5710, 'Kasse')");
        // The flags start as the names of Konto1 to Konto3 in order, matching the row above.
        exec("INSERT INTO Flag (A1, A2, A3) VALUES ('Bank', 'Giro', 'Kasse')");
        // Valid collective files, so a plain load shows no repair message.
        store::settings::writeLine(file("debitorsum.inf"), QStringLiteral("5600"));
        store::settings::writeLine(file("kreditorsum.inf"), QStringLiteral("6800"));
    }
    void exec(const char* sql) { store::Sql(*conn, QString::fromUtf8(sql)).exec(); }
    QString file(const char* name)
    {
        return store::Paths::child(dir.path(), QString::fromLatin1(name));
    }
    // First column of the first result row, used to read single stored values back.
    QVariant value(const char* sql) { return store::Sql(*conn, QString::fromUtf8(sql)).scalar(); }
    PostingAccounts load()
    {
        return loadPostingAccounts(*conn, dir.path(), prompter, Language::DK);
    }
};

TEST_F(PostingAccountsTest, LoadsTheRowAndRepairsMissingCollectiveFiles)
{
    // A missing debtor file and a creditor file with a letter in it are both replaced with the
    // standard numbers 5600 and 6800. The two messages are expected in that order, and the
    // repaired text is written back to disk.
    QFile::remove(file("debitorsum.inf"));
    store::settings::writeLine(file("kreditorsum.inf"), QStringLiteral("68x0"));
    prompter.expect(QString(), dk(msg::DebtorAccountRepaired));
    prompter.expect(QString(), dk(msg::CreditorAccountRepaired));
    const PostingAccounts v = load();
    EXPECT_EQ(v[PostingAccount::Fakturasalg], (AccountRef{1100, QStringLiteral("Salg")}));
    EXPECT_EQ(v[PostingAccount::Konto3], (AccountRef{5710, QStringLiteral("Kasse")}));
    EXPECT_EQ(v[PostingAccount::Salgsmoms], AccountRef{});
    EXPECT_EQ(v.debtorText, QStringLiteral("5600"));
    EXPECT_EQ(v.creditorText, QStringLiteral("6800"));
    EXPECT_EQ(store::settings::readLine(file("debitorsum.inf")), QStringLiteral("5600"));
    EXPECT_EQ(store::settings::readLine(file("kreditorsum.inf")), QStringLiteral("6800"));
}

TEST_F(PostingAccountsTest, AChosenAccountTakesItsNameFromTheChart)
{
    PostingAccounts v = load();
    // The name is taken from the chart's Kontonavn, so the caller passes only a number.
    EXPECT_TRUE(chooseAccount(*conn, v, PostingAccount::Salgsmoms, 6910, prompter, Language::DK));
    EXPECT_EQ(v[PostingAccount::Salgsmoms], (AccountRef{6910, QStringLiteral("Salgsmoms")}));
    // An account number not in Finans is refused with a message naming it, and the field keeps its
    // earlier choice.
    prompter.expect(QString(), QStringLiteral("Konto 4242 findes ikke i kontoplanen."));
    EXPECT_FALSE(chooseAccount(*conn, v, PostingAccount::Salgsmoms, 4242, prompter, Language::DK));
    EXPECT_EQ(v[PostingAccount::Salgsmoms].number, 6910);
    prompter.verifyDone();
}

// Headings and sum accounts hold no postings: the fields that are posted to neither offer
// nor take them. The two bounds of the VAT section do.
TEST_F(PostingAccountsTest, OnlyAccountsThatHoldPostingsForTheFieldsPostedTo)
{
    const QString notPostable = QStringLiteral(
        "Konto %1 \"%2\" er en overskrift eller en sumkonto og kan ikke bogføres på.");
    struct Case {
        PostingAccount field;
        qint64 number;
        std::optional<QString> refusal;
    };
    // Salgsmoms, Konto1 and Momsafregning refuse the heading and the sum account; Momsstart and
    // Momsbalance, the bounds of the VAT section, accept them.
    const Case cases[] = {
        {PostingAccount::Salgsmoms, 6900, notPostable.arg(6900).arg(QStringLiteral("Momskonti"))},
        {PostingAccount::Konto1, 6990, notPostable.arg(6990).arg(QStringLiteral("Moms i alt"))},
        {PostingAccount::Momsafregning, 6900,
         notPostable.arg(6900).arg(QStringLiteral("Momskonti"))},
        {PostingAccount::Momsstart, 6900, std::nullopt},
        {PostingAccount::Momsbalance, 6990, std::nullopt},
        {PostingAccount::Konto1, 5710, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh load for each case, so an accepted choice from one case is not the starting
        // value of the next.
        PostingAccounts v = load();
        const AccountRef before = v[c.field];
        if (c.refusal)
            prompter.expect(QString(), *c.refusal);
        EXPECT_EQ(chooseAccount(*conn, v, c.field, c.number, prompter, Language::DK), !c.refusal)
            << c.number;
        EXPECT_EQ(v[c.field].number, c.refusal ? before.number : c.number);

        // chartAccounts is the list a field is offered; an accepted number appears in it exactly
        // once, and a refused one not at all.
        std::vector<qint64> offered;
        for (const AccountRef& a : chartAccounts(*conn, c.field))
            offered.push_back(a.number);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), c.number), c.refusal ? 0 : 1)
            << c.number;
        // Five posting accounts for fields that take postings; the other fields also see the
        // heading and the sum account, making seven.
        EXPECT_EQ(offered.size(), takesPostings(c.field) ? 5u : 7u);
    }
    prompter.verifyDone();

    // A field that holds one already (an older row, or the kind changed since it was chosen)
    // refuses the save, inside its transaction.
    PostingAccounts v = load();
    // Assigned directly, bypassing chooseAccount's check, to model a stored value that is no
    // longer postable.
    v[PostingAccount::Salgsmoms] = {6990, QStringLiteral("Moms i alt")};
    chooseAccount(*conn, v, PostingAccount::Konto1, 5710, prompter, Language::DK);
    prompter.expect(QString(), notPostable.arg(6990).arg(QStringLiteral("Moms i alt")));
    // The whole save is refused: the VAT number stays null, and neither the valid Konto1 change
    // nor the flags are written.
    EXPECT_FALSE(savePostingAccounts(*conn, dir.path(), v, prompter, Language::DK));
    prompter.verifyDone();
    EXPECT_TRUE(value("SELECT Fakturamomsnr FROM FakFin").isNull());
    EXPECT_EQ(value("SELECT Konto1Nr FROM FakFin").toInt(), 5720);
    EXPECT_EQ(value("SELECT A1 FROM Flag").toString(), QStringLiteral("Bank"));
}

TEST_F(PostingAccountsTest, SavingStoresTheRowCopiesTheHoldingNamesAndRewritesTheFiles)
{
    PostingAccounts v = load();
    chooseAccount(*conn, v, PostingAccount::Konto1, 5710, prompter, Language::DK);
    chooseAccount(*conn, v, PostingAccount::Konto3, 5720, prompter, Language::DK);
    chooseAccount(*conn, v, PostingAccount::Salgsmoms, 6910, prompter, Language::DK);
    // The surrounding spaces are trimmed away: the file is written as "5610".
    v.debtorText = QStringLiteral(" 5610 ");
    v.creditorText = QStringLiteral("6810");
    prompter.expect(QStringLiteral("Gem"), QStringLiteral("Oplysningerne er nu gemt! "));
    EXPECT_TRUE(savePostingAccounts(*conn, dir.path(), v, prompter, Language::DK));
    EXPECT_EQ(value("SELECT Konto1Nr FROM FakFin").toInt(), 5710);
    EXPECT_EQ(value("SELECT Konto1Navn FROM FakFin").toString(), QStringLiteral("Kasse"));
    EXPECT_EQ(value("SELECT Fakturamomsnavn FROM FakFin").toString(), QStringLiteral("Salgsmoms"));
    // The existing row is updated, not joined by a second one.
    EXPECT_EQ(value("SELECT count(*) FROM FakFin").toInt(), 1);
    // The flags follow the new Konto1 to Konto3 names in order: Kasse, Giro, Bank.
    EXPECT_EQ(value("SELECT A1 || '|' || A2 || '|' || A3 FROM Flag").toString(),
              QStringLiteral("Kasse|Giro|Bank"));
    EXPECT_EQ(store::settings::readLine(file("debitorsum.inf")), QStringLiteral("5610"));
    EXPECT_EQ(store::settings::readLine(file("kreditorsum.inf")), QStringLiteral("6810"));
}

TEST_F(PostingAccountsTest, ACollectiveAccountThatIsNoNumberRefusesTheSave)
{
    PostingAccounts v = load();
    chooseAccount(*conn, v, PostingAccount::Konto1, 5710, prompter, Language::DK);
    // A debtor number with a letter refuses the save with a message suggesting the standard 5600.
    // Row, flags and file stay as they were, even though Konto1 was changed in memory.
    v.debtorText = QStringLiteral("56a0");
    prompter.expect(
        QString(),
        QStringLiteral("Debitor samlekonto er ikke korrekt! Brug eventuelt standard: 5600"));
    EXPECT_FALSE(savePostingAccounts(*conn, dir.path(), v, prompter, Language::DK));
    EXPECT_EQ(value("SELECT Konto1Nr FROM FakFin").toInt(), 5720);
    EXPECT_EQ(value("SELECT A1 FROM Flag").toString(), QStringLiteral("Bank"));
    EXPECT_EQ(store::settings::readLine(file("debitorsum.inf")), QStringLiteral("5600"));

    v.debtorText = QStringLiteral("5600");
    // An empty creditor number is refused the same way.
    v.creditorText = QString();
    prompter.expect(QString(), dk(msg::CreditorAccountInvalid));
    EXPECT_FALSE(savePostingAccounts(*conn, dir.path(), v, prompter, Language::DK));
}

TEST_F(PostingAccountsTest, BackToTheRegisterChecksAndWritesTheCollectiveFiles)
{
    prompter.expect(QString(), dk(msg::CreditorAccountInvalid));
    // saveCollectiveAccounts checks and writes only the two files, with the same checks as a full
    // save.
    EXPECT_FALSE(saveCollectiveAccounts(dir.path(), QStringLiteral("5600"), QStringLiteral("x"),
                                        prompter, Language::DK));
    EXPECT_TRUE(saveCollectiveAccounts(dir.path(), QStringLiteral("5650"), QStringLiteral("6850"),
                                       prompter, Language::DK));
    EXPECT_EQ(store::settings::readLine(file("debitorsum.inf")), QStringLiteral("5650"));
    EXPECT_EQ(store::settings::readLine(file("kreditorsum.inf")), QStringLiteral("6850"));
}

TEST_F(PostingAccountsTest, ASetWithoutARowGetsOneOnSave)
{
    // With both rows gone the load starts empty, and the save then inserts a new row and flags.
    exec("DELETE FROM FakFin");
    exec("DELETE FROM Flag");
    PostingAccounts v = load();
    chooseAccount(*conn, v, PostingAccount::Konto1, 5720, prompter, Language::DK);
    prompter.expect(QStringLiteral("Gem"), dk(msg::PostingAccountsSaved));
    EXPECT_TRUE(savePostingAccounts(*conn, dir.path(), v, prompter, Language::DK));
    EXPECT_EQ(value("SELECT Konto1Nr FROM FakFin").toInt(), 5720);
    EXPECT_EQ(value("SELECT A1 FROM Flag").toString(), QStringLiteral("Bank"));
}

} // namespace
