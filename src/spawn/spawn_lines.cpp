/*
 * Writes a Spawn as plain text lines whose order does not depend on how the Spawn was stored, so
 * two results can be compared line by line. SpawnLines builds the list, using ThingText for each
 * object with its nested contents and FlagLetters for door flags. Sorting happens at each level:
 * contents, a mobile's items, then the lines.
 */
#include "spawn/spawn_lines.h"

#include <algorithm>
#include <array>

namespace tirnel::spawn {

namespace {
constexpr std::array<const char*, 6> DirWords = {"north", "east", "south", "west", "up", "down"};
}  // namespace

// Bits 0 to 25 become A to Z and bits 26 to 31 become a to f. Flags 35 (1 + 2 + 32) give "ABF".
std::string FlagLetters(std::int32_t flags)
{
    std::string letters;
    for (int bit = 0; bit < 32; ++bit)
        if (static_cast<std::uint32_t>(flags) & (1u << bit))
            letters += static_cast<char>(bit < 26 ? 'A' + bit : 'a' + bit - 26);
    return letters;
}

std::string ThingText(const Spawn& spawn, int thing)
{
    const Thing& t = spawn.things[static_cast<std::size_t>(thing)];
    std::string text = std::to_string(t.vnum);
    if (t.chance)
        text += '?';
    if (t.contents.empty())
        return text;
    std::vector<std::string> inside;
    for (const int c : t.contents)
        inside.push_back(ThingText(spawn, c));
    // Contents are sorted as text, not by number, so 3100 comes before 999, and the order they
    // were put in is lost.
    std::sort(inside.begin(), inside.end());
    text += '[';
    for (std::size_t i = 0; i < inside.size(); ++i)
        text += (i ? "," : "") + inside[i];
    return text + ']';
}

std::vector<std::string> SpawnLines(const Spawn& spawn)
{
    std::vector<std::string> lines;
    long floor = 0;
    for (const Being& b : spawn.mobiles) {
        std::vector<std::string> items;
        for (const int t : b.things) {
            const Thing& thing = spawn.things[static_cast<std::size_t>(t)];
            std::string loc = thing.wear == NoWear ? std::string("inv") : std::string(WearName(thing.wear));
            if (loc.empty())
                loc = std::to_string(thing.wear);
            items.push_back(loc + ":" + ThingText(spawn, t));
        }
        std::sort(items.begin(), items.end());
        std::string line = "mob room " + std::to_string(b.room) + " vnum " + std::to_string(b.vnum) +
                           (b.pet ? " pet" : "") + " carries {";
        for (std::size_t i = 0; i < items.size(); ++i)
            line += (i ? " " : "") + items[i];
        lines.push_back(line + "}");
    }
    // The rooms come out of an unordered map in no fixed order; the sort below settles it.
    for (const auto& [vnum, room] : spawn.rooms)
        for (const int t : room.floor) {
            lines.push_back("obj room " + std::to_string(vnum) + " " + ThingText(spawn, t));
            // Objects marked `chance` get a line but are left out of the count, and so is what
            // lies inside a container.
            floor += spawn.things[static_cast<std::size_t>(t)].chance ? 0 : 1;
        }
    for (const Door& d : spawn.doors)
        lines.push_back("door room " + std::to_string(d.room) + " " + DirWords[static_cast<std::size_t>(d.direction)] +
                        " to " + std::to_string(d.to) + " exit_info " + std::to_string(d.exitInfo) + " (" +
                        FlagLetters(d.exitInfo) + ")");
    for (const Shuffle& s : spawn.shuffles)
        lines.push_back("shuffle room " + std::to_string(s.room) + " exits " + std::to_string(s.count) + " ?");
    std::sort(lines.begin(), lines.end());
    // The counts are added after the sort so that they stay at the end.
    lines.push_back("count mob_instances " + std::to_string(spawn.mobiles.size()));
    lines.push_back("count floor_objects " + std::to_string(floor));
    return lines;
}

}  // namespace tirnel::spawn
