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
    int placed = 0;  // the copies the first reset has placed so far
};

struct Obj {
    int file = 0;
    long line = 0;
    int type = 0;
    std::int32_t extra = 0;
    std::int32_t wear = 0;
};

// What the server makes of a door kind follows from the kind, so only the kind is kept: the rooms,
// six exits each, are the largest table the check fills.
struct Exit {
    long line = 0;  // of its values; 0 for no exit (a line counts from 1)
    std::int32_t locks = 0;  // the door kind as written
    std::int16_t key = -1;
    std::int16_t to = -1;

    bool present() const { return line > 0; }
    // Door kinds 1 to 4 make a door, 2 and 4 one whose lock cannot be picked; the server makes a
    // plain exit of any other.
    bool door() const { return locks >= 1 && locks <= 4; }
    bool pickproof() const { return locks == 2 || locks == 4; }
};

struct Room {
    long line = 0;
    int file = 0;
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

// The records of a kind by their 16-bit vnums (open addressing; a world has a few thousand). The
// records lie in blocks that never move, so that the table grows without copying them.
template <class T>
class VnumMap {
    using Entry = std::pair<std::int16_t, T>;
    static constexpr std::size_t BlockSize = 256;

public:
    VnumMap() : slots_(4096) {}

    bool count(std::int16_t vnum) const { return slots_[Position(vnum)].index >= 0; }
    T* find(std::int16_t vnum)
    {
        const int i = slots_[Position(vnum)].index;
        return i < 0 ? nullptr : &At(static_cast<std::size_t>(i)).second;
    }
    const T* find(std::int16_t vnum) const
    {
        const int i = slots_[Position(vnum)].index;
        return i < 0 ? nullptr : &At(static_cast<std::size_t>(i)).second;
    }
    T& operator[](std::int16_t vnum)
    {
        Slot* slot = &slots_[Position(vnum)];
        if (slot->index < 0) {
            if ((size_ + 1) * 2 > slots_.size()) {
                Grow();
                slot = &slots_[Position(vnum)];
            }
            if (size_ % BlockSize == 0)
                blocks_.push_back(std::make_unique<Entry[]>(BlockSize));
            *slot = {vnum, static_cast<int>(size_)};
            At(size_++) = {vnum, T{}};
        }
        return At(static_cast<std::size_t>(slot->index)).second;
    }
    // In the order they were loaded.
    template <class F>
    void ForEach(F&& f) const
    {
        for (std::size_t i = 0; i < size_; ++i)
            f(At(i).first, At(i).second);
    }
    template <class F>
    void ForEach(F&& f)
    {
        for (std::size_t i = 0; i < size_; ++i)
            f(At(i).first, At(i).second);
    }
    std::size_t size() const { return size_; }

private:
    struct Slot {
        std::int16_t vnum = 0;
        int index = -1;
    };
    Entry& At(std::size_t i) const { return blocks_[i / BlockSize][i % BlockSize]; }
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
        for (std::size_t i = 0; i < size_; ++i)
            slots_[Position(At(i).first)] = {At(i).first, static_cast<int>(i)};
    }
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    std::size_t size_ = 0;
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

    StringSpace() : slots_(1 << 10) {}
    // Room for about `texts` texts without a rehash, before the first is stored (the stock world
    // stores some 27,000, one for every 75 bytes of its files); the table grows past that as ever.
    void Expect(std::size_t texts)
    {
        if (!texts_.empty())
            return;
        std::size_t size = slots_.size();
        while (size < texts * 2)
            size <<= 1;
        slots_.assign(size, Slot{});
        texts_.reserve(texts);
    }
    StringSpace(const StringSpace&) = delete;
    StringSpace& operator=(const StringSpace&) = delete;

    // Stores a text the server has just read (its LF bytes stand for LF CR, `lineEnds` of them);
    // returns false when it was already there. A `lasting` text stays where it is until the
    // check ends (it lies in a file's text) and is not copied.
    bool Store(std::string_view text, std::size_t lineEnds, bool lasting) { return Store(text, lineEnds, lasting, Hash(text)); }
    // The same with the text's Hash, worked out beforehand (on the thread that read the file).
    bool Store(std::string_view text, std::size_t lineEnds, bool lasting, std::uint32_t hash);
    // The server upper-cases the first letter of a mobile's descriptions in place, after storing
    // them: a later equal text written in lower case is then stored again.
    void Capitalise(std::string_view text) { Capitalise(text, Hash(text)); }
    void Capitalise(std::string_view text, std::uint32_t hash);
    long Used() const { return used_; }
    static std::uint32_t Hash(std::string_view text);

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

// What a file's reading leaves for the world: a step that depends on the files before it (their
// records, their texts in the string space, their areas), done in the world's order.
struct Deferred {
    enum class Kind : std::uint8_t {
        String,    // a text read: the string space checked before it, and the text stored
        Define,    // a mobile, object or room: a second one of the vnum stops the server
        Area,      // an #AREA header: rooms and resets after it join it
        Joins,     // rooms or resets: they join the last area, and there must be one
        Known,     // a reset, shop or special names a mobile, object or room loaded before it
        Door,      // a D line: its room must be loaded and have a door there
        Shop,      // a shop line: a later one for the same keeper replaces it
        Greeting,  // a help "greeting"
        Reset,     // a reset line of the last area
    };
    // Laid out small: the stock world makes some 54,000 steps.
    Kind kind = Kind::String;
    char letter = 0;          // Define and Known: 'M', 'O' or 'R'
    std::int16_t vnum = 0;    // Define, Known, Door (the room), Shop (the keeper)
    std::int16_t arg2 = 0, arg3 = 0;  // Door: the direction and the state
    bool capacity = false;    // String: the server checks its string space before reading it
    bool capitalise = false;  // String: the server upper-cases its first letter once stored
    bool copied = false;      // String: the text lies in the file's copies, not in the file
    bool own = false;         // Joins: the file has an #AREA of its own
    std::uint32_t before = 0;    // the file's own findings made before this step
    std::uint32_t context = 0;   // the record being read, for a finding of this step
    std::uint32_t hash = 0;      // String: StringSpace::Hash of the text
    std::uint32_t lineEnds = 0;  // String: its LF bytes, which the server stores as two (no more than its size)
    long line = 0;               // the line of a finding of this step, or where the server stops at it
    union {
        std::size_t at = 0;  // String: where its text begins; Define, Area, Reset: the record's index in the file
        const char* what;    // Known, Door, Joins: what the finding names
    };
    std::size_t size = 0;  // String: the text's size; Known: 1 + index of the finding that follows once the record
                           // is found, 0 for none
};

// One file read on its own, on any thread: what it finds by itself, and the steps that wait for
// the files before it.
struct FileLoad {
    struct Context {
        RecordKind kind = RecordKind::None;
        std::string vnum;
    };
    std::vector<Finding> findings;
    std::vector<Deferred> steps;
    std::vector<Context> contexts;
    std::vector<Finding> ifKnown;  // findings that hold once a Known step finds its record
    std::vector<Mob> mobs;
    std::vector<Obj> objs;
    std::vector<Room> rooms;
    std::vector<Area> areas;
    std::vector<Reset> resets;
    std::string copies;  // texts that are not bytes of the file (CR bytes dropped, socials)
    bool stopped = false;

    // Empty again, keeping the memory for the next file.
    void Clear()
    {
        findings.clear();
        steps.clear();
        contexts.clear();
        ifKnown.clear();
        mobs.clear();
        objs.clear();
        rooms.clear();
        areas.clear();
        resets.clear();
        copies.clear();
        stopped = false;
    }
};

// Reads one file as the server's boot does, as far as it can be told without the files before
// it; `state` is only read (the file names, whether the file is checked alone). `haltAt`: the
// reading ends where it would make that step (the world stopped the server there).
void ReadAlone(const State& state, int file, std::string_view text, FileLoad& load,
               std::size_t haltAt = static_cast<std::size_t>(-1));
// The file's steps done in the world, its findings added in the order the server meets them.
void JoinWorld(State& state, int file, std::string_view text, FileLoad& load);
// Reads one file and joins it to the world at once, each step taken as it is made (a file read on
// the thread that joins it): what ReadAlone and JoinWorld do, with no steps kept.
void LoadNow(State& state, int file, std::string_view text, FileLoad& load);
// What the model holds that the Rom 2.4 form leaves out.
void CheckLeftOut(State& state, int file, const AreaModel& area, std::string_view text);
// The checks that need every file: exits, the first reset of every area, the string space.
// `parallel`: on more than one thread, with the same findings in the same order.
void FinishWorld(State& state, bool parallel = false);

std::string Num(long n);

}  // namespace tirnel::check
