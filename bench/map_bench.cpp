// The map's geometry: recomputed for every room on every change, drag step or scroll.

#include <benchmark/benchmark.h>

#include "map_fixture.h"
#include "mapcore/geometry.h"

using namespace tirnel;

namespace {

void ComputeGeometryFullMap(benchmark::State& state)
{
    AreaModel area;
    bench::BuildFullMap(area);
    MapState map;
    for (auto _ : state) {
        ComputeGeometry(area, map);
        benchmark::DoNotOptimize(area.Rooms[1].Box);
    }
}
BENCHMARK(ComputeGeometryFullMap)->Unit(benchmark::kMicrosecond);

}  // namespace
