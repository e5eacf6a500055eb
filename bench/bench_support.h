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

// 512 rooms with six exits each, 512 mobiles, 512 objects and 1248 resets.
inline std::string FullAreaText()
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

}  // namespace tirnel::bench
