// The include rule between the window folders: a window reaches another folder's windows only
// through signals connected in src/app, so a folder of windows includes no other one's headers
// (nor the shell's or the program's), and the platform layer under them includes none of them. The build cannot see this (all of
// them are one library), so it is read from the sources.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "test_support.h"

namespace tirnel::test {
namespace {

// The folder of a line `#include "folder/file.h"`, empty for any other line.
std::string IncludedFolder(std::string_view line)
{
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    const auto take = [&line](std::string_view word) {
        if (!line.starts_with(word))
            return false;
        line.remove_prefix(word.size());
        return true;
    };
    skipBlanks();
    if (!take("#"))
        return {};
    skipBlanks();
    if (!take("include"))
        return {};
    skipBlanks();
    if (!take("\""))
        return {};
    const std::size_t name = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz_");
    if (name == 0 || name == std::string_view::npos || line[name] != '/')
        return {};
    return std::string(line.substr(0, name));
}

TEST(Folders, WindowFoldersIncludeNoOtherWindowFolder)
{
    const std::set<std::string> windowFolders = {"map", "mobobj", "editors", "find", "shell", "app"};
    const std::filesystem::path src = SourceDir() / "src";
    std::vector<std::string> broken;
    int read = 0;
    for (const char* folder : {"map", "mobobj", "editors", "find", "platform"}) {
        for (const auto& entry : std::filesystem::directory_iterator(src / folder)) {
            if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")
                continue;
            ++read;
            std::istringstream lines(ReadFile(entry.path()));
            for (std::string line; std::getline(lines, line);)
                if (const std::string included = IncludedFolder(line);
                    !included.empty() && included != folder && windowFolders.count(included))
                    broken.push_back(std::string(folder) + "/" + entry.path().filename().string() + ": " + line);
        }
    }
    EXPECT_GT(read, 40);
    EXPECT_EQ(broken, std::vector<std::string>{});
}

}  // namespace
}  // namespace tirnel::test
