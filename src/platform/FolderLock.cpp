#include "platform/FolderLock.h"

#include <QLockFile>
#include <memory>

namespace platform {
namespace {
std::unique_ptr<QLockFile>& Held()
{
    static std::unique_ptr<QLockFile> held;
    return held;
}
} // namespace

FolderLockResult LockFolder(const QString& lockFile)
{
    ReleaseFolderLock();
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process is gone is stale: a copy left running for
    // days keeps its folder.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return FolderLockResult::NotMade;
        // A lock file that names no process was cut short as it was made.
        // Its maker keeps it locked while it lives, so the file can be
        // removed only when that process is gone.
        const bool named = lock->getLockInfo(nullptr, nullptr, nullptr);
        if (named || !lock->removeStaleLockFile() || !lock->tryLock(0))
            return FolderLockResult::HeldByAnother;
    }
    Held() = std::move(lock);
    return FolderLockResult::Taken;
}

void ReleaseFolderLock() { Held().reset(); }

} // namespace platform
