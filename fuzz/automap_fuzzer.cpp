// Lays out the rooms of any bytes read as an area file: every room gets a place inside the map's
// bounds, the rooms the layout places stand on cells of their own and apart from the cells of the
// rooms with positions from the file, and the same rooms give the same layout again.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "areafile/automap.h"
#include "areafile/reader.h"
#include "fuzz_support.h"

using namespace tirnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AreaModel area;
    fuzz::Sink sink;
    ReadAreaText(area, text, "fuzz.are", sink, sink, RoomLayout::Skipped);
    std::vector<bool> fixed;
    for (const auto& r : area.Rooms)
        fixed.push_back(r->HasCoords);
    AutoMap(area);
    fuzz::CheckArea(area);

    // A cell is a step of 20 on one level; a room from the file off the grid takes none.
    using Cell = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
    std::set<Cell> taken, placed;
    const auto cell = [](const TRoomRec& r) {
        const auto near = [](std::int64_t v) { return (v + 10 - (v + 10 < 0 ? 19 : 0)) / 20; };
        return Cell{near(r.X), near(r.Y), r.Z / 20};
    };
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& r = area.Rooms[i];
        if (fixed[static_cast<std::size_t>(i) - 1]) {
            if (r.X % 20 == 0 && r.Y % 20 == 0 && r.Z % 20 == 0)
                taken.insert(cell(r));
            continue;
        }
        fuzz::Check(r.X % 20 == 0 && r.Y % 20 == 0 && r.Z % 20 == 0, "a placed room off the grid");
        fuzz::Check(placed.insert(cell(r)).second, "two placed rooms on one cell");
    }
    for (const Cell& c : placed)
        fuzz::Check(!taken.count(c), "a placed room on a room from the file");

    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> first;
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        TRoomRec& r = area.Rooms[static_cast<int>(i) + 1];
        first.emplace_back(r.X, r.Y, r.Z);
        r.HasCoords = fixed[i];
    }
    AutoMap(area);
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const TRoomRec& r = area.Rooms[static_cast<int>(i) + 1];
        fuzz::Check(first[i] == std::tuple(r.X, r.Y, r.Z), "another layout from the same rooms");
    }
    return 0;
}
