// Texts of a file that hold a "~": a server ends a text at its first "~", so the reader reads each
// one that does not end its text as a "-", says where, and a save writes a file the server reads
// as the builder sees it, every other record as it was.

#include <gtest/gtest.h>

#include <functional>

#include "check/check.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

const std::string Mill = "#AREA\nmill.are~\nThe Mill~\n{ 1 50} Someone   Mill~\n9000 9099\n\n"
                         "#HELPS\n0 MILL~\nA help text.\n~\n0 $~\n\n"
                         "#MOBILES\n#9000\nmiller~\nthe miller~\nThe miller stands here.\n~\nHe is dusty.\n~\n"
                         "human~\nAB 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n"
                         "0 0 medium 0\n#0\n\n"
                         "#OBJECTS\n#9001\nsign~\na sign~\nA sign is here.~\nwood~\ntrash 0 A\n0 0 0 0 0\n1 1 0 P\n"
                         "E\nsign~\nIt says hello.\n~\n#0\n\n"
                         "#ROOMS\n#9002\nThe Grinding Room~\nA dusty mill.\n~\n0 0 0\nS\n#0\n\n"
                         "#RESETS\nS\n\n#SHOPS\n0\n\n#SPECIALS\nS\n\n#$\n";

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string Crlf(std::string_view lf)
{
    std::string s;
    for (const char c : lf)
        s += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return s;
}

// What the server makes of a save in the Rom 2.4 form, less the lines it names.
std::vector<std::string> ServerFindings(const AreaModel& area)
{
    std::vector<std::string> found;
    for (const Finding& f : CheckRom24Form(area, "mill.are"))
        found.push_back(std::string(SeverityWord(f.severity)) + ": " + f.text);
    return found;
}

std::string StandIns(std::string_view where)
{
    return "warning:1 text with a ~ inside it (" + std::string(where) +
           ") was read with a - in its place: a server would end the text at the ~, and a save writes the -.";
}

TEST(TildeTexts, ReadAsAStandInAndSavedAsTheBuilderSeesThem)
{
    const struct {
        const char* what;
        std::string_view from, to;  // the lines of the file changed
        std::function<std::string(const AreaModel&)> field;
        std::string_view value;  // the field as read, and as read back from the save
        std::string_view saved;  // what the save writes in place of `from`
        std::vector<std::string> messages;
    } cases[] = {
        {"mid-line in a description", "A dusty mill.\n", "A dusty~ mill.\n",
         [](const AreaModel& a) { return a.Rooms[1].Description.str(); }, "A dusty- mill.\r\n", "A dusty- mill.\n",
         {StandIns("room #9002, line 49")}},
        {"at a line's start", "A dusty mill.\n", "~A dusty mill.\n",
         [](const AreaModel& a) { return a.Rooms[1].Description.str(); }, "-A dusty mill.\r\n", "-A dusty mill.\n",
         {StandIns("room #9002, line 49")}},
        {"before the one that ends the text", "A dusty mill.\n~\n", "A ~~ dusty mill.~\n",
         [](const AreaModel& a) { return a.Rooms[1].Description.str(); }, "A -- dusty mill.\r\n",
         "A -- dusty mill.~\n", {StandIns("room #9002, line 48")}},
        {"in a one-line name", "The Grinding Room~", "The ~Grinding~ Room~",
         [](const AreaModel& a) { return a.Rooms[1].Name.str(); }, "The -Grinding- Room", "The -Grinding- Room~",
         {StandIns("room #9002, line 47")}},
        {"in a mobile's look", "He is dusty.\n", "He is ~ dusty.\n",
         [](const AreaModel& a) { return a.Mobs[1].Description.str(); }, "He is - dusty.\r\n", "He is - dusty.\n",
         {StandIns("mobile #9000, line 20")}},
        {"in an extra description", "It says hello.\n", "It says ~hello.\n",
         [](const AreaModel& a) { return a.Objs[1].Extras[1].Text.str(); }, "It says -hello.\r\n",
         "It says -hello.\n", {StandIns("object #9001, line 42")}},
        {"in a help", "A help text.\n", "A help~ text.\n", [](const AreaModel& a) { return a.Helps[1].Text.str(); },
         "A help- text.\r\n", "A help- text.\n", {StandIns("the helps, line 10")}},
        {"in the area header", "The Mill~", "The ~ Mill~", [](const AreaModel& a) { return a.AreaHeader.Name.str(); },
         "The - Mill", "The - Mill~", {StandIns("the area header, line 3")}},
        {"in the name of an #AREADATA header", "#AREA\nmill.are~\nThe Mill~\n{ 1 50} Someone   Mill~\n9000 9099\n",
         "#AREADATA\nName The ~ Mill~\nCredits { 1 50} Someone   Mill~\nVNUMs 9000 9099\nEnd\n",
         [](const AreaModel& a) { return a.AreaHeader.Name.str(); }, "The - Mill",
         "#AREADATA\nName The - Mill~\nCredits { 1 50} Someone   Mill~\nVNUMs 9000 9099\nEnd\n",
         {StandIns("the area header, line 2")}},
        // Not a "~" inside a text, but the same end: the blanks after a text's last "~" let it run
        // on over the rest of the room, and the save was refused.
        {"blanks after the ~ that ends a text", "A dusty mill.\n~\n", "A dusty mill.~  \n",
         [](const AreaModel& a) { return a.Rooms[1].Description.str(); }, "A dusty mill.\r\n", "A dusty mill.~\n",
         {}},
        {"more after the ~ that ends a one-line text", "The Grinding Room~", "The Grinding Room~ at the river",
         [](const AreaModel& a) { return a.Rooms[1].Name.str(); }, "The Grinding Room", "The Grinding Room~",
         {"warning:1 line with more after the ~ that ends its text (room #9002, line 47) was read up to that ~: a "
          "server would read the rest as the field after the text, and a save leaves it out."}},
    };

    NoStatus quiet;
    Recorder baseLog;
    AreaModel base;
    Read(base, Mill, baseLog);
    ASSERT_EQ(baseLog.messages, std::vector<std::string>{});
    const std::string baseSave = AreaText(base, FileForm::WithCoords, quiet);
    const std::vector<std::string> baseFindings = ServerFindings(base);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        AreaModel area;
        Read(area, Replaced(Mill, c.from, c.to), rec);
        EXPECT_EQ(rec.messages, c.messages);
        EXPECT_EQ(c.field(area), c.value);

        // Saved at once, in either form, and nothing else changed.
        TempDir dir;
        area.AreaPath = (dir.path() / "mill.are").string();
        for (const FileForm form : {FileForm::Rom24, FileForm::WithCoords}) {
            Recorder saved;
            EXPECT_EQ(WriteArea(area, form, quiet, saved), WriteResult::Written);
            EXPECT_EQ(saved.messages, std::vector<std::string>{});
        }
        const std::string text = ReadFile(area.AreaPath.str());
        EXPECT_EQ(text, Replaced(baseSave, Crlf(c.from), Crlf(c.saved)));

        Recorder again;
        AreaModel back;
        Read(back, text, again);
        EXPECT_EQ(again.messages, std::vector<std::string>{});
        EXPECT_EQ(c.field(back), c.value);
        // The server reads the save as cleanly as the file without the "~".
        EXPECT_EQ(ServerFindings(back), baseFindings);
    }
}

}  // namespace
}  // namespace tirnel::test
