// The stock areas of a Rom 2.4 server, against what that server's own loader reads from each
// (expected/*.json) and against the world it holds after loading them all (world/stock-world.txt):
// read, and read after a save in the Rom 2.4 form, must give the same world; a plain save, read
// back and saved again, must give the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "mini_json.h"
#include "rom_world.h"
#include "areafile/reader_state.h"
#include "model/text_ops.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

namespace fs = std::filesystem;

// The world as the server sees it, one line per record, so that a difference shows as a line.
struct World {
    std::vector<std::string> counts, mobiles, objects, rooms, resets, shops, specials;
};

std::string Join(const std::vector<std::string>& parts, const char* sep = ";")
{
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i)
        s += (i ? sep : "") + parts[i];
    return s;
}

std::string N(long long v) { return std::to_string(v); }
long long Num(std::string_view text) { return ParseNumber(text); }

std::string ObjectLine(long long vnum, const std::string& type, const std::vector<std::string>& applies,
                       const std::vector<std::string>& affects, const std::vector<std::string>& extras)
{
    return N(vnum) + " " + type + " A[" + Join(applies) + "] F[" + Join(affects) + "] E[" + Join(extras, "|") + "]";
}

World FromExpected(const Json& e)
{
    World w;
    for (const char* k : {"mobiles", "objects", "rooms", "resets", "shops", "specials"})
        w.counts.push_back(std::string(k) + " " + N(e["counts"][k].i));
    for (const Json& m : e["mobiles"].a)
        w.mobiles.push_back(N(m["vnum"].i) + " F" + N(m["flag_removals"].i));
    for (const Json& o : e["objects"].a) {
        std::vector<std::string> applies, affects, extras;
        for (const Json& a : o["applies"].a)
            applies.push_back(N(a[0].i) + " " + N(a[1].i));
        for (const Json& f : o["affects"].a)
            affects.push_back(f[0].s + " " + N(f[1].i) + " " + N(f[2].i) + " " + f[3].s);
        for (const Json& x : o["extras"].a)
            extras.push_back(x.s);
        w.objects.push_back(ObjectLine(o["vnum"].i, o["item_type"].s, applies, affects, extras));
    }
    for (const Json& r : e["rooms"].a) {
        std::vector<std::string> exits;
        for (const Json& x : r["exits"].a)
            exits.push_back(N(x[0].i) + " " + N(x[1].i) + " " + N(x[2].i) + " " + N(x[3].i));
        w.rooms.push_back(N(r["vnum"].i) + " s" + N(r["sector"].i) + " D[" + Join(exits) + "] E" +
                          N(r["extras"].i) + " h" + N(r["heal"].i) + " m" + N(r["mana"].i) + " c" +
                          (r["clan"].IsNull() ? "-" : r["clan"].s) + " o" + (r["owner"].IsNull() ? "-" : r["owner"].s));
    }
    for (const Json& x : e["resets"].a)
        w.resets.push_back(x[0].s + " " + N(x[1].i) + " " + N(x[2].i) + " " + N(x[3].i) + " " + N(x[4].i));
    for (const Json& s : e["shops"].a) {
        std::string line = N(s[0].i) + " [";
        for (const Json& t : s[1].a)
            line += N(t.i) + " ";
        w.shops.push_back(line + "] " + N(s[2].i) + " " + N(s[3].i) + " " + N(s[4].i) + " " + N(s[5].i));
    }
    for (const Json& s : e["specials"].a)
        w.specials.push_back(N(s[0].i) + " " + s[1].s);
    return w;
}

// A raw reset line as the server stores it: the first number dropped, as many arguments as the
// server reads for that command, the others 0. Empty for the lines the server does not store.
std::string ServerReset(const TResetRec& r)
{
    if (r.Command.empty())
        return {};
    const char c = r.Command.str()[0];
    const auto& a = r.Args;
    switch (c) {
    case 'M':
    case 'P':
        return std::string(1, c) + " " + N(Num(a[1])) + " " + N(Num(a[2])) + " " + N(Num(a[3])) + " " + N(Num(a[4]));
    case 'O':
    case 'E':
    case 'D':
        return std::string(1, c) + " " + N(Num(a[1])) + " " + N(Num(a[2])) + " " + N(Num(a[3])) + " 0";
    case 'G':
    case 'R':
        return std::string(1, c) + " " + N(Num(a[1])) + " " + N(Num(a[2])) + " 0 0";
    default:
        return {};
    }
}

World FromModel(const AreaModel& area)
{
    World w;
    std::size_t specials = 0;
    for (const auto& s : area.Specials) {
        Words words(s->Line.view());
        if (words.Next() == "M") {
            const std::string vnum(words.Next());
            w.specials.push_back(N(Num(vnum)) + " " + std::string(words.Next()));
            ++specials;
        }
    }
    for (const auto& m : area.Mobs)
        w.mobiles.push_back(N(Num(m->Vnum)) + " F" + N(m->FlagLines.Count()));
    for (const auto& o : area.Objs) {
        std::vector<std::string> applies, affects, extras;
        for (const auto& a : o->Applies)
            applies.push_back(N(Num(a.Location)) + " " + N(Num(a.Modifier)));
        for (const auto& f : o->Affects)
            affects.push_back(f.Where.str() + " " + N(Num(f.Location)) + " " + N(Num(f.Modifier)) + " " + f.Bits.str());
        for (const auto& x : o->Extras)
            extras.push_back(x.Keywords.str());
        w.objects.push_back(ObjectLine(Num(o->Vnum), o->ItemType.str(), applies, affects, extras));
    }
    for (const auto& r : area.Rooms) {
        std::map<int, std::string> exits;  // by direction; the later of two in one direction wins
        for (int slot = 1; slot <= r->ExitCount(); ++slot) {
            const TExitRec& x = r->Exit(slot);
            exits[x.Direction] = N(x.Direction) + " " + N(Num(x.ToVnum)) + " " + N(Num(x.Locks)) + " " + N(Num(x.KeyVnum));
            if (x.DoorState != "0")
                w.resets.push_back("D " + N(Num(r->Vnum)) + " " + N(x.Direction) + " " + N(Num(x.DoorState)) + " 0");
        }
        std::vector<std::string> list;
        for (const auto& [d, text] : exits)
            list.push_back(text);
        const auto rate = [](const BoundedText<20>& t) { return t.empty() ? 100 : Num(t); };
        w.rooms.push_back(N(Num(r->Vnum)) + " s" + N(Num(r->Sector)) + " D[" + Join(list) + "] E" +
                          N(r->Extras.Count()) + " h" + N(rate(r->Heal)) + " m" + N(rate(r->Mana)) + " c" +
                          (r->Clan.empty() ? "-" : r->Clan.str()) + " o" + (r->Owner.empty() ? "-" : r->Owner.str()));
    }
    for (const auto& r : area.Resets) {
        if (std::string s = ServerReset(*r); !s.empty())
            w.resets.push_back(s);
    }
    w.counts = {"mobiles " + N(area.Mobs.Count()),  "objects " + N(area.Objs.Count()),
                "rooms " + N(area.Rooms.Count()),   "resets " + N(static_cast<long long>(w.resets.size())),
                "shops " + N(area.Shops.Count()),   "specials " + N(static_cast<long long>(specials))};
    for (const auto& s : area.Shops) {
        std::string line = N(Num(s->Keeper)) + " [";
        for (const auto& t : s->BuyTypes)
            line += N(Num(t)) + " ";
        w.shops.push_back(line + "] " + N(Num(s->ProfitBuy)) + " " + N(Num(s->ProfitSell)) + " " +
                          N(Num(s->OpenHour)) + " " + N(Num(s->CloseHour)));
    }
    return w;
}

std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Reset lines are compared in file order without the door resets (those that the reader hangs
// on their exits leave the raw table), and as a whole in any order.
std::vector<std::string> WithoutDoors(const std::vector<std::string>& v)
{
    std::vector<std::string> out;
    for (const auto& s : v)
        if (s[0] != 'D')
            out.push_back(s);
    return out;
}

// Lists that differ are shown by their first differing entry, not whole.
void ExpectSameList(const char* what, const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    if (expected == actual)
        return;
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    ADD_FAILURE() << what << " differ at entry " << i << " (" << expected.size() << " expected, " << actual.size()
                  << " read)\n  expected: " << (i < expected.size() ? expected[i] : "(none)")
                  << "\n  read:     " << (i < actual.size() ? actual[i] : "(none)");
}

void ExpectSameWorld(const World& expected, const World& actual)
{
    ExpectSameList("counts", expected.counts, actual.counts);
    ExpectSameList("mobiles", expected.mobiles, actual.mobiles);
    ExpectSameList("objects", expected.objects, actual.objects);
    ExpectSameList("rooms", expected.rooms, actual.rooms);
    ExpectSameList("shops", expected.shops, actual.shops);
    ExpectSameList("specials", expected.specials, actual.specials);
    ExpectSameList("resets (sorted)", Sorted(expected.resets), Sorted(actual.resets));
    ExpectSameList("resets other than doors", WithoutDoors(expected.resets), WithoutDoors(actual.resets));
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p; (p = text.find('\n', start)) != std::string::npos; start = p + 1)
        lines.push_back(text.substr(start, p - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(Corpus, StockAreasReadAsTheServerReadsThemBeforeAndAfterASave)
{
    const auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    int compared = 0;
    for (const fs::path& file : files) {
        const fs::path oracle = CorpusDir() / "expected" / (file.stem().string() + ".json");
        if (!fs::exists(oracle))
            continue;  // the unfilled template, which the server does not load
        SCOPED_TRACE(file.filename().string());
        const World expected = FromExpected(JsonParser(ReadFile(oracle)).Parse());

        Recorder rec;
        AreaModel area;
        ASSERT_EQ(ReadArea(area, file.string(), rec, rec), ReadResult::Complete);
        EXPECT_EQ(rec.messages, std::vector<std::string>{});
        ExpectSameWorld(expected, FromModel(area));

        NoStatus quiet;
        const std::string rom24 = AreaText(area, FileForm::Rom24, quiet);
        AreaModel again;
        Recorder rec2;
        ASSERT_EQ(ReadAreaText(again, rom24, file.string(), rec2, rec2), ReadResult::Complete);
        EXPECT_EQ(rec2.messages, std::vector<std::string>{});
        ExpectSameWorld(expected, FromModel(again));
        ++compared;
    }
    EXPECT_EQ(compared, 48);
}

TEST(Corpus, PlainSaveOfAStockAreaIsStable)
{
    const auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Recorder rec;
        NoStatus quiet;
        AreaModel first;
        ReadArea(first, file.string(), rec, rec);
        const std::string once = AreaText(first, FileForm::WithCoords, quiet);
        AreaModel second;
        ASSERT_EQ(ReadAreaText(second, once, "again.are", rec, rec), ReadResult::Complete);
        const std::string twice = AreaText(second, FileForm::WithCoords, quiet);
        ExpectSameList("lines of the second save", Lines(once), Lines(twice));
    }
}

// A read that leaves the rooms where the file puts them (for a save without positions) saves
// the same bytes in the forms without positions as a read that lays them out.
TEST(Corpus, SavesWithoutPositionsNeedNoLayout)
{
    auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    files.push_back(SamplePath());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Recorder rec;
        NoStatus quiet;
        AreaModel laid, unlaid;
        ReadArea(laid, file.string(), rec, rec);
        ReadArea(unlaid, file.string(), rec, rec, RoomLayout::Skipped);
        for (const FileForm form : {FileForm::WithoutCoords, FileForm::Rom24}) {
            EXPECT_EQ(AreaText(unlaid, form, quiet), AreaText(laid, form, quiet))
                << (form == FileForm::Rom24 ? "to Rom 2.4" : "plain");
        }
        // The stock files give no positions: their rooms were left unplaced.
        if (file != SamplePath() && !unlaid.Rooms.Empty()) {
            EXPECT_FALSE(unlaid.Rooms[1].HasCoords);
        }
    }
}

// The files of area.lst, in the order in which the server loads them.
std::vector<std::string> AreaList()
{
    std::vector<std::string> files;
    const std::string list = ReadFile(CorpusDir() / "area.lst");
    std::size_t start = 0;
    for (std::size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string name = list.substr(start, end - start);
        name.erase(name.find_last_not_of(" \r\t") + 1);
        if (name == "$")
            break;
        if (!name.empty())
            files.push_back(name);
    }
    return files;
}

// What the server holds after loading every file of area.lst, each as `text` gives it: the fields
// of stock-world.txt that the test's reader writes down, and the other values as read.
struct Loaded {
    RomWorld world;
    bool ok = true;
};

TEST(Corpus, TheServerLoadsTheStockWorldFromEveryFormOfSave)
{
    const auto files = AreaList();
    const std::string dump = ReadFile(CorpusDir() / "world" / "stock-world.txt");
    if (files.empty() || dump.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    std::vector<std::string> oracle;
    for (const std::string& line : Lines(dump))
        if (IsRomFact(line))
            oracle.push_back(line);
    std::sort(oracle.begin(), oracle.end());

    // The stock files as they are (which checks the test's reader against the server); their Rom
    // 2.4 save; a plain save, read back, saved in the Rom 2.4 form. Files that are not areas to the
    // editor (help files) are loaded as they are in every world, so the helps keep their numbers.
    RomWorld stock, rom, plainThenRom;
    NoStatus quiet;
    int areas = 0;
    for (const std::string& file : files) {
        if (file == "social.are")
            continue;  // socials only; not in the comparison
        SCOPED_TRACE(file);
        const std::string bytes = ReadFile(CorpusDir() / file);
        ASSERT_TRUE(stock.Load(file, bytes)) << stock.Error();
        if (bytes.rfind("#AREA", 0) != 0) {
            ASSERT_TRUE(rom.Load(file, bytes) && plainThenRom.Load(file, bytes));
            continue;
        }
        ++areas;
        Recorder rec;
        AreaModel area;
        ASSERT_EQ(ReadAreaText(area, bytes, file, rec, rec), ReadResult::Complete);
        const std::string romText = AreaText(area, FileForm::Rom24, quiet);
        ASSERT_TRUE(rom.Load(file, romText)) << rom.Error();

        AreaModel again;
        ASSERT_EQ(ReadAreaText(again, AreaText(area, FileForm::WithCoords, quiet), file, rec, rec),
                  ReadResult::Complete);
        ASSERT_TRUE(plainThenRom.Load(file, AreaText(again, FileForm::Rom24, quiet))) << plainThenRom.Error();
    }
    EXPECT_EQ(areas, 48);
    ExpectSameList("facts of the stock files as the test reads them", oracle, stock.Facts());
    ExpectSameList("facts after a Rom 2.4 save", oracle, rom.Facts());
    ExpectSameList("facts after a plain save and a Rom 2.4 save", oracle, plainThenRom.Facts());
    ExpectSameList("other values after a Rom 2.4 save", stock.Tokens(), rom.Tokens());
    ExpectSameList("other values after a plain save and a Rom 2.4 save", stock.Tokens(), plainThenRom.Tokens());
}

}  // namespace
}  // namespace tirnel::test
