#pragma once

#include <optional>
#include <string>
#include <vector>

#include "recovery/recovery_file.h"

namespace tirnel {

// A lock on a file that the kernel lets go of when the program ends in any way (a crash and
// SIGKILL included), so a lock that can be taken belongs to no running program.
class RecoveryLock {
public:
    RecoveryLock() = default;
    // The lock on `path` (made when missing), or nothing when another program holds it.
    static std::optional<RecoveryLock> TryTake(const std::string& path);
    RecoveryLock(RecoveryLock&& o) noexcept;
    RecoveryLock& operator=(RecoveryLock&& o) noexcept;
    ~RecoveryLock();
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    explicit RecoveryLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// A recovery file left by a program that did not end normally, held by this program from the
// moment it was found, so that no other program running offers it too.
struct LeftRecovery {
    std::string File;
    RecoveryLock Lock;
    std::optional<Recovery> Content;  // nothing when the file is torn or not a recovery file
};

// The folder of recovery files. Each running program has a name of its own there: NAME.recovery
// (the area as it stands, while it has unsaved changes) beside NAME.lock, which it holds locked
// from start to end. The folder is the user's alone (made with mode 0700).
class RecoveryFolder {
public:
    explicit RecoveryFolder(std::string folder) : folder_(std::move(folder)) {}

    // Makes the folder and this program's name, locked. The result is empty, or the reason why
    // there is no recovery (the folder cannot be made or written).
    std::string Start();
    bool Started() const { return own_.Held(); }
    const std::string& Folder() const { return folder_; }
    // This program's recovery file.
    const std::string& OwnFile() const { return ownFile_; }

    // The recovery files of programs that are no longer running, newest change first (torn ones
    // last). What those programs left besides (a lock without a recovery, a half-written file)
    // is cleared away.
    std::vector<LeftRecovery> TakeLeft();

    // The left recovery becomes this program's own recovery file (its area is open now); the
    // result is empty, or the reason.
    std::string Adopt(LeftRecovery& left);
    // The left recovery and its lock are deleted.
    static void Delete(LeftRecovery& left);
    // A torn file is renamed to NAME.damaged: never offered again, kept for whoever looks.
    static std::string SetAsideDamaged(LeftRecovery& left);

    // At a normal end: this program's recovery file and lock go.
    void Finish();

private:
    std::string folder_;
    std::string ownFile_;
    std::string ownLock_;
    RecoveryLock own_;
};

}  // namespace tirnel
