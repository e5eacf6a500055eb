// What a builder waits for in the windows: the start of the program and opening an area.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "areafile/reader.h"
#include "areafile/writer.h"

#include "bench_support.h"
#include "shell/mainform.h"
#include "ui_bench_support.h"

using namespace tirnel;

namespace {

// The area model with the twenty table files, and every window.
void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        bench::Program p;
        if (!p.started) {
            state.SkipWithError("the table files are missing");
            return;
        }
        benchmark::DoNotOptimize(p.windows->Set().MainForm);
    }
}
// Registered first, so that it runs first: the start of a process, when Qt loads its fonts and
// style with the first window.
BENCHMARK(BM_StartUp)->Name("BM_StartUp/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// File > Open of `path`, and with `showMap` Edit > Rooms after it, so that the map shows the area.
void Open(benchmark::State& state, const std::string& path, bool showMap = false)
{
    bench::Program p;
    if (!std::filesystem::exists(path) || !p.started) {
        state.SkipWithError("no corpus or no table files");
        return;
    }
    TMainForm& main = *p.windows->Set().MainForm;
    for (auto _ : state) {
        p.dialogs.ChooseFile(QString::fromStdString(path));
        main.ffnen1->trigger();
        if (showMap) {
            main.Rooms1->trigger();
            QApplication::processEvents();
        }
    }
    if (p.area.Rooms.Count() == 0)
        state.SkipWithError("nothing was read");
}

// File > Open of the largest stock area, the status window included.
void BM_OpenLargestStockArea(benchmark::State& state) { Open(state, bench::StockArea("midgaard.are")); }
BENCHMARK(BM_OpenLargestStockArea)->Unit(benchmark::kMillisecond);

// File > Open of a stock area as it is, its rooms laid out.
void BM_OpenStockArea(benchmark::State& state, const std::string& name) { Open(state, bench::StockArea(name)); }

// File > Open of a stock area and Edit > Rooms: the map shows it, its rooms laid out on the way.
void BM_OpenStockAreaAndShowMap(benchmark::State& state, const std::string& name)
{
    Open(state, bench::StockArea(name), true);
}

// Their peers: the same areas saved by the editor with the position of every room, so that
// opening them lays out nothing.
void BM_OpenStockAreaWithPositions(benchmark::State& state, const std::string& name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tirnel-open-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    {
        AreaModel area;
        NoStatus status;
        bench::Quiet quiet;
        if (ReadArea(area, bench::StockArea(name), status, quiet) == ReadResult::Complete)
            std::ofstream(path, std::ios::binary) << AreaText(area, FileForm::WithCoords, status);
    }
    Open(state, path);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}


}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The three largest stock areas after midgaard, and the one whose rooms take longest to lay out.
    for (const char* name : {"midgaard", "newthalos", "hitower", "tohell", "astral"}) {
        const std::string file = std::string(name) + ".are";
        benchmark::RegisterBenchmark((std::string("BM_OpenStockArea/") + name).c_str(), BM_OpenStockArea, file)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_OpenStockAreaWithPositions/") + name).c_str(),
                                     BM_OpenStockAreaWithPositions, file)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* name : {"midgaard", "astral"})
        benchmark::RegisterBenchmark((std::string("BM_OpenStockAreaAndShowMap/") + name).c_str(),
                                     BM_OpenStockAreaAndShowMap, std::string(name) + ".are")
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
