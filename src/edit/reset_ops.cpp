/*
 * Edits the resets of a room and words the notes shown beside them. Randomised exits are kept as
 * an unplaced "R" line of the area's reset table, while mobiles and objects are nodes of the
 * room's tree. MoveReset must keep two orders in step: the node's place in its list and the place
 * of its lines in the area's reset sequence. It works the new sequence out on copies and touches
 * the area only when no put would lose its container. The notes read limits and counts through
 * Whole, which turns unusable text into a fallback value.
 */
#include "edit/reset_ops.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "areafile/reset_order.h"
#include "document/document.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

bool ValidRoom(const AreaModel& area, int i) { return i >= 1 && i <= area.Rooms.Count(); }

// The unplaced "R" line of room i, 0 for none.
int ShuffleLine(const AreaModel& area, int i)
{
    for (int k = 1; k <= area.Resets.Count(); ++k) {
        const TResetRec& line = area.Resets[k];
        if (line.Unplaced && line.Command == "R" && line.Args[1] == area.Rooms[i].Vnum.view())
            return k;
    }
    return 0;
}

// Reads a whole number with an optional sign: "-1" gives -1 and "+5" gives 5. Empty text, a sign
// alone, any other character and a size above 1000000 give `otherwise`.
long Whole(std::string_view text, long otherwise)
{
    if (text.empty())
        return otherwise;
    long n = 0;
    std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at == text.size())
        return otherwise;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return otherwise;
        n = n * 10 + (text[at] - '0');
        // Checked after each digit, so the next multiplication starts from at most 1000000 and
        // cannot overflow even a 32-bit long.
        if (n > 1000000)
            return otherwise;
    }
    return text[0] == '-' ? -n : n;
}

// Collects the node itself and everything worn, carried or contained below it.
void Subtree(const TResetNode& node, std::unordered_set<const TResetNode*>& out)
{
    out.insert(&node);
    for (const auto& n : node.Equipment)
        Subtree(*n, out);
    for (const auto& n : node.Contents)
        Subtree(*n, out);
}

}  // namespace

int RoomShuffle(const AreaModel& area, int i)
{
    if (!ValidRoom(area, i))
        return 0;
    const int k = ShuffleLine(area, i);
    // A count that is no number reads as 0, the same as a room with no line.
    return k ? static_cast<int>(Whole(area.Resets[k].Args[2].view(), 0)) : 0;
}

std::string ShuffleNote(int count)
{
    if (count >= 0 && count <= DirectionCount)
        return {};
    return "A stock Rom 2.4 server stops at boot on this count: bad exit " + std::to_string(count) + ".";
}

// False means a bad room or count, or a full table when a new line is needed. True does not prove
// a change: count 0 without a line, or the count already stored, is a success too.
bool SetRoomShuffle(AreaModel& area, int i, int count)
{
    if (!ValidRoom(area, i) || count < 0 || count > DirectionCount)
        return false;
    const int k = ShuffleLine(area, i);
    Change edit(area, "randomised exits of room " + area.Rooms[i].Vnum.str());
    if (count == 0) {
        if (k)
            edit.Remove(area.Resets, k);
        return true;
    }
    const std::string text = std::to_string(count);
    if (k) {
        // An equal count leaves the line untouched.
        if (area.Resets[k].Args[2] != text) {
            edit.Touch(area.Resets[k]);
            area.Resets[k].Args[2] = text;
        }
        return true;
    }
    if (area.Resets.Full())
        return false;
    edit.TouchTable(area.Resets);
    TResetRec* line = area.Resets.AppendNew();
    line->Command = "R";
    line->Args[0] = "0";
    line->Args[1] = area.Rooms[i].Vnum;
    line->Args[2] = text;
    // ShuffleLine accepts unplaced lines only; without this mark the line would not be found again
    // and the next call would add a second one.
    line->Unplaced = true;
    return true;
}

namespace {

// Only lines without a node in a tree qualify. Equipment and inventory that have nodes are found
// through Subtree instead.
bool GivenLine(const ResetItem& item)
{
    return item.what == ResetItem::What::Line && !item.line->Command.empty() &&
           (item.line->Command.view()[0] == 'E' || item.line->Command.view()[0] == 'G');
}

// A line's command letter and its first and third arguments (object and container of a "P").
struct LineWords {
    char letter = 0;
    std::string_view object, container;
};
// Gives nodes and bare lines one shape, so the container check need not tell them apart. Other
// items get letter 0, which no test matches. The views point into the records and last only as
// long as those texts stay unchanged.
LineWords WordsOf(const ResetItem& item)
{
    if (item.what == ResetItem::What::Node)
        return {ResetLetter(item.node->Kind), item.node->Args[1].view(), item.node->Args[3].view()};
    if (item.what == ResetItem::What::Line && !item.line->Command.empty())
        return {item.line->Command.view()[0], item.line->Args[1].view(), item.line->Args[3].view()};
    return {};
}
// The address of the record behind an item. It is the same in every copy of the sequence, so the
// sets made before and after a move can be compared.
const void* Identity(const ResetItem& item)
{
    return item.what == ResetItem::What::Node ? static_cast<const void*>(item.node) : static_cast<const void*>(item.line);
}

// The "P" lines of a sequence that follow a line making an object of their container's vnum (an
// "O", "P", "G" or "E"): a server needs one made before it puts anything in.
std::unordered_set<const void*> PutsWithContainer(const std::vector<ResetItem>& seq)
{
    std::unordered_set<std::int32_t> made;
    std::unordered_set<const void*> found;
    for (const ResetItem& item : seq) {
        const LineWords w = WordsOf(item);
        if (w.letter != 'O' && w.letter != 'P' && w.letter != 'G' && w.letter != 'E')
            continue;
        // Tested before the line's own object is added, so a put cannot serve as its own
        // container. Its object does count for later lines, which allows a container inside a
        // container.
        if (w.letter == 'P' && made.count(ParseNumber(w.container)))
            found.insert(Identity(item));
        made.insert(ParseNumber(w.object));
    }
    return found;
}

}  // namespace

// Moves the reset at index `from` of the list so that it ends up at index `to`, both counted from
// 0. With A, B, C, moving 0 to 2 first leaves B, C and then gives B, C, A. A bad room or index, or
// two equal ones, returns a default outcome with nothing changed.
MoveOutcome MoveReset(AreaModel& area, int i, ResetList& list, int from, int to)
{
    const int n = static_cast<int>(list.size());
    if (!ValidRoom(area, i) || from < 0 || from >= n || to < 0 || to >= n || from == to)
        return {};
    const std::vector<ResetItem> seq = ResetSequence(area);
    // The list as it will be.
    std::vector<TResetNode*> order;
    for (const auto& node : list)
        order.push_back(node.get());
    TResetNode* moved = order[static_cast<std::size_t>(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);

    // The moved reset's lines, taken out of the sequence in their order.
    std::unordered_set<const TResetNode*> mine;
    Subtree(*moved, mine);
    std::vector<bool> taken(seq.size(), false);
    std::size_t end = 0;
    for (std::size_t k = 0; k < seq.size(); ++k)
        if (seq[k].what == ResetItem::What::Node && mine.count(seq[k].node)) {
            // The lines of one tree need not stand side by side, so each is marked on its own, and
            // `end` is left just behind the last of them.
            taken[k] = true;
            end = k + 1;
        }
    // A mobile takes along the E and G lines that follow it without a place in its tree (objects
    // of another area): a server gives them to the mobile before them.
    if (moved->Kind == ResetKind::Mobile)
        for (; end < seq.size() && GivenLine(seq[end]); ++end)
            taken[end] = true;
    std::vector<ResetItem> lines;
    std::vector<ResetItem> rest;
    // Both halves keep their order, so the moved lines stay in sequence among themselves and so do
    // the others.
    for (std::size_t k = 0; k < seq.size(); ++k)
        (taken[k] ? lines : rest).push_back(seq[k]);
    // They go before the first line of the reset now behind it, or after the last line of the one
    // now before it.
    std::size_t at = rest.size();
    // Finds the first or the last line of a neighbour's whole tree in what remains. The size of
    // `rest` means the neighbour has no line there.
    const auto lineOf = [&](const TResetNode* target, bool last) {
        std::unordered_set<const TResetNode*> theirs;
        Subtree(*target, theirs);
        std::size_t found = rest.size();
        for (std::size_t k = 0; k < rest.size(); ++k)
            if (rest[k].what == ResetItem::What::Node && theirs.count(rest[k].node)) {
                found = k;
                if (!last)
                    break;
            }
        return found;
    };
    // In the last place there is no reset behind, so the one before decides. It exists: `from` and
    // `to` differ, so the list has two entries or more and `to` is at least 1. With neither
    // neighbour found the lines go to the end.
    if (to + 1 < n)
        at = lineOf(order[static_cast<std::size_t>(to + 1)], false);
    else if (const std::size_t last = lineOf(order[static_cast<std::size_t>(to - 1)], true); last < rest.size()) {
        at = last + 1;
        // Not between a mobile and the E and G lines that follow it.
        if (order[static_cast<std::size_t>(to - 1)]->Kind == ResetKind::Mobile)
            while (at < rest.size() && GivenLine(rest[at]))
                ++at;
    }
    // With lines a1 a2 b1 c1 of the resets A, B and C, moving A behind B leaves b1 c1. The first
    // line of C is at index 1, and the result is b1 a1 a2 c1.
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());

    // An order a server cannot run is refused: a "P" that found its container made before it
    // would now come before every line that makes one.
    const std::unordered_set<const void*> before = PutsWithContainer(seq), after = PutsWithContainer(rest);
    // Only a put that had its container before and lacks it now stops the move; one that had none
    // already does not block it. The sequence is taken from the area and not from this room alone,
    // so the put need not belong to the moved tree.
    for (const ResetItem& item : rest)
        if (before.count(Identity(item)) && !after.count(Identity(item))) {
            const LineWords w = WordsOf(item);
            return {MoveOutcome::Result::PutBeforeContainer, std::string(w.object), std::string(w.container)};
        }

    Change edit(area, "move reset in room " + area.Rooms[i].Vnum.str());
    edit.TouchResets(area.Rooms[i]);
    edit.TouchOrders();
    // Only the owning pointer changes its place. The node keeps its address, so the items in
    // `rest` still point to it when the lines are numbered below.
    auto node = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(node));
    // Every line gets its place anew, in this order.
    NumberResetLines(area, rest);
    return {MoveOutcome::Result::Moved, {}, {}};
}

std::string MoveMessage(const AreaModel& area, const MoveOutcome& outcome)
{
    if (outcome.What != MoveOutcome::Result::PutBeforeContainer)
        return {};
    // An object that is not in the area is named by its vnum, as in "object 3010".
    const auto name = [&](const std::string& vnum) {
        const int o = FindObj(area, vnum);
        return o ? area.Objs[o].ShortDesc.str() : "object " + vnum;
    };
    const std::string container = name(outcome.Container);
    return "This order cannot run on a server: " + name(outcome.Object) + " would go into " + container + " before " +
           container + " is made.";
}

namespace {

// The merge key of the typing into one field of one reset.
std::string KeyOf(const char* field, const TResetNode& node)
{
    // The address tells apart two resets of the same vnum, and the field name tells a put's limit
    // from its count.
    return std::string(field) + " " + std::to_string(reinterpret_cast<std::uintptr_t>(&node));
}

}  // namespace

// Stores the text as typed, without parsing it. Mobiles are turned away because their Args[2] is
// the world limit, and an equal text opens no Change.
void SetResetLimit(AreaModel& area, TResetNode& node, std::string_view limit)
{
    if (node.Kind == ResetKind::Mobile || node.Kind == ResetKind::None || node.Args[2] == limit)
        return;
    Change edit(area, "limit of object " + node.Args[1].str(), KeyOf("limit", node));
    edit.Touch(node);
    node.Args[2] = limit;
}

void SetPutCount(AreaModel& area, TResetNode& node, std::string_view count)
{
    // The kind is tested because Args[4] means something else elsewhere: for a mobile it is the
    // room limit.
    if (node.Kind != ResetKind::Put || node.Args[4] == count)
        return;
    Change edit(area, "count of object " + node.Args[1].str(), KeyOf("count", node));
    edit.Touch(node);
    node.Args[4] = count;
}

bool KeepsShop(const AreaModel& area, std::string_view mobile)
{
    if (!IsNumber(mobile))
        return false;
    const std::int32_t vnum = ParseNumber(mobile);
    // Vnums are compared as numbers, and a keeper text that is no number matches no mobile.
    for (int k = 1; k <= area.Shops.Count(); ++k)
        if (IsNumber(area.Shops[k].Keeper.view()) && ParseNumber(area.Shops[k].Keeper.view()) == vnum)
            return true;
    return false;
}

std::string LimitNote(const TResetNode& node, bool keeper)
{
    if (node.Kind != ResetKind::Given && node.Kind != ResetKind::Equipped && node.Kind != ResetKind::Put)
        return {};
    // A shop keeper lifts the limit for what it is given or wears; a put goes on to the checks
    // below.
    if (node.Kind != ResetKind::Put && keeper)
        return "shop stock: no limit";
    // A server makes objects until the container holds the count: none for a count below 1.
    if (node.Kind == ResetKind::Put && Whole(node.Args[4].view(), 0) < 1)
        return "a count below 1 puts nothing in";
    // Text that is no number reads as 0 and so gets the "four resets in five" note.
    const long limit = Whole(node.Args[2].view(), 0);
    if (limit == -1)
        return "no limit";
    const std::string verb = node.Kind == ResetKind::Put ? "put" : "give";
    if (limit == 0 || limit < -1)
        return "four resets in five " + verb + " nothing, the fifth one";
    // A limit above 50 counts as 6. For a put with limit 60 and count 10 the note is "the server
    // takes 6; at most 6 put, not 10"; limit 10 with count 5 gives no note.
    const long taken = limit > 50 ? 6 : limit;
    std::string note = limit > 50 ? "the server takes 6" : "";
    if (node.Kind == ResetKind::Put) {
        const long count = Whole(node.Args[4].view(), 0);
        if (taken < count)
            note += (note.empty() ? "" : "; ") + ("at most " + std::to_string(taken) + " put, not " + std::to_string(count));
    }
    return note;
}

// The text to append to a list line, hence its leading blank. Limit -1 is left out: a put with
// limit -1 and count 3 gives " [count 3]", and a given object with -1 gives nothing. Limit 60
// shows as " [limit 60 (6)]".
std::string LimitsText(const TResetNode& node, bool withCount)
{
    switch (node.Kind) {
    case ResetKind::Mobile:
        return " [world " + std::string(node.Args[2].view()) + ", room " + std::string(node.Args[4].view()) + "]";
    case ResetKind::Given:
    case ResetKind::Equipped:
    case ResetKind::Put: {
        std::string text;
        if (const long limit = Whole(node.Args[2].view(), 0); limit != -1)
            text = "limit " + std::string(node.Args[2].view()) + (limit > 50 ? " (6)" : "");
        if (node.Kind == ResetKind::Put && withCount)
            text += (text.empty() ? "" : ", ") + std::string("count ") + std::string(node.Args[4].view());
        return text.empty() ? std::string() : " [" + text + "]";
    }
    default:
        return {};
    }
}

std::vector<std::string> DoorResetLines(const AreaModel& area, int i)
{
    static constexpr const char* Words[] = {"north", "east", "south", "west", "up", "down"};
    std::vector<std::string> out;
    if (!ValidRoom(area, i))
        return out;
    for (const TExitRec& exit : area.Rooms[i].Exits) {
        // State "0" has no line to show. The direction is checked before it is used as an index
        // into Words, which must hold a word for each direction, in their order.
        if (exit.DoorState == "0" || exit.Direction < 0 || exit.Direction >= DirectionCount)
            continue;
        // Null marks a state without a word, which is then shown by its text, such as "door north:
        // state 3".
        const char* state = exit.DoorState == "1" ? "closed" : exit.DoorState == "2" ? "locked" : nullptr;
        out.push_back(std::string("door ") + Words[exit.Direction] + ": " +
                      (state ? std::string(state) : "state " + std::string(exit.DoorState.view())));
    }
    return out;
}

}  // namespace tirnel
