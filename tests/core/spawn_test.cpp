// The first reset of an area and of a world, against what a real server placed.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "spawn/first_reset.h"
#include "spawn/room_view.h"
#include "spawn/spawn_lines.h"
#include "test_support.h"
#include "tool_run.h"

namespace tirnel::test {
namespace {

using spawn::FirstReset;
using spawn::SpawnLines;

// A small area of one file: its mobiles, objects and rooms and the resets given.
std::string Area(std::string_view resets, std::string_view shops = "0")
{
    // Mobiles, objects and rooms are numbered apart, so 100 is at once the guard, the sword and
    // the pet shop; the reset's letter and the number's place in it decide which is meant.
    std::string s = Crlf({"#AREA", "spawn.are~", "Spawn~", "{ 1 5} x Spawn~", "100 199", "", "#MOBILES"});
    // 100 a guard, alignment 1000; 101 a shopkeeper; 102 an evil one.
    for (const auto& [vnum, align] : {std::pair{"100", "1000"}, {"101", "0"}, {"102", "-1000"}})
        s += Crlf({std::string("#") + vnum, "guard~", "a guard~", "A guard stands here.", "~", "He guards.", "~",
                   "human~", std::string("AB 0 ") + align + " 0", "10 0 1d1+1 1d1+1 1d4+0 punch",
                   "0 0 0 0", "0 0 0 0", "stand stand male 0", "0 0 medium unknown"});
    s += Crlf({"#0", "", "#OBJECTS"});
    // 100 a sword (wield), 101 a chest (container), 102 a key, 103 an anti-good ring.
    const std::pair<std::string, std::string> objs[] = {
        {"100", "weapon 0 AN"}, {"101", "container 0 A"}, {"102", "key 0 A"}, {"103", "jewelry J AB"}};
    for (const auto& [vnum, type] : objs)
        s += Crlf({"#" + vnum, "thing~", "a thing~", "A thing lies here.~", "iron~", type, "0 0 0 0 0", "1 1 1 P"});
    s += Crlf({"#0", "", "#ROOMS"});
    // 100 a pet shop, 101 its kennel (pets), 102 beside it with a door north to 101.
    const std::pair<std::string, std::string> rooms[] = {{"100", "M"}, {"101", "0"}, {"102", "0"}};
    for (const auto& [vnum, flags] : rooms) {
        s += Crlf({"#" + vnum, "Room " + vnum + "~", "A room.", "~", "0 " + flags + " 0"});
        // With no reset this side has exit_info 1 (A) and the side in room 101 has 33 (AF). They
        // differ, so a test can see which side a reset changed.
        if (vnum == "102")
            s += Crlf({"D0", "~", "door~", "1 -1 101"});
        if (vnum == "101")
            s += Crlf({"D2", "~", "door~", "2 102 102"});
        s += Crlf({"S"});
    }
    s += Crlf({"#0", "", "#RESETS"});
    // The resets must bring their own line ends, as Crlf gives them; the shop text gets its line
    // end here.
    s += resets;
    s += Crlf({"S", "", "#SHOPS"}) + std::string(shops) + "\r\n" + Crlf({"0", "", "#$"});
    return s;
}

// Reads the small area with these resets and returns what the first reset gives for mobiles,
// objects and shuffles. The area's two doors are listed even without a D line, so door and count
// lines are dropped. SpawnLines gives the lines sorted, so the expected lists must be sorted too.
std::vector<std::string> Placed(std::string_view resets, std::string_view shops = "0")
{
    AreaModel area;
    Recorder rec;
    // EXPECT, since the ASSERT macros need a function that returns void. After a bad read the
    // reset still runs on what was read.
    EXPECT_EQ(Read(area, Area(resets, shops), rec), ReadResult::Complete) << ::testing::PrintToString(rec.messages);
    std::vector<std::string> lines;
    for (const std::string& line : SpawnLines(FirstReset(area)))
        if (!line.starts_with("door") && !line.starts_with("count"))
            lines.push_back(line);
    return lines;
}

TEST(FirstReset, RunsTheResetsAsTheServerDoes)
{
    struct Case {
        const char* what;
        std::string resets;
        std::vector<std::string> placed;
        std::string shops = "0";
    };
    // After the vnum an M line has the world limit, the room and the room limit; a P line has the
    // limit, the container and the count. In the container case P 1 102 2 101 3 asks for three
    // keys but stops at the limit of 2. The second O finds a chest in the room and places nothing,
    // and the last P adds nothing, which leaves 101[102,102]. A ? marks what depends on chance.
    const Case cases[] = {
        {"world limit: the third guard is not placed, nor what its E line gives",
         Crlf({"M 0 100 2 102 5", "M 0 100 2 102 5", "M 0 100 2 102 5", "E 1 100 -1 16"}),
         {"mob room 102 vnum 100 carries {}", "mob room 102 vnum 100 carries {}"}},
        {"room limit: one guard in the room, the second goes to another room",
         Crlf({"M 0 100 5 102 1", "M 0 100 5 102 1", "M 0 100 5 101 1", "G 1 102 -1"}),
         {"mob room 101 vnum 100 pet carries {inv:102}", "mob room 102 vnum 100 carries {}"}},
        {"limit 0 never places the mobile; local 0 leaves its E to no mobile",
         Crlf({"M 0 100 0 102 1", "G 1 102 -1", "M 0 101 5 102 0", "E 1 100 -1 16"}), {}},
        {"an object past its limit is made one time in five; a shopkeeper's goods have no limit",
         Crlf({"M 0 100 5 102 5", "E 1 100 1 16", "M 0 100 5 102 5", "E 1 100 1 16", "M 0 101 5 102 5",
               "G 1 100 1"}),
         {"mob room 102 vnum 100 carries {wield:100?}", "mob room 102 vnum 100 carries {wield:100}",
          "mob room 102 vnum 101 carries {inv:100}"},
         "101 0 0 0 0 0 100 100 0 23"},
        {"a taken wear location leaves the object carried; an anti-good ring falls from a good guard",
         Crlf({"M 0 100 5 102 5", "E 1 100 -1 16", "E 1 100 -1 16", "E 1 103 -1 1", "M 0 102 5 102 5",
               "E 1 103 -1 1"}),
         {"mob room 102 vnum 100 carries {inv:100 wield:100}", "mob room 102 vnum 102 carries {finger_l:103}",
          "obj room 102 103"}},
        {"a container gets its count, up to the limit; a second O of the room's object places nothing",
         Crlf({"O 0 101 0 102", "P 1 102 2 101 3", "O 0 101 0 102", "P 1 102 -1 101 1"}),
         {"obj room 102 101[102,102]"}},
        {"P fills the chest made last, one a mobile carries only while the reset before placed something",
         Crlf({"O 0 101 0 101", "M 0 100 1 102 5", "G 1 101 -1", "P 1 102 -1 101 1", "M 0 100 1 102 5",
               "P 1 102 -1 101 2"}),
         {"mob room 102 vnum 100 carries {inv:101[102]}", "obj room 101 101"}},
        {"a P whose container no reset made places nothing", Crlf({"P 1 102 -1 101 1"}), {}},
        {"an R line shuffles the room's first exits at each reset", Crlf({"R 0 102 2"}),
         {"shuffle room 102 exits 2 ?"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Placed(c.resets, c.shops), c.placed) << c.what;
}

TEST(FirstReset, DoorsTakeTheirLocksAndTheirResets)
{
    AreaModel area;
    Recorder rec;
    // State 2 closes and locks, but only the side the line names, direction 2 (south) of room 101;
    // north from 102 keeps its 1.
    ASSERT_EQ(Read(area, Area(Crlf({"D 0 101 2 2"})), rec), ReadResult::Complete);
    const spawn::Spawn s = FirstReset(area);
    // The letters are bits: A is 1, B is 2, C is 4 and F is 32. South from 101 has 33 (AF) from
    // its lock value and gets 6 (BC) from the reset, so 39.
    const std::vector<std::string> expected = {"door room 101 south to 102 exit_info 39 (ABCF)",
                                               "door room 102 north to 101 exit_info 1 (A)"};
    std::vector<std::string> doors;
    for (const std::string& line : SpawnLines(s))
        if (line.starts_with("door"))
            doors.push_back(line);
    EXPECT_EQ(doors, expected);
    EXPECT_EQ(s.ExitInfo(101, 2), 39);
    EXPECT_EQ(s.ExitInfo(102, 0), 1);
    EXPECT_EQ(s.ExitInfo(102, 1), 0);
}

// A placed mobile or object as the dump of the server gives it: its line up to "carries", and
// each object it holds as a path ("inv:1511/1513"); `chance` those marked "?".
struct Parsed {
    // Not unique: two guards in one room share a key, and a floor object's key is only its room,
    // as in "obj room 102".
    std::string key;
    // Multisets, since a mobile can hold the same object twice and both must be counted.
    std::multiset<std::string> sure, chance;
};

// Cuts the line into key and body, then reads the body by character. A word ends at a blank, comma
// or bracket, and flush files it under the containers open around it: inv:101[102,103?] gives
// inv:101 and inv:101/102 as sure, inv:101/103 as chance.
Parsed Parse(const std::string& line)
{
    Parsed p;
    std::string body;
    if (line.starts_with("mob")) {
        // The text searched for has 10 characters and the closing brace is one more, so "carries
        // {}" gives an empty body and no items.
        const std::size_t at = line.find(" carries {");
        p.key = line.substr(0, at);
        body = line.substr(at + 10, line.size() - at - 11);
    } else {
        const std::size_t at = line.find(' ', 9);  // after "obj room R"
        p.key = line.substr(0, at);
        body = line.substr(at + 1);
    }
    // Walk the items: words split by blanks at the top, "[", "," and "]" inside.
    std::vector<std::string> path;
    std::string word;
    bool marked = false;
    std::vector<bool> markedPath;
    const auto flush = [&] {
        if (word.empty())
            return;
        const bool chance = word.back() == '?';
        if (chance)
            word.pop_back();
        std::string full;
        for (const std::string& part : path)
            full += part + "/";
        full += word;
        // What lies in a container that may not be there is a matter of chance too: 101?[102] puts
        // both 101 and 101/102 in chance.
        const bool anyChance = chance || std::find(markedPath.begin(), markedPath.end(), true) != markedPath.end();
        (anyChance ? p.chance : p.sure).insert(full);
        marked = chance;
        word.clear();
    };
    std::string lastWord;
    for (const char c : body) {
        if (c == '[') {
            // Copied because flush empties word, and flush must run before the pushes: it files
            // the container under its own parents and sets marked.
            const std::string w = word;
            flush();
            path.push_back(w.back() == '?' ? w.substr(0, w.size() - 1) : w);
            markedPath.push_back(marked);
        } else if (c == ']') {
            // The last item inside is filed while its container is still on the path; popping
            // first would put it one level too high.
            flush();
            path.pop_back();
            markedPath.pop_back();
        } else if (c == ' ' || c == ',') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    return p;
}

// Whether the server's line is one outcome of ours: all that is sure, and only what may be.
bool OneOutcome(const Parsed& ours, const Parsed& theirs)
{
    if (ours.key != theirs.key)
        return false;
    std::multiset<std::string> rest = theirs.sure;
    for (const std::string& s : ours.sure) {
        const auto it = rest.find(s);
        if (it == rest.end())
            return false;
        // Erasing by iterator takes out one copy; erasing by value would take all equal items, and
        // a second sword would not be found.
        rest.erase(it);
    }
    // Our {inv:102?} accepts both {} and {inv:102} from the server, but not {inv:103}.
    for (const std::string& s : rest)
        if (!ours.chance.count(s))
            return false;
    return true;
}

// Resets the listed areas as one world and pairs each of our mobile and object lines with one
// server line of the same key. Whatever stays unpaired on either side fails the test. Doors and
// counts must agree exactly.
TEST(FirstReset, StockWorldPlacesWhatTheServerPlaced)
{
    const std::string expected = ReadFile(CorpusDir() / "world" / "stock-spawn.txt");
    // ReadFile gives an empty string for a missing file, so without the corpus the test is skipped
    // and does not fail.
    if (expected.empty())
        GTEST_SKIP() << "no stock world in " << CorpusDir();
    std::vector<std::string> files;
    {
        const std::string list = ReadFile(CorpusDir() / "area.lst");
        std::istringstream in(list);
        for (std::string name; in >> name && name != "$";)
            files.push_back(name);
    }
    // Owns the models that order points to. Each has its own allocation, so the pointers stay good
    // while the vector grows.
    std::vector<std::unique_ptr<AreaModel>> areas;
    std::vector<const AreaModel*> order;
    for (const std::string& name : files) {
        areas.push_back(std::make_unique<AreaModel>());
        Recorder rec;
        const ReadResult read = ReadArea(*areas.back(), (CorpusDir() / name).string(), rec, rec);
        // The socials have no "#AREA" line, and no resets.
        if (read == ReadResult::NotAnArea)
            continue;
        ASSERT_EQ(read, ReadResult::Complete) << name;
        order.push_back(areas.back().get());
    }
    const spawn::Spawn s = FirstReset(order);
    std::vector<std::string> ours = SpawnLines(s);

    std::istringstream in(expected);
    std::map<std::string, std::vector<Parsed>> theirsByKey;
    std::set<std::string> theirDoors, theirCounts;
    std::set<std::string> theirShuffled;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("mob") || line.starts_with("obj")) {
            Parsed p = Parse(line);
            theirsByKey[p.key].push_back(std::move(p));
        } else if (line.starts_with("door")) {
            theirDoors.insert(line);
        } else if (line.starts_with("count")) {
            theirCounts.insert(line);
        } else if (line.starts_with("moved")) {
            // Only the third word, the room, is kept, as for our shuffle lines below: where chance
            // put the exits cannot be compared.
            std::istringstream words(line);
            std::string w, room;
            words >> w >> w >> room;
            theirShuffled.insert(room);
        }
    }
    std::set<std::string> ourDoors, ourCounts, ourShuffled;
    std::vector<std::string> unmatched;
    // The lines with chance in them pair last: any outcome of theirs may be the one left.
    std::stable_partition(ours.begin(), ours.end(), [](const std::string& line) { return line.find('?') == std::string::npos; });
    // Say ours are {wield:100} and {wield:100?} and the server has {wield:100} and {}. If the line
    // with the ? went first it could take {wield:100}, and the sure line would be left with {},
    // which it cannot match.
    for (const std::string& line : ours) {
        if (line.starts_with("door")) {
            ourDoors.insert(line);
            continue;
        }
        if (line.starts_with("count")) {
            ourCounts.insert(line);
            continue;
        }
        if (line.starts_with("shuffle")) {
            std::istringstream words(line);
            std::string w, room;
            words >> w >> w >> room;
            ourShuffled.insert(room);
            continue;
        }
        const Parsed p = Parse(line);
        auto& candidates = theirsByKey[p.key];
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [&](const Parsed& t) { return OneOutcome(p, t); });
        if (it == candidates.end()) {
            unmatched.push_back(line);
            continue;
        }
        // A server line answers for one of ours only, so a second guard needs a second line.
        candidates.erase(it);
    }
    std::vector<std::string> left;
    for (const auto& [key, list] : theirsByKey)
        for (std::size_t i = 0; i < list.size(); ++i)
            left.push_back(key);
    // Prints at most 20 lines, since one wrong rule can leave very many unpaired; the full number
    // stands before them.
    const auto first = [](const std::vector<std::string>& v) {
        return ::testing::PrintToString(std::vector(v.begin(), v.begin() + std::min<std::size_t>(v.size(), 20)));
    };
    EXPECT_TRUE(unmatched.empty()) << unmatched.size() << " of ours the server did not place: " << first(unmatched);
    EXPECT_TRUE(left.empty()) << left.size() << " the server placed and we did not: " << first(left);
    EXPECT_EQ(ourDoors, theirDoors);
    EXPECT_EQ(ourCounts, theirCounts);
    // Every room the server shuffled has an R line; a shuffle may leave an exit where it was.
    for (const std::string& room : theirShuffled)
        EXPECT_TRUE(ourShuffled.count(room)) << room;
}

TEST(FirstReset, RoomAsAPlayerSeesIt)
{
    AreaModel area;
    Recorder rec;
    // The kennel: a pet with a sword and a chest with a key; its door south locked by a reset.
    ASSERT_EQ(Read(area, Area(Crlf({"O 0 101 0 101", "P 1 102 -1 101 1", "M 0 100 5 101 5", "E 1 100 -1 16",
                                    "G 1 100 1", "M 0 102 5 101 5", "D 0 101 2 2", "R 0 102 1"})),
                   rec),
              ReadResult::Complete);
    const spawn::Spawn s = FirstReset(area);
    const spawn::RoomView kennel = spawn::LookAt(area, FindRoom(area, "101"), s);
    EXPECT_EQ(kennel.name, "Room 101");
    EXPECT_EQ(kennel.description, "A room.\r\n");
    EXPECT_EQ(spawn::ExitsLine(kennel), "[Exits: south (locked)]");
    ASSERT_EQ(kennel.exits.size(), 1u);
    EXPECT_EQ(kennel.exits[0].target, FindRoom(area, "102"));
    ASSERT_EQ(kennel.objects.size(), 1u);
    EXPECT_EQ(kennel.objects[0].text, "A thing lies here.");
    EXPECT_TRUE(kennel.objects[0].holds);
    // The newest first, as the server lists a room's people.
    ASSERT_EQ(kennel.mobiles.size(), 2u);
    // Mobile 102 was placed last and so comes first. Area gives all mobiles the same text, so
    // holds is what tells the two apart here.
    EXPECT_EQ(kennel.mobiles[0].text, "(Pet) A guard stands here.");
    EXPECT_FALSE(kennel.mobiles[0].holds);
    EXPECT_TRUE(kennel.mobiles[1].holds);
    // HeldLines takes a mobile or an object, with -1 for the one not meant. The E line, without a
    // limit, puts a first sword in the world, so the G line finds its limit of 1 reached and gives
    // one time in five.
    EXPECT_EQ(spawn::HeldLines(s, kennel.mobiles[1].mobile, -1),
              (std::vector<std::string>{"wielded: a thing", "carried: a thing (one time in five)"}));
    EXPECT_EQ(spawn::HeldLines(s, -1, kennel.objects[0].thing), (std::vector<std::string>{"a thing"}));

    // The D line locked only the side in room 101; seen from here the same door is not closed and
    // has no mark.
    const spawn::RoomView beside = spawn::LookAt(area, FindRoom(area, "102"), s);
    EXPECT_EQ(spawn::ExitsLine(beside), "[Exits: north]");
    EXPECT_EQ(beside.shuffled, 1);
    EXPECT_TRUE(beside.objects.empty() && beside.mobiles.empty());
    EXPECT_EQ(spawn::ExitsLine(spawn::LookAt(area, 0, s)), "[Exits: none]");
}

TEST(FirstReset, CommandPrintsTheLinesOfTheFilesAsOneWorld)
{
    const auto dir = std::filesystem::path(TIRNEL_BINARY_DIR) / "spawn_tool";
    std::filesystem::create_directories(dir);
    // State 1 only closes: north from 102 becomes 1 + 2 = 3 (AB), and south from 101 stays 33
    // (AF). The sword is wielded, so no object counts as on the floor.
    WriteFile(dir / "a.are", Area(Crlf({"M 0 100 1 102 1", "E 1 100 -1 16", "D 0 102 0 1"})));
    const ToolRun run = Tool("spawn " + (dir / "a.are").string());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "# tirnel spawn: the first reset, lines sorted; ? marks what depends on chance\n"
                       "door room 101 south to 102 exit_info 33 (AF)\n"
                       "door room 102 north to 101 exit_info 3 (AB)\n"
                       "mob room 102 vnum 100 carries {wield:100}\n"
                       "count mob_instances 1\n"
                       "count floor_objects 0\n"
                       "# end\n");
    // A file that cannot be read: status 2, as the check gives it.
    EXPECT_EQ(Tool("spawn " + (dir / "none.are").string() + " 2>/dev/null").status, 2);
    EXPECT_EQ(Tool("spawn --list " + (dir / "none.lst").string() + " 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace tirnel::test
