// Bounds that hold on any input: reading a file far larger than anything the model holds takes
// memory that does not grow with the file, and every list of a record keeps at most its capacity
// and says so once per section.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <functional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#else
#include <malloc.h>
#endif

#include "areafile/reader.h"
#include "full_tables.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// The bytes allocated and not yet freed. AddressSanitizer holds freed blocks back for a while, so
// the process's size says nothing there; its own count does.
std::size_t LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// A file that is made as it is read: a head, then a body repeated up to the size, without ever
// being held whole.
class Generated {
public:
    Generated(std::string head, std::string body, std::size_t size)
        : head_(std::move(head)), body_(std::move(body)), size_(size) {}

    std::size_t Fill(char* out, std::size_t room)
    {
        std::size_t n = 0;
        while (n < room && done_ < size_) {
            const std::string& part = done_ < head_.size() ? head_ : body_;
            const std::size_t at = done_ < head_.size() ? done_ : (done_ - head_.size()) % body_.size();
            const std::size_t take = std::min({room - n, part.size() - at, size_ - done_});
            std::copy_n(part.data() + at, take, out + n);
            n += take;
            done_ += take;
        }
        return n;
    }

private:
    std::string head_, body_;
    std::size_t size_;
    std::size_t done_ = 0;
};

// Reads a generated file through a pipe, as a file opened by path, and samples the live heap
// each time the reader has taken another piece of it.
struct StreamedRead {
    ReadResult result = ReadResult::CannotOpen;
    std::vector<std::string> messages;
    std::vector<std::size_t> samples;
};

void ReadStreamed(Generated& file, std::size_t size, AreaModel& area, StreamedRead& out)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    constexpr std::size_t Piece = 64 * 1024;
    out.samples.reserve(size / Piece + 16);
    std::thread writer([&] {
        // The reader may stop before the end: writing on is then refused, and must not kill.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        std::vector<char> buffer(Piece);
        for (std::size_t n; (n = file.Fill(buffer.data(), buffer.size())) > 0;) {
            for (std::size_t at = 0; at < n;) {
                const ssize_t w = ::write(fds[1], buffer.data() + at, n - at);
                if (w < 0 && errno == EINTR)
                    continue;
                if (w < 0) {
                    ::close(fds[1]);
                    return;
                }
                at += static_cast<std::size_t>(w);
            }
            out.samples.push_back(LiveHeapBytes());
        }
        ::close(fds[1]);
    });
    Recorder rec;
    out.result = ReadArea(area, "/proc/self/fd/" + std::to_string(fds[0]), rec, rec);
    ::close(fds[0]);
    writer.join();
    out.messages = rec.messages;
}

const std::string Header = "#AREA\nbig.are~\nA big file~\nnone~\n1 2\n\n";

std::string Repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

// Printable junk in lines of varying length, without "#", so that it is all one run of lines
// outside any section.
std::string Junk()
{
    std::string s;
    std::uint32_t x = 12345;
    for (int line = 0; line < 1000; ++line) {
        x = x * 1664525u + 1013904223u;
        const int length = static_cast<int>(x >> 24);
        for (int i = 0; i < length; ++i) {
            x = x * 1664525u + 1013904223u;
            const char c = static_cast<char>(' ' + (x >> 25) % 95);
            s += c == '#' ? '~' : c;
        }
        s += (x & 1) ? "\r\n" : "\n";
    }
    return s;
}

const std::string Mobile = "#9001\nm~\nthe m~\n~\n~\nhuman~\n0 0 0 0\n1 0 1d1 1d1 1d1 hit\n0 0 0 0\n0 0 0 0\n"
                           "stand stand male 0\n0 0 medium 0\n";
const std::string Object = "#9010\nball~\na ball~\nA ball.~\nrubber~\ntrash 0 A\n0 0 0 0 0\n1 1 1 P\n";

TEST(Bounds, AHugeFileIsReadInMemoryThatDoesNotGrowWithIt)
{
    constexpr std::size_t MB = 1 << 20;
    const std::string unknown = "error:Unsuspected end of file!";
    const std::string cut = "warning:1 text longer than 32,759 characters (the ";
    struct Case {
        const char* what;
        std::string head;
        std::string body;
        std::size_t size;
        std::vector<std::string> messages;
    } cases[] = {
        {"junk outside any section", Header, Junk(), 200 * MB, {"warning:", unknown}},
        {"one line without an end", Header + "#SPECIALS\n", std::string(4096, 'x'), 200 * MB,
         {"warning:1 line longer than 255 characters (the specials, line 8) was cut to 255.", unknown}},
        {"a name whose ~ never comes", Header + "#ROOMS\n#1\n", Repeat("Dark room, north side\n", 50), 64 * MB,
         {unknown}},
        {"a long text whose ~ never comes", Header + "#HELPS\n1 BIG~\n", Repeat(std::string(200, 'a') + "\n", 50),
         64 * MB, {cut, unknown}},
        {"a town whose * never comes", Header + "#TOWN\n", Repeat(std::string(100, 't') + "\n", 50), 64 * MB,
         {cut, unknown}},
        {"resets past the table", Header + "#RESETS\n", "M 0 9001 1 9100 1  a guard\n", 8 * MB,
         {"error:Too many resets, input ignored: ", unknown}},
        {"specials past the table", Header + "#SPECIALS\n", "M 9001 spec_thief\n", 8 * MB,
         {"error:Too many specials, input ignored: ", unknown}},
        {"mobiles past the table", Header + "#MOBILES\n", Mobile, 8 * MB,
         {"error:Too many mobiles, input ignored: ", unknown}},
        {"applies past the list", Header + "#OBJECTS\n" + Object, "A 18 2\n", 4 * MB,
         {"warning:599138 applies beyond the first 32 of an object", unknown}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        Generated file(c.head, c.body, c.size);
        AreaModel area;
        StreamedRead read;
        ReadStreamed(file, c.size, area, read);
        EXPECT_EQ(read.result, ReadResult::Incomplete);
        ASSERT_EQ(read.messages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(read.messages[i].substr(0, c.messages[i].size()), c.messages[i]);
        ASSERT_GE(read.samples.size(), c.size / (64 * 1024));
        // Once the reader is under way (and a table is full), nothing more is kept.
        const std::size_t early = read.samples[read.samples.size() / 20];
        std::size_t peak = 0;
        for (std::size_t i = read.samples.size() / 20; i < read.samples.size(); ++i)
            peak = std::max(peak, read.samples[i]);
        EXPECT_LT(peak - std::min(peak, early), 512u * 1024) << "bytes held beyond the early part of the file";
    }
}

// Every list inside a record keeps its capacity; what goes past it in the whole file is told in one
// message, counted.
TEST(Bounds, ListsOfARecordKeepTheirCapacityAndSayOncePerSection)
{
    struct Case {
        const char* what;
        std::function<std::string(int)> section;  // the section with one record of n entries, twice
        std::function<int(const AreaModel&)> count;
        int capacity;
        const char* message;
    };
    const auto room = [](const std::string& lines) {
        return "#9100\nA room~\n~\n0 0 0\n" + lines + "S\n#9101\nAnother~\n~\n0 0 0\n" + lines + "S\n";
    };
    const auto numbered = [](int n, const std::function<std::string(int)>& line) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += line(i);
        return s;
    };
    const Case cases[] = {
        {"exits",
         [&](int n) { return "#ROOMS\n" + room(numbered(n, [](int i) { return "D" + std::to_string(i % 6) + "\n~\n~\n0 -1 9100\n"; })) + "#0\n"; },
         [](const AreaModel& a) { return int{a.Rooms[2].ExitCount()}; }, 6,
         "warning:12 exits beyond the six of a room (rooms #9100, #9101) are kept and saved"},
        {"room extras",
         [&](int n) { return "#ROOMS\n" + room(numbered(n, [](int i) { return "E\nk" + std::to_string(i) + "~\nt\n~\n"; })) + "#0\n"; },
         [](const AreaModel& a) { return int{a.Rooms[2].Extras.Count()}; }, 32,
         "warning:12 extra descriptions beyond the first 32 of a room (rooms #9100, #9101) are kept and saved"},
        {"X lines",
         [&](int n) { return "#ROOMS\n" + room(numbered(n, [](int i) { return "X t" + std::to_string(i) + " 1 2 3 4 5\n"; })) + "#0\n"; },
         [](const AreaModel& a) { return int{a.Rooms[2].XLines.Count()}; }, 32,
         "warning:12 X lines beyond the first 32 of a room (rooms #9100, #9101) were left out."},
        {"applies",
         [&](int n) { const std::string l = numbered(n, [](int i) { return "A 1 " + std::to_string(i) + "\n"; });
                      return "#OBJECTS\n" + Object + l + Object + l + "#0\n"; },
         [](const AreaModel& a) { return int{a.Objs[2].Applies.Count()}; }, 32,
         "warning:12 applies beyond the first 32 of an object (object #9010) were left out."},
        {"affects",
         [&](int n) { const std::string l = numbered(n, [](int i) { return "F A 1 " + std::to_string(i) + " B\n"; });
                      return "#OBJECTS\n" + Object + l + Object + l + "#0\n"; },
         [](const AreaModel& a) { return int{a.Objs[2].Affects.Count()}; }, 32,
         "warning:12 affect lines beyond the first 32 of an object (object #9010) were left out."},
        {"object extras",
         [&](int n) { const std::string l = numbered(n, [](int i) { return "E\nk" + std::to_string(i) + "~\nt\n~\n"; });
                      return "#OBJECTS\n" + Object + l + Object + l + "#0\n"; },
         [](const AreaModel& a) { return int{a.Objs[2].Extras.Count()}; }, 32,
         "warning:12 extra descriptions beyond the first 32 of an object (object #9010) are kept and saved"},
        {"F lines of a mobile",
         [&](int n) { const std::string l = numbered(n, [](int i) { return "F res " + std::to_string(i) + "\n"; });
                      return "#MOBILES\n" + Mobile + l + Mobile + l + "#0\n"; },
         [](const AreaModel& a) { return int{a.Mobs[2].FlagLines.Count()}; }, 32,
         "warning:12 F lines beyond the first 32 of a mobile (mobile #9001) were left out."},
        {"acoustics",
         [&](int n) { const std::string t = "#9050\nx~\nx~\n\n\n\n~\n\n\n\n\n" +
                          numbered(n, [](int i) { return "A say\nk" + std::to_string(i) + "~\ne\n~\n"; }) + "S\n";
                      return "#TRIGGER\n" + t + t + "#0\n"; },
         [](const AreaModel& a) { return int{a.Triggers[2].Acoustics.Count()}; }, 32,
         "warning:Trigger #9050 has more than 32 acoustic entries; each further one replaced the 32nd."},
        {"characters of a long text",
         [&](int n) { const std::string text = numbered(n, [](int) { return std::string(99, 'd') + "\n"; });
                      return "#HELPS\n1 A~\n" + text + "~\n1 B~\n" + text + "~\n0 $~\n"; },
         [](const AreaModel& a) { return static_cast<int>(a.Helps[2].Text.view().size()); }, LongText::Capacity,
         "warning:4 texts longer than 32,759 characters (the helps) were cut to that length."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A line of 99 characters and CR LF is 101: 324 lines fit in a long text, 325 do not.
        const bool text = c.capacity == LongText::Capacity;
        const int fits = text ? 324 : c.capacity;
        const int over = text ? 326 : c.capacity + 3;
        for (const int n : {fits, over}) {
            const std::string section = c.section(n);
            Recorder rec;
            AreaModel area;
            ASSERT_EQ(Read(area, Header + section + section + "#$\n\n", rec), ReadResult::Complete);
            EXPECT_EQ(c.count(area), n == fits && text ? fits * 101 : c.capacity);
            if (n == fits) {
                EXPECT_EQ(rec.messages, std::vector<std::string>{}) << "at the capacity";
                continue;
            }
            // Counted over the whole file; the messages of a whole record come once a section.
            const std::string_view m = c.message;
            const bool counted = !m.starts_with("warning:Trigger");
            ASSERT_EQ(rec.messages.size(), counted ? 1u : 2u) << "one message for the file, or for each section";
            for (const std::string& m : rec.messages)
                EXPECT_TRUE(m.starts_with(c.message)) << m;
        }
    }
}

// A full table says so once in the file, counted over the sections that go over it (the helps,
// kept beyond the table, once a section).
TEST(Bounds, TablesKeepTheirCapacityAndSayOnceAFile)
{
    for (const FullTableCase& c : FullTableCases(Mobile, Object)) {
        SCOPED_TRACE(c.what);
        const std::string section = c.section + Repeat(c.record, c.capacity + 2) + c.end;
        Recorder rec;
        AreaModel area;
        ASSERT_EQ(Read(area, Header + section + section + "#$\n\n", rec), ReadResult::Complete);
        EXPECT_EQ(c.count(area), c.capacity);
        if (std::string_view(c.what) == "helps") {
            EXPECT_EQ(rec.messages, (std::vector<std::string>{c.message, c.message}));
            continue;
        }
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_TRUE(rec.messages[0].starts_with(std::string(c.message) + ": 4 "))
            << rec.messages[0];
    }
}

}  // namespace
}  // namespace tirnel::test
