#pragma once

#include <QString>
#include <memory>

namespace kolbrix::store
{

// The "set is open" mark between programs: a kernel lock on a file in the set's folder.
// Every program that works in a set holds it shared, so several workstations can work at
// once; the tools that rename, replace or restore a set need it alone. The kernel drops the
// lock with the process, so a crashed program never leaves a stale one.
class SetLock
{
public:
    enum class Mode { Shared, Exclusive };

    // Takes the lock without waiting. Returns nullptr when another holder stands in the
    // way (a shared holder for Exclusive, an exclusive one for Shared). A folder where the
    // lock file can be neither made nor opened (read-only media) gives an empty lock that
    // holds nothing: nobody can change such a set anyway.
    static std::unique_ptr<SetLock> tryAcquire(const QString& folder, Mode mode);

    // Whether some program holds the folder's set open now (probes with an exclusive try).
    static bool heldByOthers(const QString& folder);

    ~SetLock();
    SetLock(const SetLock&) = delete;
    SetLock& operator=(const SetLock&) = delete;

    const QString& folder() const { return folder_; }
    bool holds() const { return fd_ >= 0; }

private:
    SetLock(QString folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    QString folder_;
    int fd_ = -1;
};

// The lock file's name; copies of a set leave it out.
inline constexpr const char* kSetLockFile = "ledgerdesk.lock";

} // namespace kolbrix::store
