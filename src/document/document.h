#pragma once

// The area as a document: the one door every change to the area goes through.
//
// Sending a change: open an `Edit` with the label of the step, touch what you are about to
// change, change it, and let the Edit close:
//
//     Change edit(area, "delete exit");
//     edit.Touch(room);              // before writing any field of the room (not its resets)
//     room.Exits.Remove(slot);
//
// Touch before the first write: a record's fields (`Touch(mob)`), one reset line without what
// hangs under it (`Touch(node)`), the shape of a room's reset tree (`TouchResets(room)`: which
// node hangs where), the header with the town text (`TouchHeader()`), the order of a table
// (`TouchTable(area.Mobs)`: before an append, insert or removal) and the places of all reset
// lines (`TouchOrders()`: before PlaceResetLine). A record or node taken out of the model is
// handed to the edit (`Remove(area.Mobs, n)`, `Keep(std::move(node))`), which keeps it alive for
// an undo: records and nodes never move in memory, so pointers held into them stay valid.
//
// Changes nest: a Change opened while another is open joins it, so a window can wrap several
// core operations ("drop" with its limits) into one step under its own label. When the outermost
// Change closes, what did not actually change is dropped; if anything is left it becomes one step of
// the history, the area's modified flag is set from the history, and every listener hears once.
// Changes with the same merge key that follow each other (the steps of one drag) become one step
// until `CloseMerge`.
//
// Listening: `Listen(area, fn)` returns a `Listening` that calls fn with an `AreaChange` after
// every edit, undo and redo (which parts and records changed, structural or fields), after a new
// or read area replaced the old one, and after a save moved the saved point; it stops when it is
// destroyed. Views recompute what they show from the model there instead of polling.
//
// Nothing else writes the model or `AreaModified`: the reader fills a fresh area, after which
// `AreaReplaced` clears the history and tells the listeners.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The parts of an area a change can touch.
enum class AreaPart : std::uint8_t {
    Header,      // the header and the town text
    Helps,
    Mobs,
    Objs,
    Rooms,
    RoomResets,  // a room's reset tree (Record: the room)
    ResetLines,  // the table of reset lines not placed in a room
    Shops,
    Specials,
    Triggers,
};

// One thing that changed: a record's fields (Structural false, Record its number), or a table's
// order (Structural true, Record 0). Record is 0 as well for a record no longer in its table.
struct AreaNotice {
    AreaPart Part = AreaPart::Header;
    int Record = 0;
    bool Structural = false;
    friend bool operator==(const AreaNotice&, const AreaNotice&) = default;
};

struct AreaChange {
    enum class Cause : std::uint8_t {
        Edit,      // a new step
        Undo,
        Redo,
        Replaced,  // New or Open: everything is new, the history empty
        Saved,     // the saved point moved; nothing in the model changed
    };
    Cause How = Cause::Edit;
    std::string Label;  // the step's label (empty for Replaced and Saved)
    std::vector<AreaNotice> Notices;

    bool Touches(AreaPart part) const;
    bool Structural(AreaPart part) const;  // the table's order changed, or everything was replaced
    bool Everything() const { return How == Cause::Replaced; }
};

using AreaListener = std::function<void(const AreaChange&)>;

// The history keeps this many steps; the oldest goes first. A saved point that went with it
// cannot be reached again: the area stays modified until the next save.
constexpr std::size_t HistoryDepth = 10000;

class Change {
public:
    Change(AreaModel& area, std::string label, std::string mergeKey = {});
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    void Touch(THelpRec& r);
    void Touch(TMobRec& r);
    void Touch(TObjRec& r);
    void Touch(TRoomRec& r);  // the fields; the reset tree is TouchResets
    void Touch(TResetRec& r);
    void Touch(TShopRec& r);
    void Touch(TSpecialRec& r);
    void Touch(TTriggerRec& r);
    void Touch(TResetNode& n);  // the line; what hangs under it is the room's TouchResets
    void TouchHeader();
    void TouchResets(TRoomRec& room);
    void TouchOrders();
    // Names the step this change is part of, once it shows what the step does (a commit that
    // changed a record's vnum with its references): the label of whichever Change opened it.
    void Relabel(std::string label);

    void TouchTable(decltype(AreaModel::Helps)& table);
    void TouchTable(decltype(AreaModel::Mobs)& table);
    void TouchTable(decltype(AreaModel::Objs)& table);
    void TouchTable(decltype(AreaModel::Rooms)& table);
    void TouchTable(decltype(AreaModel::Resets)& table);
    void TouchTable(decltype(AreaModel::Shops)& table);
    void TouchTable(decltype(AreaModel::Specials)& table);
    void TouchTable(decltype(AreaModel::Triggers)& table);
    // Takes record i out of the table (after TouchTable) and keeps it for an undo.
    template <class T, int Cap>
    void Remove(Table<T, Cap>& table, int i)
    {
        TouchTable(table);
        Keep(table.Take(i));
    }
    void Keep(std::unique_ptr<THelpRec> r);
    void Keep(std::unique_ptr<TMobRec> r);
    void Keep(std::unique_ptr<TObjRec> r);
    void Keep(std::unique_ptr<TRoomRec> r);
    void Keep(std::unique_ptr<TResetRec> r);
    void Keep(std::unique_ptr<TShopRec> r);
    void Keep(std::unique_ptr<TSpecialRec> r);
    void Keep(std::unique_ptr<TTriggerRec> r);
    void Keep(std::unique_ptr<TResetNode> n);

    AreaModel& Area() { return area_; }

private:
    AreaModel& area_;
    bool outer_;
};

// Undo and redo of one step; false when there is none. The area's modified flag follows.
bool Undo(AreaModel& area);
bool Redo(AreaModel& area);
bool CanUndo(const AreaModel& area);
bool CanRedo(const AreaModel& area);
// The label of the step an undo or a redo would take ("move room 3001"), empty when none.
std::string UndoLabel(const AreaModel& area);
std::string RedoLabel(const AreaModel& area);
// The next edit starts a step of its own even when its merge key matches the last one's.
void CloseMerge(AreaModel& area);
// The area was written: this point of the history is the saved one.
void MarkSaved(AreaModel& area);
// The area stands for no file as it is (an area brought back from a recovery): modified until the
// next save, whatever is undone.
void MarkUnsaved(AreaModel& area);
// A new or read area replaced the old one: no history, nothing modified, every listener told.
void AreaReplaced(AreaModel& area);
// Forgets the history without telling anyone (the records it kept are released).
void ClearHistory(AreaModel& area);
// The number of steps held, undone ones included.
std::size_t HistorySteps(const AreaModel& area);

// A listener's registration; destroying it stops the notices.
class Listening {
public:
    Listening() = default;
    Listening(AreaModel& area, int id) : area_(&area), id_(id) {}
    Listening(Listening&& o) noexcept : area_(std::exchange(o.area_, nullptr)), id_(o.id_) {}
    Listening& operator=(Listening&& o) noexcept;
    ~Listening();
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    AreaModel* area_ = nullptr;
    int id_ = 0;
};

[[nodiscard]] Listening Listen(AreaModel& area, AreaListener listener);

}  // namespace tirnel
