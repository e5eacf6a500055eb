#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tirnel {

// Writes one recovery file on a thread of its own, so the builder never waits for the disk. Only
// the last of the bytes handed over while a write runs is written next; a Remove cancels what is
// waiting and removes the file once the write under way is done, so that a file removed stays
// removed.
class RecoveryWriter {
public:
    explicit RecoveryWriter(std::string file);
    // Finishes what was handed over, then stops.
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    void Write(std::string bytes);
    void Remove();
    // Returns once everything handed over is on the disk (tests, and a normal end).
    void Wait();
    // The reason the last write failed, empty after one that succeeded.
    std::string LastError() const;
    // Writes done since the start, each a whole file.
    int Written() const;

private:
    void Run();

    const std::string file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<std::string> pending_;  // bytes to write; an empty optional with remove_ set: remove
    bool remove_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::string error_;
    int written_ = 0;
    std::thread thread_;
};

}  // namespace tirnel
