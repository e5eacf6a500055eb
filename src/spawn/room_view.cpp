/*
 * Turns the result of a first reset into what a player reads in one room: name, description,
 * exits, and lines for the objects and mobiles there. LookAt joins the area's room record with the
 * Spawn by vnum and leaves indices into the Spawn in its lines. HeldLines takes such an index and
 * lists what that mobile or object holds, walking nested contents through Inside. ExitsLine works
 * on the finished view alone. Nothing here changes the area or the Spawn.
 */
#include "spawn/room_view.h"

#include <algorithm>
#include <array>

#include "model/wear_location.h"

namespace tirnel::spawn {

namespace {

constexpr std::array<const char*, 6> Words = {"north", "east", "south", "west", "up", "down"};

// A text without the line ends it closes with.
std::string Trimmed(std::string_view text)
{
    // Spaces before the line end stay; "A sword.\r\n" becomes "A sword.".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

// An object without a record or a short description is shown by its vnum in brackets, such as
// "(3021)", so its line is never blank.
std::string ObjShort(const Thing& t)
{
    return t.obj && !t.obj->ShortDesc.empty() ? std::string(t.obj->ShortDesc.view()) : "(" + std::to_string(t.vnum) + ")";
}

// Each mark brings its own leading space, so the result is appended straight to a name; goods past
// their limit get both marks.
std::string Marks(const Thing& t)
{
    std::string s;
    // A keeper sells what he carries, not what he wears.
    if (t.stock && t.wear == NoWear)
        s += " (for sale)";
    if (t.chance)
        s += " (one time in five)";
    return s;
}

// Adds a line for each thing in `t`, but none for `t` itself, and follows each with its own
// contents four spaces further in. The recursion ends only because no thing may lie inside itself.
void Inside(const Spawn& spawn, const Thing& t, int depth, std::vector<std::string>& out)
{
    for (const int c : t.contents) {
        const Thing& in = spawn.things[static_cast<std::size_t>(c)];
        out.push_back(std::string(static_cast<std::size_t>(depth) * 4, ' ') + ObjShort(in) + Marks(in));
        Inside(spawn, in, depth + 1, out);
    }
}

}  // namespace

const char* DirectionWord(int direction)
{
    return direction >= 0 && direction < 6 ? Words[static_cast<std::size_t>(direction)] : "?";
}

RoomView LookAt(const AreaModel& area, int room, const Spawn& spawn)
{
    RoomView view;
    if (room < 1 || room > area.Rooms.Count())
        return view;
    const TRoomRec& r = area.Rooms[room];
    const std::int16_t vnum = Vnum(r.Vnum);
    view.name = std::string(r.Name.view());
    view.description = r.Description.present() ? std::string(r.Description.view()) : std::string();
    // The server keeps the later of two exits one way.
    std::array<const TExitRec*, DirectionCount> exits{};
    for (const TExitRec& exit : r.Exits)
        if (exit.Direction >= 0 && exit.Direction < DirectionCount)
            exits[static_cast<std::size_t>(exit.Direction)] = &exit;
    // Walking by direction puts view.exits in direction order whatever the order of the exit
    // records.
    for (int d = 0; d < DirectionCount; ++d) {
        const TExitRec* exit = exits[static_cast<std::size_t>(d)];
        if (!exit)
            continue;
        ExitView e;
        e.direction = d;
        const std::int16_t to = Vnum(exit->ToVnum);
        // A negative vnum, or a text that Vnum reads as 0, is not looked up at all.
        e.target = to > 0 ? FindRoom(area, exit->ToVnum.view()) : 0;
        const std::int32_t info = spawn.ExitInfo(vnum, d);
        e.closed = (info & ExClosed) != 0;
        e.locked = (info & ExLocked) != 0;
        view.exits.push_back(e);
    }
    view.shuffled = spawn.Shuffled(vnum);
    const RoomContents* here = spawn.Room(vnum);
    // The name, description and exits are filled in by now, so a room without an entry in the
    // Spawn still shows them.
    if (!here)
        return view;
    // The server puts what arrives at the head of a room's lists: the newest is seen first.
    for (auto it = here->floor.rbegin(); it != here->floor.rend(); ++it) {
        const Thing& t = spawn.things[static_cast<std::size_t>(*it)];
        if (!t.obj || t.obj->LongDesc.empty())
            continue;
        SeenLine line;
        line.text = Trimmed(t.obj->LongDesc.view()) + (t.chance ? " (one time in five)" : "");
        line.thing = *it;
        line.holds = !t.contents.empty();
        line.chance = t.chance;
        view.objects.push_back(std::move(line));
    }
    for (auto it = here->mobiles.rbegin(); it != here->mobiles.rend(); ++it) {
        const Being& b = spawn.mobiles[static_cast<std::size_t>(*it)];
        SeenLine line;
        // The long description is used first, then the short one, and the bare vnum when the
        // mobile has no record.
        const std::string looks = b.mob && b.mob->LongDesc.present() && !b.mob->LongDesc.view().empty()
                                      ? Trimmed(b.mob->LongDesc.view())
                                      : (b.mob ? std::string(b.mob->ShortDesc.view()) : std::to_string(b.vnum));
        line.text = (b.pet ? "(Pet) " : "") + looks;
        line.mobile = *it;
        line.holds = !b.things.empty();
        view.mobiles.push_back(std::move(line));
    }
    return view;
}

std::string ExitsLine(const RoomView& view)
{
    std::string line = "[Exits:";
    if (view.exits.empty())
        line += " none";
    for (const ExitView& e : view.exits) {
        line += ' ';
        line += DirectionWord(e.direction);
        // Locked is tested first because a locked door is normally closed too: flags 7 (door,
        // closed, locked) show as "(locked)" alone.
        if (e.locked)
            line += " (locked)";
        else if (e.closed)
            line += " (closed)";
    }
    return line + "]";
}

std::vector<std::string> HeldLines(const Spawn& spawn, int mobile, int thing)
{
    std::vector<std::string> out;
    // A valid mobile index wins and `thing` is then ignored; when neither index is in range the
    // result is empty.
    if (mobile >= 0 && mobile < static_cast<int>(spawn.mobiles.size())) {
        const Being& b = spawn.mobiles[static_cast<std::size_t>(mobile)];
        // Worn first, by wear location, then what it carries.
        std::vector<int> worn, carried;
        for (const int t : b.things)
            (spawn.things[static_cast<std::size_t>(t)].wear == NoWear ? carried : worn).push_back(t);
        // The stable sort keeps things with the same wear location in the order the mobile got
        // them.
        std::stable_sort(worn.begin(), worn.end(), [&](int a, int c) {
            return spawn.things[static_cast<std::size_t>(a)].wear < spawn.things[static_cast<std::size_t>(c)].wear;
        });
        for (const int t : worn) {
            const Thing& w = spawn.things[static_cast<std::size_t>(t)];
            out.push_back(WearLocationName(std::to_string(w.wear)) + ": " + ObjShort(w) + Marks(w));
            Inside(spawn, w, 1, out);
        }
        for (const int t : carried) {
            const Thing& c = spawn.things[static_cast<std::size_t>(t)];
            out.push_back("carried: " + ObjShort(c) + Marks(c));
            Inside(spawn, c, 1, out);
        }
    } else if (thing >= 0 && thing < static_cast<int>(spawn.things.size())) {
        // Depth 0 leaves the first level unindented, as the object itself gets no line here.
        Inside(spawn, spawn.things[static_cast<std::size_t>(thing)], 0, out);
    }
    return out;
}

}  // namespace tirnel::spawn
