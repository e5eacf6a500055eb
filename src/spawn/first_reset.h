#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/area_model.h"

namespace tirnel::spawn {

// What a Rom 2.4 server holds after the first reset of a world: the mobiles it placed, the objects
// on floors, worn, carried and in containers, and the state of every door. Where the server
// decides by chance, the likely outcome is taken and the other one is marked: an object made past
// its limit (the server does so one time in five) is listed as `chance` and counted nowhere, and
// a room whose exits are shuffled is listed in `shuffles`.

constexpr int NoWear = -1;

struct Thing {
    std::int16_t vnum = 0;
    const TObjRec* obj = nullptr;
    int wear = NoWear;   // where its mobile wears it; NoWear when carried, on a floor or inside
    bool chance = false;
    bool stock = false;  // a shopkeeper's goods
    int mobile = -1;     // the mobile that carries or wears it
    int container = -1;  // the thing it lies in
    std::int16_t room = 0;  // the room whose floor it lies on (when neither of the above)
    std::vector<int> contents;  // in the order they were put in
};

struct Being {
    std::int16_t vnum = 0;
    const TMobRec* mob = nullptr;
    std::int16_t room = 0;
    bool pet = false;     // a pet: by its act flags, or placed in the room after a pet shop
    bool keeper = false;  // keeps a shop
    std::vector<int> things;  // worn and carried, in the order it got them
};

struct Door {
    std::int16_t room = 0;
    int direction = 0;
    std::int16_t to = 0;
    std::int32_t exitInfo = 0;  // the server's exit flags: A door, B closed, C locked, F pickproof, G nopass
};

struct Shuffle {
    std::int16_t room = 0;
    int count = 0;  // the first `count` exits (by direction) change places at each reset
};

// The objects and mobiles of one room, in the order they were placed.
struct RoomContents {
    std::vector<int> mobiles;
    std::vector<int> floor;
};

struct Spawn {
    std::vector<Being> mobiles;
    std::vector<Thing> things;
    std::vector<Door> doors;  // every door of the world, its rooms in the order of the areas
    std::vector<Shuffle> shuffles;
    std::unordered_map<std::int16_t, RoomContents> rooms;

    const RoomContents* Room(std::int16_t vnum) const;
    // The exit flags of a room's exit after the reset (0 for a plain exit or none).
    std::int32_t ExitInfo(std::int16_t room, int direction) const;
    // The room's first exits are shuffled at each reset: 0 when not.
    int Shuffled(std::int16_t room) const;

private:
    friend class Runner;
    std::unordered_map<std::int32_t, std::size_t> doorAt_;  // room << 3 | direction
};

// Flag bits of exits.
constexpr std::int32_t ExIsDoor = 1 << 0;
constexpr std::int32_t ExClosed = 1 << 1;
constexpr std::int32_t ExLocked = 1 << 2;
constexpr std::int32_t ExPickproof = 1 << 5;
constexpr std::int32_t ExNoPass = 1 << 6;

// Runs the first reset of the areas in the given order, as one world: what one area names may come
// from an area before it, and the limits count across all of them.
Spawn FirstReset(const std::vector<const AreaModel*>& areas);
inline Spawn FirstReset(const AreaModel& area) { return FirstReset(std::vector<const AreaModel*>{&area}); }

// A number of a reset or record field as the server reads it: a 16-bit vnum, or 0 for a text that
// is not a number.
std::int16_t Vnum(std::string_view text);
std::int32_t Number(std::string_view text);
// A flag field (letters or numbers) as the server adds it up.
std::int32_t Flags(std::string_view text);

// The server's names of the wear locations 0..18 ("wield", "finger_l" ...); empty for others.
std::string_view WearName(int location);

}  // namespace tirnel::spawn
