#pragma once

// What a stock Rom 2.4 server reads from area files: a small reader that takes the bytes as its
// loader does (a stream of strings, numbers, flags and words, not of lines), stops where it stops,
// and writes down what it holds as the facts of ../shared/corpus/rom24/world/stock-world.txt.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tirnel::test {

class RomWorld {
public:
    // Loads one area file, named `file` (as in area.lst). Returns false, with Error() saying what
    // and where, at the first thing that stops the server.
    bool Load(const std::string& file, std::string_view bytes);
    const std::string& Error() const { return error_; }

    // The facts of the files loaded so far, one a line, in the form of stock-world.txt (fields
    // that need the server's tables of races, skills and the like are left out), sorted.
    std::vector<std::string> Facts() const;
    // The values of those other fields as read (words, flags before the race adds its own), so
    // that two loads can be compared on them too.
    const std::vector<std::string>& Tokens() const { return tokens_; }

private:
    friend class RomFile;
    std::vector<std::string> facts_;
    std::vector<std::string> tokens_;
    std::set<long> mobs_, objs_;
    std::map<long, std::set<int>> doors_;  // room vnum -> the directions that have a door
    std::map<long, std::string> shops_, specials_;
    int helps_ = 0;
    std::string error_;
};

// The fields of stock-world.txt that RomWorld writes down.
bool IsRomFact(std::string_view line);

}  // namespace tirnel::test
