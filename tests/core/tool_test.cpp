// The tirnel-area command: exit statuses, messages on standard error, a deterministic dump.

#include <gtest/gtest.h>

#include <cstdio>

#include "test_support.h"
#include "tool_run.h"

namespace tirnel::test {
namespace {

TEST(Tool, DumpIsCompleteAndTheSameEachTime)
{
    const std::string sample = (SourceDir() / "samples" / "tirnel.are").string();
    // popen runs the command through a shell, so the redirection works here, and dropping standard
    // error leaves nothing but the dump in the output compared below.
    const ToolRun first = Tool("dump " + sample + " 2>/dev/null");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out.rfind("{\n  \"AreaHeader\": {", 0), 0u);
    for (const char* key : {"\"Bounds\"", "\"Resets\": [", "\"Equipment\"", "\"ExitTarget\"", "\"Messages\": []"})
        EXPECT_NE(first.out.find(key), std::string::npos) << key;
    // The second dump comes from a new process, so output that depends on addresses or on the
    // order of a hash table would show up as a difference here.
    EXPECT_EQ(Tool("dump " + sample + " 2>/dev/null").out, first.out);
}

TEST(Tool, ExitStatusTellsAFailure)
{
    TempDir dir;
    const std::string sample = (SourceDir() / "samples" / "tirnel.are").string();
    // The file stops right behind a section's heading, so the reader meets the end of the file
    // where it expects a record.
    WriteFile(dir.path() / "cut.are", "#AREA\na~\nb~\nc~\n1 2\n#MOBILES\n");
    const std::string out = (dir.path() / "out.are").string();
    // Two rooms 100,000 apart: no PNG of 16,384 pixels holds them at zoom 300.
    const std::string far = (dir.path() / "far.are").string();
    WriteFile(far, Crlf({"#AREA", "far.are~", "Far~", "{ 1 5} F  F~", "1 9", "", "#ROOMS", "#1 0 0 0", "West~", "~",
                         "0 0 0", "S", "#2 100000 0 0", "East~", "~", "0 0 0", "S", "#0", "", "#$"}));
    struct Case {
        std::string args;
        int status;
        const char* stderrText;
    } cases[] = {
        {"convert " + sample + " " + out + " --rom24 --no-coords", 0, ""},
        {"dump " + (dir.path() / "cut.are").string(), 1, "error: Unsuspected end of file!"},
        {"dump " + (dir.path() / "none.are").string(), 1, "error: Cannot open"},
        {"convert " + sample + " /dev/full", 1, "error: Cannot save /dev/full: No space left on device."},
        {"convert " + sample, 2, "usage:"},
        {"frobnicate", 2, "usage:"},
        {"map " + sample + " --svg " + (dir.path() / "map.svg").string() + " --level 0 --zoom 200", 0, ""},
        {"map " + sample, 2, "usage:"},
        {"map " + sample + " --svg", 2, "usage:"},
        {"map " + sample + " --svg x.svg --zoom 5", 2, "usage:"},
        {"map " + sample + " --svg x.svg --level up", 2, "usage:"},
        {"map " + (dir.path() / "none.are").string() + " --svg x.svg", 1, "error: Cannot open"},
        {"map " + sample + " --svg /dev/full", 1, "error: Cannot write /dev/full"},
        {"map " + sample + " --png " + (dir.path() / "map.png").string() + " --no-labels", 0, ""},
        {"map " + sample + " --svg " + (dir.path() / "all.svg").string() + " --all-levels", 0, ""},
        {"map " + sample + " --svg x.svg --all-levels --level 0", 2, "usage:"},
        {"map " + far + " --png " + (dir.path() / "far.png").string() + " --all-levels", 0,
         "note: The map is drawn at zoom 16 % in "},
    };
    for (const Case& c : cases) {
        // The order of the redirections matters: standard error goes to the pipe first, and then
        // standard output alone goes to /dev/null. Written the other way round, both would be
        // thrown away and run.out would be empty.
        const ToolRun run = Tool(c.args + " 2>&1 >/dev/null");
        EXPECT_EQ(run.status, c.status) << c.args;
        // An empty stderrText is found in any output, so those rows check just the exit status.
        EXPECT_NE(run.out.find(c.stderrText), std::string::npos) << c.args << "\n" << run.out;
    }

    // An output path longer than the area's path holds is refused; nothing is written anywhere.
    const std::filesystem::path deep = dir.path() / "deep";
    std::filesystem::create_directories(deep);
    // The name is filled up so that the whole path has 300 characters: with a directory of 40, the
    // slash and 259 letters make up the rest.
    const std::string longOut = (deep / std::string(300 - deep.string().size() - 1, 'o')).string();
    const ToolRun run = Tool("convert " + sample + " " + longOut + " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "error: Cannot save " + longOut + ": the path is longer than 255 characters.\n");
    EXPECT_TRUE(std::filesystem::is_empty(deep));
    EXPECT_EQ(ReadFile(dir.path() / "map.svg").rfind("<?xml", 0), 0u);
    // The files read from here on were written by rows of the table above, so a row that is
    // removed or renamed takes its check along. The length 8 is that of the PNG signature.
    EXPECT_EQ(ReadFile(dir.path() / "map.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(ReadFile(dir.path() / "all.svg").find("<g class=\"level\" id=\"level-0\">"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.path() / "far.png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::string written = ReadFile(out);
    // The first row wrote this file with --rom24 and --no-coords, so neither of these two marks
    // may appear in it.
    EXPECT_EQ(written.find("#TRIGGER"), std::string::npos);
    EXPECT_EQ(written.find("K XYZ"), std::string::npos);
}

}  // namespace
}  // namespace tirnel::test
