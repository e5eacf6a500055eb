// The reset editor's drop rules: what a drop onto each list makes of a room's reset tree, the
// deletions with their limits, the lines the lists show, and a saved tree run as a Rom 2.4 server
// runs its resets.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "document/document.h"
#include "areafile/reader.h"
#include "areafile/reader_state.h"
#include "areafile/writer.h"
#include "areafile/reset_order.h"
#include "edit/drop_rules.h"
#include "edit/reset_lines.h"
#include "model/text_ops.h"
#include "model/wear_location.h"
#include "reset_fixture.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// target holds pointers into area, so the two belong together: the target of a copied Editor would
// still point at the first one's room.
struct Editor {
    AreaModel area;
    ResetTarget target;

    explicit Editor(std::string_view text = ResetFixture)
    {
        // One Recorder takes what the reader reports on both channels, and its log is printed when
        // the read does not complete. The check is an EXPECT because gtest's fatal assertions
        // return from the function and cannot be used in a constructor.
        Recorder rec;
        EXPECT_EQ(ReadAreaText(area, text, "t.are", rec, rec), ReadResult::Complete) << ::testing::PrintToString(rec.log);
        target.Room = &area.Rooms[1];
        MarkSaved(area);
    }
    TRoomRec& room() { return *target.Room; }

    // A drag from a pick list or an editor's vnum field.
    void Pick(int kind, std::string_view vnum)
    {
        // Starting from an empty drag drops the DragReset left by an earlier Move, so the next
        // drop makes a new reset from the vnum instead of moving an existing line. In these tests
        // kind 0 goes with a mobile's vnum and kind 1 with an object's.
        area.Drag = {};
        area.Drag.DragKind = kind;
        area.Drag.DragSource = 1;
        area.Drag.DragVnum = vnum;
    }
    DropResult Drop(ResetListKind list, int kind, std::string_view vnum)
    {
        Pick(kind, vnum);
        return DropOnList(area, target, list);
    }
    // A drag of one of the editor's own lines.
    DropResult Move(ResetListKind from, TResetNode* node, ResetListKind to)
    {
        EXPECT_TRUE(StartResetDrag(area, target, from, node));
        return DropOnList(area, target, to);
    }
    // The room owns its nodes through pointers, so a reference taken here still names the same
    // node when others are added or when the node moves to another list. The index does not: it
    // shifts after a deletion or a move. An index past the end throws instead of reading stray
    // memory.
    TResetNode& Top(std::size_t i) { return *room().Resets.at(i); }
    TResetNode& Selected(std::size_t i)
    {
        // Equipment, inventory and contents drops work on this selection, so a test calls Selected
        // before it drops on those lists.
        target.SelectedReset = &Top(i);
        return Top(i);
    }
    std::vector<std::string> Lines(ResetListKind list)
    {
        std::vector<std::string> lines;
        if (list == ResetListKind::Room) {
            for (const TResetNode* n : RoomListNodes(room()))
                lines.push_back(RoomListLine(area, *n));
            return lines;
        }
        // The three lists below a line need a selection; without one this dereferences null.
        // Inventory and contents share the vector Contents, and what differs is the function that
        // words the line.
        const TResetNode& s = *target.SelectedReset;
        for (const auto& n : list == ResetListKind::Equipment ? s.Equipment : s.Contents)
            lines.push_back(list == ResetListKind::Equipment   ? EquipmentLine(area, *n)
                            : list == ResetListKind::Inventory ? InventoryLine(area, *n)
                                                               : ContainerLine(area, *n));
        return lines;
    }
    // The result of FindMob is used as an index unchecked, so the vnum must be one that the
    // fixture holds.
    std::int16_t Limit(std::string_view mob) { return area.Mobs[FindMob(area, mob)].ResetLimit; }
};

using Args = std::array<std::string, 5>;
Args ArgsOf(const TResetNode& n) { return {n.Args[0].str(), n.Args[1].str(), n.Args[2].str(), n.Args[3].str(), n.Args[4].str()}; }

TEST(ResetLines, WearLocationNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "light source"}, {"2", "right finger"}, {"3", "neck"},   {"4", "neck"},     {"16", "wielded"},
        {"18", "floating nearby"}, {"19", "???"},  {"-2", "???"},    {"-1", "unknown"}, {"x", "unknown"},
        {"", "unknown"},
    };
    for (const auto& [location, name] : cases)
        EXPECT_EQ(WearLocationName(location), name) << location;
}

TEST(ResetLines, OfferedWearLocationsFollowTypeAndWearFlags)
{
    // The order of the offered places counts, because a drop takes the first free one: flag B
    // offers 2 before 1, flag C 4 before 3. "streetlight" gets place 0 like "light" while "Light"
    // does not, so the type is searched for the lower-case word. Flag A adds no place.
    struct Case {
        const char* type;
        const char* wear;
        std::vector<int> offered;
    } cases[] = {
        {"jewelry", "AB", {2, 1}},  {"light", "A", {0}},          {"streetlight", "AO", {0, 17}},
        {"Light", "A", {}},         {"armor", "ACM", {4, 3, 15, 14}}, {"armor", "DEFGHIJKLNQP", {5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 18}},
        {"treasure", "0", {}},
    };
    for (const Case& c : cases) {
        TObjRec obj;
        obj.ItemType = c.type;
        obj.WearFlags = c.wear;
        EXPECT_EQ(OfferedWearLocations(&obj), c.offered) << c.type << " " << c.wear;
    }
    EXPECT_TRUE(OfferedWearLocations(nullptr).empty());
    TObjRec many;
    // Flag B offers two places, so twelve of them would make 24; the list stops at 19, as many as
    // there are wear locations from 0 to 18.
    many.WearFlags = "BBBBBBBBBBBB";
    EXPECT_EQ(OfferedWearLocations(&many).size(), 19u);
}

TEST(ResetLines, EachListShowsItsLines)
{
    Editor e;
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 1, "3013");
    e.Drop(ResetListKind::Room, 1, "3015");
    // 3999 and 3998 stand for vnums without a record in the area. The room list takes them all the
    // same and shows the bare number.
    e.Drop(ResetListKind::Room, 1, "3999");
    e.Drop(ResetListKind::Room, 0, "3998");
    EXPECT_EQ(e.Lines(ResetListKind::Room), (std::vector<std::string>{"3000: the guard", "3013: A bag lies here.",
                                                                      "3015: a rag", "3999", "3998"}));
    e.Selected(0);
    e.Drop(ResetListKind::Equipment, 1, "3010");
    e.Drop(ResetListKind::Inventory, 1, "3014");
    e.Drop(ResetListKind::Inventory, 1, "3999");
    // The drop chose place 2, the first that a ring offers. Overwriting the argument shows that
    // the line is worded from Args[3] at the time it is shown.
    e.Top(0).Equipment.back()->Args[3] = "4";
    EXPECT_EQ(e.Lines(ResetListKind::Equipment), (std::vector<std::string>{"a ring (neck)"}));
    EXPECT_EQ(e.Lines(ResetListKind::Inventory), (std::vector<std::string>{"a gem", "3999"}));
    e.Selected(1);
    e.Drop(ResetListKind::Contents, 1, "3014");
    e.Drop(ResetListKind::Contents, 1, "3014");
    EXPECT_EQ(e.Lines(ResetListKind::Contents), (std::vector<std::string>{"a gem (2x)"}));
}

TEST(DropRules, EquipmentTakesTheFirstFreePlaceTheObjectOffers)
{
    Editor e;
    e.Drop(ResetListKind::Room, 0, "3000");
    // The reference stays good through the drops below, since they add nodes under the guard and
    // leave the guard's own node in place.
    TResetNode& guard = e.Selected(0);
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3010"), DropResult::Done);
    // A completed drop turns the drag into kind 3, which the room list does not accept, so one
    // drag cannot be dropped there twice. Drop calls Pick again and so starts afresh each time.
    EXPECT_EQ(e.area.Drag.DragKind, 3);
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3010"), DropResult::Done);
    // The two earlier rings hold places 2 and 1, which is everything a ring offers, hence NoPlace.
    // CannotBeWorn below is the other case: the object offers no place at all, as with 3999, which
    // has no record.
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3010"), DropResult::NoPlace);
    EXPECT_EQ(e.area.Drag.DragKind, 1) << "a refused drop leaves the drag as it was";
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3011"), DropResult::Done);
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3012"), DropResult::CannotBeWorn);
    EXPECT_EQ(e.Drop(ResetListKind::Equipment, 1, "3999"), DropResult::CannotBeWorn);
    EXPECT_EQ(DropMessage(DropResult::NoPlace), "There is no place for this item !");
    EXPECT_EQ(DropMessage(DropResult::CannotBeWorn), "This object cannot be wielded or worn!");

    EXPECT_EQ(e.Lines(ResetListKind::Equipment),
              (std::vector<std::string>{"a ring (right finger)", "a ring (left finger)", "a lantern (light source)"}));
    ASSERT_EQ(guard.Equipment.size(), 3u);
    EXPECT_EQ(guard.Equipment[0]->Kind, ResetKind::Equipped);
    // The arguments of an equipped reset are, from the second on, the object, its limit with -1
    // for none, and the wear location. The second ring got 1 because 2 was taken.
    EXPECT_EQ(ArgsOf(*guard.Equipment[1]), (Args{"0", "3010", "-1", "1", ""}));
    EXPECT_EQ(guard.Equipment[0]->Comment, "\t\t* equipping a ring (right finger)");
}

TEST(DropRules, TheSameObjectPutTwiceCountsTwoAndPutsTwo)
{
    Editor e;
    e.Drop(ResetListKind::Room, 1, "3013");
    TResetNode& bag = e.Selected(0);
    EXPECT_EQ(e.Drop(ResetListKind::Contents, 1, "3014"), DropResult::Done);
    EXPECT_EQ(e.Drop(ResetListKind::Contents, 1, "3014"), DropResult::Done);
    ASSERT_EQ(bag.Contents.size(), 1u);
    EXPECT_EQ(bag.Contents[0]->Kind, ResetKind::Put);
    // For a put reset Args[2] is the limit in the world, Args[3] the container and Args[4] the
    // count wanted inside. With the limit left at 1 a server would stop after the first gem, as
    // the P case of ServerWorld shows.
    EXPECT_EQ(ArgsOf(*bag.Contents[0]), (Args{"0", "3014", "2", "3013", "2"})) << "the limit grows with the count";
    EXPECT_EQ(bag.Contents[0]->Comment, "\t\t* puttinging a gem into a bag");
    e.Drop(ResetListKind::Contents, 1, "3999");
    EXPECT_EQ(bag.Contents[1]->Comment, "\t\t* puttinging (3999) into (3013)");

    // A limit that already holds the count stays; past 50 only "no limit" holds them all.
    bag.Contents[0]->Args[2] = "-1";
    e.Drop(ResetListKind::Contents, 1, "3014");
    EXPECT_EQ(ArgsOf(*bag.Contents[0]), (Args{"0", "3014", "-1", "3013", "3"}));
    // The next gem makes the count 51. A limit of 51 would not do, since a server takes limits
    // above 50 as 6, so -1 is stored.
    bag.Contents[0]->Args[2] = "50";
    bag.Contents[0]->Args[4] = "50";
    e.Drop(ResetListKind::Contents, 1, "3014");
    EXPECT_EQ(ArgsOf(*bag.Contents[0]), (Args{"0", "3014", "-1", "3013", "51"}));
}

TEST(DropRules, MobileLimitsWorkAsDroppedAndFollowDeletions)
{
    Editor e;
    // ResetLimit is the mobile's limit for the whole area. A drop raises it by one and writes the
    // result into Args[2], so 3 gives 4 and the second guard 5.
    e.area.Mobs[1].ResetLimit = 3;  // three of the guard elsewhere
    const int resets = ResetCount(e.area);
    EXPECT_EQ(e.Drop(ResetListKind::Room, 0, "3000"), DropResult::Done);
    EXPECT_EQ(ResetCount(e.area), resets + 1) << "what the main window counts";
    EXPECT_TRUE(e.area.AreaModified);
    EXPECT_EQ(ArgsOf(e.Top(0)), (Args{"0", "3000", "4", "3050", "1"}));
    EXPECT_EQ(e.Top(0).Comment, "\t\t* resetting the guard into room 3050");
    e.Drop(ResetListKind::Room, 0, "3000");
    EXPECT_EQ(e.Limit("3000"), 5);
    EXPECT_EQ(ArgsOf(e.Top(0)), (Args{"0", "3000", "5", "3050", "2"})) << "the other guard's limit grows with it";
    EXPECT_EQ(ArgsOf(e.Top(1)), (Args{"0", "3000", "5", "3050", "2"}));

    const ShownLimits shown = LimitsOf(e.Top(0));
    EXPECT_EQ(shown.Global, "5");
    EXPECT_EQ(shown.Local, "2");

    // The second guard is selected and the first deleted, so the selection must survive and
    // afterwards be Top(0).
    e.Selected(1);
    EXPECT_TRUE(DeleteReset(e.area, e.target, ResetListKind::Room, &e.Top(0)));
    EXPECT_EQ(e.Limit("3000"), 4);
    // Deleting lowers the mobile's ResetLimit from 5 to 4 and the local limit from 2 to 1, while
    // the remaining reset keeps the global limit 5 it had stored.
    EXPECT_EQ(ArgsOf(e.Top(0)), (Args{"0", "3000", "5", "3050", "1"}));
    EXPECT_NE(e.target.SelectedReset, nullptr);
    // The last one goes: the selection with it. A limit never falls below 0.
    e.area.Mobs[1].ResetLimit = 0;
    EXPECT_TRUE(DeleteReset(e.area, e.target, ResetListKind::Room, &e.Top(0)));
    EXPECT_EQ(e.Limit("3000"), 0);
    EXPECT_EQ(e.target.SelectedReset, nullptr);
    EXPECT_TRUE(e.room().Resets.empty());
    EXPECT_FALSE(DeleteReset(e.area, e.target, ResetListKind::Room, nullptr));
}

TEST(DropRules, LocalLimitsOfReadResets)
{
    // Two guards read with local limits 1 and 0 and a cat with 3.
    std::string text = ResetFixture;
    // The nine characters replaced are the heading and the S that ends an empty section, so the
    // new lines land between them. If the fixture lost that text, find would return npos and
    // replace would throw.
    text.replace(text.find("#RESETS\nS"), 9, "#RESETS\nM 0 3000 2 3050 1\nM 0 3000 2 3050 0\nM 0 3001 1 3050 3\nS");
    Editor e(text);
    // Shown as they are stored, also where the room holds more of the mobile than the limit lets
    // the server place: a limit shown that the reset does not hold would go unsaved.
    EXPECT_EQ(LimitsOf(e.Top(1)).Local, "0");
    EXPECT_EQ(LimitsOf(e.Top(1)).Global, "2");
    EXPECT_EQ(LimitsOf(e.Top(2)).Local, "3");
    TResetNode unknown;
    unknown.Kind = ResetKind::Mobile;
    unknown.Args = {"0", "3999", "7", "3050", "x"};
    EXPECT_EQ(LimitsOf(unknown).Global, "7");
    EXPECT_EQ(LimitsOf(unknown).Local, "x");

    // A cat dropped beside one with a higher local limit: both keep the higher one.
    e.Drop(ResetListKind::Room, 0, "3001");
    EXPECT_EQ(e.Top(2).Args[4], "3");
    // The room now holds two cats, which alone would give a local limit of 2; the 3 read with the
    // first one is higher and goes to both. The global limit does follow the drop, from 1 to 2.
    EXPECT_EQ(e.Top(3).Args[4], "3");
    EXPECT_EQ(e.Top(3).Args[2], "2");
    // Deleting a guard leaves the other one placing: a local limit of 1 stays 1.
    DeleteReset(e.area, e.target, ResetListKind::Room, &e.Top(1));
    EXPECT_EQ(e.Top(0).Args[4], "1");
    // The list has closed up, so Top(1) is now the first cat. The cat left over goes from 3 to 2,
    // whereas the guard above stayed at 1 because 0 would stop it from appearing.
    DeleteReset(e.area, e.target, ResetListKind::Room, &e.Top(1));
    EXPECT_EQ(e.Top(1).Args[4], "2");
}

TEST(DropRules, TypedLimitsAreStored)
{
    Editor e;
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 0, "3001");
    // The drops have already set AreaModified; clearing it here makes the last check speak for the
    // typed limits alone.
    MarkSaved(e.area);
    StoreGlobalLimit(e.area, e.target, "9");
    EXPECT_EQ(e.Top(0).Args[2], "2") << "nothing without a selected mobile reset";
    e.Selected(0);
    // The reset keeps the first eight characters of the text, while the mobile's 16-bit ResetLimit
    // is held at its maximum of 32767.
    StoreGlobalLimit(e.area, e.target, "123456789");
    EXPECT_EQ(e.Top(0).Args[2], "12345678");
    EXPECT_EQ(e.Limit("3000"), 32767);
    StoreGlobalLimit(e.area, e.target, "7");
    // Text that is no number is stored in the reset as typed, but the mobile keeps the last limit
    // that was one, here 7.
    StoreGlobalLimit(e.area, e.target, "many");
    EXPECT_EQ(e.Top(0).Args[2], "many");
    EXPECT_EQ(e.Limit("3000"), 7);
    // A local limit belongs to the mobile in this room, so typing it for one guard sets it on the
    // other guard's reset as well.
    StoreLocalLimit(e.area, e.target, "4");
    EXPECT_EQ(e.Top(0).Args[4], "4");
    EXPECT_EQ(e.Top(1).Args[4], "4");
    EXPECT_EQ(e.Top(2).Args[4], "1") << "the cat's stay";
    EXPECT_TRUE(e.area.AreaModified);
}

TEST(DropRules, RefusedDropsChangeNothing)
{
    Editor e;
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 1, "3013");
    // With a mobile selected, the equipment and inventory lists have a valid place to drop into,
    // so the refusals below come from the kind dragged and not from a missing selection.
    e.Selected(0);
    MarkSaved(e.area);
    for (ResetListKind list : {ResetListKind::Equipment, ResetListKind::Inventory, ResetListKind::Contents}) {
        e.Pick(0, "3001");
        EXPECT_FALSE(AcceptsDrop(e.area.Drag, list));
        EXPECT_EQ(DropOnList(e.area, e.target, list), DropResult::Refused);
    }
    e.Pick(0, "3001");
    EXPECT_TRUE(AcceptsDrop(e.area.Drag, ResetListKind::Room));
    e.area.Drag.DragKind = 3;
    EXPECT_FALSE(AcceptsDrop(e.area.Drag, ResetListKind::Room));

    // A mobile line cannot be dragged; an object line dropped back on the room list stays.
    EXPECT_FALSE(StartResetDrag(e.area, e.target, ResetListKind::Room, &e.Top(0)));
    EXPECT_EQ(e.Move(ResetListKind::Room, &e.Top(1), ResetListKind::Room), DropResult::Refused);
    // The bag dropped on its own contents.
    TResetNode& bag = e.Selected(1);
    // Hanging the bag under itself would take it out of the room's tree. The drop reports Done but
    // moves nothing and leaves the area unmodified.
    EXPECT_EQ(e.Move(ResetListKind::Room, &bag, ResetListKind::Contents), DropResult::Done);
    EXPECT_EQ(e.room().Resets.size(), 2u);
    EXPECT_TRUE(bag.Contents.empty());
    EXPECT_FALSE(e.area.AreaModified);

    // Nothing is dropped without a room or a selection.
    e.target.SelectedReset = nullptr;
    EXPECT_EQ(e.Drop(ResetListKind::Inventory, 1, "3014"), DropResult::Refused);
    e.target.Room = nullptr;
    EXPECT_EQ(e.Drop(ResetListKind::Room, 1, "3014"), DropResult::Refused);
    EXPECT_FALSE(e.area.AreaModified);
}

TEST(DropRules, ObjectResetsMoveBetweenTheLists)
{
    Editor e;
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 1, "3010");
    e.Drop(ResetListKind::Room, 1, "3013");
    e.Drop(ResetListKind::Room, 1, "3014");
    e.Drop(ResetListKind::Room, 1, "3014");
    EXPECT_EQ(e.Top(1).Comment, "\t\t* loading a ring into room 3050");
    TResetNode& guard = e.Selected(0);

    // The ring from the room into the inventory, on to the equipment, back to the room.
    TResetNode* ring = &e.Top(1);
    EXPECT_EQ(e.Move(ResetListKind::Room, ring, ResetListKind::Inventory), DropResult::Done);
    ASSERT_EQ(guard.Contents.size(), 1u);
    EXPECT_EQ(guard.Contents[0].get(), ring) << "moved, not copied";
    EXPECT_EQ(ring->Kind, ResetKind::Given);
    // The room number in Args[3] is cleared, because a given reset has no place. The limit of -1
    // stays with the reset through each of the moves.
    EXPECT_EQ(ArgsOf(*ring), (Args{"0", "3010", "-1", "", ""}));
    EXPECT_EQ(ring->Comment, "\t\t\t* giving a ring");
    EXPECT_EQ(e.Move(ResetListKind::Inventory, ring, ResetListKind::Equipment), DropResult::Done);
    EXPECT_TRUE(guard.Contents.empty());
    EXPECT_EQ(ArgsOf(*ring), (Args{"0", "3010", "-1", "2", ""}));
    // A reset moved into the inventory or equipment gets a comment with three leading tabs, where
    // a new equipment drop writes two.
    EXPECT_EQ(ring->Comment, "\t\t\t* equipping a ring (right finger)");
    EXPECT_EQ(e.Move(ResetListKind::Equipment, ring, ResetListKind::Room), DropResult::Done);
    EXPECT_TRUE(guard.Equipment.empty());
    // A reset coming back to the room goes to the end of the list, so the bag is now at index 1
    // and the gems at 2 and 3.
    EXPECT_EQ(e.room().Resets.back().get(), ring);
    EXPECT_EQ(ring->Kind, ResetKind::Object);
    EXPECT_EQ(ArgsOf(*ring), (Args{"0", "3010", "-1", "3050", ""}));
    EXPECT_EQ(ring->Comment, "\t\t* loading a ring into room 3050");

    // Both gems into the bag: one line counting two; the second reset is gone and no longer dragged.
    TResetNode& bag = e.Selected(1);
    EXPECT_EQ(e.Move(ResetListKind::Room, &e.Top(2), ResetListKind::Contents), DropResult::Done);
    EXPECT_EQ(bag.Contents[0]->Comment, "\t\t* putting a gem into a bag");
    // Index 2 again, because the first gem has left the list and the second moved up. This one is
    // merged into the existing line and its node destroyed, so DragReset must be cleared or it
    // would dangle.
    EXPECT_EQ(e.Move(ResetListKind::Room, &e.Top(2), ResetListKind::Contents), DropResult::Done);
    EXPECT_EQ(e.area.Drag.DragReset, nullptr);
    EXPECT_EQ(e.Lines(ResetListKind::Room), (std::vector<std::string>{"3000: the guard", "3013: A bag lies here.",
                                                                      "3010: A ring lies here."}));
    EXPECT_EQ(e.Lines(ResetListKind::Contents), (std::vector<std::string>{"a gem (2x)"}));

    // Deleting from the contents; a reset of another room is no selection here.
    EXPECT_TRUE(DeleteReset(e.area, e.target, ResetListKind::Contents, bag.Contents[0].get()));
    EXPECT_TRUE(bag.Contents.empty());
    // SelectedReset still points at the bag in the other room. SelectedIn answers null for it,
    // which keeps a contents drop from changing a room that is no longer shown.
    e.target.Room = &e.area.Rooms[2];
    EXPECT_EQ(SelectedIn(e.target), nullptr);
    EXPECT_EQ(e.Drop(ResetListKind::Contents, 1, "3014"), DropResult::Refused);
}

// The resets of a saved file run as a Rom 2.4 server runs them at an area reset, with no player
// about: what ends up in each room, on each mobile and in each container.
class ServerWorld {
public:
    // Runs the reset section once, on top of what earlier calls left behind, so calling it twice
    // imitates two area resets in a row. A text without "#RESETS" makes substr throw.
    void Run(const std::string& saved)
    {
        std::istringstream in(saved.substr(saved.find("#RESETS")));
        std::string line;
        std::getline(in, line);
        // Tells whether the previous command placed something. Each command sets it and the G, E
        // and P commands ask for it, so a mobile that was held back takes its belongings with it.
        bool last = false;
        while (std::getline(in, line) && line.rfind('S', 0) != 0) {
            std::istringstream words(line);
            char cmd = 0;
            // Only the numbers a letter really has are read, so the comment behind them is not
            // parsed. "M 0 3000 2 3050 1" gives a1 3000, a2 2, a3 3050 and a4 1; a G line stops
            // after a2.
            long ignored = 0, a1 = 0, a2 = 0, a3 = 0, a4 = 0;
            words >> cmd >> ignored >> a1 >> a2;
            if (cmd == 'M' || cmd == 'O' || cmd == 'P' || cmd == 'E')
                words >> a3;
            if (cmd == 'M' || cmd == 'P')
                words >> a4;
            // The limit for objects: -1 is practically none, a value above 50 counts as 6, and
            // others stand as they are. The M case compares the plain a2 instead.
            const long limit = a2 == -1 ? 1L << 30 : a2 > 50 ? 6 : a2;
            switch (cmd) {
            case 'M':
                // Both limits must leave room: a2 for the whole world, a4 for this room. On a
                // second run the hall's guard is already there, 1 < 1 fails, and the E and G lines
                // after it are skipped.
                last = Count(mobs_, a1) < a2 && RoomCount(a1, a3) < a4;
                if (last)
                    mobs_.push_back({a1, a3, {}});
                break;
            case 'O':
                // An object is loaded unless one of the same vnum already lies in that room, so
                // repeated resets do not pile it up. The limit is not asked.
                last = std::none_of(objs_.begin(), objs_.end(), [&](const Obj& o) { return o.vnum == a1 && o.room == a3; });
                if (last)
                    objs_.push_back({a1, a3, -1, -1});
                break;
            case 'P': {
                // The search runs to the end, so the newest container of that vnum is filled. It
                // is kept as an index because the push_back below may move the objects in memory.
                int into = -1;
                for (int i = 0; i < static_cast<int>(objs_.size()); ++i)
                    if (objs_[i].vnum == a3)
                        into = i;
                // A container lying in a room can be filled again later, but one that is carried
                // or inside another, with room 0, only right after the command that placed it.
                last = into >= 0 && (objs_[into].room != 0 || last) && Count(objs_, a1) < limit && Held(into, a1) <= a4;
                // Two gems with limit 2 and count 2: the first leaves one in the world, the second
                // reaches the limit and ends the loop. On the next run the limit test above fails
                // and nothing is added.
                while (last && Held(into, a1) < a4) {
                    objs_.push_back({a1, 0, into, -1});
                    if (Count(objs_, a1) >= limit)
                        break;
                }
                break;
            }
            case 'G':
            case 'E':
                // Things go to the newest mobile, whatever command set last. That is why a saved
                // file must list the belongings directly behind their mobile and not behind
                // another one.
                if (!last || mobs_.empty())
                    break;
                last = Count(objs_, a1) < limit;
                if (last) {
                    // The object and its worn entry are added together, so the k-th object of a
                    // mobile belongs to worn[k]. Carried relies on this.
                    objs_.push_back({a1, 0, -1, static_cast<int>(mobs_.size()) - 1});
                    mobs_.back().worn.push_back(cmd == 'E' ? a3 : -1);
                }
                break;
            default:
                break;
            }
        }
    }
    // The arguments are in the opposite order from RoomCount, and as both are long the compiler
    // would not notice a swap.
    int MobsIn(long room, long vnum) const { return RoomCount(vnum, room); }
    // What the mobile of `vnum` carries: object vnum and where it is worn (-1 carried).
    std::vector<std::pair<long, long>> Carried(long vnum) const
    {
        std::vector<std::pair<long, long>> carried;
        for (int m = 0; m < static_cast<int>(mobs_.size()); ++m) {
            if (mobs_[m].vnum != vnum)
                continue;
            // Counts the objects of this mobile alone, in the order they were given. With several
            // mobiles of the vnum, their belongings follow one another in a single list.
            std::size_t k = 0;
            for (const Obj& o : objs_)
                if (o.mob == m)
                    carried.push_back({o.vnum, mobs_[m].worn[k++]});
        }
        return carried;
    }
    // How many objects of `vnum` lie in the containers of `container`.
    int InContainer(long container, long vnum) const
    {
        int n = 0;
        // o.in is tested before it is used as an index, since objects outside containers have -1
        // there. Each match adds 1.
        for (const Obj& o : objs_)
            n += o.vnum == vnum && o.in >= 0 && objs_[o.in].vnum == container;
        return n;
    }

private:
    struct Mob {
        long vnum, room;
        std::vector<long> worn;
    };
    // An object is in one place: a room, a container or on a mobile. room is 0 for the latter two;
    // in and mob are indexes into objs_ and mobs_, or -1.
    struct Obj {
        long vnum, room;
        int in, mob;
    };
    template <class T>
    static long Count(const std::vector<T>& all, long vnum)
    {
        return std::count_if(all.begin(), all.end(), [vnum](const T& x) { return x.vnum == vnum; });
    }
    long RoomCount(long vnum, long room) const
    {
        return std::count_if(mobs_.begin(), mobs_.end(), [&](const Mob& m) { return m.vnum == vnum && m.room == room; });
    }
    int Held(int container, long vnum) const
    {
        return static_cast<int>(std::count_if(objs_.begin(), objs_.end(), [&](const Obj& o) { return o.in == container && o.vnum == vnum; }));
    }
    // Both vectors keep their entries between runs and only grow, so the indexes stored in Obj
    // stay valid.
    std::vector<Mob> mobs_;
    std::vector<Obj> objs_;
};

// Gives the command letters of the saved resets in file order, up to the closing S, so a test can
// check their order in one string.
std::string Letters(const std::string& saved)
{
    std::string letters;
    std::istringstream in(saved.substr(saved.find("#RESETS")));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind('S', 0) != 0)
        letters += line.substr(0, 1);
    return letters;
}

TEST(DropRules, ResetsBuiltByDropsWorkInTheGameAndReadBack)
{
    // Read resets in the yard, a guard among them; in the hall a guard wearing a ring and a
    // lantern and carrying a rag, a bag with two gems, the cat dropped before the guard's things.
    // The hall's resets run first.
    std::string text = ResetFixture;
    // The yard's guard is read with a global limit of 1. Since the hall's guard is placed first,
    // that limit would keep the yard's from appearing unless the drop raises it too.
    text.replace(text.find("#RESETS\nS"), 9, "#RESETS\nO 0 3012 0 3051\nM 0 3000 1 3051 1\nS");
    Editor e(text);
    e.Drop(ResetListKind::Room, 0, "3000");
    e.Drop(ResetListKind::Room, 1, "3013");
    e.Drop(ResetListKind::Room, 0, "3001");
    e.Selected(1);
    e.Drop(ResetListKind::Contents, 1, "3014");
    e.Drop(ResetListKind::Contents, 1, "3014");
    e.Selected(0);
    e.Drop(ResetListKind::Equipment, 1, "3010");
    e.Drop(ResetListKind::Inventory, 1, "3015");
    e.Drop(ResetListKind::Equipment, 1, "3011");

    NoStatus quiet;
    const std::string saved = AreaText(e.area, FileForm::Rom24, quiet);
    // Read as the guard with ring, rag and lantern (M E G E), the bag with its gems in one put (O
    // P), the cat (M), then the yard's object and guard (O M).
    EXPECT_EQ(Letters(saved), "MEGEOPMOM") << "each mobile with its things, each container with its contents";
    EXPECT_NE(saved.find("M 0 3000 2 3050 1\t\t* resetting the guard into room 3050\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("M 0 3000 2 3051 1"), std::string::npos) << "the yard's guard keeps appearing: " << saved;

    // Each round starts a new world and runs the file once or twice. The same expectations hold
    // for both, which proves that a second reset duplicates nothing.
    for (int round = 1; round <= 2; ++round) {
        ServerWorld world;
        for (int i = 0; i < round; ++i)
            world.Run(saved);
        EXPECT_EQ(world.MobsIn(3050, 3000), 1) << "round " << round;
        EXPECT_EQ(world.MobsIn(3050, 3001), 1);
        EXPECT_EQ(world.MobsIn(3051, 3000), 1);
        EXPECT_EQ(world.Carried(3000), (std::vector<std::pair<long, long>>{{3010, 2}, {3015, -1}, {3011, 0}}));
        EXPECT_EQ(world.InContainer(3013, 3014), 2);
    }

    Recorder rec;
    AreaModel back;
    // Fatal, as are the size checks further down, because the code after them indexes into the
    // tree that was read.
    ASSERT_EQ(ReadAreaText(back, saved, "back.are", rec, rec), ReadResult::Complete);
    // The same tree, each empty value that a server reads before a comment written as "0".
    const auto written = [](const TResetNode& n) {
        Args args = ArgsOf(n);
        // The number of arguments depends on the letter; those beyond it stay as they are. Without
        // a comment behind them, empty values are left empty as well.
        const std::size_t read = static_cast<std::size_t>(ResetArgumentCount(std::string(1, ResetLetter(n.Kind))));
        for (std::size_t i = 0; i < read && !n.Comment.empty(); ++i)
            args[i] = TextOrZero(args[i]);
        return args;
    };
    const TRoomRec& hall = back.Rooms[1];
    ASSERT_EQ(hall.Resets.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TResetNode& a = *e.room().Resets[i];
        const TResetNode& b = *hall.Resets[i];
        EXPECT_EQ(written(a), ArgsOf(b));
        EXPECT_EQ(a.Kind, b.Kind);
        EXPECT_EQ(a.Comment, b.Comment);
        ASSERT_EQ(a.Equipment.size(), b.Equipment.size());
        ASSERT_EQ(a.Contents.size(), b.Contents.size());
        for (std::size_t k = 0; k < a.Equipment.size(); ++k)
            EXPECT_EQ(written(*a.Equipment[k]), ArgsOf(*b.Equipment[k]));
        for (std::size_t k = 0; k < a.Contents.size(); ++k)
            EXPECT_EQ(written(*a.Contents[k]), ArgsOf(*b.Contents[k]));
    }
    // Both guard resets were saved with a global limit of 2, and reading them brings the mobile's
    // limit back to the same value.
    EXPECT_EQ(back.Mobs[1].ResetLimit, 2);
    EXPECT_EQ(back.Rooms[2].Resets.size(), 2u);
}

}  // namespace
}  // namespace tirnel::test
