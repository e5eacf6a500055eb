// The checks that need the whole world: doors and exits (linked once every file is loaded), the
// first reset of every area, the greeting.

#include <algorithm>
#include <future>
#include <iterator>
#include <vector>

#include "check/server_words.h"
#include "check/world_state.h"

namespace tirnel::check {

namespace {

constexpr const char* DirName[] = {"north", "east", "south", "west", "up", "down"};
constexpr int Reverse[] = {2, 3, 0, 1, 5, 4};

constexpr std::int32_t NoMob = 1 << 2;  // C
constexpr std::int32_t Law = 1 << 18;   // S

// What a whole-world pass finds, kept apart from the world's findings: the passes may run at
// once, and what they find joins the world's in one order whatever the threads do.
struct Found {
    const State& s;
    std::vector<Finding> list;

    void Add(Severity severity, int file, long line, RecordKind kind, std::string vnum, std::string text,
             std::string message = {})
    {
        list.push_back({severity, s.files[static_cast<std::size_t>(file)], line, kind, std::move(vnum), std::move(text),
                        std::move(message)});
    }
};

// What the server adds to a room's flags once every file is loaded.
void CheckRoomFlags(Found& out, std::int16_t vnum, const Room& room)
{
    const auto leads = [](const Exit& e) { return e.present() && e.to > 0; };
    if (!(room.flags & NoMob) && std::none_of(room.exits.begin(), room.exits.end(), leads))
        out.Add(Severity::Silent, room.file, room.line, RecordKind::Room, Num(vnum),
                "room " + Num(vnum) + " has no exit that leads to a room: the server adds the flag no_mob (C)");
    if (!(room.flags & Law) && vnum >= 3000 && vnum <= 3399)
        out.Add(Severity::Silent, room.file, room.line, RecordKind::Room, Num(vnum),
                "room " + Num(vnum) + " is one of 3000 to 3399, which the server gives the flag law (S)");
}

void CheckExits(const State& s, Found& out)
{
    s.rooms.ForEach([&s, &out](const std::int16_t vnum, const Room& room) {
        CheckRoomFlags(out, vnum, room);
        for (int d = 0; d < 6; ++d) {
            const Exit& exit = room.exits[static_cast<std::size_t>(d)];
            if (!exit.present())
                continue;
            const auto add = [&](Severity severity, std::string text, std::string message = {}) {
                out.Add(severity, room.file, exit.line, RecordKind::Room, Num(vnum), std::move(text), std::move(message));
            };
            const auto way = [d] { return std::string("the exit ") + DirName[d]; };
            if (exit.key > 0 && !s.objs.count(exit.key)) {
                if (s.single)
                    add(Severity::Elsewhere, way() + " has key " + Num(exit.key) +
                                                 ", which is not in this file: unless another area has it, nothing opens the door");
                else
                    add(Severity::Silent, way() + " has key " + Num(exit.key) + ", which is no object: nothing opens the door");
            }
            if (exit.to <= 0)
                continue;
            const Room* target = s.rooms.find(exit.to);
            // Once a file has stopped the server, the rooms after it were never loaded.
            if (!target && s.stopped)
                continue;
            if (!target) {
                if (s.single)
                    add(Severity::Elsewhere,
                        way() + " leads to room " + Num(exit.to) + ", which is not in this file: it must be in another area",
                        "Get_room_index: bad vnum " + Num(exit.to) + ".");
                else
                    add(Severity::Stops, way() + " leads to room " + Num(exit.to) + ", which no area defines",
                        "Get_room_index: bad vnum " + Num(exit.to) + ".");
                continue;
            }
            // The server does not compare the exits of its own rooms 1200-1299.
            if (vnum >= 1200 && vnum <= 1299)
                continue;
            const Exit& back = target->exits[static_cast<std::size_t>(Reverse[d])];
            // A way back into a room of another file is for the world to judge.
            if (!back.present() || (back.to > 0 && !s.rooms.count(back.to)))
                continue;
            const int backTo = back.to > 0 && s.rooms.count(back.to) ? back.to : 0;
            if (backTo != vnum)
                add(Severity::Bug,
                    way() + " leads to room " + Num(exit.to) + ", whose exit " + DirName[Reverse[d]] +
                        (backTo ? " leads to room " + Num(backTo) : std::string(" leads nowhere")) + ", not back here",
                    "Fix_exits: " + Num(vnum) + ":" + Num(d) + " -> " + Num(exit.to) + ":" + Num(Reverse[d]) + " -> " +
                        Num(backTo) + ".");
        }
    });
}

// A 16-bit vnum as an index of a table of all of them.
constexpr std::size_t VnumSlot(std::int16_t vnum) { return static_cast<std::uint16_t>(vnum); }
constexpr std::size_t VnumSlots = 1 << 16;

// A room and a record of it in one key.
constexpr std::uint32_t RoomKey(std::int16_t room, std::int16_t record)
{
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(room)) << 16 | static_cast<std::uint16_t>(record);
}

// Values by a 32-bit key, open addressing: a value starts as V{}. `most` bounds the keys (the
// world's resets), so the table never fills past half and holds no node of its own.
template <class V>
class KeyTable {
public:
    explicit KeyTable(std::size_t most)
    {
        std::size_t size = 16;
        while (size < most * 2)
            size <<= 1;
        slots_.resize(size);
    }
    V& operator[](std::uint32_t key)
    {
        Slot& slot = slots_[Position(key)];
        if (!slot.used) {
            slot.used = true;
            slot.key = key;
        }
        return slot.value;
    }
    // The value of a key, or nullptr; nothing is added.
    const V* Find(std::uint32_t key) const
    {
        const Slot& slot = slots_[Position(key)];
        return slot.used ? &slot.value : nullptr;
    }

private:
    struct Slot {
        std::uint32_t key = 0;
        bool used = false;
        V value{};
    };
    std::vector<Slot> slots_;
    // The slot that holds the key, or the free slot where it would go.
    std::size_t Position(std::uint32_t key) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (slots_[i].used && slots_[i].key != key)
            i = (i + 1) & mask;
        return i;
    }
};

// The first reset of every area, in the list order, as far as the files tell: which lines place
// nothing, and which give or wear an object wrongly.
void CheckFirstReset(State& s, Found& out)
{
    std::vector<bool> made(VnumSlots);
    std::size_t mobLines = 0, objLines = 0;
    for (const Area& area : s.areas) {
        for (const Reset& r : area.resets) {
            if (r.command == 'O' || r.command == 'P' || r.command == 'G' || r.command == 'E')
                made[VnumSlot(r.arg1)] = true;
            mobLines += r.command == 'M';
            objLines += r.command == 'O';
        }
    }

    // The copies of a mobile placed so far are counted in its record.
    s.mobs.ForEach([](std::int16_t, Mob& mob) { mob.placed = 0; });
    KeyTable<int> inRoom(mobLines);            // RoomKey(room, mobile)
    KeyTable<const Reset*> onFloor(objLines);  // RoomKey(room, object): the O line that put it
    for (const Area& area : s.areas) {
        bool last = true;
        const Reset* mob = nullptr;
        std::uint32_t worn = 0;  // the wear locations of the mobile's E lines, a bit each
        for (const Reset& r : area.resets) {
            const auto add = [&](Severity severity, std::string text, std::string message = {}) {
                out.Add(severity, r.file, r.line, RecordKind::Reset, std::string(r.words), std::move(text), std::move(message));
            };
            switch (r.command) {
            case 'M': {
                if (!s.mobs.count(r.arg1) || !s.rooms.count(r.arg3)) {
                    // A file alone: a mobile or room from elsewhere is taken as placed.
                    if (s.single) {
                        mob = &r;
                        last = true;
                        worn = 0;
                    }
                    break;
                }
                if (r.arg2 <= 0) {
                    add(Severity::Silent, "M line: world limit " + Num(r.arg2) +
                                              ": the mobile is never placed, nor anything its G and E lines give it");
                    last = false;
                    break;
                }
                Mob& placing = *s.mobs.find(r.arg1);
                if (placing.placed >= r.arg2) {
                    last = false;
                    break;
                }
                if (r.arg4 <= 0) {
                    // The server leaves its "previous reset" as it was here: the G and E lines
                    // after it go to the mobile before, or to none.
                    add(Severity::Silent,
                        "M line: room limit " + Num(r.arg4) + ": the mobile is never placed; its G and E lines give to " +
                            (mob ? "the mobile of line " + Num(mob->line) + " instead" : std::string("no mobile")));
                    break;
                }
                int& here = inRoom[RoomKey(r.arg3, r.arg1)];
                if (here >= r.arg4) {
                    last = false;
                    break;
                }
                ++here;
                ++placing.placed;
                mob = &r;
                last = true;
                worn = 0;
                break;
            }
            case 'O': {
                last = s.objs.count(r.arg1) && s.rooms.count(r.arg3);
                if (!last)
                    break;
                const Reset*& first = onFloor[RoomKey(r.arg3, r.arg1)];
                if (first) {
                    add(Severity::Silent, "O line: object " + Num(r.arg1) + " already lies in room " + Num(r.arg3) +
                                              (first->file == r.file ? " (line " + Num(first->line) + ")"
                                                                     : " (" + s.files[static_cast<std::size_t>(first->file)] +
                                                                           " line " + Num(first->line) + ")") +
                                              ": the server places no second one");
                    last = false;
                } else {
                    first = &r;
                }
                break;
            }
            case 'P':
                if (!s.objs.count(r.arg1) || !s.objs.count(r.arg3))
                    break;
                last = made[VnumSlot(r.arg3)];
                if (!last) {
                    if (s.single)
                        add(Severity::Elsewhere, "P line: no reset of this file makes container " + Num(r.arg3) +
                                                     ": unless another area's resets make one, nothing is put in it");
                    else
                        add(Severity::Silent, "P line: no reset makes container " + Num(r.arg3) + ": nothing is put in it");
                }
                break;
            case 'G':
            case 'E': {
                const Obj* obj = s.objs.find(r.arg1);
                if (!last || (!obj && !s.single))
                    break;
                if (!mob) {
                    add(Severity::Bug,
                        std::string(1, r.command) + " line: no mobile is placed before it in this area, so the object goes to none",
                        "Reset_area: 'E' or 'G': null mob for vnum " + Num(r.arg1) + ".");
                    last = false;
                    break;
                }
                last = true;
                if (r.command == 'G' || !obj)
                    break;
                const int slot = r.arg3;
                if (slot < 0) {
                    add(Severity::Bug, "E line: wear location " + Num(slot) + " is no place on the body: the object stays in "
                                       "the mobile's inventory",
                        "Equip_char: already equipped (" + Num(slot) + ").");
                } else if (slot >= server::SlotCount) {
                    add(Severity::Silent, "E line: wear location " + Num(slot) +
                                              " is not 0 to 18: the object is worn where nothing shows it, and gives no armour");
                } else if (worn & (1u << slot)) {
                    add(Severity::Bug,
                        "E line: the mobile of line " + Num(mob->line) + " already wears something at " +
                            std::string(server::SlotName(slot)) + " (" + Num(slot) + "): the object stays in its inventory",
                        "Equip_char: already equipped (" + Num(slot) + ").");
                } else {
                    worn |= 1u << slot;
                    const long need = server::WearFlagOfSlot(slot);
                    if (need && !(obj->wear & need))
                        add(Severity::Silent, "E line: object " + Num(r.arg1) + " cannot be worn at " +
                                                  std::string(server::SlotName(slot)) + " (" + Num(slot) +
                                                  "); the mobile wears it there all the same");
                    const Mob* m = s.mobs.find(mob->arg1);
                    const std::int32_t align = m ? m->alignment : 0;
                    const std::int32_t extra = obj->extra;
                    const bool zapped = m && (((extra & (1 << 9)) && align >= 350) || ((extra & (1 << 10)) && align <= -350) ||
                                        ((extra & (1 << 11)) && align > -350 && align < 350));
                    if (zapped)
                        add(Severity::Silent, "E line: object " + Num(r.arg1) + " is anti-" +
                                                  (align >= 350 ? "good" : align <= -350 ? "evil" : "neutral") +
                                                  " and the mobile of line " + Num(mob->line) +
                                                  " is of that alignment: it drops the object on the floor");
                }
                break;
            }
            default:
                break;
            }
        }
    }
}

// A door reset closes one side of a door only; the far side of a two-sided door needs its own.
void CheckDoorSides(const State& s, Found& out)
{
    const auto closing = [](const Reset& r) { return r.command == 'D' && r.arg3 > 0 && r.arg3 <= 2 && r.arg2 >= 0 && r.arg2 < 6; };
    std::size_t doors = 0;
    for (const Area& area : s.areas)
        doors += static_cast<std::size_t>(std::count_if(area.resets.begin(), area.resets.end(), closing));
    KeyTable<bool> closed(doors);  // room << 3 | direction
    const auto key = [](std::int16_t room, int d) {
        return static_cast<std::uint32_t>(VnumSlot(room) << 3 | static_cast<std::size_t>(d));
    };
    for (const Area& area : s.areas)
        for (const Reset& r : area.resets)
            if (closing(r))
                closed[key(r.arg1, r.arg2)] = true;
    for (const Area& area : s.areas)
        for (const Reset& r : area.resets) {
            if (r.command != 'D' || r.arg3 <= 0 || r.arg3 > 2 || r.arg2 < 0 || r.arg2 >= 6)
                continue;
            const Room* room = s.rooms.find(r.arg1);
            if (!room)
                continue;
            const Exit& exit = room->exits[static_cast<std::size_t>(r.arg2)];
            if (r.arg3 == 2 && exit.pickproof() && exit.key <= 0)
                out.Add(Severity::Silent, r.file, r.line, RecordKind::Reset, std::string(r.words),
                        "D line: the door is locked, its lock cannot be picked and it has no key (" + Num(exit.key) +
                          "): nothing ever opens it");
            const Room* far = exit.present() && exit.to > 0 ? s.rooms.find(exit.to) : nullptr;
            if (!far)
                continue;
            const int back = Reverse[r.arg2];
            const Exit& other = far->exits[static_cast<std::size_t>(back)];
            if (other.present() && other.door() && other.to == r.arg1 && !closed.Find(key(exit.to, back)))
                out.Add(Severity::Silent, r.file, r.line, RecordKind::Reset, std::string(r.words),
                        "D line: the door is " + std::string(r.arg3 == 1 ? "closed" : "locked") +
                          " on this side only; from room " + Num(exit.to) + " (" + DirName[back] +
                          ") it stays open unless a D line of that room closes it");
        }
}

}  // namespace

void FinishWorld(State& s, bool parallel)
{
    if (!s.single && s.files.empty()) {
        // As without a greeting: nothing stops the boot, and the first player to connect is
        // shown a help that is not there.
        s.findings.push_back({Severity::Stops, s.list, 0, RecordKind::None, {},
                              "the list names no area file: the server boots with no world, and crashes at the first "
                              "connection",
                              {}});
        return;
    }
    // The exits on a thread of their own where the world was read on several: the passes only
    // read the world, but for the copies of each mobile the first reset counts in its record.
    Found doors{s, {}}, exits{s, {}}, resets{s, {}};
    std::future<void> exitsDone;
    if (parallel)
        exitsDone = std::async(std::launch::async, [&s, &exits] { CheckExits(s, exits); });
    else
        CheckExits(s, exits);
    CheckDoorSides(s, doors);
    CheckFirstReset(s, resets);
    if (exitsDone.valid())
        exitsDone.get();
    for (Found* found : {&doors, &exits, &resets})
        std::move(found->list.begin(), found->list.end(), std::back_inserter(s.findings));
    if (!s.single && !s.stopped && !s.files.empty() && !s.greeting)
        s.Add(Severity::Stops, static_cast<int>(s.files.size()) - 1, 0, RecordKind::Help, {},
              "no file of the world has a help with the keyword greeting: the server boots, and crashes at the "
              "first connection");
}

}  // namespace tirnel::check
