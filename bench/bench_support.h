#pragma once

// What the benchmarks share: a message display that swallows the reader's messages, and the stock
// areas (the tests' corpus), read once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "areafile/reporting.h"

namespace tirnel::bench {

class Quiet : public MessageDisplay {
public:
    void ShowMessage(MessageKind, std::string_view) override {}
};

// The path of a stock area by its file name.
inline std::string StockArea(const std::string& name) { return std::string(TIRNEL_CORPUS_DIR) + "/" + name; }

// The texts of the stock areas that are area files, in file name order.
inline const std::vector<std::string>& StockAreaTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(TIRNEL_CORPUS_DIR, ec))
            if (e.path().extension() == ".are")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            if (s.str().rfind("#AREA", 0) == 0)
                out.push_back(s.str());
        }
        return out;
    }();
    return texts;
}

// The stock areas, or null (and the benchmark skipped) when there are none.
inline const std::vector<std::string>* StockAreasOrSkip(benchmark::State& state)
{
    if (StockAreaTexts().empty()) {
        state.SkipWithError("no stock areas");
        return nullptr;
    }
    return &StockAreaTexts();
}

}  // namespace tirnel::bench
