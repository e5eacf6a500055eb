// The check of the stock world: `tirnel-area check --list area.lst` as a whole process, start-up
// included; the check alone over the files in memory; and the check with the editor's reading of
// each file as well (what the editor does to find what the Rom 2.4 form would leave out).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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
        world.SetThreads(static_cast<unsigned>(state.range(0)));
        for (const File& f : files)
            world.AddFileInPlace(f.name, f.text);
        benchmark::DoNotOptimize(world.Finish());
    }
}
// Threads 0: as many as the check takes by itself; 1: all on the caller's. The files are read on
// several threads, so the time that counts is the wall's; the CPU time is the whole process's.
BENCHMARK(BM_CheckStockWorld)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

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

// What the check window runs after each change of the open area: the largest stock area as a save
// in the Rom 2.4 form writes it, checked alone, and checked in the stock world in place of its file.
void BM_CheckOpenArea(benchmark::State& state)
{
    const std::filesystem::path dir = TIRNEL_CORPUS_DIR;
    const std::string path = (dir / "midgaard.are").string();
    if (StockWorld().empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    AreaModel area;
    NoStatus status;
    Quiet quiet;
    ReadArea(area, path, status, quiet);
    AreaInWorld world;
    std::string reason;
    const bool inWorld = state.range(0) != 0;
    if (inWorld && !world.Load((dir / "area.lst").string(), path, reason)) {
        state.SkipWithError("cannot read the stock area list");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(inWorld ? world.Check(area) : CheckRom24Form(area, path));
}
BENCHMARK(BM_CheckOpenArea)->ArgName("world")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Starts the command with `args` as often as the state asks, the standard stream `quiet` thrown
// away, and waits for each run to end with `expected`.
void RunCommand(benchmark::State& state, std::vector<const char*> args, int quiet, int expected, const char* failed)
{
    args.insert(args.begin(), TIRNEL_AREA_TOOL);
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, quiet, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, TIRNEL_AREA_TOOL, &actions, nullptr, const_cast<char* const*>(args.data()), environ) != 0) {
            state.SkipWithError("cannot start tirnel-area");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != expected) {
            state.SkipWithError(failed);
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// Whether the command prints, line for line, what the check finds over the same files in this
// process: the command takes its memory and threads in ways of its own, and a faster process that
// prints something else would be no gain.
bool PrintsTheCheck(const std::string& list)
{
    std::string out;
    if (FILE* pipe = ::popen((std::string(TIRNEL_AREA_TOOL) + " check --list " + list).c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        if (::pclose(pipe) != 0)
            return false;
    }
    AreaList names;
    std::string reason;
    if (!ReadAreaList(list, names, reason))
        return false;
    WorldCheck world;
    world.SetList(list, names.ended);
    for (const std::string& path : names.files)
        world.AddFileByPath(path);
    std::string expected;
    for (const Finding& f : world.Finish())
        expected += FormatFinding(f) + '\n';
    return out == expected;
}

// The command as a script or CI starts it, its findings thrown away.
void BM_CheckStockWorldProcess(benchmark::State& state)
{
    const std::string list = std::string(TIRNEL_CORPUS_DIR) + "/area.lst";
    if (StockWorld().empty()) {
        state.SkipWithError("no stock areas");
        return;
    }
    if (!PrintsTheCheck(list)) {
        state.SkipWithError("tirnel-area check prints other findings than the check in process");
        return;
    }
    RunCommand(state, {"check", "--list", list.c_str()}, 1, 0, "tirnel-area check failed on the stock world");
}
BENCHMARK(BM_CheckStockWorldProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor under the process above: the command started and ended with no work (its usage, on a
// standard error thrown away).
void BM_CommandStartProcess(benchmark::State& state)
{
    RunCommand(state, {"check"}, 2, 2, "tirnel-area check with no file did not show its usage");
}
BENCHMARK(BM_CommandStartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
