#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "check/check.h"

namespace tirnel::check {

// What the server holds once it has loaded the files so far: the prototypes by their 16-bit
// vnums, each area's resets in its list order, and the string space.

struct Mob {
    int file = 0;
    long line = 0;
    std::int32_t alignment = 0;
};

struct Obj {
    int file = 0;
    long line = 0;
    int type = 0;
    std::int32_t extra = 0;
    std::int32_t wear = 0;
};

struct Exit {
    bool present = false;
    bool door = false;
    bool pickproof = false;
    std::int16_t key = -1;
    std::int16_t to = -1;
    long line = 0;
    std::int32_t locks = 0;  // as written
};

struct Room {
    int file = 0;
    long line = 0;
    std::int32_t flags = 0;
    std::array<Exit, 6> exits;
};

struct Reset {
    char command = 0;
    std::int16_t arg1 = 0, arg2 = 0, arg3 = 0, arg4 = 0;
    int file = 0;
    long line = 0;
    std::string_view words;  // the line as written, in the file's text, to name it in a finding
};

// The records of a kind by their 16-bit vnums (open addressing; a world has a few thousand).
template <class T>
class VnumMap {
public:
    VnumMap() : slots_(4096) { records_.reserve(2048); }

    bool count(std::int16_t vnum) const { return slots_[Position(vnum)].index >= 0; }
    T* find(std::int16_t vnum)
    {
        const int i = slots_[Position(vnum)].index;
        return i < 0 ? nullptr : &records_[static_cast<std::size_t>(i)].second;
    }
    T& operator[](std::int16_t vnum)
    {
        Slot* slot = &slots_[Position(vnum)];
        if (slot->index < 0) {
            if ((records_.size() + 1) * 2 > slots_.size()) {
                Grow();
                slot = &slots_[Position(vnum)];
            }
            *slot = {vnum, static_cast<int>(records_.size())};
            records_.emplace_back(vnum, T{});
        }
        return records_[static_cast<std::size_t>(slot->index)].second;
    }
    // In the order they were loaded.
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    std::size_t size() const { return records_.size(); }

private:
    struct Slot {
        std::int16_t vnum = 0;
        int index = -1;
    };
    std::size_t Position(std::int16_t vnum) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = (static_cast<std::uint16_t>(vnum) * 40503u) & mask;; i = (i + 1) & mask)
            if (slots_[i].index < 0 || slots_[i].vnum == vnum)
                return i;
    }
    void Grow()
    {
        slots_.assign(slots_.size() * 2, Slot{});
        for (std::size_t i = 0; i < records_.size(); ++i)
            slots_[Position(records_[i].first)] = {records_[i].first, static_cast<int>(i)};
    }
    std::vector<Slot> slots_;
    std::vector<std::pair<std::int16_t, T>> records_;
};

struct Area {
    int file = 0;
    std::int32_t low = 0, high = 0;  // the vnums of the header
    std::vector<Reset> resets;
};

// The server keeps one copy of each distinct text read at boot; each costs its bytes, its end
// byte and a link to the next of its hash chain.
class StringSpace {
public:
    static constexpr long Overhead = sizeof(void*) + 1;

    // Room for the texts of a world the size of the stock one (some 27,000) without a rehash.
    StringSpace() : slots_(1 << 16) { texts_.reserve(1 << 15); }
    StringSpace(const StringSpace&) = delete;
    StringSpace& operator=(const StringSpace&) = delete;

    // Stores a text the server has just read (its LF bytes stand for LF CR, `lineEnds` of them);
    // returns false when it was already there. A `lasting` text stays where it is until the
    // check ends (it lies in a file's text) and is not copied.
    bool Store(std::string_view text, std::size_t lineEnds, bool lasting);
    // The server upper-cases the first letter of a mobile's descriptions in place, after storing
    // them: a later equal text written in lower case is then stored again.
    void Capitalise(std::string_view text);
    long Used() const { return used_; }

private:
    // The texts' bytes, in blocks that never move, so that the table can hold views of them.
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t free_ = 0;
    char* next_ = nullptr;
    // Open addressing over the texts by a hash of their length and a few of their bytes; a slot
    // holds the hash and the text's number (0 for a free slot), so a probe compares texts only
    // when their hashes are equal.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t text = 0;  // 1 + index in texts_
    };
    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
    static std::uint32_t Hash(std::string_view text);
    // The slot that holds the text, or the free slot where it would go.
    std::size_t Position(std::string_view text, std::uint32_t hash) const;
    void Grow();
    std::string_view Copy(std::string_view text);
    long used_ = 0;
};

struct Shop {
    int file = 0;
    long line = 0;
};

struct State {
    bool single = false;
    std::string list = "area.lst";
    bool listEnded = true;
    std::vector<std::string> files;
    // The texts of the files, kept while the check runs: the string space holds views of them.
    std::vector<std::unique_ptr<std::string>> texts;
    VnumMap<Mob> mobs;
    VnumMap<Obj> objs;
    VnumMap<Room> rooms;
    VnumMap<Shop> shops;  // by keeper: a later line for one keeper replaces the earlier
    std::vector<Area> areas;
    std::vector<Finding> findings;
    StringSpace strings;
    bool stringsExceeded = false;
    bool stopped = false;  // a file stopped the server: what comes after it is not loaded
    bool greeting = false;  // a help "greeting", which the server shows at each connection

    void Add(Severity severity, int file, long line, RecordKind kind, std::string vnum, std::string text,
             std::string message = {})
    {
        findings.push_back({severity, files[static_cast<std::size_t>(file)], line, kind, std::move(vnum),
                            std::move(text), std::move(message)});
    }
};

// Loads one file into the state as the server's boot does, adding what it finds.
void LoadFile(State& state, int file, std::string_view text);
// What the model holds that the Rom 2.4 form leaves out.
void CheckLeftOut(State& state, int file, const AreaModel& area, std::string_view text);
// The checks that need every file: exits, the first reset of every area, the string space.
void FinishWorld(State& state);

std::string Num(long n);

}  // namespace tirnel::check
