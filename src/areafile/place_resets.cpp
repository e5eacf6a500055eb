#include "areafile/place_resets.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "model/vnum_index.h"

#include "model/text_ops.h"

namespace tirnel {

namespace {

std::unique_ptr<TResetNode> NodeOf(const TResetRec& line, ResetKind kind)
{
    // Made from the line's values at once rather than from defaults overwritten.
    return std::unique_ptr<TResetNode>(new TResetNode{{kind, line.Args, line.Comment, line.Order}, {}, {}});
}

// The kind of tree node a reset line makes (None for "D", "R" and the like).
ResetKind KindOf(const TResetRec& line) { return ResetKindOf(line.Command.empty() ? '\0' : line.Command.view()[0]); }

struct Candidate {
    std::string_view vnum;
    int room;
    int position;
    TResetNode* node;
};

}  // namespace

void PlaceResets(AreaModel& area)
{
    const VnumIndex firstRoom(area.Rooms, VnumIndex::Keep::First);
    const VnumIndex lastMobOf(area.Mobs, VnumIndex::Keep::Last);

    // First where each line goes: the room of an "M" or "O" (0: none), the "M" line of an "E" or
    // "G" (-1: none), so that every list is made at its size at once.
    const int count = area.Resets.Count();
    std::vector<int> into(static_cast<std::size_t>(count) + 1, 0);
    std::vector<int> roomNodes(static_cast<std::size_t>(area.Rooms.Count()) + 1, 0);
    std::vector<std::array<int, 2>> carried(static_cast<std::size_t>(count) + 1, {0, 0});  // "E", "G" of an "M"
    std::vector<ResetKind> kinds(static_cast<std::size_t>(count) + 1, ResetKind::None);
    int lastMob = -1;
    for (int k = 1; k <= count; ++k) {
        const TResetRec& line = area.Resets[k];
        kinds[k] = KindOf(line);
        switch (kinds[k]) {
        case ResetKind::Mobile:
            into[k] = firstRoom.Find(line.Args[3].view());
            lastMob = into[k] ? k : -1;
            ++roomNodes[into[k]];
            break;
        case ResetKind::Object:
            into[k] = firstRoom.Find(line.Args[3].view());
            ++roomNodes[into[k]];
            break;
        case ResetKind::Equipped:
        case ResetKind::Given:
            into[k] = lastMob;
            if (lastMob > 0)
                ++carried[lastMob][kinds[k] == ResetKind::Equipped ? 0 : 1];
            break;
        default:
            break;
        }
    }
    for (int r = 1; r <= area.Rooms.Count(); ++r)
        if (roomNodes[r] > 0)
            area.Rooms[r].Resets.reserve(static_cast<std::size_t>(roomNodes[r]));

    std::vector<TResetNode*> mobNode(static_cast<std::size_t>(count) + 1, nullptr);
    for (int k = 1; k <= count; ++k) {
        TResetRec& line = area.Resets[k];
        const ResetKind kind = kinds[k];
        switch (kind) {
        case ResetKind::Mobile: {
            if (const int mob = lastMobOf.Find(line.Args[1].view())) {
                const std::int32_t limit = ParseNumber(line.Args[2].view());
                TMobRec& m = area.Mobs[mob];
                if (limit > m.ResetLimit)
                    m.ResetLimit = static_cast<std::int16_t>(std::min<std::int32_t>(limit, std::numeric_limits<std::int16_t>::max()));
            }
            if (!into[k])
                break;
            auto& list = area.Rooms[into[k]].Resets;
            list.push_back(NodeOf(line, ResetKind::Mobile));
            TResetNode& node = *list.back();
            node.Equipment.reserve(static_cast<std::size_t>(carried[k][0]));
            node.Contents.reserve(static_cast<std::size_t>(carried[k][1]));
            mobNode[k] = &node;
            line.Unplaced = false;
            break;
        }
        case ResetKind::Object:
            if (into[k]) {
                area.Rooms[into[k]].Resets.push_back(NodeOf(line, ResetKind::Object));
                line.Unplaced = false;
            }
            break;
        case ResetKind::Equipped:
        case ResetKind::Given:
            if (into[k] > 0) {
                TResetNode& mob = *mobNode[into[k]];
                (kind == ResetKind::Equipped ? mob.Equipment : mob.Contents).push_back(NodeOf(line, kind));
                line.Unplaced = false;
            }
            break;
        default:
            break;
        }
    }

    // Containers for "P": on the top level of a room only; the last candidate of the first room
    // that has one. Putting nodes into containers does not change the top levels, so the
    // candidates can be sorted out once.
    std::vector<Candidate> candidates;
    for (int r = 1; r <= area.Rooms.Count(); ++r) {
        const auto& top = area.Rooms[r].Resets;
        for (std::size_t i = 0; i < top.size(); ++i)
            if (top[i]->Kind == ResetKind::Object || top[i]->Kind == ResetKind::Put)
                candidates.push_back({top[i]->Args[1].view(), r, static_cast<int>(i), top[i].get()});
    }
    if (candidates.empty())
        return;
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.vnum != b.vnum)
            return a.vnum < b.vnum;
        if (a.room != b.room)
            return a.room < b.room;
        return a.position > b.position;
    });
    const auto container = [&candidates](std::string_view vnum) -> TResetNode* {
        const auto it = std::lower_bound(candidates.begin(), candidates.end(), vnum,
                                         [](const Candidate& c, std::string_view v) { return c.vnum < v; });
        return it != candidates.end() && it->vnum == vnum ? it->node : nullptr;
    };
    for (int k = 1; k <= count; ++k) {
        if (kinds[k] != ResetKind::Put)
            continue;
        TResetRec& line = area.Resets[k];
        if (TResetNode* into = container(line.Args[3].view())) {
            into->Contents.push_back(NodeOf(line, ResetKind::Put));
            line.Unplaced = false;
        }
    }
}

}  // namespace tirnel
