/*
 * Maps each fixed place of an installation to a path under one root, matching existing entries
 * without regard to case. It also creates those folders owner-only and converts data folders to
 * and from their "PATH=" lines.
 */
#include "store/Paths.h"

#include "store/FolderSwap.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace kolbrix::store
{

Paths::Paths(QString root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

Paths Paths::fromEnvironment()
{
    // An empty variable counts as unset.
    const QString env = qEnvironmentVariable("KOLBRIX_HOME");
    return Paths(env.isEmpty() ? QDir::homePath() + QStringLiteral("/Kolbrix") : env);
}

QString Paths::child(const QString& dir, const QString& name)
{
    const QDir d(dir);
    // An exact name wins. Otherwise the first entry equal in any case is used, otherwise the name
    // as given; a folder holding "dbase" thus yields ".../dbase" for "Dbase".
    if (d.exists()) {
        if (QFileInfo::exists(d.filePath(name)))
            return d.filePath(name);
        const QStringList entries =
            d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& e : entries)
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return d.filePath(e);
    }
    return d.filePath(name);
}

QString Paths::dataRoot() const
{
    return child(root_, QStringLiteral("Dbase"));
}
QString Paths::standardSet() const
{
    return child(dataRoot(), QStringLiteral("Kolbrix"));
}
QString Paths::setsParent() const
{
    return child(dataRoot(), QStringLiteral("regnskaber"));
}
QString Paths::autoBackup() const
{
    return child(dataRoot(), QStringLiteral("AutoBackUp"));
}
QString Paths::accFont() const
{
    return child(dataRoot(), QStringLiteral("AccFont"));
}
QString Paths::errorLog() const
{
    return child(dataRoot(), QStringLiteral("ErrorLog"));
}
QString Paths::icons() const
{
    return child(dataRoot(), QStringLiteral("Icons"));
}
QString Paths::wordDocs() const
{
    return child(dataRoot(), QStringLiteral("MSWordDoc"));
}
QString Paths::initialisation() const
{
    return child(root_, QStringLiteral("Initialisering.sqlite"));
}
QString Paths::inipath() const
{
    return child(root_, QStringLiteral("Inipath.inf"));
}

QString Paths::standardLine() const
{
    // The folder ends with '/', as the stored line expects.
    return dataFolderLine(standardSet() + u'/');
}

bool Paths::makeFolders(QString* failedFolder) const
{
    // The root comes first, because the other paths are resolved against what already exists when
    // each is called.
    for (const QString& f : {root_, dataRoot(), standardSet(), setsParent(), autoBackup(),
                             accFont(), errorLog(), icons(), wordDocs()}) {
        // The books are nobody else's business: new folders are the owner's alone.
        if (!makePrivatePath(f)) {
            if (failedFolder)
                *failedFolder = f;
            return false;
        }
    }
    return true;
}

QString dataFolderLine(const QString& folder)
{
    return QStringLiteral("PATH=") + folder;
}

QString folderOfLine(const QString& line)
{
    // Skips the five characters of "PATH=" and trims trailing separators but keeps a lone "/":
    // "PATH= /x/y//" gives "/x/y".
    QString folder = line.mid(5).trimmed();
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

} // namespace kolbrix::store
