// The map's geometry: every room's square and exit lines, as each paint computes them.

#include <benchmark/benchmark.h>

#include "map_fixture.h"
#include "mapcore/geometry.h"
#include "mapcore/map_svg.h"

using namespace tirnel;

namespace {

void MapGeometryFullMap(benchmark::State& state)
{
    AreaModel area;
    bench::BuildFullMap(area);
    MapState map;
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 1; i <= area.Rooms.Count(); ++i) {
            sum += Box(area, map, i)[0][0];
            for (int d = 0; d < DirectionCount; ++d)
                if (area.Rooms[i].ExitPresent[d])
                    sum += ExitLines(area, map, i, d)[2];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(MapGeometryFullMap)->Unit(benchmark::kMicrosecond);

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
