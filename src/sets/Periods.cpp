/*
 * Handles the accounting sets and periods kept under the data root. It lists and finds sets, reads
 * the period list from the `Initialisering` table and deletes sets or periods. Before any removal,
 * a set is saved as a backup while an exclusive `SetLock` is held. Switching a period swaps
 * folders by renaming them. The settings table can be moved from the data root into the program
 * folder. Folders are compared through `canonical`, so different spellings of the same place count
 * as one.
 */
#include "sets/Periods.h"

#include "core/MessageCatalog.h"
#include "core/Prompter.h"
#include "sets/Backup.h"
#include "store/ActiveSet.h"
#include "store/Collation.h"
#include "store/Initialisation.h"
#include "store/Paths.h"
#include "store/SetDatabase.h"
#include "store/SetLock.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kolbrix::sets
{

using namespace store;

namespace
{

QString canonical(const QString& folder)
{
    // `canonicalFilePath` is empty for a path that does not exist. The cleaned absolute path then
    // still lets a missing folder be compared.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : c;
}

bool sameFolder(const QString& a, const QString& b)
{
    return canonical(a) == canonical(b);
}

bool renamePath(const QString& from, const QString& to)
{
    // True only when the C library rename returns 0.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

SetEntry describe(const QString& folder)
{
    SetEntry e;
    e.folder = folder;
    e.name = QFileInfo(folder).fileName();
    const QString db = setdb::databaseFile(folder);
    // A set on a server has no file to date its last change by.
    const QString server = setdb::serverOf(folder);
    if (server.isEmpty()) {
        e.lastChange = QFileInfo(db).lastModified();
        const QFileInfo wal(db + QStringLiteral("-wal"));
        // With write-ahead logging, recent changes land in the `-wal` file, so the newer of the
        // two times is used.
        if (wal.exists() && wal.lastModified() > e.lastChange)
            e.lastChange = wal.lastModified();
    }
    try {
        auto conn = server.isEmpty() ? Connection::openSqlite(db, Connection::Mode::ReadOnly)
                                     : Connection::openPostgres(server);
        Sql q(*conn, QStringLiteral("SELECT MIN(Bdato), MAX(Bdato) FROM Bogtab WHERE "
                                    "COALESCE(Art, '') = '' AND Bdato IS NOT NULL"));
        q.exec();
        if (q.next()) {
            // Only the first ten characters are parsed as an ISO date, so a value that also
            // carries a time still gives its date. An empty table leaves both dates invalid.
            e.firstPosting = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
            e.lastPosting = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        }
    } catch (const StoreError&) {
        // A set that cannot be read now is still listed by its folder.
    }
    return e;
}

// Saves the folder's set as a dated copy under the backup root, then removes it.
QString backUpAndRemove(ActiveSet& set, const QString& folder, const QString& label,
                        const QDateTime& now)
{
    // The exclusive lock is taken before anything is copied, so no one can change or open the set
    // while it is saved and removed.
    std::unique_ptr<SetLock> alone = SetLock::tryAcquire(folder, SetLock::Mode::Exclusive);
    if (!alone)
        throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {folder});
    // A set on a server is held by the workstations there: it is saved and its folder goes
    // only while no other workstation has it open. The books on the server stay.
    std::unique_ptr<Connection> onServer;
    if (const QString server = setdb::serverOf(folder); !server.isEmpty()) {
        onServer = Connection::openPostgres(server);
        onServer->setDataFolder(folder);
        if (!onServer->tryLockSet(true))
            throw StoreError(ErrorKind::Busy, msg::SetOpenElsewhere, {folder});
    }
    // The backup folder is made before the copy. If the copy or a removal below throws, that
    // folder remains.
    const QString saved = freshBackupFolder(set, QStringLiteral("Slettet ") + label, now);
    if (setdb::probe(folder) == FolderState::Set) {
        // A server set is copied through the connection already holding its lock; only a local set
        // opens its own read-only one.
        auto conn = onServer ? nullptr : setdb::open(folder, setdb::Access::ReadOnly);
        copySetFolder(set.paths(), onServer ? *onServer : *conn, folder, saved,
                      CopyTarget::NewBackup);
    }

    // The set's files go; folders someone put inside it are not the set's and stay, and with
    // them the folder.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!QFile::remove(f.absoluteFilePath()))
            throw StoreError(msg::FolderNotWritable, {folder});
    // `rmdir` removes only an empty folder, so a folder that still holds subfolders is kept
    // without error.
    QDir().rmdir(folder);
    if (onServer)
        set.initialisation().forgetServerSet(folder);
    return saved;
}

} // namespace

QList<SetEntry> listSets(const Paths& paths, const QString& activeFolder)
{
    QStringList folders;
    // The standard set comes first, then every set folder directly under the sets parent.
    if (setdb::isSet(paths.standardSet()))
        folders << paths.standardSet();
    const QFileInfoList subs =
        QDir(paths.setsParent()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : subs)
        if (setdb::isSet(f.absoluteFilePath()))
            folders << f.absoluteFilePath();
    // The active set is added only when it lives elsewhere and is not already listed.
    if (!activeFolder.isEmpty() &&
        std::none_of(folders.begin(), folders.end(),
                     [&](const QString& f) { return sameFolder(f, activeFolder); }) &&
        setdb::isSet(activeFolder))
        folders << activeFolder;

    QList<SetEntry> list;
    for (const QString& f : folders) {
        SetEntry e = describe(f);
        e.active = !activeFolder.isEmpty() && sameFolder(f, activeFolder);
        list << e;
    }
    QCollator danish{QLocale(QLocale::Danish, QLocale::Denmark)};
    danish.setCaseSensitivity(Qt::CaseInsensitive);
    const QString standard = canonical(paths.standardSet());
    // The standard set sorts first; the rest follow by Danish collation, ignoring case. The stable
    // sort keeps folder order for names that compare equal.
    std::stable_sort(list.begin(), list.end(), [&](const SetEntry& a, const SetEntry& b) {
        const bool as = canonical(a.folder) == standard, bs = canonical(b.folder) == standard;
        if (as != bs)
            return as;
        return danish.compare(a.name, b.name) < 0;
    });
    return list;
}

QString findSet(const Paths& paths, const QString& activeFolder, const QString& name,
                QStringList* ambiguous)
{
    QStringList exact, other;
    for (const SetEntry& e : listSets(paths, activeFolder)) {
        const QString folderName = QFileInfo(e.folder).fileName();
        // A set matches by its listed name or its folder name.
        if (e.name == name || folderName == name)
            exact << e.folder;
        else if (e.name.compare(name, Qt::CaseInsensitive) == 0 ||
                 folderName.compare(name, Qt::CaseInsensitive) == 0)
            other << e.folder;
    }
    // Names are one set whatever their letter case; folders made apart by case alone are
    // told apart only by the exact spelling, never by which comes first.
    const QStringList& matches = exact.isEmpty() ? other : exact;
    // Example: folders "Firma" and "firma" with name "firma" give exactly one exact match, the
    // second. With name "FIRMA" there is no exact match, and both case-insensitive matches make
    // the result ambiguous.
    if (matches.size() == 1)
        return matches.first();
    // No match also sets `ambiguous`, to an empty list, and returns empty.
    if (ambiguous)
        *ambiguous = matches;
    return {};
}

// The standard set and the active set are refused with a warning. Otherwise, after a yes answer,
// the set is backed up and removed. Returns the backup folder, or empty when nothing was deleted;
// a `StoreError` from the removal propagates.
QString deleteSet(ActiveSet& set, const QString& folder, Prompter& prompter, Language lang,
                  const QDateTime& now)
{
    if (sameFolder(folder, set.paths().standardSet())) {
        prompter.warning(tr(msg::SystemSetDeleteCaption, lang), tr(msg::SystemSetDelete, lang));
        return {};
    }
    if (sameFolder(folder, set.dataFolder())) {
        prompter.warning(tr(msg::DeleteActiveSetCaption, lang), tr(msg::DeleteActiveSet, lang));
        return {};
    }
    if (!prompter.yesNo(tr(msg::DeleteSetCaption, lang), tr(msg::DeleteSetQuestion, lang)))
        return {};
    const QString name = QFileInfo(folder).fileName();
    const QString saved = backUpAndRemove(set, folder, name, now);
    // A set that was also listed as a period leaves the list with its folder.
    Sql(set.initialisation().connection(),
        QStringLiteral("DELETE FROM Initialisering WHERE ID <> (SELECT MIN(ID) FROM "
                       "Initialisering) AND Regnskabsperioder = :name COLLATE NOCASE"))
        .bind(QStringLiteral(":name"), name)
        .exec();
    prompter.information(QString(), tr(msg::SetDeleted, lang).arg(name));
    return saved;
}

QStringList listPeriods(Initialisation& init)
{
    Connection& conn = init.connection();
    // Rows without a period name are skipped; the order comes from the connection's Danish
    // ordering.
    Sql q(conn, QStringLiteral("SELECT Regnskabsperioder FROM Initialisering WHERE "
                               "COALESCE(Regnskabsperioder, '') <> '' ORDER BY ") +
                    conn.danishOrder(QStringLiteral("Regnskabsperioder")));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QString periodFolder(const Paths& paths, const QString& name)
{
    return Paths::child(paths.dataRoot(), name);
}

QString currentPeriod(const Paths& paths, Initialisation& init)
{
    // A data-folder line without the "PATH=" prefix is itself the period name. A "PATH=" line
    // counts only when it points at the standard set, whose name file holds the period. Any other
    // line gives empty.
    const QString line = init.dataFolderLine();
    if (!line.startsWith(QStringLiteral("PATH="), Qt::CaseInsensitive))
        return line.trimmed();
    if (!sameFolder(folderOfLine(line), paths.standardSet()))
        return {};
    return settings::readLine(
               Paths::child(paths.standardSet(), QString::fromLatin1(kPeriodNameFile)))
        .trimmed();
}

bool deletePeriod(ActiveSet& set, const QString& name, Prompter& prompter, Language lang,
                  const QDateTime& now)
{
    // The system period is refused, whatever its letter case.
    if (name.compare(QLatin1String(kSystemPeriod), Qt::CaseInsensitive) == 0) {
        prompter.warning(tr(msg::SystemSetDeleteCaption, lang), tr(msg::SystemSetDelete, lang));
        return false;
    }
    const QString folder = periodFolder(set.paths(), name);
    const QString current = currentPeriod(set.paths(), set.initialisation());
    // The current period, the active set and the standard set are all refused.
    if (name.compare(current, Qt::CaseInsensitive) == 0 || sameFolder(folder, set.dataFolder()) ||
        sameFolder(folder, set.paths().standardSet())) {
        prompter.warning(tr(msg::DeleteActiveSetCaption, lang), tr(msg::DeleteActiveSet, lang));
        return false;
    }
    if (!prompter.yesNo(tr(msg::DeleteSetCaption, lang), tr(msg::DeleteSetQuestion, lang)))
        return false;
    // A period with no folder only loses its row in the table.
    if (QFileInfo(folder).isDir())
        backUpAndRemove(set, folder, name, now);
    // Unlike `deleteSet`, this matches only the exact spelling of the name, and the lowest-ID row
    // is kept here too.
    Sql(set.initialisation().connection(),
        QStringLiteral("DELETE FROM Initialisering WHERE ID <> (SELECT MIN(ID) FROM "
                       "Initialisering) AND Regnskabsperioder = :name"))
        .bind(QStringLiteral(":name"), name)
        .exec();
    prompter.information(QString(), tr(msg::SetDeleted, lang).arg(name));
    return true;
}

// Swaps folders so that the chosen period comes to live in the standard set's folder. Example:
// with "A" current and "B" chosen, the standard folder is renamed to the data root's "A". The data
// root's "B" is then renamed to the standard folder, and the name file there becomes "B".
bool switchPeriod(const Paths& paths, const QString& chosen, Prompter& prompter, Language lang)
{
    if (chosen.trimmed().isEmpty()) {
        prompter.information(tr(msg::SwitcherNoChoiceCaption, lang),
                             tr(msg::SwitcherNoChoice, lang));
        return false;
    }
    auto init = Initialisation::open(paths);
    const QString line = init->dataFolderLine();
    const QString current = currentPeriod(paths, *init);
    if (current.isEmpty()) {
        prompter.warning(QString(), tr(msg::SwitcherNotOlderLayout, lang).arg(folderOfLine(line)));
        return false;
    }
    if (chosen.compare(current, Qt::CaseInsensitive) == 0) {
        prompter.information(tr(msg::SwitcherAlreadyChosenCaption, lang),
                             tr(msg::SwitcherAlreadyChosen, lang));
        return false;
    }
    const QString standard = paths.standardSet();
    const QString chosenFolder = periodFolder(paths, chosen);
    const QString currentFolder = periodFolder(paths, current);
    if (!setdb::isSet(chosenFolder)) {
        prompter.warning(QString(), tr(msg::SwitcherPeriodMissing, lang).arg(chosen));
        return false;
    }
    std::unique_ptr<SetLock> a = SetLock::tryAcquire(standard, SetLock::Mode::Exclusive);
    // The chosen folder is tried only after the standard folder is locked. The warning names
    // whichever lock failed.
    std::unique_ptr<SetLock> b =
        a ? SetLock::tryAcquire(chosenFolder, SetLock::Mode::Exclusive) : nullptr;
    if (!a || !b) {
        prompter.warning(QString(),
                         tr(msg::SetOpenElsewhere, lang).arg(a ? chosenFolder : standard));
        return false;
    }
    // The current period's own folder must not exist yet, so the rename never lands on an existing
    // folder.
    if (QFileInfo::exists(currentFolder) || !renamePath(standard, currentFolder)) {
        prompter.error(QString(), tr(msg::SwitcherRenameFailed, lang).arg(standard, currentFolder));
        return false;
    }
    if (!renamePath(chosenFolder, standard)) {
        // The first rename is undone, so the standard folder is back where it was.
        renamePath(currentFolder, standard);
        prompter.error(QString(), tr(msg::SwitcherRenameFailed, lang).arg(chosenFolder, standard));
        return false;
    }
    // The name file is written after both renames, as `currentPeriod` reads it from the standard
    // folder.
    settings::writeLine(Paths::child(standard, QString::fromLatin1(kPeriodNameFile)), chosen);
    // The standard folder's line rather than the bare name: the main program then starts
    // in it without telling the user that the set has moved.
    const QString newLine = paths.standardLine();
    init->setDataFolderLine(newLine);
    settings::writeLine(paths.inipath(), newLine);
    return true;
}

bool settingsTableToMigrate(const Paths& paths)
{
    // True when any file named `initialisering.*` is still in the data root.
    return !QDir(paths.dataRoot())
                .entryList({QStringLiteral("initialisering.*")}, QDir::Files)
                .isEmpty();
}

std::optional<MigrationReport> migrateSettingsTable(const Paths& paths, Prompter& prompter,
                                                    Language lang)
{
    QStringList held;
    held << paths.standardSet();
    const QString recorded = folderOfLine(settings::readLine(paths.inipath()).trimmed());
    if (!recorded.isEmpty())
        held << recorded;
    // Held alone for the whole move, not only looked at: no program may open a set while
    // the settings table it reads is moving.
    std::vector<std::unique_ptr<SetLock>> alone;
    // Each held folder is locked at most once; missing folders are skipped. A lock failure warns
    // and returns with no file touched, and the locks taken so far are released.
    for (const QString& folder : held) {
        if (!QFileInfo(folder).isDir() ||
            std::any_of(alone.begin(), alone.end(),
                        [&](const auto& l) { return sameFolder(l->folder(), folder); }))
            continue;
        std::unique_ptr<SetLock> lock = SetLock::tryAcquire(folder, SetLock::Mode::Exclusive);
        if (!lock) {
            prompter.warning(QString(), tr(msg::SetOpenElsewhere, lang).arg(folder));
            return std::nullopt;
        }
        alone.push_back(std::move(lock));
    }

    MigrationReport report;
    const QStringList pattern = {QStringLiteral("initialisering.*")};
    const QFileInfoList sources = QDir(paths.dataRoot()).entryInfoList(pattern, QDir::Files);
    // Nothing to move gives an empty report.
    if (sources.isEmpty())
        return report;
    QDir().mkpath(paths.root());
    // Side files of a settings table already in the program folder must not meet the
    // table that replaces it.
    QStringList incoming;
    for (const QFileInfo& f : sources)
        incoming << f.fileName().toLower();
    // File names are compared in lower case, so a table differing only in case still counts as
    // incoming.
    for (const QFileInfo& f : QDir(paths.root()).entryInfoList(pattern, QDir::Files))
        if (!incoming.contains(f.fileName().toLower()))
            QFile::remove(f.absoluteFilePath());
    for (const QFileInfo& f : sources) {
        const QString target = QDir(paths.root()).filePath(f.fileName());
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        // The copy goes to a ".part" file first and is renamed into place, so the target never
        // holds a half-written table. A failed file keeps its source and is listed in `failed`.
        if (QFile::copy(f.absoluteFilePath(), part) && renamePath(part, target)) {
            report.moved << f.fileName();
        } else {
            QFile::remove(part);
            report.failed << f.fileName();
            prompter.warning(QString(),
                             tr(msg::MigratorCopyFailed, lang).arg(f.fileName(), paths.dataRoot()));
        }
    }
    // Only what arrived whole leaves its old place.
    for (const QString& name : report.moved)
        QFile::remove(QDir(paths.dataRoot()).filePath(name));
    return report;
}

} // namespace kolbrix::sets
