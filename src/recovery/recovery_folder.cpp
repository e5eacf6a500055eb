/*
 * Keeps a running program's recovery file apart from those left by programs that ended, using a
 * lock file beside each. Start claims a fresh name; TakeLeft tries the locks of the other names
 * and returns the recoveries whose lock it got, each carrying that lock. Adopt, Delete and
 * SetAsideDamaged each settle one of these, changing the files first and releasing the lock last.
 * Finish does the same for the program's own pair.
 */
#include "recovery/recovery_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tirnel {

namespace {

constexpr std::string_view RecoveryEnd = ".recovery";
constexpr std::string_view LockEnd = ".lock";
// The writer's half-written files: "." NAME ".recovery.tirnel-XXXXXX".
constexpr std::string_view TempMark = ".recovery.tirnel-";

std::string Reason() { return std::strerror(errno); }

bool ReadAll(const std::string& path, std::string& out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}

// Sorted because TakeLeft looks names up by binary search. A folder that cannot be opened gives an
// empty list.
std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            names.emplace_back(e->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FreshName()
{
    // A process id can come round again after a crash, so the random digits keep a new name apart
    // from a left one.
    std::random_device random;
    char name[64];
    std::snprintf(name, sizeof name, "%ld-%08x", static_cast<long>(::getpid()), random());
    return name;
}

bool MakeFolder(const std::string& folder)
{
    // Each missing folder on the way, the last one the user's alone.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        // For "/a/b" this makes "/a" and then "/a/b". Starting at 1 skips the empty part before a
        // leading slash.
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), at == folder.size() ? 0700 : 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st{};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<RecoveryLock> RecoveryLock::TryTake(const std::string& path)
{
    // O_CLOEXEC matters for the lock: a child program that inherited the descriptor would keep the
    // lock after this program ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return RecoveryLock(fd);
}

RecoveryLock::RecoveryLock(RecoveryLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& o) noexcept
{
    if (this != &o) {
        Release();
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

RecoveryLock::~RecoveryLock() { Release(); }

void RecoveryLock::Release()
{
    // Closing the descriptor drops the lock; the -1 left behind makes a second call do nothing.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

std::string RecoveryFolder::Start()
{
    if (!MakeFolder(folder_))
        return "cannot make the folder " + folder_ + ": " + Reason();
    // A name another program took at the same moment is passed over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = folder_ + "/" + FreshName();
        struct stat st{};
        // Getting the lock is not enough: a left recovery has a lock that is free to take, and
        // this program would then write over that file as its own.
        if (::stat((name + std::string(RecoveryEnd)).c_str(), &st) == 0)
            continue;
        if (std::optional<RecoveryLock> lock = RecoveryLock::TryTake(name + std::string(LockEnd))) {
            own_ = std::move(*lock);
            ownFile_ = name + std::string(RecoveryEnd);
            ownLock_ = name + std::string(LockEnd);
            return {};
        }
    }
    return "cannot write in the folder " + folder_ + ": " + Reason();
}

std::vector<LeftRecovery> RecoveryFolder::TakeLeft()
{
    std::vector<LeftRecovery> left;
    const std::vector<std::string> names = Names(folder_);
    const auto has = [&](const std::string& n) { return std::binary_search(names.begin(), names.end(), n); };
    for (const std::string& n : names) {
        const std::string path = folder_ + "/" + n;
        if (path == ownFile_ || path == ownLock_)
            continue;
        if (n.size() > RecoveryEnd.size() && n.ends_with(RecoveryEnd) && n.front() != '.') {
            const std::string stem = n.substr(0, n.size() - RecoveryEnd.size());
            // TryTake makes a missing lock file, so a recovery that lost its lock can still be
            // claimed.
            std::optional<RecoveryLock> lock = RecoveryLock::TryTake(folder_ + "/" + stem + std::string(LockEnd));
            if (!lock)
                continue;  // its program is running
            LeftRecovery r{path, std::move(*lock), std::nullopt};
            std::string bytes;
            if (ReadAll(path, bytes))
                r.Content = ParseRecovery(bytes);
            // A file that could not be read or parsed stays in the list without Content, so that
            // the caller can set it aside.
            left.push_back(std::move(r));
        } else if (n.ends_with(LockEnd) && !has(n.substr(0, n.size() - LockEnd.size()) + std::string(RecoveryEnd))) {
            // A program that ended with nothing unsaved, or never wrote: its lock only.
            if (RecoveryLock::TryTake(path))
                ::unlink(path.c_str());
        } else if (const std::size_t mark = n.find(TempMark); n.front() == '.' && mark != std::string::npos) {
            // A recovery its program was writing when it stopped; the one before it is whole.
            const std::string stem = n.substr(1, mark - 1);
            // ".12-ab.recovery.tirnel-x" has the stem "12-ab". With no lock file listed the file
            // goes at once; otherwise the lock has to be free, since a running program may be
            // about to rename the file into place.
            if (!has(stem + std::string(LockEnd)) || RecoveryLock::TryTake(folder_ + "/" + stem + std::string(LockEnd)))
                ::unlink(path.c_str());
        }
    }
    std::stable_sort(left.begin(), left.end(), [](const LeftRecovery& a, const LeftRecovery& b) {
        if (a.Content.has_value() != b.Content.has_value())
            return a.Content.has_value();
        // Here both have Content or neither has, so testing `a` covers `b` too. Equal times keep
        // their name order, as the sort is stable.
        return a.Content && a.Content->Info.ChangedAt > b.Content->Info.ChangedAt;
    });
    return left;
}

std::string RecoveryFolder::Adopt(LeftRecovery& left)
{
    if (!Started())
        return "there is no recovery folder";
    // The rename replaces an own recovery already there in one step. When it fails, `left` keeps
    // its file name and its lock.
    if (::rename(left.File.c_str(), ownFile_.c_str()) != 0)
        return "cannot move " + left.File + " to " + ownFile_ + ": " + Reason();
    const std::string lock = left.File.substr(0, left.File.size() - RecoveryEnd.size()) + std::string(LockEnd);
    ::unlink(lock.c_str());
    left.Lock.Release();
    left.File = ownFile_;
    return {};
}

void RecoveryFolder::Delete(LeftRecovery& left)
{
    ::unlink(left.File.c_str());
    // A file set aside ends in ".damaged", and its lock file was dealt with then.
    if (left.File.ends_with(RecoveryEnd)) {
        const std::string lock = left.File.substr(0, left.File.size() - RecoveryEnd.size()) + std::string(LockEnd);
        ::unlink(lock.c_str());
    }
    left.Lock.Release();
}

std::string RecoveryFolder::SetAsideDamaged(LeftRecovery& left)
{
    // The ending is cut off unchecked, so File must still end in it. The new name fits none of the
    // cases in TakeLeft, which passes it over.
    const std::string stem = left.File.substr(0, left.File.size() - RecoveryEnd.size());
    const std::string damaged = stem + ".damaged";
    if (::rename(left.File.c_str(), damaged.c_str()) != 0)
        return Reason();
    ::unlink((stem + std::string(LockEnd)).c_str());
    left.Lock.Release();
    left.File = damaged;
    return {};
}

void RecoveryFolder::Finish()
{
    if (!Started())
        return;
    ::unlink(ownFile_.c_str());
    ::unlink(ownLock_.c_str());
    // Released after the files are gone, so no other program can take this lock while the recovery
    // still stands and offer it as a left one.
    own_.Release();
}

}  // namespace tirnel
