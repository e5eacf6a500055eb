#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace tirnel::test {

// What the tirnel-area command printed on its standard output, and its exit status (-1 when it
// did not exit normally).
struct ToolRun {
    int status;
    std::string out;
};

inline ToolRun Tool(const std::string& args)
{
    const std::string command = std::string(TIRNEL_AREA_TOOL) + " " + args;
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace tirnel::test
