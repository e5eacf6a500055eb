// The include rule between the window folders: a window reaches another folder's windows only
// through signals connected in src/app, so a folder of windows includes no other one's headers
// (nor the shell's or the program's), and the platform layer under them includes none of them. The build cannot see this (all of
// them are one library), so it is read from the sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "test_support.h"

namespace tirnel::test {
namespace {

TEST(Folders, WindowFoldersIncludeNoOtherWindowFolder)
{
    const std::set<std::string> windowFolders = {"map", "mobobj", "editors", "find", "shell", "app"};
    const std::filesystem::path src = SourceDir() / "src";
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
    std::vector<std::string> broken;
    int read = 0;
    for (const char* folder : {"map", "mobobj", "editors", "find", "platform"}) {
        for (const auto& entry : std::filesystem::directory_iterator(src / folder)) {
            if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")
                continue;
            ++read;
            std::istringstream lines(ReadFile(entry.path()));
            std::smatch m;
            for (std::string line; std::getline(lines, line);)
                if (std::regex_search(line, m, include) && m[1] != folder && windowFolders.count(m[1]))
                    broken.push_back(std::string(folder) + "/" + entry.path().filename().string() + ": " + line);
        }
    }
    EXPECT_GT(read, 40);
    EXPECT_EQ(broken, std::vector<std::string>{});
}

}  // namespace
}  // namespace tirnel::test
