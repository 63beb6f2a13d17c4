/*
 * Makes copies of a set, and checks, restores, lists and works in those copies. Each copy goes
 * through copySetFolder: it checks that the target may be replaced, builds the files and a
 * database snapshot in a FolderSwap staging folder, checks the database, marks backups with their
 * origin, checks the target again and commits. Restores first pass checkRestorable, then take the
 * set's exclusive lock, save a "Før hentning" backup and swap the backup in; a set on a server
 * gets its rows replaced in one transaction instead. listBackups finds copies under every backup
 * root, the fixed folder, the offsite target and the sets folder. A two-line note in AccFont
 * remembers which set to go back to after working in a backup.
 */
#include "sets/Backup.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Periods.h"
#include "sets/Sets.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/FolderSwap.h"
#include "store/JournalLog.h"
#include "store/Schema.h"
#include "store/SearchIndex.h"
#include "store/ServerCaptions.h"
#include "store/SetCopy.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace kolbrix::sets
{

using namespace store;

namespace
{

// Written with an ISO time by the offsite backup. It also counts as a mark of ownership in
// checkTarget, is the first source of a backup's time in describeBackup, and is never copied as a
// file.
const QString kStampFile = QStringLiteral("BackupTid.txt");
// In AccFont: the backup being worked in, then the set to go back to.
const QString kWorkingCopyFile = QStringLiteral("Arbejdskopi.inf");

// The database file and the engine's side files belong to the open database; the lock
// file belongs to the running programs. Neither is copied as a file.
bool copiedAsFile(const QString& name, const QString& dbName)
{
    // A set on a server is pointed at by a file; its copies hold the rows themselves.
    for (const char* own : {kSetLockFile, kBackupMarkFile, kSwapTokenFile, setdb::kServerFile})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0)
            return false;
    // Any name that starts with the database file name is skipped, so the database and every side
    // file named after it (the database name with a suffix) stay out of the plain copy.
    return !name.startsWith(dbName, Qt::CaseInsensitive) &&
           name.compare(kStampFile, Qt::CaseInsensitive) != 0;
}

bool hasSubfolders(const QString& folder)
{
    // Hidden folders count too, so an older-version backup with any subfolder is not taken as
    // ours.
    return !QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
}

bool olderBackupName(const QString& name)
{
    return name.startsWith(QStringLiteral("BackUp _date_")) ||
           name == QStringLiteral("$Kolbrix BackUp");
}

// Whether a copy may go to the folder: where nothing is, or (for backups) over a backup
// this program made. A dated or fixed backup of an older version carries no mark; it is
// known by its name, and by holding a set and nothing but files.
void checkTarget(const QString& folder, CopyTarget kind)
{
    // Nothing at the path, not even a dangling link: a copy of any kind may go there.
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return;
    const bool replaceable = kind == CopyTarget::Backup || kind == CopyTarget::DatedBackup;
    // A symlink never counts as ours. NewSet and NewBackup targets must not exist at all. For the
    // replaceable kinds, a mark file or stamp file proves ownership; an older version's dated or
    // fixed name needs a set and no subfolders as well.
    const bool ours = replaceable && info.isDir() && !info.isSymLink() &&
                      (QFileInfo(QDir(folder).filePath(QLatin1String(kBackupMarkFile))).isFile() ||
                       QFileInfo(QDir(folder).filePath(kStampFile)).isFile() ||
                       (kind == CopyTarget::DatedBackup && olderBackupName(info.fileName()) &&
                        setdb::isSet(folder) && !hasSubfolders(folder)));
    if (!ours)
        throw StoreError(msg::TargetNotOwnBackup, {folder});
    // Even our own backup is not replaced while another program holds its lock.
    if (SetLock::heldByOthers(folder))
        throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {folder});
}

qint64 folderSize(const QString& folder)
{
    qint64 total = 0;
    // Files in every subfolder count, hidden ones included.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

bool renamePath(const QString& from, const QString& to)
{
    // std::rename replaces an existing target, which QFile::rename refuses to do. That is what
    // lets a finished ".part" take the place of the old file in one step.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The engine's full check of a database file; throws StoreError (Damaged).
void checkDatabaseFile(const QString& file)
{
    // The copy is opened read-only, so checking it never changes it.
    auto conn = Connection::openSqlite(file, Connection::Mode::ReadOnly);
    // The check looks every row up in every index; with the default page cache of a few MB
    // a large journal is read from disk over and over (4x slower on a million rows).
    Sql(*conn, QStringLiteral("PRAGMA cache_size = -262144")).exec();
    Sql(*conn, QStringLiteral("PRAGMA mmap_size = 536870912")).exec();
    // The check yields a single "ok" row when sound, or one row per problem; only the first five
    // problems go into the error detail.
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
    // A sound SQLite file without these three tables is not a set, and the error names its folder
    // rather than the file.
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
        // Leftover ".part" files from an interrupted copy are skipped, so they never spread into a
        // copy.
        if (!copiedAsFile(name, dbName) || name.endsWith(QStringLiteral(".part")))
            continue;
        const QString target = QDir(toFolder).filePath(name);
        const QString part = target + QStringLiteral(".part");
        // A stale part from an earlier failure is removed first, because QFile::copy refuses an
        // existing target.
        QFile::remove(part);
        // Each copy becomes owner-only read/write, whatever the source file's mode.
        if (!QFile::copy(f.absoluteFilePath(), part) ||
            !QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner) ||
            !renamePath(part, target)) {
            QFile::remove(part);
            throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {toFolder},
                             QStringLiteral("copying ") + name);
        }
    }
}

} // namespace

void copySetFiles(const QString& fromFolder, const QString& toFolder)
{
    // Only the plain files are copied; the database name to leave out comes from the source
    // folder.
    copyPlainFiles(fromFolder, toFolder, QFileInfo(setdb::databaseFile(fromFolder)).fileName());
}

BackupResult copySetFolder(const Paths& paths, Connection& conn, const QString& fromFolder,
                           const QString& toFolder, CopyTarget kind)
{
    // An absolute, cleaned path lets both target checks and the swap see the same folder whatever
    // form toFolder was given in.
    const QString target = QDir::cleanPath(QDir(toFolder).absolutePath());
    checkTarget(target, kind);
    const QString dbName = QFileInfo(setdb::databaseFile(fromFolder)).fileName();
    // Everything below is written into the swap's staging folder; the target gets it only at
    // commit.
    FolderSwap swap(paths, target);
    const QString staging = swap.staging();
    copyPlainFiles(fromFolder, staging, dbName);
    const QString db = QDir(staging).filePath(dbName);
    // A set on a server has its rows written into the staging folder; a file set has its database
    // file snapshotted through the open connection.
    if (conn.engine() == Engine::PostgreSQL)
        setcopy::snapshotToFolder(conn, staging);
    else
        setcopy::snapshotFile(conn.file(), db);
    // The copy is checked before it is marked, so a broken copy never carries the mark.
    checkDatabaseFile(db);
    // A NewSet copy gets no mark, so it is a plain set. Every backup kind records "Sikkerhedskopi
    // af <origin>", which markedOrigin reads back later.
    if (kind != CopyTarget::NewSet) {
        const QString mark = QDir(staging).filePath(QLatin1String(kBackupMarkFile));
        if (!settings::writeLine(mark, QStringLiteral("Sikkerhedskopi af ") + fromFolder))
            throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {target});
        makePrivateFile(mark);
    }
    // Checked again at the last moment: another program may have made the folder meanwhile.
    checkTarget(target, kind);
    swap.commit();
    // The size is measured at the target after commit, subfolders included.
    return {target, folderSize(target)};
}

namespace
{

QString backupRootOf(const Paths& paths, const QString& dataFolder)
{
    const QString adv = Paths::child(dataFolder, QStringLiteral("AdvBackup.txt"));
    // AdvBackup.txt in the set folder names that set's backup root.
    QString root = settings::readLine(adv).trimmed();
    // All trailing backslashes are stripped, and trailing slashes down to a lone "/":
    // "C:\Kopier\\" becomes "C:\Kopier" and "/" stays "/". An empty result falls back to the
    // default root.
    while (root.endsWith(u'\\') || (root.size() > 1 && root.endsWith(u'/')))
        root.chop(1);
    return root.isEmpty() ? paths.autoBackup() : root;
}

} // namespace

QString backupRoot(const ActiveSet& set)
{
    return backupRootOf(set.paths(), set.dataFolder());
}

QString datedBackupFolder(const ActiveSet& set, const QDate& today)
{
    // Only the day of the month goes into the name, so a month later the same folder is
    // overwritten; on the 7th the name is "BackUp _date_7".
    QString name = QStringLiteral("BackUp _date_") + QString::number(today.day());
    // Each set keeps its own month of copies; the standard set keeps the usual name.
    const QString standard = QFileInfo(set.paths().standardSet()).canonicalFilePath();
    // Canonical paths are compared, so a standard set reached by another path keeps the short
    // name. If the standard set cannot be resolved, every set gets its folder name added: a set in
    // "Firma" on the 7th gives "BackUp _date_7 Firma".
    if (standard.isEmpty() || QFileInfo(set.dataFolder()).canonicalFilePath() != standard)
        name += u' ' + QFileInfo(set.dataFolder()).fileName();
    return QDir(backupRoot(set)).filePath(name);
}

BackupResult makeDatedBackupSized(ActiveSet& set, bool errorLogged, const QDate& today)
{
    Connection& conn = set.connection();
    // The counters are told of the copy only when no error has been logged.
    if (!errorLogged)
        Counters(conn).makeCopy();
    return copySetFolder(set.paths(), conn, set.dataFolder(), datedBackupFolder(set, today),
                         CopyTarget::DatedBackup);
}

QString makeDatedBackup(ActiveSet& set, bool errorLogged, const QDate& today)
{
    return makeDatedBackupSized(set, errorLogged, today).folder;
}

BackupResult makeFixedBackup(ActiveSet& set)
{
    // The fixed backup lies in the data root rather than the backup root, and is replaced under
    // the dated rules, where an older version's folder is known by its name.
    return copySetFolder(set.paths(), set.connection(), set.dataFolder(),
                         Paths::child(set.paths().dataRoot(), QStringLiteral("$Kolbrix BackUp")),
                         CopyTarget::DatedBackup);
}

QString freshBackupFolder(const ActiveSet& set, const QString& label, const QDateTime& now)
{
    const QString base =
        QDir(backupRoot(set))
            .filePath(label + u' ' + now.toString(QStringLiteral("yyyy-MM-dd HHmmss")));
    QString folder = base;
    // A taken name gets a number from 2 up ("<label> <stamp> 2", then "... 3"). A dangling symlink
    // counts as taken.
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(); ++n)
        folder = base + u' ' + QString::number(n);
    return folder;
}

BackupResult makeResetBackup(ActiveSet& set, const QDateTime& now)
{
    return copySetFolder(set.paths(), set.connection(), set.dataFolder(),
                         freshBackupFolder(set, QStringLiteral("Før nulstilling"), now),
                         CopyTarget::NewBackup);
}

std::optional<BackupResult>
makeNamedBackup(ActiveSet& set, Prompter& prompter, Language lang,
                const std::function<std::optional<QString>()>& chooseParent)
{
    const std::optional<QString> typed =
        prompter.input(tr(msg::NamedBackupTitle, lang), tr(msg::NamedBackupPrompt, lang));
    // Cancelling the input ends quietly; a blank name is answered with a message.
    if (!typed)
        return std::nullopt;
    const QString name = typed->trimmed();
    if (name.isEmpty()) {
        prompter.information(tr(msg::InformationCaption, lang), tr(msg::WrongEncoding, lang));
        return std::nullopt;
    }
    if (!validSetName(name)) {
        prompter.information(tr(msg::WindowsInformation, lang), tr(msg::InvalidFileName, lang));
        return std::nullopt;
    }
    // With no chooser, or an empty choice, the copy goes among the sets.
    const std::optional<QString> parent = chooseParent ? chooseParent() : std::nullopt;
    const QString folder =
        QDir(parent && !parent->isEmpty() ? *parent : set.paths().setsParent()).filePath(name);
    // Never over the set being copied, nor over another set that is not a backup of it.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(set.dataFolder()).canonicalFilePath()) {
        prompter.ask(QString(), tr(msg::SetExists, lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    BackupResult result;
    try {
        result = copySetFolder(set.paths(), set.connection(), set.dataFolder(), folder,
                               CopyTarget::Backup);
    } catch (const StoreError& e) {
        // Only the refusal of a folder that is not our backup becomes a warning, recognised by the
        // Danish text of its message; any other error goes on to the caller.
        if (e.message().dk != msg::TargetNotOwnBackup.dk)
            throw;
        prompter.ask(QString(), e.text(lang), MessageIcon::Warning, Buttons::Cancel);
        return std::nullopt;
    }
    prompter.information(QString(), tr(msg::NamedBackupCreated, lang).arg(name));
    return result;
}

BackupResult makeRemovableBackup(ActiveSet& set, const QString& targetFolder, const QDateTime& now)
{
    // The target folder is created if needed, owner-only.
    if (!makePrivatePath(targetFolder))
        throw StoreError(msg::CannotCreateFolder, {targetFolder});
    QTemporaryDir temp;
    if (!temp.isValid())
        throw StoreError(msg::CannotCreateFolder, {QDir::tempPath()});
    const QString setName = QFileInfo(set.dataFolder()).fileName();
    const QString staged = QDir(temp.path()).filePath(setName);
    // The set is first copied and checked inside a temporary folder, which is removed when temp
    // goes out of scope. The archive is packed from that checked copy, never from the live folder.
    copySetFolder(set.paths(), set.connection(), set.dataFolder(), staged, CopyTarget::NewBackup);

    const QString file =
        QDir(targetFolder)
            .filePath(setName + u' ' + now.toString(QStringLiteral("yyyy-MM-dd HHmm")) +
                      QStringLiteral(".zip"));
    // An existing archive is never overwritten; the name resolves to the minute, so a second run
    // in the same minute is refused.
    if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
        throw StoreError(msg::TargetNotOwnBackup, {file});
    // The process id in the part name keeps two processes from writing the same part file.
    const QString part = file + QStringLiteral(".part") + QString::number(::getpid());
    if (QFileInfo::exists(part) || QFileInfo(part).isSymLink())
        throw StoreError(msg::TargetNotOwnBackup, {part});
    // failed removes the part file and builds the error for the caller to throw.
    auto failed = [&](const QString& why) {
        QFile::remove(part);
        return StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {targetFolder}, why);
    };
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        throw failed(QStringLiteral("zip_open %1").arg(err));
    // Owner-only entries: whoever unpacks the archive gets private books.
    const zip_int64_t dir = zip_dir_add(za, setName.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (dir >= 0)
        zip_file_set_external_attributes(za, zip_uint64_t(dir), 0, ZIP_OPSYS_UNIX,
                                         zip_uint32_t(S_IFDIR | 0700) << 16);
    const QFileInfoList entries = QDir(staged).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : entries) {
        zip_source_t* src =
            zip_source_file(za, QFile::encodeName(f.absoluteFilePath()).constData(), 0, -1);
        const QByteArray entry = (setName + u'/' + f.fileName()).toUtf8();
        const zip_int64_t index =
            src ? zip_file_add(za, entry.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 ||
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFREG | 0600) << 16) < 0) {
            // A source that zip_file_add did not accept still belongs to the caller; once added,
            // it goes away with the discarded archive.
            if (src && index < 0)
                zip_source_free(src);
            const QString why = QString::fromUtf8(zip_strerror(za));
            zip_discard(za);
            throw failed(why);
        }
    }
    // zip_close does the actual writing; when it fails, the archive is still open and must be
    // discarded.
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
    // Only a verified archive is made private and given its final name, so that name never holds
    // an unchecked file.
    makePrivateFile(part);
    if (!renamePath(part, file))
        throw failed(QStringLiteral("rename"));
    return {file, QFileInfo(file).size()};
}

namespace
{

// One row of sqlite_master; sql is empty where the engine keeps no text for an object.
struct SchemaObject {
    QString type, name, sql;
};

QList<SchemaObject> schemaObjects(Connection& conn)
{
    Sql q(conn, QStringLiteral("SELECT type, name, COALESCE(sql, '') FROM sqlite_master"));
    q.exec();
    QList<SchemaObject> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

// What a set made by this program holds besides its tables: the search index with its
// triggers and shadow tables, the journal log. Taken once from a fresh set.
const QList<SchemaObject>& referenceObjects()
{
    // Built once per process on first use. If building throws, the static stays uninitialised and
    // the next call tries again.
    static const QList<SchemaObject> objects = [] {
        QTemporaryDir temp;
        if (!temp.isValid())
            throw StoreError(msg::CannotCreateFolder, {QDir::tempPath()});
        setdb::create(temp.path(), nullptr);
        auto conn =
            Connection::openSqlite(setdb::databaseFile(temp.path()), Connection::Mode::ReadOnly);
        return schemaObjects(*conn);
    }();
    return objects;
}

// Refuses a database holding a trigger, view or table this program does not make: such a
// thing would run inside the books once they are in use.
void checkOwnObjects(Connection& conn, const QString& folder)
{
    const QList<SchemaObject>& reference = referenceObjects();
    // An object counts as made by this program when the reference holds one of the same type and
    // name, compared case-insensitively, and, with sameText, with the same SQL after whitespace is
    // collapsed.
    auto made = [&](const SchemaObject& o, bool sameText) {
        for (const SchemaObject& r : reference)
            if (r.type == o.type && r.name.compare(o.name, Qt::CaseInsensitive) == 0)
                return !sameText || r.sql.simplified() == o.sql.simplified();
        return false;
    };
    for (const SchemaObject& o : schemaObjects(conn)) {
        bool allowed = false;
        // Triggers, views and virtual tables must match the reference text. Plain tables pass by
        // name: a reference table, a set table, the counter tables or the engine's own "sqlite_"
        // tables.
        if (o.type == u"trigger" || o.type == u"view")
            allowed = made(o, true);
        else if (o.type == u"table")
            allowed =
                o.sql.contains(QStringLiteral("VIRTUAL"), Qt::CaseInsensitive)
                    ? made(o, true)
                    : made(o, false) || findSetTable(o.name) ||
                          o.name.compare(QLatin1String(kCounterTable), Qt::CaseInsensitive) == 0 ||
                          o.name.compare(QLatin1String(kCounterCopyTable), Qt::CaseInsensitive) ==
                              0 ||
                          o.name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive);
        else if (o.type == u"index")
            allowed = true; // an index runs nothing
        // Any other type, such as an unknown object kind, is refused, and the error shows the
        // first 200 characters of its SQL.
        if (!allowed)
            throw StoreError(ErrorKind::Damaged, msg::BackupForeignContent,
                             {folder, o.type + u' ' + o.name}, o.sql.left(200));
    }
}

// A zip member of the removable-medium backup: "<set>/" or "<set>/<file>", nothing else.
bool plainMember(const QString& name, QString* folder, QString* file)
{
    // "Firma/" splits into "Firma" and an empty file, the folder entry. "Firma/a/b" (three parts),
    // "../x" and any name with a backslash are refused.
    const QStringList parts = name.split(u'/');
    if (parts.size() != 2 || parts[0].isEmpty() || parts[0] == u"." || parts[0] == u".." ||
        parts[0].contains(u'\\'))
        return false;
    if (parts[1] == u"." || parts[1] == u".." || parts[1].contains(u'\\'))
        return false;
    *folder = parts[0];
    *file = parts[1];
    return true;
}

} // namespace

void checkRestorable(const QString& folder)
{
    QString detail;
    // Only a folder that probes as a set goes on. An unreadable folder or a non-database file
    // counts as damage; anything else is not a set.
    switch (setdb::probe(folder, &detail)) {
    case FolderState::Set:
        break;
    case FolderState::NotADatabase:
    case FolderState::Unreadable:
        throw StoreError(ErrorKind::Damaged, msg::BackupDamaged, {folder, detail}, detail);
    default:
        throw StoreError(ErrorKind::NotASet, msg::NotASet, {folder});
    }
    const QString db = setdb::databaseFile(folder);
    try {
        checkDatabaseFile(db);
    } catch (const StoreError& e) {
        // "Not a set" passes through unchanged; every other failure of the check is reported as a
        // damaged backup with its detail.
        if (e.kind() == ErrorKind::NotASet)
            throw;
        throw StoreError(ErrorKind::Damaged, msg::BackupDamaged, {folder, e.detail()}, e.detail());
    }
    auto conn = Connection::openSqlite(db, Connection::Mode::ReadOnly);
    try {
        setdb::checkColumns(*conn, folder);
    } catch (const StoreError& e) {
        // The column error is reported with its arguments after the first, joined with dots.
        throw StoreError(ErrorKind::Missing, msg::BackupColumnMissing,
                         {folder, e.args().mid(1).join(u'.')}, e.detail());
    }
    // Foreign objects are checked last, once the tables and columns are known good.
    checkOwnObjects(*conn, folder);
}

QString unpackRemovableBackup(const QString& archive, const QString& intoFolder)
{
    auto refused = [&](const QString& why) {
        return StoreError(ErrorKind::NotASet, msg::BackupArchiveRefused, {archive, why});
    };
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za)
        throw refused(QStringLiteral("zip %1").arg(err));
    // Closer discards the archive on every way out, exceptions included.
    struct Closer {
        zip_t* za;
        ~Closer() { zip_discard(za); }
    } closer{za};
    // The set's database may be large; a member may not claim more than this.
    constexpr zip_uint64_t kMaxTotal = zip_uint64_t(64) << 30;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    QString setName;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // The first pass vets every member before any file is written. All members must lie under
        // one folder, and any other shape refuses the whole archive.
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw refused(QStringLiteral("entry %1 unreadable").arg(i));
        QString folder, file;
        if (!plainMember(QString::fromUtf8(st.name), &folder, &file) ||
            (!setName.isEmpty() && folder != setName))
            throw refused(QString::fromUtf8(st.name));
        setName = folder;
        total += st.size;
        if (total > kMaxTotal)
            throw refused(QStringLiteral("too large"));
    }
    // An archive without members is refused.
    if (setName.isEmpty())
        throw refused(QStringLiteral("empty"));
    // Named after the archive, in a folder of its own that is not there yet.
    const QString base = QDir(intoFolder).filePath(QFileInfo(archive).completeBaseName());
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + u' ' + QString::number(n);
    if (!makePrivatePath(target))
        throw StoreError(msg::CannotCreateFolder, {target});
    try {
        char buffer[65536];
        for (zip_int64_t i = 0; i < n; ++i) {
            zip_stat_t st;
            // The second pass relies on the first pass's checks; the folder entry has an empty
            // file name and is skipped.
            zip_stat_index(za, zip_uint64_t(i), 0, &st);
            QString folder, file;
            plainMember(QString::fromUtf8(st.name), &folder, &file);
            if (file.isEmpty())
                continue;
            QFile out(QDir(target).filePath(file));
            // NewOnly refuses a file that is already there, so a member name given twice stops the
            // unpacking.
            if (out.exists() || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw refused(file);
            out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
            if (!zf)
                throw refused(file);
            zip_int64_t got = 0;
            zip_uint64_t written = 0;
            while ((got = zip_fread(zf, buffer, sizeof buffer)) > 0) {
                written += zip_uint64_t(got);
                // A member that yields more bytes than it declared is stopped at once, so the size
                // check above also bounds what reaches the disk.
                if (written > st.size || out.write(buffer, got) != got) {
                    zip_fclose(zf);
                    throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {target});
                }
            }
            zip_fclose(zf);
            // A short member, or a read error, is refused as well.
            if (got < 0 || written != st.size)
                throw refused(file);
            if (!out.flush())
                throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {target});
        }
        // The unpacked folder must pass the full restore check. On any failure, the partly written
        // folder is removed and the error passes on.
        checkRestorable(target);
    } catch (...) {
        QDir(target).removeRecursively();
        throw;
    }
    return target;
}

namespace
{

// The set on the server is replaced in one transaction under the set's exclusive lock, after
// a backup of it taken under the same lock; its folder takes the backup's settings files.
QString restoreOverServer(ActiveSet& set, const QString& backupFolder, const QDateTime& now)
{
    const QString active = set.dataFolder();
    // The server's address comes from the set folder's pointer file.
    const QString server = setdb::serverOf(active);
    // The set's own connection is closed for the duration, and reconnect runs on every way out.
    set.disconnect();
    auto reconnect = [&] { set.reconnectAndStore(); };
    QString saved;
    try {
        auto conn = Connection::openPostgres(server);
        conn->setDataFolder(active);
        // Another program holding the set on the server makes the restore fail with Busy.
        if (!conn->tryLockSet(true))
            throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {active});
        saved = freshBackupFolder(set, QStringLiteral("Før hentning"), now);
        // The safety backup is read through the locked connection, so it shows the server rows
        // exactly as they are replaced.
        copySetFolder(set.paths(), *conn, active, saved, CopyTarget::NewBackup);

        FolderSwap swap(set.paths(), active);
        const QString dbName = QFileInfo(setdb::databaseFile(active)).fileName();
        copyPlainFiles(backupFolder, swap.staging(), dbName);
        // The staged folder points at the server instead of holding a database.
        setdb::pointAtServer(swap.staging(), server);
        auto from =
            Connection::openSqlite(setdb::databaseFile(backupFolder), Connection::Mode::ReadOnly);
        {
            // The rows are copied and counted inside one transaction. A count that differs throws
            // before commit, leaving the copy uncommitted.
            Transaction tx(*conn);
            setcopy::makeServerTables(*conn, true);
            const setcopy::RowCounts read = setcopy::copyRows(*from, *conn);
            const QStringList differ = setcopy::differences(read, setcopy::countRows(*conn));
            if (!differ.isEmpty())
                throw StoreError(ErrorKind::Damaged, caption::server::CopyDiffers,
                                 {differ.join(QStringLiteral(", "))});
            tx.commit();
        }
        // The folder's settings files are swapped in only after the server rows are committed.
        swap.commit();
    } catch (...) {
        reconnect();
        throw;
    }
    reconnect();
    return saved;
}

} // namespace

QString restoreOverActive(ActiveSet& set, const QString& backupFolder, const QDateTime& now)
{
    // The backup is fully checked before anything of the active set is touched.
    checkRestorable(backupFolder);
    const QString active = set.dataFolder();
    // Restoring a set over itself is refused.
    if (QFileInfo(backupFolder).canonicalFilePath() == QFileInfo(active).canonicalFilePath())
        throw StoreError(msg::RestoreIsActiveSet);
    if (!setdb::serverOf(active).isEmpty())
        return restoreOverServer(set, backupFolder, now);

    set.disconnect();
    auto reconnect = [&] { set.reconnectAndStore(); };
    // The exclusive lock keeps out every other program; failing to get it reconnects the set and
    // reports Busy.
    std::unique_ptr<SetLock> alone = SetLock::tryAcquire(active, SetLock::Mode::Exclusive);
    if (!alone) {
        reconnect();
        throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {active});
    }
    QString saved;
    try {
        {
            // The inner scope closes the read-only connection before the folder is swapped.
            auto own = setdb::open(active, setdb::Access::ReadOnly);
            saved = freshBackupFolder(set, QStringLiteral("Før hentning"), now);
            copySetFolder(set.paths(), *own, active, saved, CopyTarget::NewBackup);
        }
        // The backup's files and database are put together beside the set and take its
        // place in one rename; the set's folder keeps its path.
        FolderSwap swap(set.paths(), active);
        // The staging folder is locked as well, and the lock is held until the end of this block.
        std::unique_ptr<SetLock> newAlone =
            SetLock::tryAcquire(swap.staging(), SetLock::Mode::Exclusive);
        const QString dbName = QFileInfo(setdb::databaseFile(active)).fileName();
        copyPlainFiles(backupFolder, swap.staging(), dbName);
        const QString db = QDir(swap.staging()).filePath(dbName);
        setcopy::snapshotFile(setdb::databaseFile(backupFolder), db);
        // The assembled folder is checked again before it replaces the set.
        checkRestorable(swap.staging());
        swap.commit();
    } catch (...) {
        // On both paths the lock is released before reconnecting.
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
    // Fjernbackup.txt in AccFont names the offsite target.
    QString line =
        settings::readLine(paths.accFontFile(QStringLiteral("Fjernbackup.txt"))).trimmed();
    // Trailing separators are stripped, but at least one character is kept, so "/" stays "/".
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
    // The copy is named after the set's folder: target "/mnt/kopi" with set folder ".../Firma"
    // gives "/mnt/kopi/Firma".
    return QDir(target).filePath(QFileInfo(set.dataFolder()).fileName());
}

std::optional<QDateTime> lastOffsiteBackup(const ActiveSet& set)
{
    const QString folder = offsiteFolder(set);
    if (folder.isEmpty())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(
        settings::readLine(QDir(folder).filePath(kStampFile)).trimmed(), Qt::ISODate);
    // A missing or unreadable stamp counts as no backup at all.
    if (!when.isValid())
        return std::nullopt;
    return when;
}

std::optional<BackupResult> makeOffsiteBackup(ActiveSet& set, const QDateTime& now)
{
    const QString folder = offsiteFolder(set);
    if (folder.isEmpty())
        return std::nullopt;
    BackupResult r =
        copySetFolder(set.paths(), set.connection(), set.dataFolder(), folder, CopyTarget::Backup);
    // The stamp is written after the copy is committed; it dates the copy and marks the folder as
    // ours for the next run.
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
    // A copy seven days old or newer gives no warning; at eight days a warning names the target
    // and the date.
    if (last->daysTo(now) <= 7)
        return {};
    return tr(msg::OffsiteBackupOld, lang).arg(target, last->date().toString(Qt::ISODate));
}

namespace
{

QString canonicalFolder(const QString& folder)
{
    const QString c = QFileInfo(folder).canonicalFilePath();
    // A missing path has no canonical form, so the cleaned absolute path stands in for it, and
    // missing folders can still be compared.
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : c;
}

bool sameFolder(const QString& a, const QString& b)
{
    // An empty path never equals anything, not even another empty one.
    return !a.isEmpty() && !b.isEmpty() && canonicalFolder(a) == canonicalFolder(b);
}

// The folder a marked backup was taken of ("Sikkerhedskopi af <folder>"); empty if unmarked.
QString markedOrigin(const QString& folder)
{
    const QString line =
        settings::readLine(QDir(folder).filePath(QLatin1String(kBackupMarkFile))).trimmed();
    const QString prefix = QStringLiteral("Sikkerhedskopi af ");
    return line.startsWith(prefix) ? line.mid(prefix.size()).trimmed() : QString();
}

bool marked(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QLatin1String(kBackupMarkFile))).isFile();
}

BackupKind kindOfName(const QString& name)
{
    // Names that match none of these prefixes are named backups.
    if (name.startsWith(QStringLiteral("BackUp _date_")))
        return BackupKind::Dated;
    if (name == QStringLiteral("$Kolbrix BackUp"))
        return BackupKind::Fixed;
    if (name.startsWith(QStringLiteral("Før nulstilling ")))
        return BackupKind::BeforeReset;
    if (name.startsWith(QStringLiteral("Før hentning ")))
        return BackupKind::BeforeRestore;
    if (name.startsWith(QStringLiteral("Slettet ")))
        return BackupKind::Deleted;
    return BackupKind::Named;
}

BackupEntry describeBackup(const Paths& paths, const QString& folder, BackupKind kind)
{
    BackupEntry e;
    e.folder = folder;
    e.kind = kind;
    const QString name = QFileInfo(folder).fileName();
    e.setFolder = markedOrigin(folder);
    if (e.setFolder.isEmpty()) {
        // An older version's dated backup names the set after the day; the standard set's
        // carries no name.
        static const QRegularExpression dated(QStringLiteral("^BackUp _date_\\d+(?: (.+))?$"));
        const QRegularExpressionMatch m = dated.match(name);
        if (kind == BackupKind::Fixed || (m.hasMatch() && m.captured(1).isEmpty()))
            e.setFolder = paths.standardSet();
        else if (m.hasMatch())
            e.setName = m.captured(1);
    }
    // Without a name from the folder, the set's name is the last part of its origin folder.
    if (e.setName.isEmpty() && !e.setFolder.isEmpty())
        e.setName = QFileInfo(QDir::cleanPath(e.setFolder)).fileName();
    // When it was made: the stamp of a copy away from the machine, else its mark (written
    // with the copy and never after), else its database.
    const QDateTime stamp = QDateTime::fromString(
        settings::readLine(QDir(folder).filePath(kStampFile)).trimmed(), Qt::ISODate);
    const QFileInfo mark(QDir(folder).filePath(QLatin1String(kBackupMarkFile)));
    e.made = stamp.isValid() ? stamp
             : mark.isFile() ? mark.lastModified()
                             : QFileInfo(setdb::databaseFile(folder)).lastModified();
    e.bytes = folderSize(folder);
    return e;
}

} // namespace

QList<BackupEntry> listBackups(const Paths& paths, const QString& activeFolder)
{
    QList<BackupEntry> list;
    QStringList seen;
    // add skips folders that are not sets or that were already seen by canonical path. The first
    // source to reach a folder decides its kind, so the order of the scans below matters.
    auto add = [&](const QString& folder, std::optional<BackupKind> kind) {
        const QString c = canonicalFolder(folder);
        if (seen.contains(c) || !setdb::isSet(folder))
            return;
        seen << c;
        list << describeBackup(paths, folder,
                               kind.value_or(kindOfName(QFileInfo(folder).fileName())));
    };
    auto subfolders = [](const QString& parent) {
        QStringList folders;
        if (parent.isEmpty())
            return folders;
        // Symlinked folders are skipped.
        for (const QFileInfo& f : QDir(parent).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!f.isSymLink())
                folders << f.absoluteFilePath();
        return folders;
    };

    // The backup roots: the default one and each set's own.
    QStringList roots{paths.autoBackup()};
    QStringList setFolders;
    for (const SetEntry& s : listSets(paths, activeFolder))
        setFolders << s.folder;
    for (const QString& f : std::as_const(setFolders)) {
        const QString root = backupRootOf(paths, f);
        if (std::none_of(roots.begin(), roots.end(),
                         [&](const QString& r) { return sameFolder(r, root); }))
            roots << root;
    }
    // Whatever holds a set under a backup root is a backup (an unpacked archive too).
    // A set that only lies there (a root set to the sets folder) is not.
    for (const QString& root : std::as_const(roots))
        for (const QString& f : subfolders(root))
            if (marked(f) || kindOfName(QFileInfo(f).fileName()) != BackupKind::Named ||
                std::none_of(setFolders.begin(), setFolders.end(),
                             [&](const QString& s) { return sameFolder(s, f); }))
                add(f, std::nullopt);
    add(Paths::child(paths.dataRoot(), QStringLiteral("$Kolbrix BackUp")), BackupKind::Fixed);
    const QString offsite = offsiteTarget(paths);
    // Only folders with a stamp count as offsite copies.
    for (const QString& f : subfolders(offsite))
        if (QFileInfo(QDir(f).filePath(kStampFile)).isFile())
            add(f, BackupKind::Offsite);
    // Named backups lie where the user put them, by default among the sets; they carry the
    // mark.
    for (const QString& f : subfolders(paths.setsParent()))
        if (marked(f))
            add(f, std::nullopt);
    // Newest first; stable_sort keeps the scan order for equal times.
    std::stable_sort(list.begin(), list.end(),
                     [](const BackupEntry& a, const BackupEntry& b) { return a.made > b.made; });
    return list;
}

bool workInBackup(ActiveSet& set, const QString& backupFolder, Prompter& prompter, Language lang)
{
    const QString previous = set.dataFolder();
    // Nothing is noted when the switch fails.
    if (!switchSet(set, backupFolder, prompter, lang))
        return false;
    // Going from one backup to another keeps the way back to the set worked in before.
    const QStringList note = settings::readLines(set.paths().accFontFile(kWorkingCopyFile));
    // The note holds the backup and the set to return to. Going from backup A, noted with set S,
    // to backup B writes B and S, not B and A.
    const QString back = note.size() == 2 && sameFolder(note[0], previous) ? note[1] : previous;
    settings::writeLines(set.paths().accFontFile(kWorkingCopyFile),
                         {canonicalFolder(backupFolder), back});
    return true;
}

std::optional<WorkingCopy> workingCopy(const ActiveSet& set)
{
    const QString active = set.dataFolder();
    if (active.isEmpty())
        return std::nullopt;
    const QStringList note = settings::readLines(set.paths().accFontFile(kWorkingCopyFile));
    const bool noted = note.size() == 2 && sameFolder(note[0], active);
    // An active folder that is neither noted nor marked is not a working copy.
    if (!noted && !marked(active))
        return std::nullopt;
    WorkingCopy w;
    w.folder = active;
    w.name = QFileInfo(QDir::cleanPath(active)).fileName();
    // The way back is, in this order, the noted set, the mark's origin, then the standard set; the
    // first candidate that is a set and not the active folder wins.
    for (const QString& candidate :
         {noted ? note[1] : QString(), markedOrigin(active), set.paths().standardSet()}) {
        if (!candidate.isEmpty() && !sameFolder(candidate, active) && setdb::isSet(candidate)) {
            w.returnFolder = candidate;
            break;
        }
    }
    return w;
}

bool leaveBackup(ActiveSet& set, Prompter& prompter, Language lang)
{
    const std::optional<WorkingCopy> w = workingCopy(set);
    // Without a way back, the backup is not left.
    if (!w || w->returnFolder.isEmpty())
        return false;
    if (!switchSet(set, w->returnFolder, prompter, lang))
        return false;
    // The note is removed only after the switch has succeeded.
    QFile::remove(set.paths().accFontFile(kWorkingCopyFile));
    return true;
}

QString sizeText(qint64 bytes)
{
    // The Danish locale gives a decimal comma: 1536 bytes show as "1,5 kB", 3 145 728 bytes as
    // "3,0 MB". Below 1 MiB the size is shown in kB.
    const QLocale dk(QLocale::Danish, QLocale::Denmark);
    if (bytes < 1024 * 1024)
        return dk.toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" kB");
    return dk.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

} // namespace kolbrix::sets
