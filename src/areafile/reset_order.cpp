#include "areafile/reset_order.h"

#include <algorithm>
#include <unordered_map>

namespace tirnel {

namespace {

struct Entry {
    ResetItem item;
    std::int32_t order;  // 0: no place yet
    std::size_t walk;    // rooms in table order, each its doors then its tree depth first; lines last
};

bool LineIs(const TResetRec& line, char c) { return !line.Command.empty() && line.Command.str()[0] == c; }

bool IsMobile(const ResetItem& it)
{
    if (it.what == ResetItem::What::Node)
        return it.node->Kind == ResetKind::Mobile;
    return it.what == ResetItem::What::Line && LineIs(*it.line, 'M');
}

// An "E" or "G": it belongs to the mobile before it.
bool IsCarried(const ResetItem& it)
{
    if (it.what == ResetItem::What::Node)
        return it.node->Kind == ResetKind::Given || it.node->Kind == ResetKind::Equipped;
    return it.what == ResetItem::What::Line && (LineIs(*it.line, 'E') || LineIs(*it.line, 'G'));
}

void CollectTree(const ResetList& list, int room, const TResetNode* parent, std::vector<Entry>& all)
{
    for (const auto& n : list) {
        ResetItem it;
        it.room = room;
        it.node = n.get();
        it.parent = parent;
        all.push_back({it, n->Order, all.size()});
        if (n->Kind == ResetKind::Mobile)
            CollectTree(n->Equipment, room, n.get(), all);
        CollectTree(n->Contents, room, n.get(), all);
    }
}

std::vector<Entry> Collect(const AreaModel& area)
{
    std::vector<Entry> all;
    for (int r = 1; r <= area.Rooms.Count(); ++r) {
        const TRoomRec& room = area.Rooms[r];
        for (int slot = 1; slot <= room.ExitCount(); ++slot) {
            const TExitRec& exit = room.Exit(slot);
            if (exit.DoorState == "0")
                continue;
            // One door reset sets every exit of its direction: two exits one way get one line,
            // the state of the later one, as reading the two lines back would give.
            bool later = false;
            for (int other = slot + 1; other <= room.ExitCount(); ++other)
                later = later || (room.Exit(other).Direction == exit.Direction && room.Exit(other).DoorState != "0");
            if (later)
                continue;
            ResetItem it;
            it.what = ResetItem::What::Door;
            it.room = r;
            it.slot = slot;
            all.push_back({it, exit.DoorOrder, all.size()});
        }
        CollectTree(room.Resets, r, nullptr, all);
    }
    for (const auto& line : area.Resets) {
        if (!line->Unplaced)
            continue;
        ResetItem it;
        it.what = ResetItem::What::Line;
        it.line = line.get();
        all.push_back({it, line->Order, all.size()});
    }
    return all;
}

// Where a reset without a place goes into `seq`.
std::size_t InsertionPoint(const std::vector<ResetItem>& seq, const ResetItem& it,
                           const std::unordered_map<const TResetNode*, const TResetNode*>& parentOf)
{
    if (it.what == ResetItem::What::Line)
        return seq.size();
    if (it.what == ResetItem::What::Node && it.parent) {
        // After the last line of its mobile or container, or of what hangs under that.
        const auto under = [&](const TResetNode* n) {
            for (; n; n = parentOf.at(n))
                if (n == it.parent)
                    return true;
            return false;
        };
        for (std::size_t i = seq.size(); i-- > 0;)
            if (seq[i].what == ResetItem::What::Node && under(seq[i].node))
                return i + 1;
        return seq.size();
    }
    // A mobile, an object or a door of a room: after the last line of the room, or of the nearest
    // room before it that has any; then past the "E" and "G" lines that still belong to the mobile
    // before that place (up to the next mobile), which a new line there would take over or cut off.
    std::size_t at = 0;
    for (int room = it.room; room > 0 && at == 0; --room)
        for (std::size_t i = seq.size(); i-- > 0;)
            if (seq[i].what != ResetItem::What::Line && seq[i].room == room) {
                at = i + 1;
                break;
            }
    for (std::size_t i = at; i < seq.size() && !IsMobile(seq[i]); ++i)
        if (IsCarried(seq[i]))
            at = i + 1;
    return at;
}

}  // namespace

int ResetCount(const AreaModel& area)
{
    int count = 0;
    for (const ResetItem& item : ResetSequence(area))
        if (item.what != ResetItem::What::Line || item.line->Command != "*")
            ++count;
    return count;
}

std::vector<ResetItem> ResetSequence(const AreaModel& area)
{
    std::vector<Entry> all = Collect(area);
    std::unordered_map<const TResetNode*, const TResetNode*> parentOf;
    for (const Entry& e : all)
        if (e.item.what == ResetItem::What::Node)
            parentOf.emplace(e.item.node, e.item.parent);

    std::vector<const Entry*> placed;
    for (const Entry& e : all)
        if (e.order > 0)
            placed.push_back(&e);
    std::stable_sort(placed.begin(), placed.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });

    std::vector<ResetItem> seq;
    seq.reserve(all.size());
    std::vector<bool> pending(all.size(), true);
    const void* lastMobile = nullptr;
    for (const Entry* e : placed) {
        const ResetItem& it = e->item;
        // An "E" or "G" whose place is not under its own mobile (it was moved there without being
        // placed) is placed anew.
        if (it.what == ResetItem::What::Node && IsCarried(it) && it.parent != lastMobile)
            continue;
        if (IsMobile(it))
            lastMobile = it.what == ResetItem::What::Node ? static_cast<const void*>(it.node) : it.line;
        seq.push_back(it);
        pending[e->walk] = false;
    }
    for (const Entry& e : all)
        if (pending[e.walk]) {
            const std::size_t at = InsertionPoint(seq, e.item, parentOf);
            seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(at), e.item);
        }
    return seq;
}

void PlaceResetLine(AreaModel& area, TResetNode& node)
{
    const auto unplace = [](auto& self, TResetNode& n) -> void {
        n.Order = 0;
        for (auto& child : n.Equipment)
            self(self, *child);
        for (auto& child : n.Contents)
            self(self, *child);
    };
    unplace(unplace, node);

    // The items point into `area`, which is not const here.
    const std::vector<ResetItem> seq = ResetSequence(area);
    NumberResetLines(area, seq);
}

void NumberResetLines(AreaModel& area, const std::vector<ResetItem>& seq)
{
    std::int32_t order = 0;
    for (const ResetItem& it : seq) {
        order += ResetOrderStep;
        switch (it.what) {
        case ResetItem::What::Node:
            const_cast<TResetNode*>(it.node)->Order = order;
            break;
        case ResetItem::What::Line:
            const_cast<TResetRec*>(it.line)->Order = order;
            break;
        case ResetItem::What::Door: {
            TRoomRec& room = area.Rooms[it.room];
            const int direction = room.Exit(it.slot).Direction;
            for (TExitRec& exit : room.Exits)
                if (exit.Direction == direction)
                    exit.DoorOrder = order;
            break;
        }
        }
    }
}

}  // namespace tirnel
