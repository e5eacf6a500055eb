#include "edit/reset_ops.h"

#include <algorithm>
#include <unordered_set>

#include "areafile/reset_order.h"
#include "document/document.h"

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
        if (n > 1000000)
            return otherwise;
    }
    return text[0] == '-' ? -n : n;
}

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
    return k ? static_cast<int>(std::max(0L, Whole(area.Resets[k].Args[2].view(), 0))) : 0;
}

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
    line->Unplaced = true;
    return true;
}

void MoveReset(AreaModel& area, int i, ResetList& list, int from, int to)
{
    const int n = static_cast<int>(list.size());
    if (!ValidRoom(area, i) || from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    Change edit(area, "move reset in room " + area.Rooms[i].Vnum.str());
    edit.TouchResets(area.Rooms[i]);
    edit.TouchOrders();
    std::vector<ResetItem> seq = ResetSequence(area);
    TResetNode& moved = *list[static_cast<std::size_t>(from)];
    auto node = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(node));

    // The moved reset's lines, taken out of the sequence in their order.
    std::unordered_set<const TResetNode*> mine;
    Subtree(moved, mine);
    std::vector<bool> taken(seq.size(), false);
    std::size_t end = 0;
    for (std::size_t k = 0; k < seq.size(); ++k)
        if (seq[k].what == ResetItem::What::Node && mine.count(seq[k].node)) {
            taken[k] = true;
            end = k + 1;
        }
    // A mobile takes along the E and G lines that follow it without a place in its tree (objects
    // of another area): a server gives them to the mobile before them.
    if (moved.Kind == ResetKind::Mobile)
        for (; end < seq.size() && seq[end].what == ResetItem::What::Line && !seq[end].line->Command.empty() &&
               (seq[end].line->Command.view()[0] == 'E' || seq[end].line->Command.view()[0] == 'G');
             ++end)
            taken[end] = true;
    std::vector<ResetItem> lines;
    std::vector<ResetItem> rest;
    for (std::size_t k = 0; k < seq.size(); ++k)
        (taken[k] ? lines : rest).push_back(seq[k]);
    // They go before the first line of the reset now behind it, or after the last line of the one
    // now before it.
    std::size_t at = rest.size();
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
    if (to + 1 < n)
        at = lineOf(list[static_cast<std::size_t>(to + 1)].get(), false);
    else if (const std::size_t last = lineOf(list[static_cast<std::size_t>(to - 1)].get(), true); last < rest.size()) {
        at = last + 1;
        // Not between a mobile and the E and G lines that follow it.
        if (list[static_cast<std::size_t>(to - 1)]->Kind == ResetKind::Mobile)
            while (at < rest.size() && rest[at].what == ResetItem::What::Line && !rest[at].line->Command.empty() &&
                   (rest[at].line->Command.view()[0] == 'E' || rest[at].line->Command.view()[0] == 'G'))
                ++at;
    }
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());

    // Every line gets its place anew, in this order.
    NumberResetLines(area, rest);
}

void SetResetLimit(AreaModel& area, TResetNode& node, std::string_view limit)
{
    if (node.Kind == ResetKind::Mobile || node.Kind == ResetKind::None || node.Args[2] == limit)
        return;
    Change edit(area, "reset limit");
    edit.Touch(node);
    node.Args[2] = limit;
}

void SetPutCount(AreaModel& area, TResetNode& node, std::string_view count)
{
    if (node.Kind != ResetKind::Put || node.Args[4] == count)
        return;
    Change edit(area, "reset count");
    edit.Touch(node);
    node.Args[4] = count;
}

std::string LimitsText(const TResetNode& node)
{
    switch (node.Kind) {
    case ResetKind::Mobile:
        return " [world " + std::string(node.Args[2].view()) + ", room " + std::string(node.Args[4].view()) + "]";
    case ResetKind::Given:
    case ResetKind::Equipped:
    case ResetKind::Put: {
        std::string text;
        if (Whole(node.Args[2].view(), 0) != -1)
            text = "limit " + std::string(node.Args[2].view());
        if (node.Kind == ResetKind::Put)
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
        if (exit.DoorState == "0" || exit.Direction < 0 || exit.Direction >= DirectionCount)
            continue;
        const char* state = exit.DoorState == "1" ? "closed" : exit.DoorState == "2" ? "locked" : nullptr;
        out.push_back(std::string("door ") + Words[exit.Direction] + ": " +
                      (state ? std::string(state) : "state " + std::string(exit.DoorState.view())));
    }
    return out;
}

}  // namespace tirnel
