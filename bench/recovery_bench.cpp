// The recovery file: what the main thread spends on it after a change of a full area (the text
// and its check line), and the write on the writer's thread, which the builder does not wait for.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "areafile/reader.h"
#include "bench_support.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_writer.h"

using namespace tirnel;

namespace {

AreaModel& FullArea()
{
    static AreaModel area;
    static const bool read = [] {
        NoStatus status;
        bench::Quiet quiet;
        return ReadAreaText(area, bench::FullAreaText(), "full.are", status, quiet) == ReadResult::Complete;
    }();
    (void)read;
    return area;
}

// On the main thread: the area's text and the file's bytes, handed to the writer.
void RecoveryMainThreadFullArea(benchmark::State& state)
{
    AreaModel& area = FullArea();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string file = RecoveryBytes({"/home/builder/full.are", 1766675100, false, true}, RecoveryAreaText(area));
        bytes += file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(RecoveryMainThreadFullArea)->Unit(benchmark::kMillisecond);

// The same for the largest stock area.
void RecoveryMainThreadLargestStockArea(benchmark::State& state)
{
    const auto* corpus = bench::StockAreasOrSkip(state);
    if (!corpus)
        return;
    const std::string& largest = *std::max_element(corpus->begin(), corpus->end(),
                                                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
    AreaModel area;
    NoStatus status;
    bench::Quiet quiet;
    ReadAreaText(area, largest, "largest.are", status, quiet);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string file = RecoveryBytes({"/home/builder/largest.are", 1766675100, false, true}, RecoveryAreaText(area));
        bytes += file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(RecoveryMainThreadLargestStockArea)->Unit(benchmark::kMillisecond);

// On the writer's thread: the file written to a new name, flushed and renamed over the old one.
void RecoveryWriteFullArea(benchmark::State& state)
{
    char folder[] = "/tmp/tirnel-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = std::string(folder) + "/own.recovery";
    const std::string bytes = RecoveryBytes({"/home/builder/full.are", 1, false, true}, RecoveryAreaText(FullArea()));
    {
        RecoveryWriter writer(file);
        for (auto _ : state) {
            writer.Write(bytes);
            writer.Wait();
        }
    }
    ::unlink(file.c_str());
    ::rmdir(folder);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(RecoveryWriteFullArea)->Unit(benchmark::kMillisecond);

}  // namespace
