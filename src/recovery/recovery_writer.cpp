#include "recovery/recovery_writer.h"

#include <unistd.h>
#include <utility>

#include "areafile/save_file.h"

namespace tirnel {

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
            error = SaveFile(file_, *bytes);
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
