#pragma once

#include "store/Paths.h"

#include <QString>

namespace kolbrix::store
{

// Every backup folder this program makes holds this file; a folder without it is never
// written over, moved or deleted by a backup.
inline constexpr const char* kBackupMarkFile = "Sikkerhedskopi.inf";
// Lies in a folder being put in place while the swap is not finished.
inline constexpr const char* kSwapTokenFile = "Ombytning.inf";

// Owner-only modes for what the program makes in an installation (books, backups, the
// installation file), whatever the umask.
void makePrivateFolder(const QString& folder);
void makePrivateFile(const QString& file);
// mkpath that makes each new folder owner-only; false when one cannot be made.
bool makePrivatePath(const QString& folder);

// Puts a new folder in the place of another (or where there is none) as one step, so that a
// crash leaves the old folder or the new one, never a mix and never neither.
//
// The new folder is built in staging(), a hidden folder beside the target. The swap is
// written in a journal in the installation (AccFont) that this process holds locked while it
// runs; recoverSwaps() at the next start finishes or rolls back the swaps of a process that
// died, and removes what it left. Throws StoreError.
class FolderSwap
{
public:
    FolderSwap(const Paths& paths, const QString& target);
    // Not committed: the staging folder and the journal go.
    ~FolderSwap();
    FolderSwap(const FolderSwap&) = delete;
    FolderSwap& operator=(const FolderSwap&) = delete;

    const QString& staging() const { return staging_; }
    const QString& target() const { return target_; }

    // Puts staging in the target's place. An earlier target goes; folders in it that are
    // not plain files (subfolders) are moved into the new one, since the swap did not make
    // them. The caller has checked that the earlier target may be replaced.
    void commit();

private:
    QString journal_;
    QString target_;
    QString staging_;
    QString old_;
    QString token_;
    int fd_ = -1;
    bool done_ = false;
};

// Finishes or rolls back the swaps of processes that died and removes their leftovers.
// Returns how many were found.
int recoverSwaps(const Paths& paths);

} // namespace kolbrix::store
