#include "ledger/Posting.h"
#include "store/SetDatabase.h"
#include "tests/support/LedgerctlRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using kolbrix::testing::CtlRun;

namespace
{

class LedgerctlSets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.filePath(QStringLiteral("home"));
        ASSERT_EQ(ctl({QStringLiteral("init")}).exitCode, 0);
    }

    CtlRun ctl(QStringList args) const
    {
        args.prepend(home_);
        args.prepend(QStringLiteral("--home"));
        return kolbrix::testing::runProgram(QStringLiteral(LEDGERCTL), args);
    }

    QString activeFolder() const { return home_ + QStringLiteral("/Dbase/Kolbrix"); }

    void post(double amount) const
    {
        auto conn = store::setdb::open(activeFolder());
        ledger::PostingWriter writer(*conn, NumberFormat::DK);
        ledger::PostingRow row;
        row.account = 1100;
        row.accountName = QStringLiteral("Salg");
        row.date = QDate(2026, 3, 1);
        row.side = ledger::Side::Credit;
        row.amount = Amount::fromDouble(amount);
        writer.write(row);
    }

    QString trialBalance() const
    {
        const CtlRun r =
            ctl({QStringLiteral("beregn"), QStringLiteral("--from"), QStringLiteral("2026-01-01"),
                 QStringLiteral("--to"), QStringLiteral("2026-12-31"), QStringLiteral("--csv")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out;
    }

    QTemporaryDir dir_;
    QString home_;
};

// Each backup option writes the kind of copy it names: --to a set folder, --removable one
// zip archive.
TEST_F(LedgerctlSets, EachBackupOptionWritesItsOwnKindOfCopy)
{
    const QString folder = dir_.filePath(QStringLiteral("copy"));
    CtlRun r = ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir()) << r.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(store::setdb::databaseFile(folder)));

    const QString medium = dir_.filePath(QStringLiteral("usb"));
    r = ctl({QStringLiteral("backup"), QStringLiteral("--removable"), medium});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QDir(medium).entryList({QStringLiteral("*.zip")}, QDir::Files).size(), 1)
        << r.out.toStdString();

    EXPECT_NE(ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder,
                   QStringLiteral("--removable"), medium})
                  .exitCode,
              0);
}

// A backup restored over the active set gives back the books as they were when it was made;
// a folder that is not a set is refused and changes nothing.
TEST_F(LedgerctlSets, RestoreOverTheActiveSetGivesBackTheBackedUpBooks)
{
    post(1000);
    const QString before = trialBalance();
    const QString folder = dir_.filePath(QStringLiteral("copy"));
    ASSERT_EQ(ctl({QStringLiteral("backup"), QStringLiteral("--to"), folder}).exitCode, 0);
    post(250);
    ASSERT_NE(trialBalance(), before);

    const QString empty = dir_.filePath(QStringLiteral("empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const CtlRun refused = ctl({QStringLiteral("restore"), empty, QStringLiteral("--over")});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_FALSE(refused.err.isEmpty());
    EXPECT_NE(trialBalance(), before);

    const CtlRun r = ctl({QStringLiteral("restore"), folder, QStringLiteral("--over")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(trialBalance(), before);
}

// A new set appears in the list; the active set cannot be deleted.
TEST_F(LedgerctlSets, NewSetsAreListedAndTheActiveSetIsNotDeleted)
{
    ASSERT_EQ(
        ctl({QStringLiteral("sets"), QStringLiteral("new"), QStringLiteral("Aar2027")}).exitCode,
        0);
    EXPECT_TRUE(ctl({QStringLiteral("sets"), QStringLiteral("list")})
                    .out.contains(QStringLiteral("Aar2027")));
    EXPECT_NE(
        ctl({QStringLiteral("sets"), QStringLiteral("delete"), QStringLiteral("Kolbrix")}).exitCode,
        0);
    EXPECT_TRUE(QFileInfo::exists(store::setdb::databaseFile(activeFolder())));
}

} // namespace
