// Read, save plainly, read again: the second read must give the model of the first, up to the
// writer's normalisations (each one applied to the first model below, with its reason), and a
// second save must be a fixed point: reading it back gives the same model and the same bytes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "area_json.h"
#include "areafile/area_data.h"
#include "areafile/automap.h"
#include "areafile/reader.h"
#include "areafile/reader_state.h"
#include "areafile/reset_order.h"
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

// Normalisation: a long text comes back ending with CR LF, an empty or absent one as one empty
// line; but a text cut at its capacity is cut there again.
void Saved(LongText& t)
{
    std::string s(t.present() ? t.view() : std::string_view());
    if (!s.ends_with(CrLf) && s.size() + CrLf.size() <= LongText::Capacity)
        s += CrLf;
    t.set(s);
}

// Normalisation: the reader keeps 255 characters of a line, so the writer cuts a text ended by
// "~" to fit its line with whatever comes before it.
template <std::size_t N>
void Fit(BoundedText<N>& text, std::size_t before = 0)
{
    constexpr std::size_t MaxLine = 255;
    if (before + text.size() + 1 > MaxLine)
        text = text.view().substr(0, MaxLine - 1 - before);
}

// Normalisation: the saved file has every reset line in its place (ResetSequence); door resets go
// back onto their exits, the nodes of the trees come back as placed lines under their command
// letters and the unplaced lines as they were. This is the raw table the second read gives.
void SaveResets(AreaModel& area)
{
    static constexpr char Letter[] = {'?', 'M', 'O', 'G', 'E', 'P'};
    std::vector<std::unique_ptr<TResetRec>> lines;
    for (const ResetItem& it : ResetSequence(area)) {
        if (it.what == ResetItem::What::Door)
            continue;
        auto line = std::make_unique<TResetRec>();
        if (it.what == ResetItem::What::Line) {
            *line = *it.line;
        } else {
            line->Command = std::string_view(&Letter[static_cast<int>(it.node->Kind)], 1);
            line->Args = it.node->Args;
            line->Comment = it.node->Comment;
            line->Unplaced = false;
        }
        lines.push_back(std::move(line));
    }
    area.Resets.Clear();
    for (auto& line : lines)
        if (!area.Resets.Append(std::move(line)))
            break;
}

void ZeroFillWordLines(AreaModel& area);

// Normalisations of what the area keeps of another server's form.
void KeptParts(AreaModel& area)
{
    // The helps past the table's capacity are saved after the others, with the same forms: those
    // that fit where a help was left out come back into the table.
    auto& kept = area.KeptHelps;
    for (std::size_t i = kept.size(); i-- > 0;) {
        const SaveForm form = HelpSaveForm(kept[i], 0, FileForm::WithCoords);
        if (form.LeftOut)
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        else if (kept[i].Level.empty() || !form.Note.empty())
            kept[i].Level = "0";
    }
    while (!kept.empty() && !area.Helps.Full()) {
        *area.Helps.AppendNew() = std::move(kept.front());
        kept.erase(kept.begin());
    }
    for (THelpRec& h : kept) {
        Fit(h.Keywords, h.Level.size() + 1);
        Saved(h.Text);
    }
    // An "#AREADATA" block without its "End" line is saved with one.
    TAreaHeader& h = area.AreaHeader;
    if (h.Form == HeaderForm::AreaData &&
        std::none_of(h.KeptLines.begin(), h.KeptLines.end(),
                     [](const std::string& line) { return SplitAreaDataLine(line).key == AreaDataKey::End; }))
        h.KeptLines.emplace_back("End");
    // The kept sections come back after the section they followed, in the writer's order of the
    // sections. A file of helps only is saved without its empty sections (the helps first): a kept
    // section after one of those follows the section written before it.
    const bool helpsOnly = h.Form == HeaderForm::None && h.FileName.empty() && h.Name.empty() && h.Command.empty() &&
                           h.Vnums.empty();
    const auto written = [&](AreaSection s) {
        // An empty section that kept lines follow is written all the same.
        if (s != AreaSection::Header && std::any_of(area.KeptSections.begin(), area.KeptSections.end(),
                                                    [s](const TKeptSection& k) { return k.After == s; }))
            return true;
        switch (s) {
        case AreaSection::Header: return !helpsOnly;
        case AreaSection::Town: return area.TownPresent;
        case AreaSection::Helps: return true;
        case AreaSection::Mobiles: return !helpsOnly || !area.Mobs.Empty();
        case AreaSection::Objects: return !helpsOnly || !area.Objs.Empty();
        case AreaSection::Triggers: return !helpsOnly || !area.Triggers.Empty();
        case AreaSection::Rooms: return !helpsOnly || !area.Rooms.Empty();
        case AreaSection::Resets: return !helpsOnly || !area.Rooms.Empty() || !area.Resets.Empty();
        case AreaSection::Shops: return !helpsOnly || !area.Shops.Empty();
        case AreaSection::Specials: return !helpsOnly || !area.Specials.Empty();
        }
        return true;
    };
    const auto place = [&](AreaSection s) {
        const int n = static_cast<int>(s);
        // Without a header the town follows the helps.
        return helpsOnly && s == AreaSection::Town ? static_cast<int>(AreaSection::Helps) * 2 + 1 : n * 2;
    };
    std::vector<AreaSection> order;
    for (int n = 0; n <= static_cast<int>(AreaSection::Specials); ++n)
        order.push_back(static_cast<AreaSection>(n));
    std::stable_sort(order.begin(), order.end(), [&](AreaSection a, AreaSection b) { return place(a) < place(b); });
    for (TKeptSection& section : area.KeptSections) {
        auto at = std::find(order.begin(), order.end(), section.After);
        while (at != order.begin() && !written(*at))
            --at;
        section.After = *at;
    }
    std::stable_sort(area.KeptSections.begin(), area.KeptSections.end(), [&](const TKeptSection& a, const TKeptSection& b) {
        return place(a.After) < place(b.After);
    });
}

void Normalise(AreaModel& area)
{
    area.AreaPath = "";
    // Normalisation: a help or shop that would be read back as the end of its section is left out;
    // a help level the file cannot hold, or an empty one, is saved as "0".
    for (int i = area.Helps.Count(); i >= 1; --i) {
        const SaveForm form = HelpSaveForm(area.Helps[i], i, FileForm::WithCoords);
        if (form.LeftOut)
            area.Helps.Remove(i);
        else if (area.Helps[i].Level.empty() || !form.Note.empty())
            area.Helps[i].Level = "0";
    }
    for (int i = area.Shops.Count(); i >= 1; --i)
        if (ShopSaveForm(area.Shops[i], i).LeftOut)
            area.Shops.Remove(i);
    KeptParts(area);
    ZeroFillWordLines(area);
    // Normalisation: the town text is followed by the "*" line; without a final CR LF the "*"
    // ends its last line, which reads back as that line and CR LF.
    const std::string& town = area.TownText.str();
    if (area.TownPresent && !town.empty() && !town.ends_with(CrLf) && town.size() + CrLf.size() <= LongText::Capacity)
        area.TownText.set(town + std::string(CrLf));
    for (auto& h : area.Helps) {
        Fit(h->Keywords, h->Level.size() + 1);
        Saved(h->Text);
    }
    for (auto& m : area.Mobs) {
        Fit(m->Keywords);
        Fit(m->ShortDesc);
        Saved(m->LongDesc);
        Saved(m->Description);
    }
    for (auto& o : area.Objs) {
        Fit(o->ShortDesc);
        Fit(o->LongDesc);
        for (auto& e : o->Extras) {
            Fit(e.Keywords);
            Saved(e.Text);
        }
        for (auto& e : o->KeptExtras) {
            Fit(e.Keywords);
            Saved(e.Text);
        }
    }
    for (auto& t : area.Triggers) {
        Fit(t->Description);
        Fit(t->Keywords);
        for (auto& a : t->Acoustics) {
            Fit(a.Keyword);
            Saved(a.Effect);
        }
    }
    for (auto& r : area.Rooms) {
        Fit(r->Name);
        // "clan " before a name of one word, "C " before any other.
        Fit(r->Clan, r->Clan.view().find_first_of(" \t\r\n'\"") == std::string_view::npos ? 5 : 2);
        Fit(r->Owner, 2);
        Saved(r->Description);
        for (int slot = 1; slot <= r->ExitCount(); ++slot) {
            Fit(r->Exit(slot).Keywords);
            Saved(r->Exit(slot).Description);
        }
        for (auto& e : r->Extras) {
            Fit(e.Keywords);
            Saved(e.Text);
        }
        for (auto& e : r->KeptExtras) {
            Fit(e.Keywords);
            Saved(e.Text);
        }
    }
    // Normalisation: an area without rooms gets the bounds of an empty map.
    if (area.Rooms.Empty())
        AutoMap(area);
    SaveResets(area);
}

// A word that the writer puts on a line of values itself.
struct Fixed {
    std::string_view value;
};

std::string_view View(const Fixed& f) { return f.value; }
template <std::size_t N>
std::string_view View(const BoundedText<N>& t)
{
    return t.view();
}

// Normalisation: the reader skips runs of blanks, so the writer puts "0" for an empty value that
// has a value after it on its line.
struct ZeroFill {
    template <class... Fields>
    void operator()(Fields&... fields) const
    {
        const std::string_view v[] = {View(fields)...};
        std::size_t last = 0;
        for (std::size_t i = 0; i < sizeof...(Fields); ++i)
            if (!v[i].empty())
                last = i + 1;
        std::size_t i = 0;
        (Zero(fields, i++ + 1 < last), ...);
    }
    static void Zero(const Fixed&, bool) {}
    template <std::size_t N>
    static void Zero(BoundedText<N>& t, bool before)
    {
        if (before && t.empty())
            t = "0";
    }
};

// Known asymmetries, reported and not yet settled: an input whose first model has one is not
// compared. Each check goes when its asymmetry is fixed.
struct Known {
    template <class... Fields>
    void operator()(const Fields&... fields)
    {
        const std::string_view v[] = {View(fields)...};
        // A value that begins with a quote runs to its closing quote when read back; without one
        // (a word cut to its width, the last word of a line) it takes in the blanks and the values
        // written after it.
        for (std::size_t i = 0; i + 1 < sizeof...(Fields); ++i)
            if (!QuoteSafe(v[i]))
                found = "a value with an open quote before other values on its line";
    }
    static bool QuoteSafe(std::string_view v)
    {
        if (v.empty() || (v[0] != '\'' && v[0] != '"'))
            return true;
        return v.size() >= 2 && v.find(v[0], 1) == v.size() - 1;
    }
    const char* found = nullptr;
};

// Normalisation: a reset line is written with its arguments up to the last one given and, before
// a comment, every argument that a server reads; an empty one among them as "0".
void FillReset(std::string_view command, std::array<BoundedText<8>, 5>& args, std::string_view comment)
{
    std::size_t last = 0;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!args[i].empty())
            last = i + 1;
    if (!comment.empty())
        last = std::max(last, static_cast<std::size_t>(ResetArgumentCount(command)));
    for (std::size_t i = 0; i < last; ++i)
        if (args[i].empty())
            args[i] = "0";
}

void EachResetLine(ResetList& list, Known* known, const ZeroFill* fill, bool& mobile)
{
    for (auto& node : list) {
        auto& a = node->Args;
        const Fixed letter{"M"};
        if (known)
            (*known)(letter, a[0], a[1], a[2], a[3], a[4], node->Comment);
        if (fill)
            FillReset(std::string(1, ResetLetter(node->Kind)), a, node->Comment);
        mobile = mobile || node->Kind == ResetKind::Mobile;
        EachResetLine(node->Equipment, known, fill, mobile);
        EachResetLine(node->Contents, known, fill, mobile);
    }
}

// Calls `visit` with the values of each line of words the writer writes, in their order.
template <class Visit>
void EachWordLine(AreaModel& area, Visit& visit)
{
    const Fixed x{"X"}, a{"A"}, f{"F"}, l{"L"};
    for (auto& h : area.Helps)
        visit(h->Level, h->Keywords);  // then "~"
    for (auto& m : area.Mobs) {
        visit(m->ActFlags, m->AffectFlags, m->Alignment, m->Group, m->ActMoreFlags, m->AggImmFlags);
        visit(m->Level, m->HitRoll, m->HitDice, m->ManaDice, m->DamageDice, m->DamageType);
        visit(m->AcPierce, m->AcBash, m->AcSlash, m->AcExotic);
        visit(m->OffFlags, m->ImmFlags, m->ResFlags, m->VulnFlags);
        visit(m->StartPos, m->DefaultPos, m->Sex, m->Wealth);
        visit(m->FormFlags, m->PartFlags, m->Size, m->Material);
    }
    for (auto& o : area.Objs) {
        auto& v = o->Values;
        visit(o->ItemType, o->ExtraFlags, o->WearFlags);
        visit(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        visit(o->Level, o->Weight, o->Cost, o->Condition);
        if (o->HasLine) {
            auto& line = o->Line;
            visit(l, line.Type, line.Dice1, line.Dice2, line.Range, line.Ammo, line.Flags);
        }
        for (auto& apply : o->Applies)
            visit(a, apply.Location, apply.Modifier);
        for (auto& affect : o->Affects)
            visit(f, affect.Where, affect.Location, affect.Modifier, affect.Bits);
    }
    for (auto& t : area.Triggers) {
        visit(t->SensorLocation, t->SensorFlags, t->SensorRange);
        visit(t->Signal, t->ReleaseV0, t->ReleaseV1);
        visit(t->Level, t->ReleaseImm1, t->ReleaseImm2, t->Timer);
        visit(t->EffectLocation, t->EffectRange, t->EffectId);
        visit(t->EffectType, t->EffectV0, t->EffectV1, t->EffectV2, t->EffectExtra);
        visit(t->EffectLevel, t->EffectImm1, t->EffectImm2, t->EffectDelay, t->EffectCharge);
    }
    for (auto& r : area.Rooms) {
        visit(r->AreaNumber, r->RoomFlags, r->Sector);
        for (int slot = 1; slot <= r->ExitCount(); ++slot) {
            TExitRec& e = r->Exit(slot);
            visit(e.Locks, e.KeyVnum, e.ToVnum);
        }
        for (auto& line : r->XLines)
            visit(x, line.Text, line.Values[0], line.Values[1], line.Values[2], line.Values[3], line.Values[4]);
    }
    for (auto& shop : area.Shops) {
        auto& b = shop->BuyTypes;
        visit(shop->Keeper, b[0], b[1], b[2], b[3], b[4], shop->ProfitBuy, shop->ProfitSell, shop->OpenHour,
              shop->CloseHour, shop->Comment);
    }
}

const char* KnownAsymmetry(AreaModel& area)
{
    Known k;
    EachWordLine(area, k);
    bool placedMobile = false;
    for (auto& r : area.Rooms) {
        for (int slot = 1; slot <= r->ExitCount(); ++slot) {
            const TExitRec& e = r->Exit(slot);
            if (e.DoorState == "0")
                continue;
            // A door reset of a room without a vnum is saved with the vnum 0 and read back as the
            // door of another room.
            if (r->Vnum.empty())
                k.found = "a door reset of a room without a vnum";
            k(Fixed{"D"}, Fixed{"0"}, r->Vnum, Fixed{"0"}, e.DoorState, e.DoorComment);
        }
        if (!r->Mana.empty())
            k(r->Mana, Fixed{"H"}, r->Heal);
        EachResetLine(r->Resets, &k, nullptr, placedMobile);
    }
    return k.found;
}

void ZeroFillWordLines(AreaModel& area)
{
    const ZeroFill fill;
    EachWordLine(area, fill);
    bool mobile = false;
    for (auto& r : area.Rooms)
        EachResetLine(r->Resets, nullptr, &fill, mobile);
    // A comment line is written as it came, the text behind its "*".
    for (auto& line : area.Resets)
        if (line->Unplaced && line->Command != "*")
            FillReset(line->Command, line->Args, line->Comment);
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

// The save itself: the file written is the text of the save, and the notes of the records that
// cannot be saved as they are come as one warning. The reader leaves no "~" inside a text (it reads
// each as a "-"), so the save of what it read is never refused.
void SaveAsFile(AreaModel& area, const std::string& saved)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tirnel-fuzz-" + std::to_string(::getpid()) + ".are")).string();
    area.AreaPath = path;
    NoStatus quiet;
    fuzz::Sink sink;
    std::vector<std::string> tildes;
    AreaText(area, FileForm::WithCoords, quiet, nullptr, &tildes);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    const WriteResult result = WriteArea(area, FileForm::WithCoords, quiet, sink);
    fuzz::Check(tildes.empty(), "a text read with a ~ inside it, which a save refuses");
    fuzz::Check(result == WriteResult::Written, "a save to a file failed");
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Check(written == saved, "the file written is not the text of the save");
    fuzz::Check(sink.messages <= 1, "the notes of a save come as more than one message");
    area.AreaPath = "";
}

// The Rom 2.4 form: it reads back completely, and from its second save on it is a fixed point.
void Rom24Form(AreaModel& area)
{
    NoStatus quiet;
    std::vector<std::string> notes;
    const std::string once = AreaText(area, FileForm::Rom24, quiet, &notes);
    AreaModel second;
    fuzz::Sink sink;
    fuzz::Check(ReadAreaText(second, once, "fuzz.are", sink, sink) == ReadResult::Complete,
                "a save in the Rom 2.4 form does not read back completely");
    const std::string twice = AreaText(second, FileForm::Rom24, quiet, &notes);
    AreaModel third;
    fuzz::Check(ReadAreaText(third, twice, "fuzz.are", sink, sink) == ReadResult::Complete,
                "a second save in the Rom 2.4 form does not read back completely");
    if (!KnownAsymmetry(second) && AreaText(third, FileForm::Rom24, quiet, &notes) != twice)
        Mismatch("the second and the third save in the Rom 2.4 form", twice, AreaText(third, FileForm::Rom24, quiet));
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
    const std::string saved = AreaText(first, FileForm::WithCoords, quiet);

    SaveAsFile(first, saved);
    if (KnownAsymmetry(first))
        return 0;
    Rom24Form(first);

    AreaModel second;
    fuzz::Sink secondSink;
    fuzz::Check(ReadAreaText(second, saved, "fuzz.are", secondSink, secondSink) == ReadResult::Complete,
                "a saved file does not read back completely");
    fuzz::CheckArea(second);
    const std::string savedAgain = AreaText(second, FileForm::WithCoords, quiet);

    AreaModel third;
    fuzz::Sink thirdSink;
    fuzz::Check(ReadAreaText(third, savedAgain, "fuzz.are", thirdSink, thirdSink) == ReadResult::Complete,
                "a second save does not read back completely");
    // Resets placed only by the second read (the first read them before their rooms) can make a
    // known asymmetry there.
    const bool fixedPoint = !KnownAsymmetry(second);
    if (fixedPoint && savedAgain != AreaText(third, FileForm::WithCoords, quiet))
        Mismatch("the second and the third save", savedAgain, AreaText(third, FileForm::WithCoords, quiet));

    // The first read against the second, when the sections came in the writer's order.
    second.AreaPath = "";
    const std::string secondJson = AreaJson(second, {});
    if (SectionsInWriterOrder(firstSink)) {
        Normalise(first);
        const std::string firstJson = AreaJson(first, {});
        if (firstJson != secondJson)
            Mismatch("the models of the first and the second read", firstJson, secondJson);
    }

    // The second read against the third: the same normalisations hold; the resets of the second
    // read may still change their order, when they were placed only then.
    if (!fixedPoint)
        return 0;
    Normalise(second);
    third.AreaPath = "";
    const std::string secondSaved = AreaJson(second, {});
    const std::string thirdJson = AreaJson(third, {});
    if (secondSaved != thirdJson)
        Mismatch("the models of the second and the third read", secondSaved, thirdJson);
    return 0;
}
