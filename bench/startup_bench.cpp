// What a builder waits for in the windows: the start of the program and opening an area.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <filesystem>

#include "app/startup.h"
#include "app/windows.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "shell/mainform.h"

using namespace tirnel;

namespace {

const std::vector<std::string> DataFolders = {std::string(TIRNEL_SOURCE_DIR) + "/data"};

// The area model with the twenty table files, and every window.
void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        AreaModel area;
        TableFiles tables;
        ScriptedDialogs dialogs;
        if (!StartAreaModel(area, tables, dialogs, DataFolders)) {
            state.SkipWithError("the table files are missing");
            return;
        }
        Windows windows(area, tables, dialogs);
        benchmark::DoNotOptimize(windows.Set().MainForm);
    }
}
// Registered first, so that it runs first: the start of a process, when Qt loads its fonts and
// style with the first window.
BENCHMARK(BM_StartUp)->Name("BM_StartUp/first")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// File > Open of the largest stock area, the status window included.
void BM_OpenLargestStockArea(benchmark::State& state)
{
    const std::string path = std::string(TIRNEL_CORPUS_DIR) + "/midgaard.are";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no corpus");
        return;
    }
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    StartAreaModel(area, tables, dialogs, DataFolders);
    Windows windows(area, tables, dialogs);
    TMainForm& main = *windows.Set().MainForm;
    for (auto _ : state) {
        dialogs.ChooseFile(QString::fromStdString(path));
        main.ffnen1->trigger();
    }
    if (area.Mobs.Count() == 0)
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
