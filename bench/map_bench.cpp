// The map's geometry: recomputed for every room on every change, drag step or scroll.

#include <benchmark/benchmark.h>

#include "map_fixture.h"
#include "mapcore/geometry.h"
#include "mapcore/map_svg.h"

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

// The SVG picture of 512 named rooms on one level, as File > Export map and tirnel-area map
// write it (the file itself aside).
void MapSvgFullMap(benchmark::State& state)
{
    AreaModel area;
    bench::BuildFullMap(area);
    bench::FlattenAndName(area);
    MapPictureOptions options;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = MapSvg(area, options);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(MapSvgFullMap)->Unit(benchmark::kMillisecond);

}  // namespace
