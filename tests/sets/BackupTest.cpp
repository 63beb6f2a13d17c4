#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempInstall.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

class BackupTest : public ::testing::Test
{
protected:
    TempInstall install;
    ScriptedPrompter prompter;
    ActiveSet set{install.paths, prompter, Language::DK};
    void SetUp() override { set.start(false); }
    qint64 copiedBogpostnr(const QString& folder)
    {
        auto conn = setdb::open(folder);
        return Counters(*conn).read().bogpostnr;
    }
};

TEST_F(BackupTest, DatedBackupByDayOfMonthOverwritesLastMonths)
{
    const QString first = sets::makeDatedBackup(set, false, QDate(2026, 11, 5));
    EXPECT_EQ(first, install.paths.autoBackup() + QStringLiteral("/BackUp _date_5"));
    ASSERT_TRUE(setdb::isSet(first));
    EXPECT_EQ(settings::readLine(first + QStringLiteral("/kreditorsum.inf")),
              QStringLiteral("6800"));
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("/Pelorin.sqlite-wal")));

    Counters(set.connection()).nextPostingId();
    const QString again = sets::makeDatedBackup(set, false, QDate(2026, 12, 5));
    EXPECT_EQ(again, first);
    EXPECT_EQ(copiedBogpostnr(again), 51);
    // The counter copy in the backup is fresh too.
    auto conn = setdb::open(again);
    EXPECT_TRUE(Counters(*conn).hasCopy());
}

TEST_F(BackupTest, AdvBackupNamesTheRoot)
{
    const QString root = install.dir.path() + QStringLiteral("/usb");
    settings::writeLine(set.dataFolder() + QStringLiteral("/AdvBackup.txt"), root + u'/');
    EXPECT_EQ(sets::makeDatedBackup(set, false, QDate(2026, 12, 31)),
              root + QStringLiteral("/BackUp _date_31"));
}

TEST_F(BackupTest, AfterAnErrorTheCounterCopyKeepsTheLastGoodState)
{
    Counters c(set.connection());
    c.nextPostingId(); // 51, copied at the first backup
    sets::makeDatedBackup(set, false, QDate(2026, 12, 1));
    c.nextPostingId(); // 52, in a run that logged an error
    sets::makeDatedBackup(set, true, QDate(2026, 12, 1));
    set.connection().dropTable(QStringLiteral("FlagTab"));
    ASSERT_EQ(c.repairIfNeeded(), Counters::Repair::FromCopy);
    // The copy said 51; nothing in the journal passed it, so that is where it stands.
    EXPECT_EQ(c.read().bogpostnr, 51);
}
