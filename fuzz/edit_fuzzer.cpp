// An area of any bytes edited as a builder edits it, through the document's one door: the last
// bytes choose a few edits (new and delete of records, exits, vnum changes with their references,
// the area renumbered, resets moved, rooms dragged), the rest is the area file. After the edits the area stays within its
// capacities and consistent, its save reads back completely, undoing every step gives the save of
// the area as read, and redoing them the save after the edits.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "document/document.h"
#include "edit/exit_ops.h"
#include "edit/help_ops.h"
#include "edit/mob_ops.h"
#include "edit/obj_ops.h"
#include "edit/reset_ops.h"
#include "edit/room_ops.h"
#include "edit/shop_ops.h"
#include "edit/trigger_ops.h"
#include "fuzz_support.h"
#include "mapcore/map_state.h"
#include "vnums/change.h"
#include "vnums/renumber.h"

using namespace tirnel;

namespace {

std::string Saved(const AreaModel& area)
{
    NoStatus quiet;
    return AreaText(area, FileForm::WithCoords, quiet);
}

// A record of a table of `count`, from 1; 0 when the table is empty.
int Pick(FuzzedDataProvider& in, int count) { return count == 0 ? 0 : in.ConsumeIntegralInRange(1, count); }

VnumKind Kind(FuzzedDataProvider& in)
{
    return static_cast<VnumKind>(in.ConsumeIntegralInRange(0, 2));
}

int Count(const AreaModel& area, VnumKind kind)
{
    switch (kind) {
    case VnumKind::Mobile: return area.Mobs.Count();
    case VnumKind::Object: return area.Objs.Count();
    case VnumKind::Room: return area.Rooms.Count();
    }
    return 0;
}

void OneEdit(AreaModel& area, MapState& state, FuzzedDataProvider& in)
{
    NoStatus quiet;
    switch (in.ConsumeIntegralInRange(0, 18)) {
    case 0: NewMobile(area); break;
    case 1: NewObject(area); break;
    case 2:
        state.CursorX = in.ConsumeIntegralInRange(-200, 200);
        state.CursorY = in.ConsumeIntegralInRange(-200, 200);
        NewRoom(area, state);
        break;
    case 3: AddHelp(area); break;
    case 4: NewShop(area); break;
    case 5: NewTrigger(area); break;
    case 6: {
        // Deleted as the windows delete: what names the record goes with it, in one step.
        const VnumKind kind = Kind(in);
        const int i = Pick(in, Count(area, kind));
        if (i == 0)
            break;
        Change edit(area, "delete");
        RemoveReferences(area, kind, i);
        switch (kind) {
        case VnumKind::Mobile: DeleteMobile(area, i); break;
        case VnumKind::Object: DeleteObject(area, i); break;
        case VnumKind::Room: DeleteRoom(area, state, i, quiet); break;
        }
        break;
    }
    case 7: {
        const VnumKind kind = Kind(in);
        if (const int i = Pick(in, Count(area, kind)))
            ChangeVnum(area, kind, i, std::to_string(in.ConsumeIntegralInRange(-2, 33000)));
        break;
    }
    case 8:
        RenumberArea(area, in.ConsumeIntegralInRange(-2, 33000));
        break;
    case 9:
        if (const int i = Pick(in, area.Rooms.Count()))
            AddExit(area, i, in.ConsumeIntegralInRange(0, DirectionCount - 1));
        break;
    case 10:
        if (const int i = Pick(in, area.Rooms.Count()))
            if (const int slot = Pick(in, area.Rooms[i].ExitCount()))
                DeleteExit(area, i, slot);
        break;
    case 11: {
        const int s = Pick(in, area.Rooms.Count());
        const int t = Pick(in, area.Rooms.Count());
        if (s != 0 && t != 0)
            ConnectRooms(area, s, t);
        break;
    }
    case 12:
        if (const int i = Pick(in, area.Helps.Count()))
            DeleteHelp(area, i);
        break;
    case 13:
        if (const int i = Pick(in, area.Shops.Count()))
            DeleteShop(area, i);
        break;
    case 14:
        if (const int i = Pick(in, area.Triggers.Count()))
            DeleteTrigger(area, i);
        break;
    case 15:
        if (const int i = Pick(in, area.Rooms.Count()))
            SetRoomShuffle(area, i, in.ConsumeIntegralInRange(0, 6));
        break;
    case 16:
        // A reset of the room's top level, or of the first mobile's inventory, moved in its list.
        if (const int i = Pick(in, area.Rooms.Count())) {
            ResetList& top = area.Rooms[i].Resets;
            ResetList& list = in.ConsumeBool() && !top.empty() ? top.front()->Contents : top;
            const int n = static_cast<int>(list.size());
            MoveReset(area, i, list, in.ConsumeIntegralInRange(0, n), in.ConsumeIntegralInRange(0, n));
        }
        break;
    case 17:
        // A room selected on the map, dragged and dropped, or moved a level.
        if (const int i = Pick(in, area.Rooms.Count())) {
            state.CurrentRoom = static_cast<std::int16_t>(i);
            state.SelectedRoom = i;
            switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                DragRoom(area, state, in.ConsumeIntegralInRange(-500, 500), in.ConsumeIntegralInRange(-500, 500));
                EndRoomDrag(area, state);
                break;
            case 1: RaiseRoom(area, state); break;
            case 2: LowerRoom(area, state); break;
            }
        }
        break;
    case 18:
        if (const int i = Pick(in, area.Rooms.Count()))
            if (const int k = Pick(in, static_cast<int>(area.Rooms[i].Extras.Count())))
                DeleteRoomExtra(area, i, k);
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The edits are taken from the end of the bytes, the area is what is left before them.
    FuzzedDataProvider in(data, size);
    const int edits = in.ConsumeIntegralInRange(1, 6);
    std::vector<std::uint8_t> script(static_cast<std::size_t>(edits) * 6);
    for (std::uint8_t& b : script)
        b = in.ConsumeIntegral<std::uint8_t>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    AreaModel area;
    fuzz::Sink sink;
    // What was read of a file that ends early is opened and edited as well.
    const ReadResult read = ReadAreaText(area, text, "fuzz.are", sink, sink);
    if (read != ReadResult::Complete && read != ReadResult::Incomplete)
        return 0;
    AreaReplaced(area);
    const std::string before = Saved(area);

    MapState state;
    FuzzedDataProvider steps(script.data(), script.size());
    for (int i = 0; i < edits; ++i)
        OneEdit(area, state, steps);
    fuzz::CheckArea(area, false);
    const std::string after = Saved(area);

    AreaModel back;
    fuzz::Sink backSink;
    fuzz::Check(ReadAreaText(back, after, "fuzz.are", backSink, backSink) == ReadResult::Complete,
                "the save after the edits does not read back completely");
    fuzz::CheckArea(back);

    int undone = 0;
    while (Undo(area))
        ++undone;
    fuzz::Check(!area.AreaModified, "the area is modified with every step undone");
    if (Saved(area) != before)
        fuzz::Fail("every step undone, the save differs from that of the area as read");
    for (int i = 0; i < undone; ++i)
        fuzz::Check(Redo(area), "a step undone cannot be redone");
    if (Saved(area) != after)
        fuzz::Fail("every step redone, the save differs from that after the edits");
    return 0;
}
