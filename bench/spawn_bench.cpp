// The first reset: of the stock world (the command's work once the files are read), and of the
// largest stock area alone with a room looked at, as the preview runs it after a change.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "areafile/reader.h"
#include "bench_support.h"
#include "model/area_model.h"
#include "spawn/first_reset.h"
#include "spawn/room_view.h"
#include "spawn/spawn_lines.h"

using namespace tirnel;

namespace {

// The areas of area.lst, read once, in its order.
const std::vector<const AreaModel*>& StockWorld()
{
    static std::vector<std::unique_ptr<AreaModel>> areas;
    static const std::vector<const AreaModel*> order = [] {
        std::vector<const AreaModel*> out;
        std::ifstream list(bench::StockArea("area.lst"));
        NoStatus status;
        bench::Quiet quiet;
        for (std::string name; list >> name && name != "$";) {
            auto area = std::make_unique<AreaModel>();
            if (ReadArea(*area, bench::StockArea(name), status, quiet) != ReadResult::Complete)
                continue;
            out.push_back(area.get());
            areas.push_back(std::move(area));
        }
        return out;
    }();
    return order;
}

void BM_SpawnStockWorld(benchmark::State& state)
{
    const auto& world = StockWorld();
    if (world.empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(spawn::FirstReset(world));
}
BENCHMARK(BM_SpawnStockWorld)->Unit(benchmark::kMillisecond);

// The same with its lines, as `tirnel-area spawn --list` prints them.
void BM_SpawnStockWorldLines(benchmark::State& state)
{
    const auto& world = StockWorld();
    if (world.empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(spawn::SpawnLines(spawn::FirstReset(world)));
}
BENCHMARK(BM_SpawnStockWorldLines)->Unit(benchmark::kMillisecond);

// The area with the most resets, run again and one of its rooms looked at.
void BM_SpawnLargestAreaAndLook(benchmark::State& state)
{
    const auto& world = StockWorld();
    const AreaModel* largest = nullptr;
    for (const AreaModel* a : world)
        if (!largest || a->Resets.Count() + a->Rooms.Count() > largest->Resets.Count() + largest->Rooms.Count())
            largest = a;
    if (!largest) {
        state.SkipWithError("no stock areas");
        return;
    }
    for (auto _ : state) {
        const spawn::Spawn s = spawn::FirstReset(*largest);
        benchmark::DoNotOptimize(spawn::LookAt(*largest, 1, s));
    }
    state.SetLabel(std::string(largest->AreaHeader.FileName.view()));
}
BENCHMARK(BM_SpawnLargestAreaAndLook)->Unit(benchmark::kMicrosecond);

}  // namespace
