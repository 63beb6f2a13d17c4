/*
 * Puts a newly built folder in the place of a target folder so that a crash leaves one whole
 * folder or the other. The constructor chooses a hidden staging name and a hidden old name beside
 * the target. It writes a journal of target, staging, old and a random token into AccFont and
 * holds that journal under an exclusive flock for the object's life. Staging carries the token
 * file, and commit() moves staging into place by an atomic exchange, or by two renames where the
 * exchange is unsupported. commit() then discards the displaced folder and removes the token.
 * recoverSwaps() reads only journals that no live process holds locked, and uses the token in the
 * target to tell whether the new folder got in.
 */
#include "store/FolderSwap.h"

#include "core/MessageCatalog.h"
#include "store/SettingsFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kolbrix::store
{

namespace
{

// Published journals are named "Ombytning-<id>.swap". The temporary name used while writing has a
// leading dot and no suffix, and recoverSwaps() matches both forms.
const QString kJournalPrefix = QStringLiteral("Ombytning-");
const QString kJournalSuffix = QStringLiteral(".swap");

QByteArray native(const QString& path)
{
    // Converts to the local 8-bit file name encoding needed by the POSIX calls below.
    return QFile::encodeName(path);
}

bool exists(const QString& path)
{
    // lstat does not follow links, so a dangling symlink still counts as present.
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

bool renamePath(const QString& from, const QString& to)
{
    return std::rename(native(from).constData(), native(to).constData()) == 0;
}

// Exchanges two paths in one step; false with errno when the file system cannot.
bool exchangePaths(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, native(a).constData(), AT_FDCWD, native(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

QString tokenIn(const QString& folder)
{
    // Compared against a journal's token to tell whether this folder is the swap's new one.
    return settings::readLine(QDir(folder).filePath(QLatin1String(kSwapTokenFile))).trimmed();
}

// Removes a folder the swap took out of its place; subfolders go back into the folder that
// took its place, since no swap made them.
void discard(const QString& folder, const QString& into)
{
    // Returns at once when the folder is already gone, so running recovery again does nothing.
    if (!exists(folder))
        return;
    const QFileInfoList subs =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& s : subs) {
        // Symlinks are not moved, so nothing they point to leaves its place.
        if (s.isSymLink())
            continue;
        const QString back = QDir(into).filePath(s.fileName());
        // When the new folder already has an entry of that name, the old subfolder is not moved
        // and is deleted with the folder below.
        if (!exists(back))
            renamePath(s.absoluteFilePath(), back);
    }
    QDir(folder).removeRecursively();
}

// Numbers each swap within this process; being atomic, constructors on different threads never
// share a number.
std::atomic<int> swapCount{0};

} // namespace

void makePrivateFolder(const QString& folder)
{
    ::chmod(native(folder).constData(), 0700);
}

void makePrivateFile(const QString& file)
{
    ::chmod(native(file).constData(), 0600);
}

// Walks up to the first existing folder, then creates each missing one with mode 0700. For
// example, with only /a present, /a/b/c makes /a/b and then /a/b/c. The recursion stops at the
// root, where the parent equals the path.
bool makePrivatePath(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !makePrivatePath(parent))
        return false;
    // EEXIST is accepted because another process may create the folder at the same moment; the
    // isDir check then rejects a file of that name.
    if (::mkdir(native(clean).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(clean).isDir();
}

FolderSwap::FolderSwap(const Paths& paths, const QString& target)
    : target_(QDir::cleanPath(QDir(target).absolutePath()))
{
    const QFileInfo info(target_);
    const QString parent = info.absolutePath();
    // Staging and old lie beside the target, so the renames stay within one file system.
    if (!makePrivatePath(parent))
        throw StoreError(msg::CannotCreateFolder, {parent});
    const QString journalFolder = paths.accFont();
    if (!makePrivatePath(journalFolder))
        throw StoreError(msg::CannotCreateFolder, {journalFolder});

    // For pid 4321 and this process's third swap the id is "4321-3", and target /x/Set gets
    // staging /x/.Set.new4321-3.
    const QString id = QString::number(::getpid()) + u'-' + QString::number(++swapCount);
    staging_ = QDir(parent).filePath(u'.' + info.fileName() + QStringLiteral(".new") + id);
    old_ = QDir(parent).filePath(u'.' + info.fileName() + QStringLiteral(".old") + id);
    token_ = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // The journal is written and locked under a name recovery does not read, then published.
    const QString temp = QDir(journalFolder).filePath(u'.' + kJournalPrefix + id);
    journal_ = QDir(journalFolder).filePath(kJournalPrefix + id + kJournalSuffix);
    ::unlink(native(temp).constData());
    // O_EXCL after the unlink makes sure this process writes a file of its own and not one left by
    // an earlier process that had the same pid.
    fd_ = ::open(native(temp).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0)
        throw StoreError(msg::FolderNotWritable, {journalFolder});
    const QByteArray text =
        (QStringLiteral("target=") + target_ + QStringLiteral("\nstaging=") + staging_ +
         QStringLiteral("\nold=") + old_ + QStringLiteral("\ntoken=") + token_ + u'\n')
            .toUtf8();
    // The lock comes before the contents so no recovery can take the journal as abandoned. fsync
    // before the rename means a published journal is always complete. The flock stays held after
    // the rename because it belongs to the open file.
    const bool written = ::flock(fd_, LOCK_EX) == 0 &&
                         ::write(fd_, text.constData(), size_t(text.size())) == text.size() &&
                         ::fsync(fd_) == 0 && renamePath(temp, journal_);
    if (!written) {
        ::unlink(native(temp).constData());
        ::close(fd_);
        fd_ = -1;
        throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {journalFolder});
    }
    // Clears a leftover folder of the same name before staging is made afresh.
    QDir(staging_).removeRecursively();
    if (::mkdir(native(staging_).constData(), 0700) != 0 ||
        !settings::writeLine(QDir(staging_).filePath(QLatin1String(kSwapTokenFile)), token_)) {
        QDir(staging_).removeRecursively();
        ::unlink(native(journal_).constData());
        ::close(fd_);
        fd_ = -1;
        throw StoreError(ErrorKind::DiskFull, msg::FolderNotWritable, {parent});
    }
}

FolderSwap::~FolderSwap()
{
    // After a commit, the staging name holds nothing of the new folder, so it is left alone.
    if (!done_)
        QDir(staging_).removeRecursively();
    if (fd_ >= 0) {
        ::unlink(native(journal_).constData());
        ::close(fd_);
    }
}

void FolderSwap::commit()
{
    QString oldAt;
    // RENAME_NOREPLACE fails with EEXIST if a folder appeared in the meantime. A plain rename is
    // used only when the flag is unsupported (EINVAL or ENOSYS) and the target is still absent.
    if (!exists(target_)) {
        // Never over a folder that appeared since the caller looked.
        if (::renameat2(AT_FDCWD, native(staging_).constData(), AT_FDCWD,
                        native(target_).constData(), RENAME_NOREPLACE) != 0 &&
            ((errno != EINVAL && errno != ENOSYS) || exists(target_) ||
             !renamePath(staging_, target_)))
            throw StoreError(msg::FolderNotWritable, {target_});
    } else if (exchangePaths(staging_, target_)) {
        // After the exchange, the former target sits under the staging name.
        oldAt = staging_;
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system without the exchange: two renames; recovery finishes the second.
        if (!renamePath(target_, old_))
            throw StoreError(msg::FolderNotWritable, {target_});
        // Between the two renames the target is missing. A crash here leaves target absent and old
        // present, which recoverSwaps() completes by moving staging in.
        if (!renamePath(staging_, target_)) {
            // Tries to put the former target back before reporting the failure.
            renamePath(old_, target_);
            throw StoreError(msg::FolderNotWritable, {target_});
        }
        oldAt = old_;
    } else {
        throw StoreError(msg::FolderNotWritable, {target_});
    }
    // Set before discarding, so the destructor no longer removes the staging name.
    done_ = true;
    if (!oldAt.isEmpty())
        discard(oldAt, target_);
    // Removed last: while the token is present, recovery treats the target as the new folder and
    // only finishes the cleanup.
    QFile::remove(QDir(target_).filePath(QLatin1String(kSwapTokenFile)));
}

int recoverSwaps(const Paths& paths)
{
    const QDir folder(paths.accFont());
    if (!folder.exists())
        return 0;
    int found = 0;
    // Hidden is needed to list the dot-named unpublished journals.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const bool published = name.startsWith(kJournalPrefix) && name.endsWith(kJournalSuffix);
        const bool unpublished = name.startsWith(u'.' + kJournalPrefix);
        if (!published && !unpublished)
            continue;
        const QString file = folder.filePath(name);
        const int fd = ::open(native(file).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A lock still held means a live process, which includes a FolderSwap of this same
        // process, because flock conflicts between separate opens of a file.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd); // its process is still at work
            continue;
        }
        ++found;
        // An unpublished journal died before staging was made, so it is only deleted.
        if (published) {
            QString target, staging, old, token;
            for (const QString& line : settings::readLines(file)) {
                // Keeps everything after the first '=', so a path that contains '=' survives
                // intact.
                const QString value = line.section(u'=', 1);
                if (line.startsWith(QStringLiteral("target=")))
                    target = value;
                else if (line.startsWith(QStringLiteral("staging=")))
                    staging = value;
                else if (line.startsWith(QStringLiteral("old=")))
                    old = value;
                else if (line.startsWith(QStringLiteral("token=")))
                    token = value;
            }
            // A journal lacking any of the four values is only deleted.
            if (!target.isEmpty() && !staging.isEmpty() && !old.isEmpty() && !token.isEmpty()) {
                if (exists(target) && tokenIn(target) == token) {
                    // The new folder is in place: what is left of the old one goes.
                    discard(staging, target);
                    discard(old, target);
                    QFile::remove(QDir(target).filePath(QLatin1String(kSwapTokenFile)));
                } else if (!exists(target) && exists(old)) {
                    // Killed between the two renames: the complete new folder moves in.
                    if (exists(staging) && tokenIn(staging) == token &&
                        renamePath(staging, target)) {
                        discard(old, target);
                        QFile::remove(QDir(target).filePath(QLatin1String(kSwapTokenFile)));
                    } else {
                        renamePath(old, target);
                    }
                } else {
                    // Not swapped: the staging folder is all this swap's own making.
                    QDir(staging).removeRecursively();
                }
            }
        }
        ::unlink(native(file).constData());
        ::close(fd);
    }
    return found;
}

} // namespace kolbrix::store
