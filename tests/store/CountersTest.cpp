#include "store/Counters.h"
#include "store/StoreError.h"
#include "tests/support/FailingCommit.h"
#include "tests/support/TestEngines.h"
#include "tests/support/TestSets.h"

#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix::store;
using namespace kolbrix::testing;

// Every test runs on a set in a database file and on a set on the test server.
class CountersTest : public ::testing::TestWithParam<TestEngine>
{
protected:
    void SetUp() override
    {
        KOLBRIX_SKIP_WITHOUT_SERVER(GetParam());
        set = std::make_unique<EngineSet>(GetParam());
        conn = set->conn.get();
        counters.emplace(*conn);
    }

    std::unique_ptr<EngineSet> set;
    Connection* conn = nullptr;
    std::optional<Counters> counters;

    qint64 scalar(const QString& sql) { return Sql(*conn, sql).scalar().toLongLong(); }
};

INSTANTIATE_TEST_SUITE_P(Engines, CountersTest,
                         ::testing::Values(TestEngine::SQLite, TestEngine::PostgreSQL), engineName);

TEST_P(CountersTest, IncrementThenUse)
{
    EXPECT_EQ(counters->nextRegisterId(), 2);
    EXPECT_EQ(counters->nextRegisterId(), 3);
    EXPECT_EQ(counters->nextPostingId(), 51);
    EXPECT_EQ(counters->read().idnu, 3);
    EXPECT_EQ(counters->read().bogpostnr, 51);
}

TEST_P(CountersTest, PostingSequenceAndUniquePairs)
{
    EXPECT_EQ(counters->nextPostingSequence(), 1);
    const auto first = counters->nextUniquePair();
    const auto second = counters->nextUniquePair();
    EXPECT_EQ(first.til, 1);
    EXPECT_EQ(first.fra, 2);
    EXPECT_EQ(second.til, 3);
    EXPECT_EQ(second.fra, 4);
    // An edited line draws a new posting number only; the unique numbers never go back.
    EXPECT_EQ(counters->nextPostingSequence(), 2);
    EXPECT_EQ(counters->read().kasseTilFraUnikNr, 4);
}

TEST_P(CountersTest, VoucherProposalFollowsTheLastNumberUsed)
{
    EXPECT_EQ(counters->proposeVoucherNumber(), 1);
    EXPECT_EQ(counters->settleVoucherNumber(25, 1), 25);
    EXPECT_EQ(counters->proposeVoucherNumber(), 26);
    EXPECT_EQ(counters->settleVoucherNumber(17, 26), 17);
    EXPECT_EQ(counters->proposeVoucherNumber(), 18);
    EXPECT_EQ(counters->takeVoucherNumber(), 18);
    EXPECT_EQ(counters->proposeVoucherNumber(), 19);
}

TEST_P(CountersTest, KeptVoucherProposalTakenMeanwhileMovesOn)
{
    const qint64 mine = counters->proposeVoucherNumber();
    // Another workstation kept the same proposal and saved its line first.
    EXPECT_EQ(counters->settleVoucherNumber(mine, mine), 1);
    Sql(*conn, QStringLiteral("INSERT INTO Kasse (BilagsNr) VALUES ('1')")).exec();
    EXPECT_EQ(counters->settleVoucherNumber(mine, mine), 2);
    EXPECT_EQ(counters->proposeVoucherNumber(), 3);

    // The other workstation took 3 as well and has already posted its line.
    EXPECT_EQ(counters->settleVoucherNumber(3, 3), 3);
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Infonr) VALUES (1000, 'Bil.3')"))
        .exec();
    EXPECT_EQ(counters->settleVoucherNumber(3, 3), 4);
}

TEST_P(CountersTest, AccountProposalsSkipUsedNumbers)
{
    using Kind = Counters::AccountKind;
    EXPECT_EQ(counters->proposeAccountNumber(Kind::Customer), 100001);
    EXPECT_EQ(counters->proposeAccountNumber(Kind::Supplier), 80001);

    addAccountRow(*conn, 10, 100001, QStringLiteral("Hansen"));
    addAccountRow(*conn, 11, 100002, QStringLiteral("Jensen"));
    EXPECT_EQ(counters->proposeAccountNumber(Kind::Customer), 100003);

    // A number typed by the user becomes the base of the next proposal.
    EXPECT_EQ(counters->settleAccountNumber(Kind::Customer, 100500, 100003), 100500);
    EXPECT_EQ(counters->proposeAccountNumber(Kind::Customer), 100501);

    // A typed number that an account already has is refused; a kept proposal moves on.
    EXPECT_EQ(counters->settleAccountNumber(Kind::Customer, 100002, 100501), std::nullopt);
    addAccountRow(*conn, 12, 100501, QStringLiteral("Olsen"));
    EXPECT_EQ(counters->settleAccountNumber(Kind::Customer, 100501, 100501), 100502);
}

TEST_P(CountersTest, InvoiceNumbersAreWrittenOnlyWhenSaved)
{
    EXPECT_EQ(counters->proposeInvoiceNumber(), 1);
    EXPECT_EQ(counters->proposeInvoiceNumber(), 1);
    counters->settleInvoiceNumber(1);
    EXPECT_EQ(counters->proposeInvoiceNumber(), 2);
    counters->startInvoiceSeries(5000);
    EXPECT_EQ(counters->proposeInvoiceNumber(), 5000);
}

TEST_P(CountersTest, DuplicateRegisterIdJumpsByHundred)
{
    // The counter was restored from an older copy: IDs 2 and 102 are taken. The draw lifts it
    // past them.
    addAccountRow(*conn, 2, 100001, QStringLiteral("Hansen"));
    addAccountRow(*conn, 102, 100002, QStringLiteral("Jensen"));
    // One statement for every try: a refused row must leave it usable for the next.
    Sql q(*conn, QStringLiteral("INSERT INTO Kartotek (ID, Kontonavn) VALUES (:id, 'Ny')"));
    const auto insert = [&](qint64 id) {
        return q.bind(QStringLiteral(":id"), id).execUnlessDuplicate();
    };
    EXPECT_EQ(counters->insertRegisterRow(insert), 103);

    // An ID the insert still finds taken makes the counter jump by 100.
    bool refused = false;
    const qint64 id = counters->insertRegisterRow([&](qint64 id) {
        if (!refused)
            return !(refused = true);
        return insert(id);
    });
    EXPECT_EQ(id, 204);
    EXPECT_EQ(counters->read().idnu, 204);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Kartotek WHERE Kontonavn = 'Ny'")), 2);
}

TEST_P(CountersTest, RestoredCopyIsLiftedPastStoredRows)
{
    counters->makeCopy();
    for (int i = 0; i < 5; ++i)
        counters->nextPostingId();
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bogpostnr, Infonr) VALUES "
                              "(1000, 55, 'Bil.39')"))
        .exec();
    // What was numbered after the copy: a voucher line, a customer, an invoice and an offer.
    Sql(*conn, QStringLiteral("INSERT INTO Kasse (BilagsNr, Posteringsnr, TilNrUnik, FraNrUnik) "
                              "VALUES ('37', 4, 7, 8)"))
        .exec();
    addAccountRow(*conn, 60, 100007, QStringLiteral("Hansen"));
    Sql(*conn, QStringLiteral("INSERT INTO Kartotek (ID, KontonummerN, N3, FakturaKopi, NytTilbud, "
                              "Posteringsnr) VALUES (61, 100007, 12, 1, 0, 9), "
                              "(62, 100007, 30, 1, 1, 10)"))
        .exec();
    conn->dropTable(QStringLiteral("FlagTab"));

    EXPECT_EQ(counters->repairIfNeeded(), Counters::Repair::FromCopy);
    const Counters::Values v = counters->read();
    EXPECT_EQ(v.bogpostnr, 55); // the copy said 50, the journal had reached 55
    EXPECT_EQ(v.idnu, 62);
    EXPECT_EQ(v.sidstePosteringsnr, 10);
    EXPECT_EQ(v.kasseTilFraUnikNr, 8);
    EXPECT_EQ(v.bilagsnrauto, 40); // "Bil.39" is posted: the next proposal is 40
    EXPECT_EQ(v.sidsteSalgsFakNr, 12);
    EXPECT_EQ(v.sidsteKundeNr, 100007);
    EXPECT_EQ(counters->nextPostingId(), 56);

    // The file counters of the other kinds hold the next number to use.
    EXPECT_EQ(liftDocumentCounterFiles(*conn, set->folder()).size(), 1);
    QFile offers(set->folder() + QStringLiteral("/tilbudnr.inf"));
    ASSERT_TRUE(offers.open(QIODevice::ReadOnly));
    EXPECT_EQ(offers.readAll().trimmed(), QByteArray("31"));
}

TEST_P(CountersTest, EmptyCounterIsRebuiltPastStoredRowsNotRestartedAtZero)
{
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bogpostnr) VALUES (1000, 60)"))
        .exec();
    Sql(*conn, QStringLiteral("UPDATE FlagTab SET Bogpostnr = NULL")).exec();
    EXPECT_THROW(counters->read(), StoreError);
    EXPECT_EQ(counters->nextPostingId(), 61);

    Sql(*conn, QStringLiteral("UPDATE FlagTab SET Bogpostnr = NULL")).exec();
    EXPECT_NE(counters->repairIfNeeded(), Counters::Repair::None);
    EXPECT_EQ(counters->read().bogpostnr, 60);
}

TEST_P(CountersTest, DrawWhoseCommitFailsIsNotHandedOutAndTheNextDrawWorks)
{
    if (GetParam() == TestEngine::PostgreSQL)
        GTEST_SKIP() << "a failing COMMIT is only made up on SQLite so far";
    failCommits(*conn, 1);
    EXPECT_THROW(counters->nextPostingId(), StoreError);
    EXPECT_EQ(conn->depth(), 0);
    EXPECT_EQ(counters->read().bogpostnr, 50);
    EXPECT_EQ(counters->nextPostingId(), 51);
}

TEST_P(CountersTest, UnreadableTableWithoutCopyIsRebuiltFromData)
{
    addAccountRow(*conn, 40, 100007, QStringLiteral("Hansen"));
    addAccountRow(*conn, 41, 80003, QStringLiteral("Grossisten"));
    // A counter table that lost its columns, and no copy.
    conn->dropTable(QStringLiteral("FlagTab"));
    Sql(*conn, QStringLiteral("CREATE TABLE FlagTab (x INTEGER)")).exec();
    ASSERT_FALSE(counters->hasCopy());
    EXPECT_THROW(counters->read(), StoreError);

    EXPECT_EQ(counters->repairIfNeeded(), Counters::Repair::FromData);
    const Counters::Values v = counters->read();
    EXPECT_EQ(v.idnu, 41);
    EXPECT_EQ(v.sidsteKundeNr, 100007);
    EXPECT_EQ(v.sidsteLeverandoerNr, 80003);
    EXPECT_EQ(counters->repairIfNeeded(), Counters::Repair::None);
}

TEST_P(CountersTest, DrawInsideAFailedActionIsUndone)
{
    try {
        Transaction tx(*conn);
        counters->nextPostingId();
        throw std::runtime_error("posting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(counters->read().bogpostnr, 50);
}

// A counter behind the rows stored (left so by an import, a reset or an older copy) is lifted
// past them at the draw itself, inside the draw's transaction.
TEST_P(CountersTest, ACounterBehindTheStoredRowsIsLiftedAtTheDraw)
{
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Bogpostnr) VALUES (1000, 57)"))
        .exec();
    Sql(*conn, QStringLiteral("INSERT INTO Kasse (BilagsNr, Posteringsnr, TilNrUnik, FraNrUnik) "
                              "VALUES ('3', 12, 21, 22)"))
        .exec();
    addAccountRow(*conn, 70, 100007, QStringLiteral("Hansen"));
    Sql(*conn, QStringLiteral("UPDATE FlagTab SET Bogpostnr = 3, IDnu = 1, Sidsteposteringsnr = 0, "
                              "KasseTilFraUnikNr = 0"))
        .exec();

    EXPECT_EQ(counters->nextPostingId(), 58);
    EXPECT_EQ(counters->nextPostingIds(3), 59);
    EXPECT_EQ(counters->nextRegisterId(), 71);
    EXPECT_EQ(counters->nextPostingSequence(), 13);
    const Counters::UniquePair pair = counters->nextUniquePair();
    EXPECT_EQ(pair.til, 23);
    EXPECT_EQ(pair.fra, 24);

    // A lift inside an action that fails is undone with it.
    Sql(*conn, QStringLiteral("UPDATE FlagTab SET Bogpostnr = 3")).exec();
    try {
        Transaction tx(*conn);
        counters->nextPostingId();
        throw std::runtime_error("posting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(counters->read().bogpostnr, 3);
}

// An invoice payment takes the proposed voucher number unless a line or a posted voucher
// carries it already.
TEST_P(CountersTest, APaymentPassesOverVoucherNumbersInUse)
{
    Sql(*conn, QStringLiteral("INSERT INTO Kasse (BilagsNr) VALUES ('1')")).exec();
    Sql(*conn, QStringLiteral("INSERT INTO Bogtab (Kontonummer, Infonr) VALUES (1000, 'Bil.2')"))
        .exec();
    EXPECT_EQ(counters->takeVoucherNumber(), 3);
    EXPECT_EQ(counters->proposeVoucherNumber(), 4);
    EXPECT_EQ(counters->takeVoucherNumber(), 4);
}
