// The area as a document: every change one step of the history, undone and redone exactly, the
// modified flag following the saved point, the listeners told what changed.

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <string>
#include <vector>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "document/document.h"
#include "document/history.h"
#include "edit/affects.h"
#include "edit/applies.h"
#include "edit/drop_rules.h"
#include "edit/exit_ops.h"
#include "edit/help_ops.h"
#include "edit/mob_ops.h"
#include "edit/obj_ops.h"
#include "edit/own_lines.h"
#include "edit/reset_area.h"
#include "edit/room_ops.h"
#include "edit/shop_ops.h"
#include "edit/special_ops.h"
#include "edit/trigger_ops.h"
#include "mapcore/map_state.h"
#include "test_support.h"
#include "vnums/change.h"
#include "vnums/renumber.h"

namespace tirnel {
namespace {

using namespace test;

// Writes the area out as text so that two states can be compared as strings. Only what the writer
// puts out is compared, so addresses and the modified flag need checks of their own.
std::string Saved(const AreaModel& area)
{
    NoStatus quiet;
    return AreaText(area, FileForm::WithCoords, quiet);
}

// Returns void because ASSERT_EQ needs it. A failure leaves only this helper and the calling test
// goes on, so a test that indexes into the area should check its counts first.
void ReadSample(AreaModel& area)
{
    Recorder rec;
    ASSERT_EQ(ReadArea(area, SamplePath().string(), rec, rec), ReadResult::Complete);
    AreaReplaced(area);
}

TEST(Document, AStepIsUndoneAndRedoneAndModifiedFollowsTheSavedPoint)
{
    AreaModel area;
    ReadSample(area);
    ASSERT_GE(area.Mobs.Count(), 1);
    const std::string before = Saved(area);
    std::vector<AreaChange> heard;
    // The lambda writes to heard by reference, so heard is declared before the Listening object
    // and outlives it.
    const Listening listening = Listen(area, [&](const AreaChange& c) { heard.push_back(c); });

    TMobRec& mob = area.Mobs[1];
    {
        // The step is complete when edit goes out of scope, which is why the checks stand after
        // the closing brace. Touch comes before the write, while the record still holds its old
        // content.
        Change edit(area, "edit mobile " + mob.Vnum.str());
        edit.Touch(mob);
        mob.ShortDesc = "a changed mobile";
    }
    const std::string after = Saved(area);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(UndoLabel(area), "edit mobile " + mob.Vnum.str());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].How, AreaChange::Cause::Edit);
    EXPECT_EQ(heard[0].Notices, (std::vector<AreaNotice>{{AreaPart::Mobs, 1, false}}));

    ASSERT_TRUE(Undo(area));
    EXPECT_EQ(Saved(area), before);
    // Nothing was saved yet, but the state just read in counts as the saved point, so undoing back
    // to it clears the flag.
    EXPECT_FALSE(area.AreaModified);
    EXPECT_EQ(RedoLabel(area), "edit mobile " + mob.Vnum.str());
    EXPECT_FALSE(CanUndo(area));
    EXPECT_EQ(heard.back().How, AreaChange::Cause::Undo);
    ASSERT_TRUE(Redo(area));
    EXPECT_EQ(Saved(area), after);
    EXPECT_TRUE(area.AreaModified);

    // Saved here: undoing away from it modifies, coming back clears it.
    MarkSaved(area);
    EXPECT_FALSE(area.AreaModified);
    Undo(area);
    EXPECT_TRUE(area.AreaModified);
    Redo(area);
    EXPECT_FALSE(area.AreaModified);

    // A touch without a change leaves no step and tells nobody.
    const std::size_t told = heard.size();
    {
        Change edit(area, "nothing");
        edit.Touch(mob);
        // Writes the same text back: a step depends on a difference in content, not on Touch or an
        // assignment having run.
        mob.ShortDesc = mob.ShortDesc.str();
    }
    EXPECT_EQ(heard.size(), told);
    EXPECT_EQ(UndoLabel(area), "edit mobile " + mob.Vnum.str());

    // A new edit after an undo drops the redo; a saved point among the dropped steps is lost.
    Undo(area);
    {
        Change edit(area, "edit header");
        edit.TouchHeader();
        area.AreaHeader.Name = "Another name";
    }
    EXPECT_FALSE(CanRedo(area));
    // The save was made with one step done. The undo went to none, and the header edit became a
    // different first step. Undoing that gives the area as it was read, which is not what was
    // saved, so the flag stays set.
    Undo(area);
    EXPECT_TRUE(area.AreaModified) << "the saved state is out of reach";

    // New and Open leave no history.
    ResetArea(area);
    EXPECT_FALSE(CanUndo(area));
    EXPECT_FALSE(CanRedo(area));
    EXPECT_FALSE(area.AreaModified);
    EXPECT_EQ(heard.back().How, AreaChange::Cause::Replaced);
}

TEST(Document, NestedChangesAreOneStepAndMergedChangesFollowEachOther)
{
    AreaModel area;
    ReadSample(area);
    const std::string before = Saved(area);
    MapState state;
    state.SelectedRoom = 1;
    TRoomRec& room = area.Rooms[1];
    const std::int32_t x = room.X;
    {
        // NewMobile and NewObject open changes of their own, but inside outer they add to its
        // step, and its label is the one kept.
        Change outer(area, "two things");
        NewMobile(area);
        NewObject(area);
    }
    EXPECT_EQ(HistorySteps(area), 1u);
    EXPECT_EQ(UndoLabel(area), "two things");

    // Every step of a drag joins the first, until the drag ends.
    for (const int to : {100, 200, 300})
        DragRoom(area, state, to, to);
    EndRoomDrag(area, state);
    EXPECT_EQ(HistorySteps(area), 2u);
    EXPECT_EQ(UndoLabel(area), "move room " + room.Vnum.str());
    // The same room is dragged again right after the first drag. Only EndRoomDrag keeps the two
    // apart, so the count must go from 2 to 3.
    DragRoom(area, state, 500, 500);
    EndRoomDrag(area, state);
    EXPECT_EQ(HistorySteps(area), 3u);
    // Two undos take back the second and the first drag, which returns the room to its first x;
    // the third takes back the nested step.
    Undo(area);
    Undo(area);
    EXPECT_EQ(room.X, x);
    Undo(area);
    EXPECT_EQ(Saved(area), before);
}

TEST(Document, RecordsAndResetsComeBackAtTheirOwnAddresses)
{
    AreaModel area;
    ReadSample(area);
    // After the delete this pointer is only compared, not followed. Undo has to put back the same
    // object, not a copy, so that raw pointers to records, such as those a ResetTarget is built
    // from, still fit afterwards.
    TMobRec* mob = &area.Mobs[1];
    DeleteMobile(area, 1);
    ASSERT_TRUE(Undo(area));
    EXPECT_EQ(&area.Mobs[1], mob);

    // A reset deleted with what hangs under it comes back whole.
    int r = 0;
    // Rooms count from 1, so 0 can stand for "none found", and !r ends the search at the first
    // room with resets.
    for (int i = 1; i <= area.Rooms.Count() && !r; ++i)
        if (!area.Rooms[i].Resets.empty())
            r = i;
    ASSERT_NE(r, 0) << "the sample has resets";
    TRoomRec& room = area.Rooms[r];
    TResetNode* node = room.Resets.front().get();
    const std::string before = Saved(area);
    ResetTarget target{&room, node};
    ASSERT_TRUE(DeleteReset(area, target, ResetListKind::Room, node));
    EXPECT_EQ(UndoLabel(area), "delete reset");
    ASSERT_TRUE(Undo(area));
    EXPECT_EQ(room.Resets.front().get(), node);
    EXPECT_EQ(Saved(area), before);
}

TEST(Document, TheHistoryIsBounded)
{
    AreaModel area;
    NewMobile(area);
    MarkSaved(area);
    TMobRec& mob = area.Mobs[1];
    // The loop runs HistoryDepth + 1 times, and with the new mobile that makes two steps more than
    // the history keeps. With a depth of 3, levels 1 to 4 would be set, the steps to 2, 3 and 4
    // would remain, and undoing them all would end at level 1.
    for (std::size_t k = 0; k <= HistoryDepth; ++k) {
        Change edit(area, "edit mobile");
        edit.Touch(mob);
        mob.Level = std::to_string(k + 1);
    }
    // The new mobile and the first level went first.
    EXPECT_EQ(HistorySteps(area), HistoryDepth);
    while (Undo(area)) {
    }
    EXPECT_EQ(mob.Level, "1");
    EXPECT_TRUE(area.AreaModified) << "the saved point went with the oldest step";
}

TEST(Document, AnAreaMarkedUnsavedStaysModifiedUntilASave)
{
    AreaModel area;
    std::vector<AreaChange::Cause> heard;
    const Listening listening = Listen(area, [&](const AreaChange& c) { heard.push_back(c.How); });
    AreaReplaced(area);
    MarkUnsaved(area);
    EXPECT_TRUE(area.AreaModified);
    NewMobile(area);
    // This returns to no steps done, which in an area just read would clear the flag; after
    // MarkUnsaved it must not.
    ASSERT_TRUE(Undo(area));
    EXPECT_TRUE(area.AreaModified) << "no step leads back to a file";
    MarkSaved(area);
    EXPECT_FALSE(area.AreaModified);
    // Five calls, five notices: MarkUnsaved also reports itself as Saved, so a listener has to
    // read AreaModified to learn which way the flag went.
    EXPECT_EQ(heard, (std::vector{AreaChange::Cause::Replaced, AreaChange::Cause::Saved, AreaChange::Cause::Edit,
                                  AreaChange::Cause::Undo, AreaChange::Cause::Saved}));
}

// A seeded walk over every kind of operation, a few hundred steps.
class Walk {
public:
    // Keeps a reference, so the area must outlive the walk. A seed repeats its walk within one
    // build; another compiler or library may differ, as the order of argument evaluation and the
    // results of uniform_int_distribution are not fixed by the standard.
    Walk(AreaModel& area, unsigned seed) : area_(area), rng_(seed) {}

    void Step()
    {
        // Pick(27) gives 0 to 26, and 26 falls to default. A new case needs a larger number here,
        // or one of the operations is no longer reached.
        switch (Pick(27)) {
        case 0: NewMobile(area_); break;
        // Gives 0 to Count(). Records count from 1, so 0 names none: with three mobiles the delete
        // is asked for 0, 1, 2 or 3, and a request for nothing must leave the history sound as
        // well.
        case 1: DeleteMobile(area_, Pick(area_.Mobs.Count() + 1)); break;
        // The counter makes each text a new one, so the edit is a real change and leaves a step.
        case 2: EditRecord(area_.Mobs, [&](TMobRec& m) { m.ShortDesc = "walked " + std::to_string(n_++); }); break;
        case 3: NewObject(area_); break;
        case 4: DeleteObject(area_, Pick(area_.Objs.Count() + 1)); break;
        case 5: ObjectLists(); break;
        case 6: NewRoom(area_, Cursor()); break;
        case 7: {
            NoStatus quiet;
            DeleteRoom(area_, state_, Pick(area_.Rooms.Count() + 1), quiet);
            break;
        }
        // Both numbers may be 0 or the same room, so refused connections are part of the walk too.
        case 8: ConnectRooms(area_, Pick(area_.Rooms.Count() + 1), Pick(area_.Rooms.Count() + 1)); break;
        case 9: MoveRoom(); break;
        case 10: Exits(); break;
        case 11: DropMobileOrObject(); break;
        case 12: DeleteSomeReset(); break;
        case 13: DropOnMobileOrContainer(); break;
        case 14: Limits(); break;
        // Both arms of ?: must be void here, hence the cast on the call that returns something.
        case 15: Pick(2) ? void(AddHelp(area_)) : DeleteHelp(area_, Pick(area_.Helps.Count() + 1)); break;
        case 16: Pick(2) ? void(NewShop(area_)) : void(DeleteShop(area_, Pick(area_.Shops.Count() + 1))); break;
        case 17: Pick(2) ? void(AddSpecial(area_)) : void(DeleteSpecial(area_, Pick(area_.Specials.Count() + 1))); break;
        case 18: Triggers(); break;
        case 19: {
            Change edit(area_, "edit header");
            edit.TouchHeader();
            area_.AreaHeader.Name = "Walked " + std::to_string(n_++);
            break;
        }
        case 20: EditRecord(area_.Rooms, [&](TRoomRec& r) { r.Name = "walked " + std::to_string(n_++); }); break;
        case 21: EditRecord(area_.Shops, [&](TShopRec& s) { s.ProfitBuy = std::to_string(n_++ % 200); }); break;
        case 22: EditRecord(area_.Helps, [&](THelpRec& h) { h.Text.set("walked " + std::to_string(n_++)); }); break;
        case 23: EditRecord(area_.Objs, [&](TObjRec& o) { o.Values[0] = std::to_string(n_++); }); break;
        case 24: {
            const VnumKind kind = static_cast<VnumKind>(Pick(3));
            const int count = kind == VnumKind::Mobile ? area_.Mobs.Count()
                              : kind == VnumKind::Object ? area_.Objs.Count()
                                                        : area_.Rooms.Count();
            // With an empty table Pick gives 0 and the index becomes 1, a record that does not
            // exist. The counter never repeats within a walk, so two of these calls do not ask for
            // the same number.
            ChangeVnum(area_, kind, 1 + Pick(count), std::to_string(90000 + n_++));
            break;
        }
        case 25: {
            const VnumKind kind = static_cast<VnumKind>(Pick(3));
            RemoveReferences(area_, kind, 1);
            break;
        }
        // Starts at a multiple of 1000 from 1000 to 30000, below the numbers from 90000 up that
        // the vnum change hands out.
        default: RenumberArea(area_, 1000 * (1 + Pick(30))); break;
        }
    }

private:
    // Gives 0 to n - 1. A count of zero or less gives 0, since uniform_int_distribution must not
    // get an upper bound below its lower one.
    int Pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // 0 means that the area has no rooms; callers that index into the table have to test for it.
    int PickRoom() { return area_.Rooms.Empty() ? 0 : 1 + Pick(area_.Rooms.Count()); }

    template <class Tab, class F>
    void EditRecord(Tab& table, F change)
    {
        if (table.Empty())
            return;
        auto& r = table[1 + Pick(table.Count())];
        // Lives until the function returns, so the callback's write falls inside the step, after
        // Touch.
        Change edit(area_, "edit");
        edit.Touch(r);
        change(r);
    }

    MapState& Cursor()
    {
        // Both coordinates run from -1000 to 999, so new rooms land on either side of the origin.
        state_.CursorX = Pick(2000) - 1000;
        state_.CursorY = Pick(2000) - 1000;
        return state_;
    }

    void ObjectLists()
    {
        if (area_.Objs.Empty())
            return;
        TObjRec& o = area_.Objs[1 + Pick(area_.Objs.Count())];
        switch (Pick(5)) {
        case 0: AddObjectExtra(area_, o); break;
        // Gives 1 to Count() + 1, one past the end included: with two extras, 3 is asked for at
        // times and names none.
        case 1: DeleteObjectExtra(area_, o, 1 + Pick(o.Extras.Count() + 1)); break;
        case 2: AddAffectLine(area_, o); break;
        case 3: DeleteAffectLine(area_, o, 1 + Pick(o.Affects.Count() + 1)); break;
        default: {
            // StoreApplies gets the fields as shown and as edited, so shown must stay untouched
            // and only the copy takes the new number, from -4 to 4. The number may equal the old
            // one, which leaves nothing to change.
            const AppliesView shown = ShowApplies(o);
            ApplyFieldTexts fields = shown.Fields;
            fields[static_cast<std::size_t>(Pick(ApplyFieldCount))] = std::to_string(Pick(9) - 4);
            StoreApplies(area_, o, shown, fields);
        }
        }
    }

    void MoveRoom()
    {
        // Becomes 0 in an area without rooms, so the calls below are also made with no room
        // selected.
        state_.SelectedRoom = PickRoom();
        if (Pick(3) == 0) {
            Pick(2) ? RaiseRoom(area_, state_) : LowerRoom(area_, state_);
            return;
        }
        for (int k = 0; k < 3; ++k)
            DragRoom(area_, state_, Pick(800), Pick(600));
        // Joins the three drags above into one step and keeps the next drag of the same room out
        // of it.
        EndRoomDrag(area_, state_);
    }

    void Exits()
    {
        const int r = PickRoom();
        if (!r)
            return;
        switch (Pick(4)) {
        case 0: AddExit(area_, r, Pick(DirectionCount)); break;
        // Names an existing exit whenever there is one; in a room without exits Pick gives 0 and
        // the delete is asked for exit 1.
        case 1: DeleteExit(area_, r, 1 + Pick(area_.Rooms[r].ExitCount())); break;
        case 2: AddRoomExtra(area_, r); break;
        default: DeleteRoomExtra(area_, r, 1 + Pick(area_.Rooms[r].Extras.Count() + 1)); break;
        }
    }

    void DropMobileOrObject()
    {
        const int r = PickRoom();
        const bool mob = Pick(2) == 0;
        if (!r || (mob ? area_.Mobs.Empty() : area_.Objs.Empty()))
            return;
        DragState& drag = area_.Drag;
        // Kind 0 is a mobile and 1 an object; source 1 is the pick list. The vnum must come from
        // the table that fits the kind.
        drag.DragKind = mob ? 0 : 1;
        drag.DragSource = 1;
        drag.DragVnum = mob ? area_.Mobs[1 + Pick(area_.Mobs.Count())].Vnum.view()
                            : area_.Objs[1 + Pick(area_.Objs.Count())].Vnum.view();
        // The null node means that the drop lands on the room's own list and not on one of its
        // resets.
        ResetTarget target{&area_.Rooms[r], nullptr};
        DropOnRoomList(area_, target);
        // Cleared so that no later step finds a drag still under way.
        drag = DragState();
    }

    // A room with resets, and one of its top nodes; none when no room has any.
    std::pair<TRoomRec*, TResetNode*> SomeReset(ResetKind kind = ResetKind::None)
    {
        // Gathers every fitting top node of the whole area before picking, so each node has the
        // same chance and a room with many resets comes up more often. The pointers own nothing:
        // they are to be used before another operation removes a room or reset.
        std::vector<std::pair<TRoomRec*, TResetNode*>> nodes;
        for (auto& r : area_.Rooms)
            for (auto& n : r->Resets)
                if (kind == ResetKind::None || n->Kind == kind)
                    nodes.emplace_back(r.get(), n.get());
        if (nodes.empty())
            return {nullptr, nullptr};
        return nodes[static_cast<std::size_t>(Pick(static_cast<int>(nodes.size())))];
    }

    void DeleteSomeReset()
    {
        auto [room, node] = SomeReset();
        if (!room)
            return;
        ResetTarget target{room, node};
        // Deletes either the first entry under the node or the node itself with all it holds, so
        // undo has to restore both a child and a whole branch.
        if (Pick(2) && !node->Contents.empty())
            DeleteReset(area_, target, ResetListKind::Inventory, node->Contents.front().get());
        else
            DeleteReset(area_, target, ResetListKind::Room, node);
    }

    void DropOnMobileOrContainer()
    {
        const bool onMobile = Pick(2) == 0;
        auto [room, node] = SomeReset(onMobile ? ResetKind::Mobile : ResetKind::Object);
        if (!room || area_.Objs.Empty())
            return;
        ResetTarget target{room, node};
        DragState& drag = area_.Drag;
        drag.DragKind = 1;
        // From the pick list, or a room-list object of the same room.
        TResetNode* other = nullptr;
        // Ends with the last object reset of the room other than the target. Leaving out the
        // target keeps a container from being dropped into itself.
        for (auto& n : room->Resets)
            if (n->Kind == ResetKind::Object && n.get() != node)
                other = n.get();
        if (other && Pick(2)) {
            // Source 0 moves a reset that is already in the room, so DragReset has to name it; the
            // pick list below has only a vnum to give.
            drag.DragSource = 0;
            drag.DragReset = other;
            drag.DragVnum = other->Args[1].view();
        } else {
            drag.DragSource = 1;
            drag.DragVnum = area_.Objs[1 + Pick(area_.Objs.Count())].Vnum.view();
        }
        if (onMobile)
            Pick(2) ? DropOnInventory(area_, target) : DropOnEquipment(area_, target);
        else
            DropOnContainer(area_, target);
        drag = DragState();
    }

    void Limits()
    {
        auto [room, node] = SomeReset(ResetKind::Mobile);
        if (!room)
            return;
        const ResetTarget target{room, node};
        const std::string text = std::to_string(Pick(5));
        Pick(2) ? StoreGlobalLimit(area_, target, text) : StoreLocalLimit(area_, target, text);
        // Ends the merge, so that a limit stored by a later step does not join this one.
        CloseMerge(area_);
    }

    void Triggers()
    {
        switch (Pick(3)) {
        case 0: NewTrigger(area_); break;
        case 1: DeleteTrigger(area_, Pick(area_.Triggers.Count() + 1)); break;
        default:
            if (!area_.Triggers.Empty())
                AddAcoustic(area_, area_.Triggers[1 + Pick(area_.Triggers.Count())]);
        }
    }

    AreaModel& area_;
    std::mt19937 rng_;
    // Shared by the room operations: the cursor for new rooms, the selection for moves, and what
    // DeleteRoom leaves in it.
    MapState state_;
    int n_ = 0;
};

TEST(Document, EveryStockAreaComesBackByteForByteAfterUndoingAWalkAndRedoingIt)
{
    std::vector<std::filesystem::path> files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    // Added after the check for an empty list, so without stock areas the test is skipped and the
    // sample is not walked alone.
    files.push_back(SamplePath());
    unsigned seed = 1;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        AreaModel area;
        Recorder rec;
        ReadArea(area, file.string(), rec, rec);
        AreaReplaced(area);
        const std::string untouched = Saved(area);

        // Each file gets the next seed, so a change in the list of files also changes the walks of
        // those after it.
        Walk walk(area, seed++);
        std::size_t savedAt = 0;
        for (int k = 0; k < 300; ++k) {
            walk.Step();
            if (k == 150) {
                MarkSaved(area);
                // Remembers the save as a number of steps done, the measure the loops below
                // compare with.
                savedAt = HistoryOf(area).Done;
            }
        }
        const std::string edited = Saved(area);
        const std::size_t steps = HistoryOf(area).Done;
        // Steps are needed after the save as well, or the undo loop would start at the saved point
        // and never cross it.
        ASSERT_GT(steps, savedAt);

        while (CanUndo(area)) {
            ASSERT_TRUE(Undo(area));
            // The flag may be clear at one count only. Saved at 120, it has to be set at 121,
            // clear at 120 and set again at 119.
            ASSERT_EQ(area.AreaModified, HistoryOf(area).Done != savedAt) << "at step " << HistoryOf(area).Done;
        }
        // This holds only while the history keeps every step of the walk. If the walk made more
        // than HistoryDepth, the oldest would be dropped and the undos would stop short of the
        // file's text.
        ASSERT_EQ(Saved(area), untouched);
        while (CanRedo(area)) {
            ASSERT_TRUE(Redo(area));
            ASSERT_EQ(area.AreaModified, HistoryOf(area).Done != savedAt) << "at step " << HistoryOf(area).Done;
        }
        EXPECT_EQ(HistoryOf(area).Done, steps);
        ASSERT_EQ(Saved(area), edited);
    }
}

}  // namespace
}  // namespace tirnel

namespace tirnel {
namespace {

// How File > Open decided before the reader told of the positions: the file's text searched a
// second time for "K XYZ" lines.
bool DecidedFromText(AreaModel& area, std::string_view text)
{
    // Hides what the reader found about positions, so HasOwnLines answers from the other kinds of
    // line alone and the search below decides on positions. The value is put back before returning
    // because callers go on using the area.
    const bool read = std::exchange(area.PositionsInFile, false);
    // The newline in front ties the match to the start of a line, also in CR LF text. Leading
    // blanks or a tab after the K make it miss.
    const bool own = HasOwnLines(area) || text.find("\nK XYZ") != std::string_view::npos ||
                     text.find("\nK xyz") != std::string_view::npos;
    area.PositionsInFile = read;
    return own;
}

TEST(OwnLines, StockAreasHaveNoneAndTheSampleHasSome)
{
    const auto files = test::StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    // One area for all, the sample first: each read tells of its own file alone. The layout is put
    // off as File > Open does, so that no room has a position yet.
    AreaModel area;
    test::Recorder rec;
    ReadArea(area, test::SamplePath().string(), rec, rec, RoomLayout::Deferred);
    EXPECT_TRUE(HasOwnLines(area));
    EXPECT_TRUE(DecidedFromText(area, test::ReadFile(test::SamplePath())));
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // The sample left a true answer in this area, so anything kept from it would show at the
        // first stock file.
        ReadArea(area, file.string(), rec, rec, RoomLayout::Deferred);
        EXPECT_FALSE(HasOwnLines(area));
        EXPECT_FALSE(DecidedFromText(area, test::ReadFile(file)));
    }
}

// Each kind of line that only this program writes, alone in a small area, and the few places where
// the reader's view of the positions differs from a search of the text.
TEST(OwnLines, EachKindOfOwnLineDecidesAsTheTextSearchDid)
{
    // The defaults describe a plain stock area, so a case names only the part that differs and
    // what it expects.
    struct Case {
        const char* what;
        std::string_view act = "AB 0 0 0";
        std::string_view mob{}, obj{}, room{}, sections{}, after{};
        std::string_view description = "A room.";
        // The expected answer of HasOwnLines; asBefore tells whether the text search agrees with
        // it.
        bool own = true;
        bool asBefore = true;
        bool lf = false;  // lines ended by LF alone
    };
    const Case cases[] = {
        {.what = "a stock server's area", .own = false},
        {.what = "a stock area with a clan of two words", .room = "C The Guild~", .own = false},
        {.what = "a map position", .room = "K XYZ 3 -2 1"},
        {.what = "a map position in small letters", .room = "K xyz 3 -2 1"},
        {.what = "a map position in a file of LF lines", .room = "K XYZ 3 -2 1", .lf = true},
        {.what = "an X line", .room = "X sign 1 2 3 4 5"},
        {.what = "a clan of one word", .room = "C guild~"},
        {.what = "the second extra act value", .act = "AB 0 0 0 A"},
        {.what = "the aggression and immunity value", .act = "AB 0 0 0 0 B"},
        {.what = "a home town", .mob = "H 3001"},
        {.what = "an ethos", .mob = "E lawful"},
        {.what = "an object's long-range line", .obj = "L 1 2 3 4 5 0"},
        {.what = "a town", .sections = "#TOWN\nMill\nA mill.\n*\n"},
        {.what = "a trigger",
         .sections = "#TRIGGER\n#100\nbell~\nA bell rings.~\nroom_sensor A room_range\nsay 0 0\n"
                     "1 B 0 5\nring~\nroom_effect room_range 100\necho 0 0 0 0\n1 0 0 0 -1\n0\nS\n#0\n"},
        // The text search took these for positions, which they are not: a server reads the first as
        // part of a description and never reads the second.
        {.what = "a position line inside a description", .description = "K XYZ 3 -2 1", .own = false,
         .asBefore = false},
        {.what = "a position line after the end of the file", .after = "K XYZ 3 -2 1", .own = false,
         .asBefore = false},
        // The reader takes a position from these as from any "K XYZ" line; the text search missed it.
        {.what = "a position line after blanks", .room = "  K XYZ 3 -2 1", .asBefore = false},
        {.what = "a position line with a tab", .room = "K\tXYZ 3 -2 1", .asBefore = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "#AREA\nown.are~\nOwn~\n{ 1 5} x Own~\n100 199\n\n";
        text += std::string(c.sections);
        text += "#MOBILES\n#100\nguard~\na guard~\nA guard stands here.\n~\nHe guards.\n~\nhuman~\n";
        text += std::string(c.act) + "\n10 0 1d1+1 1d1+1 1d4+0 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n";
        // An unset part adds nothing at all, not even an empty line, so the reader meets the same
        // text as in the stock case.
        text += "0 0 medium unknown\n" + (c.mob.empty() ? "" : std::string(c.mob) + "\n") + "#0\n\n";
        text += "#OBJECTS\n#100\nsword~\na sword~\nA sword lies here.~\niron~\nweapon 0 AN\n0 0 0 0 0\n1 1 1 P\n";
        text += (c.obj.empty() ? "" : std::string(c.obj) + "\n") + "#0\n\n";
        text += "#ROOMS\n#100\nA room~\n" + std::string(c.description) + "\n~\n0 0 0\n";
        text += c.room.empty() ? "" : std::string(c.room) + "\n";
        text += "S\n#0\n\n#$\n" + (c.after.empty() ? "" : std::string(c.after) + "\n");
        // Puts a CR before each LF. The insert pushes the LF to at + 1, so the search goes on from
        // at + 2: "a\nb" is found at 1, becomes "a\r\nb" and continues at 3. A step of one would
        // find the same LF again without end.
        if (!c.lf)
            for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
                text.insert(at, 1, '\r');
        AreaModel area;
        test::Recorder rec;
        ASSERT_EQ(ReadAreaText(area, text, "own.are", rec, rec, RoomLayout::Deferred), ReadResult::Complete)
            << ::testing::PrintToString(rec.messages);
        EXPECT_EQ(HasOwnLines(area), c.own);
        // Compares agreement, not the answer: for the line inside a description the search says
        // true and own is false, so they differ and asBefore has to be false.
        EXPECT_EQ(DecidedFromText(area, text) == c.own, c.asBefore);
    }
}

}  // namespace
}  // namespace tirnel
