#pragma once

#include <array>
#include <cstdint>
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
    std::int16_t key = -1;
    std::int16_t to = -1;
    long line = 0;
};

struct Room {
    int file = 0;
    long line = 0;
    std::array<Exit, 6> exits;
};

struct Reset {
    char command = 0;
    std::int16_t arg1 = 0, arg2 = 0, arg3 = 0, arg4 = 0;
    int file = 0;
    long line = 0;
    std::string words;  // the line as written, to name it in a finding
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

    // Stores a text the server has just read; returns false when it was already there.
    bool Store(const std::string& text);
    // The server upper-cases the first letter of a mobile's descriptions in place, after storing
    // them: a later equal text written in lower case is then stored again.
    void Capitalise(const std::string& text);
    long Used() const { return used_; }

private:
    std::unordered_set<std::string> texts_;
    long used_ = 0;
};

struct State {
    bool single = false;
    std::vector<std::string> files;
    std::unordered_map<std::int16_t, Mob> mobs;
    std::unordered_map<std::int16_t, Obj> objs;
    std::unordered_map<std::int16_t, Room> rooms;
    std::vector<Area> areas;
    std::vector<Finding> findings;
    StringSpace strings;
    bool stringsExceeded = false;
    bool stopped = false;  // a file stopped the server: what comes after it is not loaded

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
