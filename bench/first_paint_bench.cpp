// Start-up as the builder waits for it: whole processes, from their start to the first paint of
// their main window, the program and its peer (a minimal Qt window with a menu and a toolbar).
// Under the display of DISPLAY (Xvfb with a window manager, for figures like a desktop's), or
// Qt's offscreen platform when there is none. Compare them interleaved:
//
//   tirnel_first_paint_bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=20

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

// One process from its spawn to its line on standard output; negative when it never painted.
double SecondsToFirstPaint(const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char buffer[64];
    for (ssize_t n; spawned == 0 && said.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (said.rfind("painted\n", 0) != 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

void BM_FirstPaint(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const double seconds = SecondsToFirstPaint(program);
        if (seconds < 0) {
            state.SkipWithError("the program did not paint (no display?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(BM_FirstPaint, tirnel, TIRNEL_FIRST_PAINT)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_FirstPaint, minimal_qt_window, PEER_FIRST_PAINT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Neither reads or writes the builder's own settings.
    char config[] = "/tmp/tirnel-first-paint-XXXXXX";
    if (mkdtemp(config))
        setenv("XDG_CONFIG_HOME", config, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return 0;
}
