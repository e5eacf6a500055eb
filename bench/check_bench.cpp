// The check of the stock world, as `tirnel-area check --list area.lst` runs it: the check alone
// over the files in memory, and with the editor's reading of each file as well (what the editor
// does to find what the Rom 2.4 form would leave out). The whole process is timed from outside
// (README).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "areafile/reader.h"
#include "check/check.h"

namespace {

using namespace tirnel;

struct File {
    std::string name;
    std::string text;
};

const std::vector<File>& StockWorld()
{
    static const std::vector<File> files = [] {
        std::vector<File> out;
        const std::filesystem::path dir = TIRNEL_CORPUS_DIR;
        std::ifstream list(dir / "area.lst");
        for (std::string word; list >> word && word[0] != '$';) {
            std::ifstream in(dir / word, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            out.push_back({word, std::move(s).str()});
        }
        return out;
    }();
    return files;
}

class Quiet : public MessageDisplay {
public:
    void ShowMessage(MessageKind, std::string_view) override {}
};

void BM_CheckStockWorld(benchmark::State& state)
{
    const auto& files = StockWorld();
    if (files.empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    for (auto _ : state) {
        WorldCheck world;
        for (const File& f : files)
            world.AddFileInPlace(f.name, f.text);
        benchmark::DoNotOptimize(world.Finish());
    }
}
BENCHMARK(BM_CheckStockWorld)->Unit(benchmark::kMillisecond);

void BM_CheckStockWorldWithModels(benchmark::State& state)
{
    const auto& files = StockWorld();
    if (files.empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    NoStatus status;
    Quiet quiet;
    for (auto _ : state) {
        WorldCheck world;
        for (const File& f : files) {
            if (f.text.starts_with("#AREA")) {
                AreaModel area;
                ReadAreaText(area, f.text, f.name, status, quiet);
                world.AddFileInPlace(f.name, f.text, &area);
            } else {
                world.AddFileInPlace(f.name, f.text);
            }
        }
        benchmark::DoNotOptimize(world.Finish());
    }
}
BENCHMARK(BM_CheckStockWorldWithModels)->Unit(benchmark::kMillisecond);

}  // namespace
