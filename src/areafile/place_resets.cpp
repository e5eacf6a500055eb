#include "areafile/place_resets.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "model/text_ops.h"

namespace tirnel {

namespace {

std::unique_ptr<TResetNode> NodeOf(const TResetRec& line, ResetKind kind)
{
    auto node = std::make_unique<TResetNode>();
    node->Kind = kind;
    node->Args = line.Args;
    node->Comment = line.Comment;
    return node;
}

using Index = std::unordered_map<std::string_view, int>;

}  // namespace

void PlaceResets(AreaModel& area)
{
    // The lookups by vnum, made once: the first room and the last mobile of each vnum.
    Index firstRoom, lastMob;
    for (int i = area.Rooms.Count(); i >= 1; --i)
        firstRoom[area.Rooms[i].Vnum.view()] = i;
    for (int i = 1; i <= area.Mobs.Count(); ++i)
        lastMob[area.Mobs[i].Vnum.view()] = i;
    const auto find = [](const Index& index, std::string_view vnum) {
        const auto it = index.find(vnum);
        return it == index.end() ? 0 : it->second;
    };

    TResetNode* lastMobNode = nullptr;
    for (auto& raw : area.Resets) {
        TResetRec& line = *raw;
        const char command = line.Command.empty() ? '\0' : line.Command.str()[0];
        switch (command) {
        case 'M': {
            if (const int mob = find(lastMob, line.Args[1].view())) {
                const std::int32_t limit = ParseNumber(line.Args[2].view());
                TMobRec& m = area.Mobs[mob];
                if (limit > m.ResetLimit)
                    m.ResetLimit = static_cast<std::int16_t>(std::min<std::int32_t>(limit, std::numeric_limits<std::int16_t>::max()));
            }
            const int room = find(firstRoom, line.Args[3].view());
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
        case 'O':
            if (const int room = find(firstRoom, line.Args[3].view())) {
                area.Rooms[room].Resets.push_back(NodeOf(line, ResetKind::Object));
                line.Unplaced = false;
            }
            break;
        case 'E':
        case 'G':
            if (lastMobNode) {
                auto& list = command == 'E' ? lastMobNode->Equipment : lastMobNode->Contents;
                list.push_back(NodeOf(line, command == 'E' ? ResetKind::Equipped : ResetKind::Given));
                line.Unplaced = false;
            }
            break;
        default:
            break;
        }
    }

    // Containers for "P": on the top level of a room only; the last candidate of the first room
    // that has one. Putting nodes into containers does not change the top levels, so the
    // candidates can be found once.
    std::unordered_map<std::string_view, TResetNode*> container;
    for (auto& room : area.Rooms) {
        std::unordered_map<std::string_view, TResetNode*> inRoom;
        for (auto& node : room->Resets)
            if (node->Kind == ResetKind::Object || node->Kind == ResetKind::Put)
                inRoom[node->Args[1].view()] = node.get();
        for (const auto& [vnum, node] : inRoom)
            container.emplace(vnum, node);
    }
    if (container.empty())
        return;
    for (auto& raw : area.Resets) {
        TResetRec& line = *raw;
        if (line.Command.empty() || line.Command.str()[0] != 'P')
            continue;
        const auto it = container.find(line.Args[3].view());
        if (it == container.end())
            continue;
        it->second->Contents.push_back(NodeOf(line, ResetKind::Put));
        line.Unplaced = false;
    }
}

}  // namespace tirnel
