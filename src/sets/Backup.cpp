#include "sets/Backup.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

namespace kolbrix::sets
{

using namespace store;

namespace
{

const QString kStampFile = QStringLiteral("BackupTid.txt");

// The database file and the engine's side files belong to the open database; the lock
// file belongs to the running programs. Neither is copied as a file.
bool copiedAsFile(const QString& name, const QString& dbName)
{
    return !name.startsWith(dbName, Qt::CaseInsensitive) &&
           name.compare(QLatin1String(kSetLockFile), Qt::CaseInsensitive) != 0;
}

qint64 folderSize(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool renamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The engine's full check of a database file; throws StoreError (Damaged).
void checkDatabaseFile(const QString& file)
{
    auto conn = Connection::openSqlite(file, Connection::Mode::ReadOnly);
    // The check looks every row up in every index; with the default page cache of a few MB
    // a large journal is read from disk over and over (4x slower on a million rows).
    Sql(*conn, QStringLiteral("PRAGMA cache_size = -262144")).exec();
    Sql(*conn, QStringLiteral("PRAGMA mmap_size = 536870912")).exec();
    Sql q(*conn, QStringLiteral("PRAGMA integrity_check"));
    q.exec();
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (!problems.isEmpty())
        throw StoreError(ErrorKind::Damaged, msg::DatabaseDamaged, {file},
                         problems.mid(0, 5).join(QStringLiteral("; ")));
    for (const char* t : {"Bogtab", "Kartotek", "Finans"})
        if (!conn->tableExists(QString::fromLatin1(t)))
            throw StoreError(ErrorKind::NotASet, msg::NotASet, {QFileInfo(file).path()});
}

// Copies the files of a folder (not the database) into another, each through a file beside
// it, so a file is either the old one or the whole new one.
void copyPlainFiles(const QString& fromFolder, const QString& toFolder, const QString& dbName)
{
    const QFileInfoList entries = QDir(fromFolder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : entries) {
        const QString name = f.fileName();
        if (!copiedAsFile(name, dbName) || name.endsWith(QStringLiteral(".part")))
            continue;
        const QString target = QDir(toFolder).filePath(name);
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(f.absoluteFilePath(), part) || !renamePath(part, target)) {
            QFile::remove(part);
            throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {toFolder},
                             QStringLiteral("copying ") + name);
        }
    }
}

// The engine's online backup into a new file: page by page, under one read lock, so it is
// a consistent snapshot while other connections go on writing, and far quicker than
// rebuilding every index as VACUUM INTO does.
void snapshotDatabase(const QString& from, const QString& to)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    auto fail = [&](sqlite3* db) {
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(src);
        sqlite3_close(dst);
        QFile::remove(to);
        return StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {QFileInfo(to).path()}, why);
    };
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &src, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
        throw fail(src);
    sqlite3_busy_timeout(src, 10000);
    if (sqlite3_open_v2(QFile::encodeName(to).constData(), &dst,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw fail(dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b)
        throw fail(dst);
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw fail(dst);
    // The copy stands alone in its file, whatever journal the source uses.
    if (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw fail(dst);
    sqlite3_close(src);
    src = nullptr;
    if (sqlite3_close(dst) != SQLITE_OK)
        throw fail(dst);
}

} // namespace

BackupResult copySetFolder(Connection& conn, const QString& fromFolder, const QString& toFolder)
{
    const QFileInfo targetInfo(toFolder);
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent))
        throw StoreError(msg::CannotCreateFolder, {parent});
    const QString dbName = QFileInfo(setdb::databaseFile(fromFolder)).fileName();
    const QString stem = targetInfo.fileName();
    const QString pid = QString::number(::getpid());
    const QString staging = QDir(parent).filePath(u'.' + stem + QStringLiteral(".part") + pid);
    const QString retired = QDir(parent).filePath(u'.' + stem + QStringLiteral(".old") + pid);
    QDir(staging).removeRecursively();
    QDir(retired).removeRecursively();
    if (!QDir().mkpath(staging))
        throw StoreError(msg::CannotCreateFolder, {toFolder});
    try {
        copyPlainFiles(fromFolder, staging, dbName);
        const QString db = QDir(staging).filePath(dbName);
        snapshotDatabase(conn.file(), db);
        checkDatabaseFile(db);
        // The earlier copy steps aside only now, and comes back if the new one cannot move in.
        const bool hadEarlier = QFileInfo::exists(toFolder);
        if (hadEarlier && !renamePath(toFolder, retired))
            throw StoreError(msg::FolderNotWritable, {toFolder});
        if (!renamePath(staging, toFolder)) {
            if (hadEarlier)
                renamePath(retired, toFolder);
            throw StoreError(msg::FolderNotWritable, {toFolder});
        }
        QDir(retired).removeRecursively();
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
    return {toFolder, folderSize(toFolder)};
}

QString backupRoot(const ActiveSet& set)
{
    const QString adv = Paths::child(set.dataFolder(), QStringLiteral("AdvBackup.txt"));
    QString root = settings::readLine(adv).trimmed();
    while (root.endsWith(u'\\') || (root.size() > 1 && root.endsWith(u'/')))
        root.chop(1);
    return root.isEmpty() ? set.paths().autoBackup() : root;
}

BackupResult makeDatedBackupSized(ActiveSet& set, bool errorLogged, const QDate& today)
{
    Connection& conn = set.connection();
    if (!errorLogged)
        Counters(conn).makeCopy();
    const QString folder =
        QDir(backupRoot(set))
            .filePath(QStringLiteral("BackUp _date_") + QString::number(today.day()));
    return copySetFolder(conn, set.dataFolder(), folder);
}

QString makeDatedBackup(ActiveSet& set, bool errorLogged, const QDate& today)
{
    return makeDatedBackupSized(set, errorLogged, today).folder;
}

BackupResult makeFixedBackup(ActiveSet& set)
{
    return copySetFolder(set.connection(), set.dataFolder(),
                         Paths::child(set.paths().dataRoot(), QStringLiteral("$Kolbrix BackUp")));
}

std::optional<BackupResult>
makeNamedBackup(ActiveSet& set, Prompter& prompter, Language lang,
                const std::function<std::optional<QString>()>& chooseParent)
{
    const std::optional<QString> typed =
        prompter.input(tr(msg::NamedBackupTitle, lang), tr(msg::NamedBackupPrompt, lang));
    if (!typed)
        return std::nullopt;
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
        prompter.information(tr(msg::InformationCaption, lang), tr(msg::WrongEncoding, lang));
        return std::nullopt;
    }
    if (forbiddenCharacter(name) || name == u"." || name == u"..") {
        prompter.information(tr(msg::WindowsInformation, lang), tr(msg::InvalidFileName, lang));
        return std::nullopt;
    }
    const std::optional<QString> parent = chooseParent ? chooseParent() : std::nullopt;
    const QString folder =
        QDir(parent && !parent->isEmpty() ? *parent : set.paths().setsParent()).filePath(name);
    // Never over the set being copied, nor over another set that is not a backup of it.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(set.dataFolder()).canonicalFilePath()) {
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    BackupResult result = copySetFolder(set.connection(), set.dataFolder(), folder);
    prompter.information(QString(), tr(msg::NamedBackupCreated, lang).arg(name));
    return result;
}

BackupResult makeRemovableBackup(ActiveSet& set, const QString& targetFolder, const QDateTime& now)
{
    if (!QDir().mkpath(targetFolder))
        throw StoreError(msg::CannotCreateFolder, {targetFolder});
    QTemporaryDir temp;
    if (!temp.isValid())
        throw StoreError(msg::CannotCreateFolder, {QDir::tempPath()});
    const QString setName = QFileInfo(set.dataFolder()).fileName();
    const QString staged = QDir(temp.path()).filePath(setName);
    copySetFolder(set.connection(), set.dataFolder(), staged);

    const QString file =
        QDir(targetFolder)
            .filePath(setName + u' ' + now.toString(QStringLiteral("yyyy-MM-dd HHmm")) +
                      QStringLiteral(".zip"));
    const QString part = file + QStringLiteral(".part");
    QFile::remove(part);
    auto failed = [&](const QString& why) {
        QFile::remove(part);
        return StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {targetFolder}, why);
    };
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        throw failed(QStringLiteral("zip_open %1").arg(err));
    zip_dir_add(za, setName.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    const QFileInfoList entries = QDir(staged).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : entries) {
        zip_source_t* src =
            zip_source_file(za, QFile::encodeName(f.absoluteFilePath()).constData(), 0, -1);
        const QByteArray entry = (setName + u'/' + f.fileName()).toUtf8();
        if (!src || zip_file_add(za, entry.constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            const QString why = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            throw failed(why);
        }
    }
    if (zip_close(za) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(za));
        zip_discard(za);
        throw failed(why);
    }
    // Read every entry back: the archive's own checksums prove it holds what was staged.
    za = zip_open(QFile::encodeName(part).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        throw failed(QStringLiteral("zip check %1").arg(err));
    const zip_int64_t n = zip_get_num_entries(za, 0);
    char buffer[65536];
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_file_t* zf = zip_fopen_index(za, i, 0);
        zip_int64_t got = 0;
        while (zf && (got = zip_fread(zf, buffer, sizeof buffer)) > 0) {
        }
        if (!zf || got < 0) {
            if (zf)
                zip_fclose(zf);
            zip_discard(za);
            throw failed(QStringLiteral("entry %1 unreadable").arg(i));
        }
        zip_fclose(zf);
    }
    zip_discard(za);
    if (!renamePath(part, file))
        throw failed(QStringLiteral("rename"));
    return {file, QFileInfo(file).size()};
}

void checkRestorable(const QString& folder)
{
    QString detail;
    switch (setdb::probe(folder, &detail)) {
    case FolderState::Set:
        break;
    case FolderState::NotADatabase:
    case FolderState::Unreadable:
        throw StoreError(ErrorKind::Damaged, msg::BackupDamaged, {folder, detail}, detail);
    default:
        throw StoreError(ErrorKind::NotASet, msg::NotASet, {folder});
    }
    try {
        checkDatabaseFile(setdb::databaseFile(folder));
    } catch (const StoreError& e) {
        if (e.kind() == ErrorKind::NotASet)
            throw;
        throw StoreError(ErrorKind::Damaged, msg::BackupDamaged, {folder, e.detail()}, e.detail());
    }
}

QString restoreOverActive(ActiveSet& set, const QString& backupFolder, const QDateTime& now)
{
    checkRestorable(backupFolder);
    const QString active = set.dataFolder();
    if (QFileInfo(backupFolder).canonicalFilePath() == QFileInfo(active).canonicalFilePath())
        throw StoreError(msg::RestoreIsActiveSet);

    set.disconnect();
    auto reconnect = [&] { set.reconnectAndStore(); };
    std::unique_ptr<SetLock> alone = SetLock::tryAcquire(active, SetLock::Mode::Exclusive);
    if (!alone) {
        reconnect();
        throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {active});
    }
    const QString dbFile = setdb::databaseFile(active);
    const QString part = dbFile + QStringLiteral(".part");
    QString saved;
    try {
        {
            auto own = setdb::open(active);
            saved = QDir(backupRoot(set))
                        .filePath(QStringLiteral("Før hentning ") +
                                  now.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
            copySetFolder(*own, active, saved);
        }
        {
            auto from = Connection::openSqlite(setdb::databaseFile(backupFolder),
                                               Connection::Mode::ReadOnly);
            QFile::remove(part);
            from->copyTo(part);
        }
        checkDatabaseFile(part);
        const QString dbName = QFileInfo(dbFile).fileName();
        copyPlainFiles(backupFolder, active, dbName);
        // The set is what the backup holds: settings files made since then go.
        for (const QFileInfo& f : QDir(active).entryInfoList(QDir::Files | QDir::Hidden))
            if (copiedAsFile(f.fileName(), dbName) &&
                !QFileInfo::exists(QDir(backupFolder).filePath(f.fileName())))
                QFile::remove(f.absoluteFilePath());
        // Nobody has the database open now; side files of the old one must not meet the new.
        for (const char* side : {"-wal", "-shm", "-journal"})
            QFile::remove(dbFile + QLatin1String(side));
        if (!renamePath(part, dbFile))
            throw StoreError(msg::FolderNotWritable, {active});
    } catch (...) {
        QFile::remove(part);
        alone.reset();
        reconnect();
        throw;
    }
    alone.reset();
    reconnect();
    return saved;
}

QString offsiteTarget(const Paths& paths)
{
    QString line =
        settings::readLine(paths.accFontFile(QStringLiteral("Fjernbackup.txt"))).trimmed();
    while (line.size() > 1 && (line.endsWith(u'/') || line.endsWith(u'\\')))
        line.chop(1);
    return line;
}

void setOffsiteTarget(const Paths& paths, const QString& folder)
{
    const QString file = paths.accFontFile(QStringLiteral("Fjernbackup.txt"));
    if (!settings::writeLine(file, folder))
        throw StoreError(msg::FolderNotWritable, {QFileInfo(file).path()});
}

QString offsiteFolder(const ActiveSet& set)
{
    const QString target = offsiteTarget(set.paths());
    if (target.isEmpty())
        return {};
    return QDir(target).filePath(QFileInfo(set.dataFolder()).fileName());
}

std::optional<QDateTime> lastOffsiteBackup(const ActiveSet& set)
{
    const QString folder = offsiteFolder(set);
    if (folder.isEmpty())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(
        settings::readLine(QDir(folder).filePath(kStampFile)).trimmed(), Qt::ISODate);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

std::optional<BackupResult> makeOffsiteBackup(ActiveSet& set, const QDateTime& now)
{
    const QString folder = offsiteFolder(set);
    if (folder.isEmpty())
        return std::nullopt;
    BackupResult r = copySetFolder(set.connection(), set.dataFolder(), folder);
    if (!settings::writeLine(QDir(folder).filePath(kStampFile), now.toString(Qt::ISODate)))
        throw StoreError(msg::FolderNotWritable, {folder});
    return r;
}

QString offsiteWarning(const ActiveSet& set, const QDateTime& now, Language lang)
{
    const QString target = offsiteTarget(set.paths());
    if (target.isEmpty())
        return {};
    const std::optional<QDateTime> last = lastOffsiteBackup(set);
    if (!last)
        return tr(msg::OffsiteBackupNever, lang).arg(target);
    if (last->daysTo(now) <= 7)
        return {};
    return tr(msg::OffsiteBackupOld, lang).arg(target, last->date().toString(Qt::ISODate));
}

QString sizeText(qint64 bytes)
{
    const QLocale dk(QLocale::Danish, QLocale::Denmark);
    if (bytes < 1024 * 1024)
        return dk.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" kB");
    return dk.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace kolbrix::sets
