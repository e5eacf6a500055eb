#include "recovery/recovery_writer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tirnel {

namespace {

// The file replaced as a whole: written to a new file beside it, flushed, renamed over it, and the
// folder flushed, so that after a power cut either the old file or the new one is there. The new
// file is the user's alone (mkstemp makes it so, and the process's umask is never touched: this
// runs beside the main thread, which makes files of its own).
std::string ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = folder + "/." + base + ".tirnel-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    std::string error;
    for (std::string_view rest = bytes; error.empty() && !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno != EINTR)
            error = std::strerror(errno);
        else if (n > 0)
            rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (error.empty() && ::fsync(fd) != 0)
        error = std::strerror(errno);
    if (::close(fd) != 0 && error.empty())
        error = std::strerror(errno);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace

RecoveryWriter::RecoveryWriter(std::string file) : file_(std::move(file)), thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RecoveryWriter::Write(std::string bytes)
{
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);
        remove_ = false;
    }
    wake_.notify_one();
}

void RecoveryWriter::Remove()
{
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
        remove_ = true;
    }
    wake_.notify_one();
}

void RecoveryWriter::Wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !pending_ && !remove_; });
}

std::string RecoveryWriter::LastError() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

int RecoveryWriter::Written() const
{
    std::lock_guard lock(mutex_);
    return written_;
}

void RecoveryWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_ || remove_; });
        if (!pending_ && !remove_)
            return;  // stopped with nothing left to do
        std::optional<std::string> bytes = std::exchange(pending_, std::nullopt);
        const bool remove = std::exchange(remove_, false);
        busy_ = true;
        lock.unlock();
        std::string error;
        if (bytes)
            error = ReplaceFile(file_, *bytes);
        else if (remove)
            ::unlink(file_.c_str());
        lock.lock();
        busy_ = false;
        if (bytes) {
            error_ = error;
            if (error.empty())
                ++written_;
        }
        idle_.notify_all();
    }
}

}  // namespace tirnel
