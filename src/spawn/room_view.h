#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/area_model.h"
#include "spawn/first_reset.h"

namespace tirnel::spawn {

// A room as a player standing in it sees it after the first reset: its name, description, exits
// and what lies and stands there. Texts are the model's bytes.

struct ExitView {
    int direction = 0;
    int target = 0;  // the room's table number in the area, 0 when it leads out of the area or nowhere
    bool closed = false;
    bool locked = false;
};

struct SeenLine {
    std::string text;
    int mobile = -1;  // the placed mobile (index into Spawn::mobiles), or -1
    int thing = -1;   // the object on the floor (index into Spawn::things), or -1
    bool holds = false;  // a click shows what it wears, carries or holds
    bool chance = false;
};

struct RoomView {
    std::string name;
    std::string description;
    std::vector<ExitView> exits;  // by direction
    int shuffled = 0;             // the first exits are shuffled at each reset
    std::vector<SeenLine> objects;
    std::vector<SeenLine> mobiles;
};

// The room with table number `room` of the area (1..count); an empty view for none.
RoomView LookAt(const AreaModel& area, int room, const Spawn& spawn);

// The line of exits: "[Exits: north east]", "[Exits: none]"; a door closed by a reset shows as
// "north (closed)" or "north (locked)".
std::string ExitsLine(const RoomView& view);

// What a placed mobile wears and carries, or what an object holds: one line each, with what is
// inside indented beneath it.
std::vector<std::string> HeldLines(const Spawn& spawn, int mobile, int thing);

// The direction's word, "north" ... "down".
const char* DirectionWord(int direction);

}  // namespace tirnel::spawn
