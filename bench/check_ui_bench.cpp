// What a builder waits for while the check window follows the area: a change made, the check run
// again and the list showing the finding that came or went, on the largest stock area, alone and
// in the stock world.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <filesystem>

#include "bench_support.h"
#include "shell/checkform.h"
#include "shell/mainform.h"
#include "ui_bench_support.h"

using namespace tirnel;

namespace {

void CheckFollowsAChange(benchmark::State& state, bool world)
{
    const std::string path = bench::StockArea("midgaard.are");
    bench::Program p;
    if (!std::filesystem::exists(path) || !p.started) {
        state.SkipWithError("no corpus or no table files");
        return;
    }
    TMainForm& main = *p.windows->Set().MainForm;
    p.dialogs.ChooseFile(QString::fromStdString(path));
    main.ffnen1->trigger();
    if (world) {
        p.dialogs.ChooseFile(QString::fromStdString(bench::StockArea("area.lst")));
        main.CheckWorld1->trigger();
    } else {
        main.Check1->trigger();
    }
    TCheckForm& form = *main.CheckForm;
    // A race the server does not know, and back: one finding comes and goes.
    TMobRec& mob = p.area.Mobs[1];
    const std::string race = mob.Race.str();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        mob.Race = odd ? "elephant" : race;
        form.Recheck();
    }
    mob.Race = race;
    state.counters["findings"] = static_cast<double>(form.Shown().size());
}

void BM_CheckFollowsAChange(benchmark::State& state) { CheckFollowsAChange(state, false); }
BENCHMARK(BM_CheckFollowsAChange)->Unit(benchmark::kMillisecond);

void BM_CheckFollowsAChangeInTheStockWorld(benchmark::State& state) { CheckFollowsAChange(state, true); }
BENCHMARK(BM_CheckFollowsAChangeInTheStockWorld)->Unit(benchmark::kMillisecond);

}  // namespace
