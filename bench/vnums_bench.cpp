// Find, where used and renumbering over a full area: 512 mobiles, objects and rooms with six exits
// each, 1248 resets.

#include <benchmark/benchmark.h>

#include "areafile/reader.h"
#include "bench_support.h"
#include "vnums/find.h"
#include "vnums/renumber.h"

namespace tirnel::bench {
namespace {

const AreaModel& FullArea()
{
    static const AreaModel* area = [] {
        auto* a = new AreaModel;
        NoStatus status;
        Quiet quiet;
        ReadAreaText(*a, FullAreaText(), "full.are", status, quiet);
        return a;
    }();
    return *area;
}

// A word of every room's description, and one that no record holds.
void FindText(benchmark::State& state, const char* query)
{
    const AreaModel& area = FullArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindInArea(area, query).size());
}
BENCHMARK_CAPTURE(FindText, every_room, "grey stone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindText, nowhere, "dragon")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindText, vnum, "10300")->Unit(benchmark::kMillisecond);

void WhereUsedRoom(benchmark::State& state)
{
    const AreaModel& area = FullArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(WhereUsed(area, VnumKind::Room, "10300").size());
}
BENCHMARK(WhereUsedRoom)->Unit(benchmark::kMillisecond);

// Each step moves the area there or back, so every one moves all of it.
void RenumberFullArea(benchmark::State& state)
{
    AreaModel area;
    NoStatus status;
    Quiet quiet;
    ReadAreaText(area, FullAreaText(), "full.are", status, quiet);
    bool there = false;
    for (auto _ : state) {
        there = !there;
        benchmark::DoNotOptimize(RenumberArea(area, there ? 20000 : 10000).references);
    }
}
BENCHMARK(RenumberFullArea)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tirnel::bench
