// Read, save plainly, read again: the second read must give the model of the first, up to the
// writer's normalisations (each one applied to the first model below, with its reason), and a
// second save must be a fixed point: reading it back gives the same model and the same bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "area_json.h"
#include "areafile/automap.h"
#include "areafile/reader.h"
#include "areafile/writer.h"
#include "fuzz_support.h"

using namespace tirnel;

namespace {

constexpr std::string_view CrLf = "\r\n";

bool Step(const fuzz::Sink& s, std::string_view step, std::size_t from = 0)
{
    return std::find(s.steps.begin() + static_cast<std::ptrdiff_t>(std::min(from, s.steps.size())), s.steps.end(),
                     step) != s.steps.end();
}

// The writer puts the sections in one order. Resets read before the rooms they name, or before
// the mobiles whose reset limits they raise, are placed only when the saved file is read, so the
// first model cannot be compared with the second; the fixed-point check still holds for them.
bool SectionsInWriterOrder(const fuzz::Sink& s)
{
    const auto resets = std::find(s.steps.begin(), s.steps.end(), "reading Resets");
    if (resets == s.steps.end())
        return true;
    const std::size_t after = static_cast<std::size_t>(resets - s.steps.begin());
    return !Step(s, "reading Rooms", after) && !Step(s, "reading Mobiles", after);
}

// The one-character test of the writer for a text that ends with CR LF.
bool EndsWithLineBreak(std::string_view t) { return !t.empty() && t[t.size() < 2 ? 0 : t.size() - 2] == '\r'; }

// Normalisation: a long text comes back ending with CR LF (the writer adds it where its test
// says the text lacks it), an empty or absent one as one empty line.
void Saved(LongText& t)
{
    std::string s(t.present() ? t.view() : std::string_view());
    if (!EndsWithLineBreak(s))
        s += CrLf;
    t.set(s);
}

void SaveResetTree(const ResetList& list, Table<TResetRec, ResetCapacity>& lines)
{
    static constexpr char Letter[] = {'?', 'M', 'O', 'G', 'E', 'P'};
    for (const auto& node : list) {
        TResetRec* line = lines.AppendNew();
        if (!line)
            return;
        line->Command = std::string_view(&Letter[static_cast<int>(node->Kind)], 1);
        line->Args = node->Args;
        line->Comment = node->Comment;
        line->Unplaced = false;
        if (node->Kind == ResetKind::Mobile)
            SaveResetTree(node->Equipment, lines);
        SaveResetTree(node->Contents, lines);
    }
}

// Normalisation: the saved file has the resets grouped by room (door resets, which go back onto
// their exits, then the trees, each node under its command letter), then the unplaced lines in
// file order. This is the raw table the second read gives.
void SaveResets(AreaModel& area)
{
    std::vector<std::unique_ptr<TResetRec>> unplaced;
    for (int i = 1; i <= area.Resets.Count(); ++i)
        if (area.Resets[i].Unplaced)
            unplaced.push_back(std::make_unique<TResetRec>(area.Resets[i]));
    area.Resets.Clear();
    for (const auto& room : area.Rooms)
        SaveResetTree(room->Resets, area.Resets);
    for (auto& line : unplaced)
        area.Resets.Append(std::move(line));
}

void Normalise(AreaModel& area)
{
    area.AreaPath = "";
    // Normalisation: the town text is followed by the "*" line; without a final CR LF the "*"
    // ends its last line, which reads back as that line and CR LF.
    if (area.TownPresent && !area.TownText.empty() && !area.TownText.str().ends_with(CrLf))
        area.TownText.set(area.TownText.str() + std::string(CrLf));
    for (auto& h : area.Helps)
        Saved(h->Text);
    for (auto& m : area.Mobs) {
        Saved(m->LongDesc);
        Saved(m->Description);
    }
    for (auto& o : area.Objs)
        for (auto& e : o->Extras)
            Saved(e.Text);
    for (auto& t : area.Triggers)
        for (auto& a : t->Acoustics)
            Saved(a.Effect);
    for (auto& r : area.Rooms) {
        Saved(r->Description);
        for (int slot = 1; slot <= r->ExitCount(); ++slot)
            Saved(r->Exit(slot).Description);
        for (auto& e : r->Extras)
            Saved(e.Text);
    }
    // Normalisation: the saved file always has a "#ROOMS" section, so the layout runs and an area
    // without rooms gets the bounds of an empty map.
    if (area.Rooms.Empty())
        AutoMap(area);
    SaveResets(area);
}

// The first differing line of two dumps, with a little context, then abort.
[[noreturn]] void Mismatch(const char* what, const std::string& expected, const std::string& actual)
{
    std::istringstream e(expected), a(actual);
    std::string le, la;
    std::vector<std::string> context;
    int line = 0;
    for (;;) {
        const bool me = static_cast<bool>(std::getline(e, le));
        const bool ma = static_cast<bool>(std::getline(a, la));
        ++line;
        if (!me && !ma)
            break;
        if (me != ma || le != la) {
            std::fprintf(stderr, "%s differ at line %d\n", what, line);
            for (const auto& c : context)
                std::fprintf(stderr, "    %s\n", c.c_str());
            std::fprintf(stderr, "  - %s\n  + %s\n", me ? le.c_str() : "(end)", ma ? la.c_str() : "(end)");
            break;
        }
        context.push_back(le);
        if (context.size() > 6)
            context.erase(context.begin());
    }
    fuzz::Fail(std::string(what) + " differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    NoStatus quiet;

    AreaModel first;
    fuzz::Sink firstSink;
    if (ReadAreaText(first, text, "fuzz.are", firstSink, firstSink) == ReadResult::NotAnArea)
        return 0;
    const std::string saved = AreaText(first, quiet);

    AreaModel second;
    fuzz::Sink secondSink;
    fuzz::Check(ReadAreaText(second, saved, "fuzz.are", secondSink, secondSink) == ReadResult::Complete,
                "a saved file does not read back completely");
    fuzz::CheckArea(second);
    const std::string savedAgain = AreaText(second, quiet);

    AreaModel third;
    fuzz::Sink thirdSink;
    fuzz::Check(ReadAreaText(third, savedAgain, "fuzz.are", thirdSink, thirdSink) == ReadResult::Complete,
                "a second save does not read back completely");
    const std::string secondJson = AreaJson(second, {});
    const std::string thirdJson = AreaJson(third, {});
    if (secondJson != thirdJson)
        Mismatch("the models of the second and the third read", secondJson, thirdJson);
    if (savedAgain != AreaText(third, quiet))
        Mismatch("the second and the third save", savedAgain, AreaText(third, quiet));

    if (!SectionsInWriterOrder(firstSink))
        return 0;
    Normalise(first);
    second.AreaPath = "";
    const std::string firstJson = AreaJson(first, {});
    const std::string secondPlain = AreaJson(second, {});
    if (firstJson != secondPlain)
        Mismatch("the models of the first and the second read", firstJson, secondPlain);
    return 0;
}
