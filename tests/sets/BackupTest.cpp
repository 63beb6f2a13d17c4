/*
 * Tests the set backups: dated, named, fixed, removable-medium archives and copies away from the
 * machine, and restoring, checking, listing and working inside them. Each test starts from
 * SetsFixture's installation and open set and posts entries through its helpers where needed. A
 * backup is checked by opening its database, reading its settings files or restoring it. Dialogs
 * are scripted on the fixture's prompter in the order they must appear.
 */
#include "sets/Backup.h"
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "tests/sets/SetsFixture.h"
#include "tests/support/TestSets.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

class BackupTest : public SetsFixture
{
protected:
    // Opens the backup's own database, so the value is the posting counter as it was copied, not
    // the live one.
    qint64 copiedBogpostnr(const QString& folder)
    {
        auto conn = setdb::open(folder);
        return Counters(*conn).read().bogpostnr;
    }
    // Garbles the last pages of a backup's database, as a failing disk would.
    static void damage(const QString& folder)
    {
        QFile f(setdb::databaseFile(folder));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // The database must be longer than three blocks so that only its tail is overwritten; an
        // ASSERT here returns from this helper only, and the test goes on.
        ASSERT_GT(size, 3 * 4096);
        f.seek(size - 3 * 4096);
        // Every byte of the tail is overwritten with one fixed value.
        f.write(QByteArray(3 * 4096, char(0x5a)));
    }
};

TEST_F(BackupTest, DatedBackupByDayOfMonthOverwritesLastMonths)
{
    // The bool is false here and true only in the error-run test below.
    const QString first = sets::makeDatedBackup(set, false, QDate(2026, 11, 5));
    // The folder is named by the day of the month only, so a backup on the same day of another
    // month lands in the same folder.
    EXPECT_EQ(first, install.paths.autoBackup() + QStringLiteral("/BackUp _date_5"));
    ASSERT_TRUE(setdb::isSet(first));
    EXPECT_EQ(settings::readLine(first + QStringLiteral("/kreditorsum.inf")),
              QStringLiteral("6800"));
    // The copy has no write-ahead log file beside its database.
    EXPECT_FALSE(QFile::exists(first + QStringLiteral("/Pelorin.sqlite-wal")));
    // The lock of the running program is no part of a copy.
    EXPECT_FALSE(QFile::exists(first + u'/' + QLatin1String(kSetLockFile)));

    // Advancing the live counter before the second backup shows that the overwrite holds current
    // data: the copy then reads 51.
    Counters(set.connection()).nextPostingId();
    const QString again = sets::makeDatedBackup(set, false, QDate(2026, 12, 5));
    EXPECT_EQ(again, first);
    EXPECT_EQ(copiedBogpostnr(again), 51);
    // The counter copy in the backup is fresh too.
    auto conn = setdb::open(again);
    // The backup's database also holds a copy of the counters.
    EXPECT_TRUE(Counters(*conn).hasCopy());
}

TEST_F(BackupTest, AdvBackupNamesTheRoot)
{
    const QString root = install.dir.path() + QStringLiteral("/usb");
    // AdvBackup.txt in the set's folder names another root for dated backups; its trailing slash
    // does not show up doubled in the result.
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
    // With true the backup is still made, but as the check below shows, the counter copy keeps the
    // value of the earlier backup.
    sets::makeDatedBackup(set, true, QDate(2026, 12, 1));
    // Dropping FlagTab makes the counters need repair, and the repair takes its value from the
    // copy.
    set.connection().dropTable(QStringLiteral("FlagTab"));
    ASSERT_EQ(c.repairIfNeeded(), Counters::Repair::FromCopy);
    // The copy said 51; nothing in the journal passed it, so that is where it stands.
    EXPECT_EQ(c.read().bogpostnr, 51);
}

TEST_F(BackupTest, NamedAndFixedBackupsReportTheirFolderAndSize)
{
    // The prompter is given each dialog in turn: first the name input, answered with a name
    // containing Danish letters, then the confirmation; verifyDone at the end checks all were
    // used.
    prompter.expectInput(QStringLiteral("Indsæt tekst"),
                         QStringLiteral("Skriv navnet på sikkerhedskopi/backup:"),
                         QStringLiteral("Før årsafslutning"));
    prompter.expect(QString(), QStringLiteral("Sikkerhedskopi \"Før årsafslutning\" er nu "
                                              "oprettet   "));
    const QString parent = install.dir.path() + QStringLiteral("/kopier");
    // The lambda supplies the parent folder the backup is made in.
    const auto named = sets::makeNamedBackup(set, prompter, Language::DK, [&] { return parent; });
    ASSERT_TRUE(named);
    EXPECT_EQ(named->folder, parent + QStringLiteral("/Før årsafslutning"));
    EXPECT_TRUE(setdb::isSet(named->folder));
    // The reported size covers at least the database file.
    EXPECT_GE(named->bytes, QFileInfo(setdb::databaseFile(named->folder)).size());

    prompter.expectInput(QStringLiteral("Indsæt tekst"),
                         QStringLiteral("Skriv navnet på sikkerhedskopi/backup:"),
                         QStringLiteral("a#b"));
    // A name with "#" gets the invalid-characters message and makes no backup.
    prompter.expect(QStringLiteral("Windows information"),
                    QStringLiteral("Filnavnet indeholder ugyldige tegn! Eks.: \\/:*?\"<>|"));
    EXPECT_FALSE(sets::makeNamedBackup(set, prompter, Language::DK, {}));

    const sets::BackupResult fixed = sets::makeFixedBackup(set);
    // The fixed backup always has the same folder name.
    EXPECT_TRUE(fixed.folder.endsWith(QStringLiteral("/$Kolbrix BackUp")));
    EXPECT_GT(fixed.bytes, 0);
    prompter.verifyDone();
}

TEST_F(BackupTest, AFailedBackupLeavesTheEarlierOneOfThatName)
{
    postTheYear();
    const QString folder = sets::makeDatedBackup(set, false, QDate(2026, 12, 7));
    const qint64 rowsBefore = count(QStringLiteral("SELECT count(*) FROM Bogtab"));
    // One more posting after the first backup, so overwriting that backup would change its row
    // count.
    post(QDate(2026, 6, 1), 5720, 1100, 1);
    // The journal of the swap cannot be written: AccFont is a file.
    const QString accFont = install.paths.accFont();
    // AccFont is moved aside and an empty file put in its place, so the swap cannot write its
    // journal there.
    ASSERT_TRUE(QDir().rename(accFont, accFont + QStringLiteral(".gemt")));
    QFile block(accFont);
    ASSERT_TRUE(block.open(QIODevice::WriteOnly));
    block.close();
    // The second backup into the same day's folder fails with a StoreError.
    EXPECT_THROW(sets::makeDatedBackup(set, false, QDate(2026, 12, 7)), StoreError);
    QFile::remove(accFont);
    // AccFont is put back before the checks that follow.
    QDir().rename(accFont + QStringLiteral(".gemt"), accFont);
    // The earlier backup still has the old number of journal rows and can still be restored.
    auto conn = setdb::open(folder, setdb::Access::ReadOnly);
    EXPECT_EQ(Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab")).scalar().toLongLong(),
              rowsBefore);
    sets::checkRestorable(folder);
}

TEST_F(BackupTest, RestoreRefusesWhatIsNoSetOrDamaged)
{
    // A folder holding no set is refused as NotASet.
    const QString empty = install.dir.path() + QStringLiteral("/tom");
    QDir().mkpath(empty);
    try {
        sets::checkRestorable(empty);
        FAIL() << "a folder without a set was accepted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NotASet);
    }

    postTheYear();
    const QString folder = sets::makeDatedBackup(set, false, QDate(2026, 12, 8));
    // The backup is damaged after it is made, so restoring it must fail the check.
    damage(folder);
    // The trial balance taken before the restore shows whether anything changed.
    const QMap<qint64, QString> before = trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31));
    try {
        sets::restoreOverActive(set, folder, QDateTime(QDate(2026, 12, 8), QTime(12, 0)));
        FAIL() << "a damaged backup was restored";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Damaged);
        EXPECT_TRUE(e.text(Language::DK).startsWith(QStringLiteral("Sikkerhedskopien i")));
    }
    // Nothing was replaced, not even saved first.
    EXPECT_TRUE(set.connected());
    EXPECT_EQ(trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31)), before);
    // No folder with the prefix that restoreOverActive gives its save of the replaced set was
    // made.
    EXPECT_EQ(QDir(install.paths.autoBackup()).entryList({QStringLiteral("Før*")}, QDir::Dirs),
              QStringList());
}

TEST_F(BackupTest, RestoredOverTheActiveSetGivesTheSameTrialBalance)
{
    postTheYear();
    const QMap<qint64, QString> before = trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QString folder = sets::makeDatedBackup(set, false, QDate(2026, 12, 9));
    // A posting and a changed setting after the backup; both must be gone after the restore.
    post(QDate(2026, 7, 1), 1510, 5720, 999);
    settings::writeLine(set.dataFolder() + QStringLiteral("/formel.inf"), QStringLiteral("0"));
    ASSERT_NE(trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31)), before);

    const QString saved =
        sets::restoreOverActive(set, folder, QDateTime(QDate(2026, 12, 9), QTime(14, 30, 5)));
    // The replaced set is saved in the automatic backup folder under a name with the given date
    // and time to the second: 14:30:05 gives 143005.
    EXPECT_EQ(saved,
              install.paths.autoBackup() + QStringLiteral("/Før hentning 2026-12-09 143005"));
    ASSERT_TRUE(set.connected());
    // The set is open again in its standard folder.
    EXPECT_EQ(set.dataFolder(), install.paths.standardSet());
    EXPECT_EQ(trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31)), before);
    // The setting is back to its value from the backup.
    EXPECT_NE(settings::readLine(set.dataFolder() + QStringLiteral("/formel.inf")),
              QStringLiteral("0"));
    // What was replaced is kept: it still has the rent of July.
    auto conn = setdb::open(saved, setdb::Access::ReadOnly);
    // The July posting for 999 is only in the saved copy.
    EXPECT_EQ(Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Bdebet = 999"))
                  .scalar()
                  .toInt(),
              1);
}

TEST_F(BackupTest, RestoreOverTheSetWaitsForOtherWorkstations)
{
    const QString folder = sets::makeDatedBackup(set, false, QDate(2026, 12, 10));
    // Another holder of a shared lock on the set makes the restore fail with Busy, and the set
    // stays open.
    auto other = SetLock::tryAcquire(set.dataFolder(), SetLock::Mode::Shared);
    ASSERT_TRUE(other && other->holds());
    try {
        sets::restoreOverActive(set, folder, QDateTime::currentDateTime());
        FAIL() << "restored while another workstation had the set open";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Busy);
    }
    EXPECT_TRUE(set.connected());
}

TEST_F(BackupTest, RemovableMediumGetsOneCheckedArchiveOfTheSetFolder)
{
    const QString medium = install.dir.path() + QStringLiteral("/medie");
    const sets::BackupResult r =
        sets::makeRemovableBackup(set, medium, QDateTime(QDate(2026, 12, 11), QTime(9, 15)));
    // The archive is named by date, hour and minute, so 09:15 on 2026-12-11 gives "2026-12-11
    // 0915"; it is the only file on the medium and its size is the reported one.
    EXPECT_EQ(r.folder, medium + QStringLiteral("/Kolbrix 2026-12-11 0915.zip"));
    EXPECT_EQ(r.bytes, QFileInfo(r.folder).size());
    EXPECT_EQ(QDir(medium).entryList(QDir::Files),
              QStringList{QStringLiteral("Kolbrix 2026-12-11 0915.zip")});

    // Unpacked, the archive is the set.
    int err = 0;
    // libzip opens the archive read-only; encodeName gives the path in the file system's encoding.
    zip_t* za = zip_open(QFile::encodeName(r.folder).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    QTemporaryDir out;
    // The set folder inside the archive is made first, as the loop writes only files.
    QDir().mkpath(out.path() + QStringLiteral("/Kolbrix"));
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(za, i, 0));
        // Entries ending in "/" are folders and are skipped.
        if (name.endsWith(u'/'))
            continue;
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        QFile f(out.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        char buf[8192];
        zip_int64_t n;
        // zip_fread returns the number of bytes read, 0 at the end and -1 on error; both of the
        // latter end the loop.
        while ((n = zip_fread(zf, buf, sizeof buf)) > 0)
            f.write(buf, n);
        zip_fclose(zf);
    }
    zip_close(za);
    // The unpacked folder must pass the same check as a restore, and its settings files carry the
    // set's values.
    sets::checkRestorable(out.path() + QStringLiteral("/Kolbrix"));
    EXPECT_EQ(settings::readLine(out.path() + QStringLiteral("/Kolbrix/debitorsum.inf")),
              QStringLiteral("5600"));
}

TEST_F(BackupTest, TheCopyAwayFromTheMachineIsWatchedWeekly)
{
    const QDateTime now(QDate(2026, 12, 12), QTime(8, 0));
    // No warning while no target is set.
    EXPECT_EQ(sets::offsiteWarning(set, now, Language::DK), QString()); // no target set
    const QString target = install.dir.path() + QStringLiteral("/nas");
    sets::setOffsiteTarget(install.paths, target);
    // With a target but no copy made yet, the warning says so.
    EXPECT_TRUE(sets::offsiteWarning(set, now, Language::DK)
                    .startsWith(QStringLiteral("Der er endnu ikke taget en sikkerhedskopi")));

    const auto made = sets::makeOffsiteBackup(set, now);
    ASSERT_TRUE(made);
    // The copy is made in a folder under the target.
    EXPECT_EQ(made->folder, target + QStringLiteral("/Kolbrix"));
    sets::checkRestorable(made->folder);
    // Seven days after the copy there is no warning yet; eight days after, the warning names the
    // copy's date.
    EXPECT_EQ(sets::offsiteWarning(set, now.addDays(7), Language::DK), QString());
    EXPECT_TRUE(sets::offsiteWarning(set, now.addDays(8), Language::DK)
                    .contains(QStringLiteral("er fra 2026-12-12, mere end en uge")));
}

TEST_F(BackupTest, BackupListFindsEveryKindWithItsSetAndOnlyBackups)
{
    const QString dated = sets::makeDatedBackup(set, false, QDate(2026, 12, 5));
    // listBackups must still find this one as dated, taking "Firma" from its folder name as the
    // set.
    const QString older = install.paths.autoBackup() + QStringLiteral("/BackUp _date_3 Firma");
    makeBareSet(older); // an older version's backup: no mark, the set named after the day
    const QString fixed = sets::makeFixedBackup(set).folder;
    const QString named = install.paths.setsParent() + QStringLiteral("/Kopi");
    // A copy made with the Backup target counts as a named backup.
    sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), named,
                        sets::CopyTarget::Backup);
    // Neither a plain set nor an empty folder may appear in the list.
    makeBareSet(install.paths.setsParent() + QStringLiteral("/Andet")); // a set, not a backup
    QDir().mkpath(install.paths.autoBackup() + QStringLiteral("/Tom"));
    sets::setOffsiteTarget(install.paths, install.dir.path() + QStringLiteral("/ude"));
    const QString offsite = sets::makeOffsiteBackup(set, QDateTime::currentDateTime())->folder;

    QMap<QString, QString> found; // folder -> kind and set
    // Every entry found must have a size and a time; the map must then hold exactly the five
    // backups.
    for (const sets::BackupEntry& e : sets::listBackups(install.paths, set.dataFolder())) {
        found.insert(e.folder, QString::number(int(e.kind)) + u'|' + e.setName);
        EXPECT_GT(e.bytes, 0);
        EXPECT_TRUE(e.made.isValid());
    }
    const QString kolbrix = QStringLiteral("|Kolbrix");
    const QMap<QString, QString> expected{
        {dated, QString::number(int(sets::BackupKind::Dated)) + kolbrix},
        {older, QString::number(int(sets::BackupKind::Dated)) + QStringLiteral("|Firma")},
        {fixed, QString::number(int(sets::BackupKind::Fixed)) + kolbrix},
        {named, QString::number(int(sets::BackupKind::Named)) + kolbrix},
        {offsite, QString::number(int(sets::BackupKind::Offsite)) + kolbrix}};
    EXPECT_EQ(found, expected);
}

TEST_F(BackupTest, WorkingInBackupsKeepsTheWayBackToTheSet)
{
    const QString standard = set.dataFolder();
    const QString dated = sets::makeDatedBackup(set, false, QDate(2026, 12, 5));
    const QString fixed = sets::makeFixedBackup(set).folder;
    // No working copy while the standard set is open.
    EXPECT_FALSE(sets::workingCopy(set));

    // Entering a backup records the set's folder as the way back.
    ASSERT_TRUE(sets::workInBackup(set, dated, prompter, Language::DK));
    ASSERT_TRUE(sets::workingCopy(set));
    EXPECT_EQ(sets::workingCopy(set)->returnFolder, standard);
    // From one backup to another, the way back still leads to the set.
    ASSERT_TRUE(sets::workInBackup(set, fixed, prompter, Language::DK));
    EXPECT_EQ(sets::workingCopy(set)->name, QStringLiteral("$Kolbrix BackUp"));
    EXPECT_EQ(sets::workingCopy(set)->returnFolder, standard);
    // Leaving returns to the standard set; a second leave finds no working copy and returns false.
    ASSERT_TRUE(sets::leaveBackup(set, prompter, Language::DK));
    EXPECT_EQ(set.dataFolder(), standard);
    EXPECT_FALSE(sets::workingCopy(set));
    EXPECT_FALSE(sets::leaveBackup(set, prompter, Language::DK));

    // A backup entered another way is known by its mark and leads back to its own set.
    ASSERT_TRUE(sets::switchSet(set, dated, prompter, Language::DK));
    ASSERT_TRUE(sets::workingCopy(set));
    EXPECT_EQ(sets::workingCopy(set)->returnFolder, standard);
}
