// The check's front: files in, in the server's order; findings out, as the builder reads them.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "check/world_state.h"

namespace tirnel {

using check::Num;

struct WorldCheck::State : check::State {
    // The files given and not yet loaded, in the world's order.
    struct Pending {
        int file = 0;
        std::string_view text;
        const AreaModel* area = nullptr;
        bool missing = false;
        std::string reason;  // why a missing file cannot be read
        bool byPath = false;  // read when the world is loaded, by the thread that reads it
        void* mapped = nullptr;
        std::size_t mappedSize = 0;
        std::unique_ptr<std::string> read;  // a file that cannot be mapped (a pipe)
        void Open(const std::string& path);
    };
    std::vector<Pending> pending;
    unsigned threads = 0;  // at most this many read the files; 0: ThreadsFree, up to MostThreads
    bool threaded = false;  // the files were read on threads of their own
    // The files read by path, kept until the check ends: its findings and tables hold views of them.
    std::vector<std::pair<void*, std::size_t>> mappings;
    std::vector<std::pair<std::string, std::string>> unreadable;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        for (const auto& [at, size] : mappings)
            ::munmap(at, size);
    }
    void Load();
    // `read`: the file is read here and now, on the caller's thread.
    void Join(Pending& file, check::FileLoad& load, bool read = false);
};

// Mapped when it is a file of its own, else read; a file that cannot be read is missing.
void WorldCheck::State::Pending::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = true;
        reason = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (info.st_size == 0) {
            ::close(fd);
            return;
        }
        void* at = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (at != MAP_FAILED) {
            mapped = at;
            mappedSize = static_cast<std::size_t>(info.st_size);
            text = std::string_view(static_cast<const char*>(at), mappedSize);
            return;
        }
    } else {
        ::close(fd);
    }
    read = std::make_unique<std::string>();
    if (!ReadWholeFile(path, *read, reason)) {
        missing = true;
        return;
    }
    text = *read;
}

namespace {

// More threads than this gain nothing on a world the size of the stock one.
constexpr unsigned MostThreads = 8;
// A thread more for every this many bytes of files: starting one costs about what reading 64 KB does.
constexpr std::size_t BytesPerThread = 1 << 16;

// The processors not busy now: the machine's, less the tasks running besides this one (the
// fourth field of /proc/loadavg, "RUNNING/ALL", counts this one too); all where it cannot be told.
unsigned FreeProcessors(unsigned all)
{
    char text[256];
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return all;
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return all;
    text[n] = '\0';
    const char* running = text;
    for (int field = 0; field < 3 && running; ++field)
        if ((running = std::strchr(running, ' ')))
            ++running;
    if (!running)
        return all;
    const long others = std::strtol(running, nullptr, 10) - 1;
    return others <= 0 ? all : others >= static_cast<long>(all) ? 1u : all - static_cast<unsigned>(others);
}

// The threads for the check: half the processors free now, and one where fewer than half of them
// are free. On a machine busy with other work, threads of its own only wait for a processor and
// for each other, and the work of others comes and goes.
unsigned ThreadsFree()
{
    const unsigned all = std::max(1u, std::thread::hardware_concurrency());
    const unsigned free = FreeProcessors(all);
    return free * 2 < all ? 1u : std::max(1u, free / 2);
}

}  // namespace

void WorldCheck::State::Join(Pending& file, check::FileLoad& load, bool read)
{
    if (file.mapped)
        mappings.emplace_back(file.mapped, file.mappedSize);
    if (file.read)
        texts.push_back(std::move(file.read));
    if (file.missing && file.byPath)
        unreadable.emplace_back(files[static_cast<std::size_t>(file.file)], file.reason);
    if (file.missing) {
        Add(Severity::Stops, file.file, 0, RecordKind::None, {}, "the listed file cannot be read: " + file.reason,
            files[static_cast<std::size_t>(file.file)] + ": " + file.reason);
        return;
    }
    if (read)
        check::LoadNow(*this, file.file, file.text, load);
    else
        check::JoinWorld(*this, file.file, file.text, load);
    if (file.area)
        check::CheckLeftOut(*this, file.file, *file.area, file.text);
}

// Each file is read on its own on whichever thread is free, in the list's order; the world takes
// them one after the other in that order as soon as each is read, so the findings are the same
// whatever the threads do.
void WorldCheck::State::Load()
{
    const std::size_t n = pending.size();
    // A file not read yet is taken to be of the stock world's mean size, 41 KB. The stock world
    // stores a text for every 75 bytes; a table sized a little short of that still holds it
    // without a rehash, and a larger one costs more than it saves in the pages it touches.
    std::size_t bytes = 0;
    for (const Pending& p : pending)
        bytes += p.byPath ? 41 << 10 : p.text.size();
    strings.Expect(bytes / 80);
    const unsigned machine = threads ? threads : std::min(MostThreads, ThreadsFree());
    const std::size_t helpers = std::min<std::size_t>({machine - 1, n > 0 ? n - 1 : 0, bytes / BytesPerThread});
    threaded = threaded || helpers > 0;
    if (helpers == 0) {
        check::FileLoad load;
        for (Pending& file : pending) {
            if (file.byPath)
                file.Open(files[static_cast<std::size_t>(file.file)]);
            Join(file, load, true);
            load.Clear();
        }
        pending.clear();
        return;
    }

    // A file's reading, once joined, is emptied and given to a file still to read: a few of them
    // go round, so that their memory is touched once rather than once a file. A thread waits for
    // one before it takes a file, so the file the caller waits for always has one.
    std::vector<std::unique_ptr<check::FileLoad>> loads(n);
    std::vector<std::exception_ptr> failed(n);
    std::atomic<std::size_t> next{0};
    const std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[n]());
    std::mutex spareLock;
    std::condition_variable returned;
    std::vector<std::unique_ptr<check::FileLoad>> spare;
    std::size_t made = 0;
    const std::size_t most = helpers + 2;
    const auto give = [&](std::unique_ptr<check::FileLoad> load) {
        {
            const std::lock_guard lock(spareLock);
            spare.push_back(std::move(load));
        }
        returned.notify_one();
    };
    const auto take = [&](bool wait) {
        std::unique_ptr<check::FileLoad> load;
        {
            std::unique_lock lock(spareLock);
            for (;;) {
                if (next.load(std::memory_order_relaxed) >= n)
                    return false;
                if (!spare.empty()) {
                    load = std::move(spare.back());
                    spare.pop_back();
                    break;
                }
                if (made < most) {
                    ++made;
                    break;
                }
                if (!wait)
                    return false;
                returned.wait(lock);
            }
        }
        const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
        if (i >= n) {
            if (load)
                give(std::move(load));
            return false;
        }
        try {
            if (!load)
                load = std::make_unique<check::FileLoad>();
            if (pending[i].byPath)
                pending[i].Open(files[static_cast<std::size_t>(pending[i].file)]);
            if (!pending[i].missing)
                check::ReadAlone(*this, pending[i].file, pending[i].text, *load);
        } catch (...) {
            failed[i] = std::current_exception();
        }
        loads[i] = std::move(load);
        ready[i].store(true, std::memory_order_release);
        ready[i].notify_all();
        return true;
    };
    {
        std::vector<std::jthread> workers;
        // Whatever happens to the caller, no worker is left waiting for a spare reading.
        struct Release {
            std::atomic<std::size_t>& next;
            std::size_t n;
            std::mutex& lock;
            std::condition_variable& returned;
            ~Release()
            {
                {
                    const std::lock_guard guard(lock);
                    next.store(n, std::memory_order_relaxed);
                }
                returned.notify_all();
            }
        };
        workers.reserve(helpers);
        for (std::size_t h = 0; h < helpers; ++h)
            workers.emplace_back([&take] {
                while (take(true)) {
                }
            });
        const Release release{next, n, spareLock, returned};
        // The caller joins the files in order; with a single helper it reads one itself while the next
        // is not ready (with more, joining is what the others wait for).
        for (std::size_t i = 0; i < n; ++i) {
            while (!ready[i].load(std::memory_order_acquire))
                if (helpers > 1 || !take(false))
                    ready[i].wait(false, std::memory_order_acquire);
            if (failed[i])
                std::rethrow_exception(failed[i]);
            Join(pending[i], *loads[i]);
            loads[i]->Clear();
            give(std::move(loads[i]));
        }
    }
    pending.clear();
}

WorldCheck::WorldCheck(bool single) : s_(std::make_unique<State>()) { s_->single = single; }
WorldCheck::~WorldCheck() = default;

void WorldCheck::AddFile(std::string_view path, std::string_view text, const AreaModel* area)
{
    AddFile(path, std::string(text), area);
}

void WorldCheck::AddFile(std::string_view path, std::string&& owned, const AreaModel* area)
{
    s_->texts.push_back(std::make_unique<std::string>(std::move(owned)));
    AddFileInPlace(path, *s_->texts.back(), area);
}

void WorldCheck::AddFileInPlace(std::string_view path, std::string_view text, const AreaModel* area)
{
    const int file = static_cast<int>(s_->files.size());
    s_->files.emplace_back(path);
    State::Pending& pending = s_->pending.emplace_back();
    pending.file = file;
    pending.text = text;
    pending.area = area;
}

void WorldCheck::AddFileByPath(std::string_view path)
{
    const int file = static_cast<int>(s_->files.size());
    s_->files.emplace_back(path);
    State::Pending& pending = s_->pending.emplace_back();
    pending.file = file;
    pending.byPath = true;
}

std::vector<std::pair<std::string, std::string>> WorldCheck::Unreadable() const { return s_->unreadable; }

void WorldCheck::AddMissingFile(std::string_view path, std::string_view reason)
{
    const int file = static_cast<int>(s_->files.size());
    s_->files.emplace_back(path);
    State::Pending& pending = s_->pending.emplace_back();
    pending.file = file;
    pending.missing = true;
    pending.reason = reason;
}

void WorldCheck::SetThreads(unsigned most) { s_->threads = most; }

void WorldCheck::SetList(std::string_view path, bool ended)
{
    s_->list = path;
    s_->listEnded = ended;
}

std::vector<Finding> WorldCheck::Finish()
{
    s_->Load();
    check::FinishWorld(*s_, s_->threaded);
    // By file in the list's order, then by line; what has no line first.
    std::unordered_map<std::string_view, std::size_t> order;
    for (std::size_t i = 0; i < s_->files.size(); ++i)
        order.emplace(s_->files[i], i);
    std::vector<Finding> findings = std::move(s_->findings);
    std::stable_sort(findings.begin(), findings.end(), [&order](const Finding& a, const Finding& b) {
        const std::size_t fa = order[a.file], fb = order[b.file];
        return fa != fb ? fa < fb : a.line < b.line;
    });
    // The server reads on past the end of the list for its "$" and stops.
    if (!s_->listEnded)
        findings.push_back({Severity::Stops, s_->list, 0, RecordKind::None, {}, "the list does not end with a $ line",
                            "Fread_word: word too long."});
    return findings;
}

long WorldCheck::StringSpaceUsed() const
{
    s_->Load();
    return s_->strings.Used();
}

std::vector<Finding> CheckArea(const AreaModel& area, std::string_view text, std::string_view path)
{
    WorldCheck world(true);
    world.AddFile(path, text, &area);
    return world.Finish();
}

bool IsError(Severity severity) { return severity == Severity::Stops || severity == Severity::Undefined; }

std::string_view SeverityWord(Severity severity)
{
    if (IsError(severity))
        return "error";
    return severity == Severity::Bug ? "warning" : "note";
}

std::string_view KindWord(RecordKind kind)
{
    switch (kind) {
    case RecordKind::None: return "";
    case RecordKind::Area: return "area";
    case RecordKind::Help: return "help";
    case RecordKind::Mobile: return "mobile";
    case RecordKind::Object: return "object";
    case RecordKind::Room: return "room";
    case RecordKind::Reset: return "reset";
    case RecordKind::Shop: return "shop";
    case RecordKind::Special: return "special";
    case RecordKind::Social: return "social";
    case RecordKind::Trigger: return "trigger";
    case RecordKind::Town: return "town";
    }
    return "";
}

std::string FormatFinding(const Finding& f)
{
    std::string s = f.file;
    if (f.line > 0)
        s += ":" + Num(f.line);
    s += ": ";
    s += SeverityWord(f.severity);
    s += ": ";
    s += f.text;
    if (!f.message.empty())
        s += " [" + f.message + "]";
    return s;
}

bool StopsServer(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return IsError(f.severity); });
}

}  // namespace tirnel
