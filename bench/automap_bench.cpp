// The automatic layout, run on every read of an area without positions: full room tables with six
// exits a room, and areas whose rooms land on one another, so that the layout must move them and
// anneal.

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

// The exits one step long in their own direction, and the linked exits, as counters.
void CountStraight(benchmark::State& state, const std::vector<const AreaModel*>& areas)
{
    constexpr int dx[DirectionCount] = {0, 20, 0, -20, 0, 0}, dy[DirectionCount] = {-20, 0, 20, 0, 0, 0},
                  dz[DirectionCount] = {0, 0, 0, 0, 20, -20};
    int straight = 0, linked = 0;
    for (const AreaModel* area : areas)
        for (const auto& r : area->Rooms)
            for (int d = 0; d < DirectionCount; ++d) {
                if (!r->ExitLinked[d])
                    continue;
                ++linked;
                const TRoomRec& t = area->Rooms[r->ExitTarget[d]];
                straight += t.X == r->X + dx[d] && t.Y == r->Y + dy[d] && t.Z == r->Z + dz[d];
            }
    state.counters["straight"] = straight;
    state.counters["linked"] = linked;
}

void Run(benchmark::State& state, AreaModel& area)
{
    for (auto _ : state) {
        for (auto& r : area.Rooms)
            r->HasCoords = false;
        AutoMap(area);
        benchmark::DoNotOptimize(area.Bounds);
    }
    CountStraight(state, {&area});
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

// The rooms of stock areas, one area after another, renumbered so that each keeps its own exits,
// up to a full room table; `names` gives the areas, repeated as often as it takes.
void AppendStock(AreaModel& to, const std::vector<std::string>& names)
{
    NoStatus status;
    bench::Quiet quiet;
    for (int copy = 0; !to.Rooms.Full(); ++copy) {
        const std::string name = names[static_cast<std::size_t>(copy) % names.size()];
        AreaModel from;
        ReadArea(from, bench::StockArea(name), status, quiet, RoomLayout::Skipped);
        if (from.Rooms.Empty())
            return;
        const std::string prefix = std::to_string(copy) + "-";
        for (const auto& r : from.Rooms) {
            TRoomRec* room = to.Rooms.AppendNew();
            if (!room)
                break;
            room->Vnum = prefix + r->Vnum.str();
            for (const TExitRec& e : r->Exits) {
                TExitRec& exit = *room->Exits.Add();
                exit.Direction = e.Direction;
                exit.ToVnum = prefix + e.ToVnum.str();
                room->ExitPresent[e.Direction] = true;
            }
        }
    }
}

void LayOutStockMix(benchmark::State& state, const std::vector<std::string>& names)
{
    if (!bench::StockAreasOrSkip(state))
        return;
    AreaModel area;
    AppendStock(area, names);
    LinkRooms(area);
    Run(state, area);
}
// The towns and dungeons whose rooms the walk puts on one another most, in one file of 512 rooms.
BENCHMARK_CAPTURE(LayOutStockMix, Towns, std::vector<std::string>{"midgaard.are", "sewer.are", "moria.are", "mirror.are"})
    ->Unit(benchmark::kMicrosecond);
// Copies of the astral plane, whose exits fit a grid only in part, up to 512 rooms.
BENCHMARK_CAPTURE(LayOutStockMix, Astral, std::vector<std::string>{"astral.are"})->Unit(benchmark::kMicrosecond);

// A town of 16 x 32 rooms whose streets do not close: in every fourth row the street steps over
// a room (its east exit leads two rooms on), so that the blocks beside it are a room longer on one
// side than on the other and the walk puts rooms on one another.
void AutoMapOpenTown(benchmark::State& state)
{
    constexpr int Columns = 16, Rows = RoomCapacity / Columns;
    AreaModel area;
    for (int i = 0; i < RoomCapacity; ++i)
        area.Rooms.AppendNew()->Vnum = std::to_string(1000 + i);
    const auto link = [&](int from, int d, int to) {
        TRoomRec& r = area.Rooms[from + 1];
        TExitRec& e = *r.Exits.Add();
        e.Direction = static_cast<std::int16_t>(d);
        e.ToVnum = std::to_string(1000 + to);
        r.ExitPresent[d] = true;
    };
    for (int i = 0; i < RoomCapacity; ++i) {
        const int row = i / Columns, column = i % Columns;
        const bool stepsOver = row % 4 == 1 && column == Columns / 2 - 1;
        const bool steppedOver = row % 4 == 1 && (column == Columns / 2 || column == Columns / 2 - 1);
        if (stepsOver) {
            link(i, 1, i + 2);
            link(i + 2, 3, i);
        } else if (column + 1 < Columns && !steppedOver) {
            link(i, 1, i + 1);
            link(i + 1, 3, i);
        }
        if (row + 1 < Rows) {
            link(i + Columns, 0, i);
            link(i, 2, i + Columns);
        }
    }
    LinkRooms(area);
    Run(state, area);
}
BENCHMARK(AutoMapOpenTown)->Unit(benchmark::kMicrosecond);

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
    std::vector<const AreaModel*> all;
    for (const auto& area : areas)
        all.push_back(area.get());
    CountStraight(state, all);
}
BENCHMARK_CAPTURE(LayOutStock, Midgaard, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutStock, All, false)->Unit(benchmark::kMicrosecond);

}  // namespace
