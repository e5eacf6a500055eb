// Reading and writing where a builder waits: the stock areas, and an area at full capacity.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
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

// The stock areas saved with the positions of their rooms.
const std::vector<std::string>& SavedWithPositions(const std::vector<std::string>& corpus)
{
    static const std::vector<std::string> saved = [&corpus] {
        NoStatus status;
        Quiet quiet;
        std::vector<std::string> out;
        for (const auto& text : corpus) {
            AreaModel area;
            ReadAreaText(area, text, "bench.are", status, quiet);
            out.push_back(AreaText(area, FileForm::WithCoords, status));
        }
        return out;
    }();
    return saved;
}

// The stock areas saved with the positions of their rooms, as the editor opens them again.
void ReadCorpusWithPositions(benchmark::State& state)
{
    if (const auto* corpus = bench::StockAreasOrSkip(state))
        ReadTexts(state, SavedWithPositions(*corpus), RoomLayout::Placed);
}
BENCHMARK(ReadCorpusWithPositions)->Unit(benchmark::kMillisecond);

// What the reader is measured against: the same files cut into lines and the lines into words in
// place, each word looked at once and nothing kept, as fast as a reader that stores nothing could go.
void TokenizeCorpusWithPositions(benchmark::State& state)
{
    const auto* corpus = bench::StockAreasOrSkip(state);
    if (!corpus)
        return;
    const auto& texts = SavedWithPositions(*corpus);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::size_t words = 0;
        std::size_t sum = 0;
        for (const auto& text : texts) {
            const char* p = text.data();
            const char* const end = p + text.size();
            while (p != end) {
                const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                const char* const next = lf ? static_cast<const char*>(lf) : end;
                const char* lineEnd = next;
                if (lineEnd != p && lineEnd[-1] == '\r')
                    --lineEnd;
                while (p != lineEnd) {
                    while (p != lineEnd && (*p == ' ' || *p == '\t'))
                        ++p;
                    const char* const start = p;
                    while (p != lineEnd && *p != ' ' && *p != '\t')
                        ++p;
                    if (p != start) {
                        ++words;
                        sum += static_cast<unsigned char>(*start) + static_cast<std::size_t>(p - start);
                    }
                }
                p = next == end ? end : next + 1;
            }
            bytes += text.size();
        }
        benchmark::DoNotOptimize(words);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(TokenizeCorpusWithPositions)->Unit(benchmark::kMillisecond);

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
            const std::string out = AreaText(*area, FileForm::WithCoords, status);
            bytes += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(WriteCorpus)->Unit(benchmark::kMillisecond);

void ReadFullArea(benchmark::State& state)
{
    const std::string text = bench::FullAreaText();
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
