// What a builder waits for in the windows: the start of the program and opening an area.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <filesystem>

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

// File > Open of the largest stock area, the status window included.
void BM_OpenLargestStockArea(benchmark::State& state)
{
    const std::string path = bench::StockArea("midgaard.are");
    bench::Program p;
    if (!std::filesystem::exists(path) || !p.started) {
        state.SkipWithError("no corpus or no table files");
        return;
    }
    TMainForm& main = *p.windows->Set().MainForm;
    for (auto _ : state) {
        p.dialogs.ChooseFile(QString::fromStdString(path));
        main.ffnen1->trigger();
    }
    if (p.area.Mobs.Count() == 0)
        state.SkipWithError("nothing was read");
}
BENCHMARK(BM_OpenLargestStockArea)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
