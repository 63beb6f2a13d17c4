/*
 * Takes and releases the folder's set lock with flock on a lock file, never waiting. A SetLock
 * owns the open descriptor, and its destructor closes it, which releases the lock.
 */
#include "store/SetLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kolbrix::store
{

std::unique_ptr<SetLock> SetLock::tryAcquire(const QString& folder, Mode mode)
{
    const QByteArray file = QFile::encodeName(QDir(folder).filePath(QLatin1String(kSetLockFile)));
    // The lock file is made owner-only if missing; when the folder cannot be written, the file is
    // opened read-only, which is enough for flock.
    int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::unique_ptr<SetLock>(new SetLock(folder, -1));
    const int op = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    int rc;
    // Retried only when a signal interrupts the call.
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is read before close(), which may change it.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        if (busy)
            return nullptr;
        // A file system without locks cannot tell; it does not stop the work.
        return std::unique_ptr<SetLock>(new SetLock(folder, -1));
    }
    return std::unique_ptr<SetLock>(new SetLock(folder, fd));
}

bool SetLock::heldByOthers(const QString& folder)
{
    // The probe's lock, when it gets one, is released at once, since the returned object is
    // destroyed here.
    return tryAcquire(folder, Mode::Exclusive) == nullptr;
}

SetLock::~SetLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace kolbrix::store
