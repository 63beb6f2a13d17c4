#include "sets/Backup.h"

#include "core/MessageCatalog.h"
#include "store/ActiveSet.h"
#include "store/Counters.h"
#include "store/SetDatabase.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kolbrix::sets
{

using namespace store;

void copySetFolder(Connection& conn, const QString& fromFolder, const QString& toFolder)
{
    if (!QDir().mkpath(toFolder))
        throw StoreError(msg::CannotCreateFolder, {toFolder});
    const QString dbName = QFileInfo(setdb::databaseFile(fromFolder)).fileName();
    const QDir from(fromFolder);
    const QFileInfoList entries = from.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : entries) {
        const QString name = f.fileName();
        // The engine's own side files belong to the open database, not to the copy.
        if (name.startsWith(dbName, Qt::CaseInsensitive))
            continue;
        const QString target = QDir(toFolder).filePath(name);
        QFile::remove(target);
        // A single file that cannot be copied does not stop the backup of the books.
        QFile::copy(f.absoluteFilePath(), target);
    }
    const QString target = QDir(toFolder).filePath(dbName);
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    try {
        conn.copyTo(part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // Renamed over the day's previous copy in one step, so there is always a whole one.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(part);
        throw StoreError(msg::FolderNotWritable, {toFolder});
    }
}

QString backupRoot(const ActiveSet& set)
{
    const QString adv = Paths::child(set.dataFolder(), QStringLiteral("AdvBackup.txt"));
    QString root = settings::readLine(adv).trimmed();
    while (root.endsWith(u'\\') || (root.size() > 1 && root.endsWith(u'/')))
        root.chop(1);
    return root.isEmpty() ? set.paths().autoBackup() : root;
}

QString makeDatedBackup(ActiveSet& set, bool errorLogged, const QDate& today)
{
    Connection& conn = set.connection();
    if (!errorLogged)
        Counters(conn).makeCopy();
    const QString folder =
        QDir(backupRoot(set))
            .filePath(QStringLiteral("BackUp _date_") + QString::number(today.day()));
    copySetFolder(conn, set.dataFolder(), folder);
    return folder;
}

} // namespace kolbrix::sets
