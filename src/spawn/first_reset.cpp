// The first reset of a world, run as a Rom 2.4 server runs it: each area's resets in the order of
// their lines, limits counted over the whole world.

#include "spawn/first_reset.h"

#include <array>

#include "areafile/reset_order.h"
#include "check/server_stream.h"

namespace tirnel::spawn {

std::int32_t Number(std::string_view text)
{
    server::Stream in(text);
    std::int32_t n = 0;
    return in.Number(n) ? n : 0;
}

std::int16_t Vnum(std::string_view text) { return static_cast<std::int16_t>(Number(text)); }

std::int32_t Flags(std::string_view text)
{
    server::Stream in(text);
    return in.Flag();
}

std::string_view WearName(int location)
{
    static constexpr std::array<std::string_view, 19> Names = {
        "light", "finger_l", "finger_r", "neck_1", "neck_2", "body",    "head",    "legs", "feet", "hands",
        "arms",  "shield",   "about",    "waist",  "wrist_l", "wrist_r", "wield", "hold", "float"};
    return location >= 0 && location < 19 ? Names[static_cast<std::size_t>(location)] : std::string_view();
}

const RoomContents* Spawn::Room(std::int16_t vnum) const
{
    const auto it = rooms.find(vnum);
    return it == rooms.end() ? nullptr : &it->second;
}

namespace {
std::int32_t DoorKey(std::int16_t room, int direction)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(room)) << 3 |
                                     static_cast<std::uint32_t>(direction));
}
}  // namespace

std::int32_t Spawn::ExitInfo(std::int16_t room, int direction) const
{
    const auto it = doorAt_.find(DoorKey(room, direction));
    return it == doorAt_.end() ? 0 : doors[it->second].exitInfo;
}

int Spawn::Shuffled(std::int16_t room) const
{
    int count = 0;
    for (const Shuffle& s : shuffles)
        if (s.room == room)
            count = s.count;
    return count;
}

// One reset line as the server holds it: its letter and four numbers.
struct Command {
    char letter = 0;
    std::int16_t arg1 = 0, arg2 = 0, arg3 = 0, arg4 = 0;
};

class Runner {
public:
    explicit Runner(Spawn& out) : out_(out) {}

    void Index(const AreaModel& area)
    {
        for (const auto& m : area.Mobs)
            mobs_[Vnum(m->Vnum)] = {m.get(), false};
        for (const auto& o : area.Objs)
            objs_[Vnum(o->Vnum)] = o.get();
        for (const auto& r : area.Rooms)
            if (rooms_.emplace(Vnum(r->Vnum), r.get()).second)
                roomOrder_.push_back(r.get());
        for (const auto& s : area.Shops)
            if (const auto it = mobs_.find(Vnum(s->Keeper)); it != mobs_.end())
                it->second.keeper = true;
    }

    // The doors as the rooms give them, before any door reset.
    void Doors()
    {
        for (const TRoomRec* room : roomOrder_) {
            const std::int16_t vnum = Vnum(room->Vnum);
            // The server keeps the later of two exits one way.
            std::array<const TExitRec*, DirectionCount> exits{};
            for (const TExitRec& exit : room->Exits)
                if (exit.Direction >= 0 && exit.Direction < DirectionCount)
                    exits[static_cast<std::size_t>(exit.Direction)] = &exit;
            for (int d = 0; d < DirectionCount; ++d) {
                const TExitRec* exit = exits[static_cast<std::size_t>(d)];
                if (!exit)
                    continue;
                std::int32_t info = 0;
                switch (Number(exit->Locks)) {
                case 1: info = ExIsDoor; break;
                case 2: info = ExIsDoor | ExPickproof; break;
                case 3: info = ExIsDoor | ExNoPass; break;
                case 4: info = ExIsDoor | ExPickproof | ExNoPass; break;
                default: break;
                }
                if (!(info & ExIsDoor))
                    continue;
                out_.doorAt_[DoorKey(vnum, d)] = out_.doors.size();
                out_.doors.push_back({vnum, d, Vnum(exit->ToVnum), info});
            }
        }
    }

    void Run(const AreaModel& area)
    {
        last_ = true;
        mob_ = -1;
        for (const ResetItem& it : ResetSequence(area)) {
            Command c;
            switch (it.what) {
            case ResetItem::What::Node:
                c = {ResetLetter(it.node->Kind), Vnum(it.node->Args[1]), Vnum(it.node->Args[2]), Vnum(it.node->Args[3]),
                     Vnum(it.node->Args[4])};
                break;
            case ResetItem::What::Line:
                if (it.line->Command.empty())
                    continue;
                c = {it.line->Command.view()[0], Vnum(it.line->Args[1]), Vnum(it.line->Args[2]), Vnum(it.line->Args[3]),
                     Vnum(it.line->Args[4])};
                break;
            case ResetItem::What::Door: {
                const TRoomRec& room = area.Rooms[it.room];
                const TExitRec& exit = room.Exit(it.slot);
                c = {'D', Vnum(room.Vnum), exit.Direction, static_cast<std::int16_t>(Number(exit.DoorState)), 0};
                break;
            }
            }
            Step(c);
        }
    }

private:
    struct MobIndex {
        const TMobRec* rec = nullptr;
        bool keeper = false;
    };

    Thing& At(int t) { return out_.things[static_cast<std::size_t>(t)]; }

    void Step(const Command& c)
    {
        switch (c.letter) {
        case 'M': Mobile(c); break;
        case 'O': Floor(c); break;
        case 'P': Put(c); break;
        case 'G':
        case 'E': Give(c); break;
        case 'D': DoorReset(c); break;
        case 'R':
            if (rooms_.count(c.arg1))
                out_.shuffles.push_back({c.arg1, c.arg2});
            break;
        default: break;
        }
    }

    // The limit of a "P", "G" or "E" line: -1 none, above 50 six.
    static int Limit(std::int16_t limit) { return limit > 50 ? 6 : limit == -1 ? 999 : limit; }

    int MakeThing(std::int16_t vnum, const TObjRec* obj, bool chance)
    {
        Thing t;
        t.vnum = vnum;
        t.obj = obj;
        t.chance = chance;
        out_.things.push_back(std::move(t));
        const int index = static_cast<int>(out_.things.size()) - 1;
        if (!chance) {
            ++objCount_[vnum];
            lastMade_[vnum] = index;
        }
        return index;
    }

    void Mobile(const Command& c)
    {
        const auto mob = mobs_.find(c.arg1);
        const auto room = rooms_.find(c.arg3);
        if (mob == mobs_.end() || room == rooms_.end())
            return;  // the server would not have booted
        if (mobCount_[c.arg1] >= c.arg2) {
            last_ = false;
            return;
        }
        // The server counts the mobiles of the room one by one against the room limit: with none
        // there and a limit of 0 or less, it places nothing, keeps its "previous reset placed
        // something" and has no mobile for the E and G lines after it.
        RoomContents& here = out_.rooms[c.arg3];
        int count = 0;
        int found = -1;
        for (const int m : here.mobiles)
            if (out_.mobiles[static_cast<std::size_t>(m)].vnum == c.arg1) {
                ++count;
                found = m;
            }
        if (count >= c.arg4) {
            if (count > 0) {
                last_ = false;
                mob_ = found;
            } else {
                mob_ = -1;
            }
            return;
        }
        Being b;
        b.vnum = c.arg1;
        b.mob = mob->second.rec;
        b.room = c.arg3;
        b.keeper = mob->second.keeper;
        const auto before = rooms_.find(static_cast<std::int16_t>(c.arg3 - 1));
        // A pet by its own act flags, or made one by the pet shop next door.
        b.pet = (b.mob && (Flags(b.mob->ActFlags) & ActPet)) ||
                (before != rooms_.end() && (Flags(before->second->RoomFlags) & RoomPetShop));
        out_.mobiles.push_back(std::move(b));
        mob_ = static_cast<int>(out_.mobiles.size()) - 1;
        here.mobiles.push_back(mob_);
        ++mobCount_[c.arg1];
        last_ = true;
    }

    void Floor(const Command& c)
    {
        const auto obj = objs_.find(c.arg1);
        if (obj == objs_.end() || !rooms_.count(c.arg3))
            return;
        RoomContents& here = out_.rooms[c.arg3];
        for (const int t : here.floor)
            if (At(t).vnum == c.arg1 && !At(t).chance) {
                last_ = false;
                return;
            }
        const int t = MakeThing(c.arg1, obj->second, false);
        At(t).room = c.arg3;
        out_.rooms[c.arg3].floor.push_back(t);
        last_ = true;
    }

    void Put(const Command& c)
    {
        const auto obj = objs_.find(c.arg1);
        if (obj == objs_.end() || !objs_.count(c.arg3))
            return;
        // The container is the object of that vnum made last, wherever it is.
        const auto to = lastMade_.find(c.arg3);
        if (to == lastMade_.end()) {
            last_ = false;
            return;
        }
        const int container = to->second;
        if ((At(container).mobile >= 0 || At(container).container >= 0) && !last_) {
            last_ = false;
            return;
        }
        const int limit = Limit(c.arg2);
        int count = 0;
        for (const int t : At(container).contents)
            if (At(t).vnum == c.arg1 && !At(t).chance)
                ++count;
        if (count > c.arg4) {
            last_ = false;
            return;
        }
        if (objCount_[c.arg1] >= limit) {
            // Four times in five nothing; once, one object past the limit.
            if (count < c.arg4)
                PutInto(container, MakeThing(c.arg1, obj->second, true));
            last_ = false;
            return;
        }
        while (count < c.arg4) {
            PutInto(container, MakeThing(c.arg1, obj->second, false));
            ++count;
            if (objCount_[c.arg1] >= limit)
                break;
        }
        last_ = true;
    }

    void PutInto(int container, int thing)
    {
        At(thing).container = container;
        At(container).contents.push_back(thing);
    }

    void Give(const Command& c)
    {
        if (!last_)
            return;
        const auto obj = objs_.find(c.arg1);
        if (obj == objs_.end())
            return;
        if (mob_ < 0) {
            last_ = false;  // the server logs "null mob"
            return;
        }
        Being& b = out_.mobiles[static_cast<std::size_t>(mob_)];
        // A shopkeeper's goods are made whatever the limit.
        const bool chance = !b.keeper && objCount_[c.arg1] >= Limit(c.arg2);
        const int t = MakeThing(c.arg1, obj->second, chance);
        At(t).stock = b.keeper;
        At(t).mobile = mob_;
        b.things.push_back(t);
        if (c.letter == 'E')
            Wear(b, t, c.arg3);
        last_ = true;
    }

    // Puts a given object on at a wear location. It stays carried where the place is none or
    // taken, and falls to the floor when it shuns the mobile's alignment.
    void Wear(Being& b, int t, int location)
    {
        if (location < 0)
            return;
        for (const int other : b.things)
            if (other != t && At(other).wear == location && !At(other).chance)
                return;
        const std::int32_t extra = At(t).obj ? Flags(At(t).obj->ExtraFlags) : 0;
        const std::int32_t align = b.mob ? Number(b.mob->Alignment) : 0;
        const bool shuns = ((extra & (1 << 9)) && align >= 350) || ((extra & (1 << 10)) && align <= -350) ||
                           ((extra & (1 << 11)) && align > -350 && align < 350);
        if (!shuns) {
            At(t).wear = location;
            return;
        }
        b.things.pop_back();
        At(t).mobile = -1;
        At(t).room = b.room;
        out_.rooms[b.room].floor.push_back(t);
    }

    void DoorReset(const Command& c)
    {
        const auto it = out_.doorAt_.find(DoorKey(c.arg1, c.arg2));
        if (it == out_.doorAt_.end())
            return;
        std::int32_t& info = out_.doors[it->second].exitInfo;
        if (c.arg3 == 0)
            info &= ~(ExClosed | ExLocked);
        else if (c.arg3 == 1)
            info |= ExClosed;
        else if (c.arg3 == 2)
            info |= ExClosed | ExLocked;
    }

    static constexpr std::int32_t RoomPetShop = 1 << 12;
    static constexpr std::int32_t ActPet = 1 << 8;

    Spawn& out_;
    std::unordered_map<std::int16_t, MobIndex> mobs_;
    std::unordered_map<std::int16_t, const TObjRec*> objs_;
    std::unordered_map<std::int16_t, const TRoomRec*> rooms_;
    std::vector<const TRoomRec*> roomOrder_;
    std::unordered_map<std::int16_t, int> mobCount_;
    std::unordered_map<std::int16_t, int> objCount_;
    std::unordered_map<std::int16_t, int> lastMade_;
    bool last_ = true;
    int mob_ = -1;
};

Spawn FirstReset(const std::vector<const AreaModel*>& areas)
{
    Spawn out;
    Runner run(out);
    // A world's exits are linked once all its areas are loaded, and its door resets are read
    // with them: the doors first, then each area's resets in the order of the list.
    for (const AreaModel* area : areas)
        run.Index(*area);
    run.Doors();
    for (const AreaModel* area : areas)
        run.Run(*area);
    return out;
}

}  // namespace tirnel::spawn
