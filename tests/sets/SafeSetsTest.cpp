#include "core/MessageCatalog.h"
#include "dataferry/FerrySet.h"
#include "sets/Backup.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "store/FolderSwap.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"
#include "tests/sets/SetsFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using namespace kolbrix;
using namespace kolbrix::store;
using namespace kolbrix::testing;

namespace
{

// Every file under a folder with its checksum, to see that nothing in it changed.
QStringList treeSums(const QString& folder)
{
    QStringList sums;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString line = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isFile()) {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            line += u' ' +
                    QString::fromLatin1(
                        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
        sums << line;
    }
    sums.sort();
    return sums;
}

int modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class SafeSetsTest : public SetsFixture
{
protected:
    StoreError refusal(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const StoreError& e) {
            return e;
        }
        ADD_FAILURE() << "not refused";
        return StoreError(msg::NotASet);
    }
    QStringList hiddenLeftovers(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral(".*")},
                                      QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// A backup goes over nothing but an earlier backup made here: the installation's data
// folder, a folder of the user's and a set are refused and stay exactly as they were.
TEST_F(SafeSetsTest, ABackupNeverGoesOverAFolderItDidNotMake)
{
    const QString userFolder = install.dir.path() + QStringLiteral("/Mine papirer");
    QDir().mkpath(userFolder + QStringLiteral("/sub"));
    settings::writeLine(userFolder + QStringLiteral("/brev.txt"), QStringLiteral("kære"));
    prompter.expectInput(QStringLiteral("Indsæt tekst"),
                         QStringLiteral("Skriv navnet på det nye regnskab:"),
                         QStringLiteral("Firma2"));
    prompter.expect(QString(), QStringLiteral("Regnskabet \"Firma2\" er nu oprettet   "));
    const auto otherSet = sets::createSet(set, prompter, Language::DK, {});
    ASSERT_TRUE(otherSet);

    // The data folder is checked without the running set, whose database moves as it works.
    const QString dataRoot = install.paths.dataRoot();
    for (const QString& target : {dataRoot, userFolder, *otherSet}) {
        SCOPED_TRACE(target.toStdString());
        const QStringList before = treeSums(target == dataRoot ? userFolder : target);
        const QStringList rootBefore = QDir(dataRoot).entryList(QDir::AllEntries | QDir::Hidden);
        for (sets::CopyTarget kind :
             {sets::CopyTarget::Backup, sets::CopyTarget::DatedBackup, sets::CopyTarget::NewSet}) {
            const StoreError e = refusal([&] {
                sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), target,
                                    kind);
            });
            EXPECT_EQ(e.message().dk, msg::TargetNotOwnBackup.dk);
        }
        EXPECT_EQ(treeSums(target == dataRoot ? userFolder : target), before);
        EXPECT_EQ(QDir(dataRoot).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
        EXPECT_EQ(hiddenLeftovers(QFileInfo(target).absolutePath()), QStringList());
    }

    // An earlier backup of this program is replaced, and owner-only.
    const QString copy = install.dir.path() + QStringLiteral("/kopi");
    sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), copy,
                        sets::CopyTarget::Backup);
    post(QDate(2026, 6, 1), 5720, 1100, 1);
    sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), copy,
                        sets::CopyTarget::Backup);
    auto conn = setdb::open(copy, setdb::Access::ReadOnly);
    EXPECT_EQ(Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")).scalar(), 2);
    EXPECT_EQ(modeOf(copy), 0700);
    for (const QFileInfo& f : QDir(copy).entryInfoList(QDir::Files | QDir::Hidden))
        EXPECT_EQ(modeOf(f.absoluteFilePath()), 0600) << f.fileName().toStdString();
    EXPECT_EQ(modeOf(*otherSet), 0700);
    EXPECT_EQ(modeOf(setdb::databaseFile(*otherSet)), 0600);
    EXPECT_EQ(hiddenLeftovers(install.dir.path()), QStringList());
    EXPECT_EQ(QDir(install.paths.accFont())
                  .entryList({QStringLiteral("*Ombytning*")}, QDir::Files | QDir::Hidden),
              QStringList());
}

// "Opret regnskab" over a folder that is there already, in any letter case, is refused and
// the folder keeps its files; names with separators or dots of their own are no names.
TEST_F(SafeSetsTest, ANewSetGoesOnlyWhereNothingIs)
{
    const QString foo = install.paths.setsParent() + QStringLiteral("/Foo");
    QDir().mkpath(foo);
    settings::writeLine(foo + QStringLiteral("/noter.txt"), QStringLiteral("mine"));
    const QStringList before = treeSums(foo);
    for (const char* name : {"Foo", "FOO", "foo"}) {
        prompter.expectInput(QStringLiteral("Indsæt tekst"),
                             QStringLiteral("Skriv navnet på det nye regnskab:"),
                             QString::fromLatin1(name));
        prompter.expect(QString(), QStringLiteral("Regnskabet er allerede oprettet!"));
        EXPECT_FALSE(sets::createSet(set, prompter, Language::DK, {})) << name;
    }
    EXPECT_EQ(treeSums(foo), before);
    prompter.verifyDone();

    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"Firma.2027", true}, {".", false},   {"..", false},
                 {".skjult", false},   {"a/b", false}, {"a\\b", false}};
    for (const Case& c : cases)
        EXPECT_EQ(sets::validSetName(QString::fromLatin1(c.name)), c.valid) << c.name;
}

// Sets whose folders differ only in letter case: the exact spelling finds one, any other
// spelling finds none rather than the first.
TEST_F(SafeSetsTest, SetNamesAreOneWhateverTheirCase)
{
    for (const char* name : {"Alfa", "alfa"}) {
        const QString folder = install.paths.setsParent() + u'/' + QString::fromLatin1(name);
        sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), folder,
                            sets::CopyTarget::NewSet);
    }
    const QString standard = set.dataFolder();
    EXPECT_EQ(sets::findSet(install.paths, standard, QStringLiteral("alfa")),
              install.paths.setsParent() + QStringLiteral("/alfa"));
    QStringList ambiguous;
    EXPECT_EQ(sets::findSet(install.paths, standard, QStringLiteral("ALFA"), &ambiguous),
              QString());
    EXPECT_EQ(ambiguous.size(), 2);
    EXPECT_EQ(sets::findSet(install.paths, standard, QStringLiteral("kolbrix")), standard);
}

// Dated backups are per set: another set's backup of the same day lies beside the standard
// set's, not over it.
TEST_F(SafeSetsTest, DatedBackupsAreKeptPerSet)
{
    const QDate day(2026, 12, 3);
    const QString standardCopy = sets::makeDatedBackup(set, false, day);
    prompter.expectInput(QStringLiteral("Indsæt tekst"),
                         QStringLiteral("Skriv navnet på det nye regnskab:"),
                         QStringLiteral("Firma2"));
    prompter.expect(QString(), QStringLiteral("Regnskabet \"Firma2\" er nu oprettet   "));
    const auto other = sets::createSet(set, prompter, Language::DK, {});
    ASSERT_TRUE(other);
    ASSERT_TRUE(sets::switchSet(set, *other, prompter, Language::DK));
    post(QDate(2026, 6, 1), 5720, 1100, 1);
    const QString otherCopy = sets::makeDatedBackup(set, false, day);
    EXPECT_EQ(otherCopy, install.paths.autoBackup() + QStringLiteral("/BackUp _date_3 Firma2"));
    auto conn = setdb::open(standardCopy, setdb::Access::ReadOnly);
    EXPECT_EQ(Sql(*conn, QStringLiteral("SELECT count(*) FROM Bogtab WHERE Art = ''")).scalar(), 0);
}

// A backup is checked whole before anything is replaced: a missing column, a trigger, a view
// or a table of its own are refused, and the active set stays as it was and in use.
TEST_F(SafeSetsTest, AHostileOrIncompleteBackupIsRefusedBeforeAnythingIsReplaced)
{
    postTheYear();
    const QMap<qint64, QString> before = trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const char* const tamper[] = {
        "ALTER TABLE Finans DROP COLUMN Momsfri",
        "CREATE TRIGGER wipe AFTER INSERT ON Bogtab BEGIN DELETE FROM Finans; END",
        "CREATE VIEW v AS SELECT * FROM Finans",
        "CREATE TABLE Fremmed (x)",
        "DROP TRIGGER KartotekSoeg_slet|CREATE TRIGGER KartotekSoeg_slet AFTER DELETE ON "
        "Kartotek BEGIN DELETE FROM Finans; END",
    };
    int n = 0;
    for (const char* sql : tamper) {
        SCOPED_TRACE(sql);
        const QString folder = install.dir.path() + QStringLiteral("/kopi") + QString::number(++n);
        sets::copySetFolder(install.paths, set.connection(), set.dataFolder(), folder,
                            sets::CopyTarget::Backup);
        {
            auto conn =
                Connection::openSqlite(setdb::databaseFile(folder), Connection::Mode::OpenExisting);
            for (const QString& part : QString::fromLatin1(sql).split(u'|'))
                Sql(*conn, part).exec();
        }
        refusal([&] {
            sets::restoreOverActive(set, folder, QDateTime(QDate(2026, 12, 8), QTime(12, 0)));
        });
        refusal([&] { sets::checkRestorable(folder); });
        ASSERT_TRUE(set.connected());
        EXPECT_EQ(trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31)), before);
    }
    EXPECT_EQ(QDir(install.paths.autoBackup()).entryList({QStringLiteral("Før*")}, QDir::Dirs),
              QStringList());
    // The program's own copy is fine.
    const QString own = sets::makeDatedBackup(set, false, QDate(2026, 12, 8));
    sets::checkRestorable(own);
}

// The removable-medium archive is private and can be restored over the active set.
TEST_F(SafeSetsTest, TheRemovableArchiveIsPrivateAndRestores)
{
    postTheYear();
    const QMap<qint64, QString> before = trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31));
    const QString medium = install.dir.path() + QStringLiteral("/medie");
    const sets::BackupResult r =
        sets::makeRemovableBackup(set, medium, QDateTime(QDate(2026, 12, 11), QTime(9, 15)));
    EXPECT_EQ(modeOf(r.folder), 0600);
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(r.folder).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_uint8_t os = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &os, &attributes);
        const int mode = int((attributes >> 16) & 0777);
        EXPECT_EQ(mode, QString::fromUtf8(zip_get_name(za, i, 0)).endsWith(u'/') ? 0700 : 0600);
    }
    zip_discard(za);
    // Made again in the same minute: the archive there is not written over.
    EXPECT_THROW(
        sets::makeRemovableBackup(set, medium, QDateTime(QDate(2026, 12, 11), QTime(9, 15))),
        StoreError);

    post(QDate(2026, 7, 1), 1510, 5720, 999);
    QTemporaryDir unpacked;
    const QString folder = sets::unpackRemovableBackup(r.folder, unpacked.path());
    sets::restoreOverActive(set, folder, QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    EXPECT_EQ(trialBalance(QDate(2026, 1, 1), QDate(2026, 12, 31)), before);
    EXPECT_FALSE(QFileInfo::exists(set.dataFolder() + u'/' + QLatin1String(kBackupMarkFile)));
}

// The import tool and the appointment book hold the set's lock while they have it open, so a
// restore or a delete waits for them.
TEST_F(SafeSetsTest, TheSmallProgramsHoldTheSetOpen)
{
    const QString backup = sets::makeDatedBackup(set, false, QDate(2026, 12, 10));
    QString folder;
    auto ferry = dataferry::openActiveSet(install.paths, &folder);
    EXPECT_EQ(
        refusal([&] { sets::restoreOverActive(set, backup, QDateTime::currentDateTime()); }).kind(),
        ErrorKind::Busy);
    EXPECT_TRUE(set.connected());
    ferry.reset();

    prompter.expectInput(QStringLiteral("Indsæt tekst"),
                         QStringLiteral("Skriv navnet på det nye regnskab:"),
                         QStringLiteral("Firma3"));
    prompter.expect(QString(), QStringLiteral("Regnskabet \"Firma3\" er nu oprettet   "));
    const auto other = sets::createSet(set, prompter, Language::DK, {});
    ASSERT_TRUE(other);
    auto held = setdb::openLocked(*other);
    prompter.expect(QStringLiteral("Slet"), QStringLiteral("Skal regnskabet/perioden slettes ?"),
                    Answer::Yes);
    EXPECT_EQ(refusal([&] {
                  sets::deleteSet(set, *other, prompter, Language::DK,
                                  QDateTime::currentDateTime());
              }).kind(),
              ErrorKind::Busy);
    EXPECT_TRUE(setdb::isSet(*other));

    // Once it is let go the set can be deleted; a folder someone put inside it stays.
    held.reset();
    QDir().mkpath(*other + QStringLiteral("/Bilag"));
    settings::writeLine(*other + QStringLiteral("/Bilag/kvittering.txt"), QStringLiteral("x"));
    prompter.expect(QStringLiteral("Slet"), QStringLiteral("Skal regnskabet/perioden slettes ?"),
                    Answer::Yes);
    prompter.expect(QString(), QStringLiteral("Regnskabet/perioden \"Firma3\" er nu slettet "));
    const QString saved =
        sets::deleteSet(set, *other, prompter, Language::DK, QDateTime::currentDateTime());
    EXPECT_TRUE(setdb::isSet(saved));
    EXPECT_FALSE(setdb::isSet(*other));
    EXPECT_EQ(settings::readLine(*other + QStringLiteral("/Bilag/kvittering.txt")),
              QStringLiteral("x"));
    prompter.verifyDone();
}
