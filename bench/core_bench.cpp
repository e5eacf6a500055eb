// Reading and writing where a builder waits: the stock areas, and an area at full capacity.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "bench_support.h"

using namespace tirnel;

namespace {

using bench::Quiet;

// Reads the texts as areas, as many bytes a second as it reads.
void ReadTexts(benchmark::State& state, const std::vector<std::string>& texts, RoomLayout layout)
{
    NoStatus status;
    Quiet quiet;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& text : texts) {
            AreaModel area;
            ReadAreaText(area, text, "bench.are", status, quiet, layout);
            benchmark::DoNotOptimize(area.Rooms.Count());
            bytes += text.size();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The stock areas as the editor opens them: read, and their rooms laid out.
void ReadCorpus(benchmark::State& state)
{
    if (const auto* corpus = bench::StockAreasOrSkip(state))
        ReadTexts(state, *corpus, RoomLayout::Placed);
}
BENCHMARK(ReadCorpus)->Unit(benchmark::kMillisecond);

// The reader alone: the same files, the rooms left unplaced.
void ReadCorpusUnplaced(benchmark::State& state)
{
    if (const auto* corpus = bench::StockAreasOrSkip(state))
        ReadTexts(state, *corpus, RoomLayout::Skipped);
}
BENCHMARK(ReadCorpusUnplaced)->Unit(benchmark::kMillisecond);

// The stock areas saved with the positions of their rooms, as the editor opens them again.
void ReadCorpusWithPositions(benchmark::State& state)
{
    const auto* corpus = bench::StockAreasOrSkip(state);
    if (!corpus)
        return;
    NoStatus status;
    Quiet quiet;
    std::vector<std::string> saved;
    for (const auto& text : *corpus) {
        AreaModel area;
        ReadAreaText(area, text, "bench.are", status, quiet);
        saved.push_back(AreaText(area, status));
    }
    ReadTexts(state, saved, RoomLayout::Placed);
}
BENCHMARK(ReadCorpusWithPositions)->Unit(benchmark::kMillisecond);

void WriteCorpus(benchmark::State& state)
{
    const auto* corpus = bench::StockAreasOrSkip(state);
    if (!corpus)
        return;
    const auto& texts = *corpus;
    NoStatus status;
    Quiet quiet;
    std::vector<std::unique_ptr<AreaModel>> areas;
    for (const auto& text : texts) {
        areas.push_back(std::make_unique<AreaModel>());
        ReadAreaText(*areas.back(), text, "bench.are", status, quiet);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& area : areas) {
            const std::string out = AreaText(*area, status);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(WriteCorpus)->Unit(benchmark::kMillisecond);

// 512 rooms with six exits each, 512 mobiles, 512 objects and 1248 resets.
std::string FullArea()
{
    std::ostringstream f;
    f << "#AREA\r\nfull.are~\r\nFull~\r\n{ 1 50} Bench Full~\r\n10000 12000\r\n\r\n#MOBILES\r\n";
    for (int i = 0; i < 512; ++i)
        f << "#" << 10000 + i << "\r\nguard~\r\na guard~\r\nA guard stands here.\r\n~\r\nHe looks bored.\r\n~\r\n"
          << "human~\r\nAB 0 0 0\r\n10 0 2d8+100 10d10+100 1d8+2 punch\r\n-5 -5 -5 0\r\n0 0 0 0\r\n"
          << "stand stand male 100\r\nAHMV ABCDEFGHIJK medium 0\r\n";
    f << "#0\r\n\r\n#OBJECTS\r\n";
    for (int i = 0; i < 512; ++i)
        f << "#" << 10000 + i << "\r\nsword~\r\na sword~\r\nA sword lies here.~\r\nsteel~\r\nweapon 0 AN\r\n"
          << "1 2 6 3 0\r\n10 50 1000 P\r\nA 18 2\r\nE\r\nsword~\r\nA fine blade.\r\n~\r\n";
    f << "#0\r\n\r\n#ROOMS\r\n";
    for (int i = 0; i < 512; ++i) {
        f << "#" << 10000 + i << "\r\nA corridor~\r\nA long corridor of grey stone.\r\n~\r\n0 0 0\r\n";
        for (int d = 0; d < 6; ++d)
            f << "D" << d << "\r\n~\r\n~\r\n0 -1 " << 10000 + (i + d + 1) % 512 << "\r\n";
        f << "S\r\n";
    }
    f << "#0\r\n\r\n#RESETS\r\n";
    for (int i = 0; i < 416; ++i) {
        const int room = 10000 + i % 512;
        f << "M 0 " << 10000 + i << " 1 " << room << " 1\r\nE 1 " << 10000 + i << " 1 16\r\n"
          << "O 0 " << 10000 + i << " 1 " << room << "\r\n";
    }
    f << "S\r\n\r\n#SHOPS\r\n0\r\n\r\n#SPECIALS\r\nS\r\n\r\n#$\r\n\r\n";
    return f.str();
}

void ReadFullArea(benchmark::State& state)
{
    const std::string text = FullArea();
    NoStatus status;
    Quiet quiet;
    for (auto _ : state) {
        AreaModel area;
        ReadAreaText(area, text, "full.are", status, quiet);
        benchmark::DoNotOptimize(area.Resets.Count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadFullArea)->Unit(benchmark::kMillisecond);

}  // namespace
