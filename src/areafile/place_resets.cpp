#include "areafile/place_resets.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "model/vnum_index.h"

#include "model/text_ops.h"

namespace tirnel {

namespace {

std::unique_ptr<TResetNode> NodeOf(const TResetRec& line, ResetKind kind)
{
    auto node = NewRecord<TResetNode>();
    node->Kind = kind;
    node->Args = line.Args;
    node->Comment = line.Comment;
    node->Order = line.Order;
    return node;
}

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
    const VnumIndex lastMob(area.Mobs, VnumIndex::Keep::Last);

    TResetNode* lastMobNode = nullptr;
    for (auto& raw : area.Resets) {
        TResetRec& line = *raw;
        const ResetKind kind = ResetKindOf(line.Command.empty() ? '\0' : line.Command.str()[0]);
        switch (kind) {
        case ResetKind::Mobile: {
            if (const int mob = lastMob.Find(line.Args[1].view())) {
                const std::int32_t limit = ParseNumber(line.Args[2].view());
                TMobRec& m = area.Mobs[mob];
                if (limit > m.ResetLimit)
                    m.ResetLimit = static_cast<std::int16_t>(std::min<std::int32_t>(limit, std::numeric_limits<std::int16_t>::max()));
            }
            const int room = firstRoom.Find(line.Args[3].view());
            if (!room) {
                lastMobNode = nullptr;
                break;
            }
            auto& list = area.Rooms[room].Resets;
            list.push_back(NodeOf(line, ResetKind::Mobile));
            lastMobNode = list.back().get();
            line.Unplaced = false;
            break;
        }
        case ResetKind::Object:
            if (const int room = firstRoom.Find(line.Args[3].view())) {
                area.Rooms[room].Resets.push_back(NodeOf(line, ResetKind::Object));
                line.Unplaced = false;
            }
            break;
        case ResetKind::Equipped:
        case ResetKind::Given:
            if (lastMobNode) {
                auto& list = kind == ResetKind::Equipped ? lastMobNode->Equipment : lastMobNode->Contents;
                list.push_back(NodeOf(line, kind));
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
    for (auto& raw : area.Resets) {
        TResetRec& line = *raw;
        if (line.Command.empty() || ResetKindOf(line.Command.str()[0]) != ResetKind::Put)
            continue;
        if (TResetNode* into = container(line.Args[3].view())) {
            into->Contents.push_back(NodeOf(line, ResetKind::Put));
            line.Unplaced = false;
        }
    }
}

}  // namespace tirnel
