#pragma once
// One running copy of the program per folder: a lock file in the folder
// names the process that holds it, and is held until the program ends. The
// lock file of a copy that no longer runs (killed, or ended by a crash) is
// taken over by the next copy; that of a copy still running never is,
// however long it has been running.

#include <QString>

namespace platform {

enum class FolderLockResult {
    Taken,          // this process holds the lock now
    HeldByAnother,  // another running process holds it
    NotMade,        // no lock file can be made there (a read-only folder)
};

// Takes the lock whose file is lockFile, in an existing folder. One lock is
// held at a time: the one held before is given up first.
FolderLockResult LockFolder(const QString& lockFile);

// Gives up the lock held and removes its file; nothing when none is held.
// Ending the program (EndProgram) gives it up.
void ReleaseFolderLock();

} // namespace platform
