#include "ledger/PeriodLock.h"
#include "ledger/JournalEditing.h"
#include "ledger/LockCaptions.h"
#include "store/StoreError.h"
#include "tests/ledger/LedgerFixture.h"

#include <QRegularExpression>

using namespace kolbrix;
using namespace kolbrix::ledger;
using kolbrix::testing::LedgerFixture;

namespace
{

class PeriodLockTest : public LedgerFixture,
                       public ::testing::WithParamInterface<kolbrix::testing::TestEngine>
{
protected:
    PeriodLockTest() : LedgerFixture(GetParam()) {}
    void SetUp() override { KOLBRIX_SKIP_WITHOUT_SERVER(GetParam()); }
    qint64 postings()
    {
        return store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''"))
            .scalar()
            .toLongLong();
    }
    // The refusal a posting with the date gets, or empty when it is written.
    QString refusalOf(const QDate& date)
    {
        try {
            post(1100, 0, 100, date);
        } catch (const store::StoreError& e) {
            return e.text(Language::DK);
        }
        return {};
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, PeriodLockTest,
                         ::testing::Values(kolbrix::testing::TestEngine::SQLite,
                                           kolbrix::testing::TestEngine::PostgreSQL),
                         kolbrix::testing::engineName);

} // namespace

// Every posting row carries who registered it and when, in UTC; a name the program is told
// (a start code's) stands in for the operating-system user.
TEST_P(PeriodLockTest, PostingRowsCarryTheirRegistrationTimeAndUser)
{
    header(1100, QStringLiteral("Salg"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    post(1100, 0, 250);
    setRegistrationUser(QStringLiteral("Kasse 2"));
    post(1100, 0, 100);
    setRegistrationUser(QString());

    store::Sql q(*conn, QStringLiteral("SELECT RegTid, RegBruger FROM Bogtab WHERE Art = '' "
                                       "ORDER BY BogID"));
    q.exec();
    QStringList users;
    while (q.next()) {
        const QString stamp = q.value(0).toString();
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$"))
                .match(stamp)
                .hasMatch())
            << stamp.toStdString();
        const QDateTime at = QDateTime::fromString(stamp, Qt::ISODate);
        EXPECT_GE(at, before);
        EXPECT_LE(at, QDateTime::currentDateTimeUtc().addSecs(1));
        users << q.value(1).toString();
    }
    ASSERT_EQ(users.size(), 2);
    EXPECT_FALSE(users[0].isEmpty());
    EXPECT_EQ(users[0], registrationUser());
    EXPECT_EQ(users[1], QStringLiteral("Kasse 2"));
}

// A closed period takes no posting and no edit, with both dates named and nothing written;
// the day after is open; the lock moves only forward.
TEST_P(PeriodLockTest, AClosedPeriodRefusesPostingsAndEditsAndNeverOpensAgain)
{
    header(1100, QStringLiteral("Salg"));
    post(1100, 0, 250, QDate(2026, 3, 10));
    EXPECT_FALSE(lockedUntil(*conn));
    lockUntil(*conn, QDate(2026, 3, 31));
    ASSERT_EQ(lockedUntil(*conn), QDate(2026, 3, 31));

    const qint64 before = postings();
    EXPECT_EQ(refusalOf(QDate(2026, 3, 31)),
              tr(caption::lock::PeriodeLaast, Language::DK).arg("31-03-2026", "31-03-2026"));
    EXPECT_EQ(refusalOf(QDate(2019, 1, 2)),
              tr(caption::lock::PeriodeLaast, Language::DK).arg("31-03-2026", "02-01-2019"));
    EXPECT_EQ(postings(), before);
    EXPECT_TRUE(refusalOf(QDate(2026, 4, 1)).isEmpty());
    EXPECT_EQ(postings(), before + 1);

    // The rows of the closed period cannot be edited, deleted, or moved into it.
    JournalEditor editor(*conn, NumberFormat::DK);
    const qint64 march =
        store::Sql(*conn, QStringLiteral("SELECT BogID FROM Bogtab WHERE Bdato = '2026-03-10'"))
            .scalar()
            .toLongLong();
    const qint64 april =
        store::Sql(*conn, QStringLiteral("SELECT BogID FROM Bogtab WHERE Bdato = '2026-04-01'"))
            .scalar()
            .toLongLong();
    const QDateTime now(QDate(2026, 4, 2), QTime(9, 0));
    JournalValues change;
    change.insert(QStringLiteral("Infotekst"), QStringLiteral("Rettet"));
    EXPECT_THROW(editor.save(march, editor.read(march), change, now), store::StoreError);
    EXPECT_THROW(editor.remove(march, editor.read(march), now), store::StoreError);
    JournalValues back;
    back.insert(QStringLiteral("Bdato"), QStringLiteral("2026-03-15"));
    EXPECT_THROW(editor.save(april, editor.read(april), back, now), store::StoreError);
    EXPECT_EQ(editor.read(march).value(QStringLiteral("Infotekst")).toString(), QString());
    EXPECT_EQ(postings(), before + 1);
    // An open row is edited, and its log names the user.
    EXPECT_NO_THROW(editor.save(april, editor.read(april), change, now));
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT Bruger FROM BogtabLog")).scalar().toString(),
              registrationUser());

    EXPECT_THROW(lockUntil(*conn, QDate(2026, 2, 28)), store::StoreError);
    EXPECT_EQ(lockedUntil(*conn), QDate(2026, 3, 31));
    lockUntil(*conn, QDate(2026, 4, 30));
    EXPECT_FALSE(refusalOf(QDate(2026, 4, 15)).isEmpty());
}

// A journal made before the audit columns gets them at its first posting; its old rows keep
// empty ones.
TEST_P(PeriodLockTest, AnOlderJournalGetsTheAuditColumnsAtItsFirstPosting)
{
    header(1100, QStringLiteral("Salg"));
    post(1100, 0, 250);
    store::Sql(*conn, QStringLiteral("ALTER TABLE Bogtab DROP COLUMN RegTid")).exec();
    store::Sql(*conn, QStringLiteral("ALTER TABLE Bogtab DROP COLUMN RegBruger")).exec();
    ASSERT_FALSE(conn->columnExists(QStringLiteral("Bogtab"), QStringLiteral("RegBruger")));
    ledger::PostingWriter again(*conn, NumberFormat::DK);
    PostingRow row;
    row.account = 1100;
    row.accountName = QStringLiteral("Salg");
    row.date = QDate(2026, 6, 2);
    row.side = Side::Credit;
    row.amount = Amount(100, 0);
    again.write(row);
    EXPECT_EQ(store::Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = '' AND "
                                               "RegBruger IS NOT NULL"))
                  .scalar()
                  .toInt(),
              1);
}
