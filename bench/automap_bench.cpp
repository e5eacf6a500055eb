// The automatic layout, run on every read of an area: a full room table with six exits a room.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "areafile/automap.h"
#include "areafile/reader.h"
#include "bench_support.h"

using namespace tirnel;

namespace {

// 512 rooms without positions, each with six linked exits to rooms given by `to(i, d)`.
template <class To>
void BuildRooms(AreaModel& area, To to)
{
    for (int i = 0; i < RoomCapacity; ++i)
        area.Rooms.AppendNew()->Vnum = std::to_string(1000 + i);
    for (int i = 0; i < RoomCapacity; ++i) {
        TRoomRec& r = area.Rooms[i + 1];
        for (int d = 0; d < DirectionCount; ++d) {
            TExitRec& e = *r.Exits.Add();
            e.Direction = static_cast<std::int16_t>(d);
            e.ToVnum = std::to_string(1000 + (to(i, d) % RoomCapacity + RoomCapacity) % RoomCapacity);
            r.ExitPresent[d] = true;
        }
    }
    LinkRooms(area);
}

void Run(benchmark::State& state, AreaModel& area)
{
    for (auto _ : state) {
        for (auto& r : area.Rooms)
            r->HasCoords = false;
        AutoMap(area);
        benchmark::DoNotOptimize(area.Bounds);
    }
}

// Exits that fit no grid: room i leads to rooms i + 1 .. i + 6, so nearly every step of the walk
// lands on a taken cell. Fewer than half the exits come out one step long, so the rooms are not
// annealed after the tidy-up.
void AutoMapTangled(benchmark::State& state)
{
    AreaModel area;
    BuildRooms(area, [](int i, int d) { return i + d + 1; });
    Run(state, area);
}
BENCHMARK(AutoMapTangled)->Unit(benchmark::kMicrosecond);

// A town of 32 x 16 rooms whose streets wrap at the edges, with stairs to rooms seven further on.
void AutoMapTown(benchmark::State& state)
{
    AreaModel area;
    BuildRooms(area, [](int i, int d) {
        const int to[DirectionCount] = {i - 32, i + 1, i + 32, i - 1, i + 7, i - 7};
        return to[d];
    });
    Run(state, area);
}
BENCHMARK(AutoMapTown)->Unit(benchmark::kMicrosecond);

// The stock areas as read, laid out again: the largest town alone, and all of them.
void LayOutStock(benchmark::State& state, bool onlyMidgaard)
{
    const auto* corpus = bench::StockAreasOrSkip(state);
    if (!corpus)
        return;
    std::vector<std::unique_ptr<AreaModel>> areas;
    NoStatus status;
    bench::Quiet quiet;
    if (onlyMidgaard) {
        areas.push_back(std::make_unique<AreaModel>());
        ReadArea(*areas.back(), bench::StockArea("midgaard.are"), status, quiet);
    } else {
        for (const auto& text : *corpus) {
            areas.push_back(std::make_unique<AreaModel>());
            ReadAreaText(*areas.back(), text, "bench.are", status, quiet);
        }
    }
    for (auto _ : state) {
        for (auto& area : areas) {
            for (auto& r : area->Rooms)
                r->HasCoords = false;
            AutoMap(*area);
            benchmark::DoNotOptimize(area->Bounds);
        }
    }
}
BENCHMARK_CAPTURE(LayOutStock, Midgaard, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutStock, All, false)->Unit(benchmark::kMicrosecond);

}  // namespace
