#include "areafile/writer.h"

#include "areafile/area_data.h"
#include "areafile/automap.h"
#include "areafile/reader_state.h"
#include "areafile/reset_order.h"
#include "areafile/save_file.h"
#include "model/text_ops.h"

#include <algorithm>
#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <optional>

namespace tirnel {

namespace {

constexpr std::string_view CrLf = "\r\n";

// The one-character test of the file format: a text "ends with CR LF" when its character before
// the last (for a text shorter than two, its first) is CR.
bool EndsWithLineBreak(std::string_view text)
{
    if (text.empty())
        return false;
    return text[text.size() < 2 ? 0 : text.size() - 2] == '\r';
}

// The reader keeps 255 characters of a line. A text ended by "~" on a full line (a name of 255
// characters, a help's level and keywords) would lose its "~" there and run on over the lines
// after it, so such a text is cut to keep its "~" within the line.
constexpr std::size_t MaxLine = 255;

// A text whose last line ends in its end mark ("~", "*" for the town: a line read from "end~~",
// or a text cut at its capacity right after a "~") would end one line early when read back, its
// last line taken for the end line. The end mark then goes onto that last line, and the reader
// takes it off again. The result is the text to write before the end mark, or null.
std::optional<std::string_view> BeforeEndMark(std::string_view text, char end)
{
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        return std::nullopt;
    if (text.empty() || text.back() != end)
        return std::nullopt;
    return text;
}

// The same for a long text: also a text read with its end mark on its last line keeps it there.
std::optional<std::string_view> BeforeEndMark(const LongText& text, char end)
{
    if (text.markOnLastLine() && text.view().ends_with("\r\n"))
        return text.view().substr(0, text.view().size() - 2);
    return BeforeEndMark(text.view(), end);
}

class Out {
public:
    explicit Out(std::string& s) : s_(s) {}

    // The record whose texts follow, as the refusal of a text holding a "~" names it.
    void Record(std::string name) { record_ = std::move(name); }
    // The records with a text that holds a "~", each once, in file order.
    const std::vector<std::string>& TildeRecords() const { return tildes_; }
    // A server ends a text at its first "~": one inside it would end it early and shift the rest.
    void LookForTilde(std::string_view text)
    {
        if (text.find('~') != std::string_view::npos && (tildes_.empty() || tildes_.back() != record_))
            tildes_.push_back(record_);
    }

    Out& operator<<(std::string_view text)
    {
        s_.append(text);
        return *this;
    }
    Out& operator<<(char c)
    {
        s_.push_back(c);
        return *this;
    }
    Out& operator<<(long v)
    {
        s_.append(std::to_string(v));
        return *this;
    }
    void Line(std::string_view text = {})
    {
        s_.append(text);
        s_.append(CrLf);
    }
    // Values separated by one blank each. The reader skips runs of blanks, so an empty value with
    // something after it on the line would hand its place to the next word: it is written as "0",
    // the program's word for none. Empty values at the end of the line stay empty.
    void Values(std::initializer_list<std::string_view> values)
    {
        std::size_t last = 0;
        std::size_t i = 0;
        for (const std::string_view v : values) {
            ++i;
            if (!v.empty())
                last = i;
        }
        i = 0;
        for (const std::string_view v : values) {
            if (i > 0)
                s_.push_back(' ');
            ++i;
            s_.append(v.empty() && i < last ? std::string_view("0") : v);
        }
    }
    template <class... Texts>
    void Words(const Texts&... values)
    {
        Values({std::string_view(values)...});
        s_.append(CrLf);
    }
    // `lead` and a text, ended by "~": the text is cut so that the line keeps within MaxLine.
    void TildeLine(std::string_view text, std::string_view lead = {})
    {
        LookForTilde(text);
        s_.append(lead);
        const std::size_t room = lead.size() < MaxLine ? MaxLine - 1 - lead.size() : 0;
        s_.append(text.substr(0, room));
        s_.push_back('~');
    }
    // A text whose last line takes the end mark (see BeforeEndMark). The reader keeps the lines of
    // a long text whole, so the line is written whole.
    void EndMarkOnLastLine(std::string_view head, char end)
    {
        s_.append(head);
        s_.push_back(end);
    }
    void WriteTildeText(const LongText& text)
    {
        LookForTilde(text.view());
        if (const auto head = BeforeEndMark(text, '~')) {
            EndMarkOnLastLine(*head, '~');
            Line();
            return;
        }
        if (text.present())
            s_.append(text.view());
        if (!EndsWithLineBreak(text.view()))
            s_.append(CrLf);
        Line("~");
    }

private:
    std::string& s_;
    std::string record_;
    std::vector<std::string> tildes_;
};

void WriteMobile(Out& out, const TMobRec& m, bool rom24)
{
    out.Record("mobile " + m.Vnum.str());
    out.Line("#" + m.Vnum.str());
    out.TildeLine(m.Keywords);
    out.Line();
    out.TildeLine(m.ShortDesc);
    out.Line();
    out.WriteTildeText(m.LongDesc);
    out.WriteTildeText(m.Description);
    out.TildeLine(m.Race);
    out.Line();
    if (rom24)
        out.Words(m.ActFlags, m.AffectFlags, m.Alignment, m.Group);
    else
        out.Words(m.ActFlags, m.AffectFlags, m.Alignment, m.Group, m.ActMoreFlags, m.AggImmFlags);
    out.Words(m.Level, m.HitRoll, m.HitDice, m.ManaDice, m.DamageDice, m.DamageType);
    out.Words(m.AcPierce, m.AcBash, m.AcSlash, m.AcExotic);
    out.Words(m.OffFlags, m.ImmFlags, m.ResFlags, m.VulnFlags);
    out.Words(m.StartPos, m.DefaultPos, m.Sex, m.Wealth);
    out.Words(m.FormFlags, m.PartFlags, m.Size, m.Material);
    // The lines of other servers go where they stood among the F lines; a stock server stops at
    // any line but an F line.
    std::size_t kept = 0;
    const auto keptUpTo = [&](int flagLines) {
        for (; kept < m.KeptLines.size() && m.KeptLines[kept].FlagLinesBefore <= flagLines; ++kept)
            if (!rom24)
                out.Line(m.KeptLines[kept].Text);
    };
    for (int i = 1; i <= m.FlagLines.Count(); ++i) {
        keptUpTo(i - 1);
        out.Line(m.FlagLines[i].view());
    }
    keptUpTo(std::numeric_limits<std::int16_t>::max());
    if (!rom24) {
        if (!m.Hometown.empty())
            out.Line("H " + m.Hometown.str());
        if (!m.Ethos.empty())
            out.Line("E " + m.Ethos.str());
    }
}

void WriteObject(Out& out, const TObjRec& o, bool rom24)
{
    out.Record("object " + o.Vnum.str());
    out.Line("#" + o.Vnum.str());
    out.TildeLine(o.Keywords);
    out.Line();
    out.TildeLine(o.ShortDesc);
    out.Line();
    out.TildeLine(o.LongDesc);
    out.Line();
    out.TildeLine(o.Material);
    out.Line();
    out.Words(o.ItemType, o.ExtraFlags, o.WearFlags);
    const auto& v = o.Values;
    if (rom24)
        out.Words(v[0], v[1], v[2], v[3], v[4]);
    else
        out.Words(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    out.Words(o.Level, o.Weight, o.Cost, o.Condition);
    if (!rom24 && o.HasLine) {
        const TLongRangeLine& l = o.Line;
        out.Words(std::string_view("L"), l.Type, l.Dice1, l.Dice2, l.Range, l.Ammo, l.Flags);
    }
    // An "A" or "F" line without values takes them from the next line, as in the stock form; an
    // entry whose values are all empty is written in that form, with an empty line after it.
    const auto apply = [&out](const TApplyRec& a) {
        if (a.Location.empty() && a.Modifier.empty()) {
            out.Line("A");
            out.Line();
        } else {
            out.Words(std::string_view("A"), a.Location, a.Modifier);
        }
    };
    const auto affect = [&out](const TAffectRec& f) {
        if (f.Where.empty() && f.Location.empty() && f.Modifier.empty() && f.Bits.empty()) {
            out.Line("F");
            out.Line();
        } else {
            out.Words(std::string_view("F"), f.Where, f.Location, f.Modifier, f.Bits);
        }
    };
    // The lines as read keep their order among each other; entries made in an editor follow, the
    // applies first. Each list keeps its own order.
    const auto late = [](std::int16_t order) { return order > 0 ? order : std::numeric_limits<std::int16_t>::max(); };
    int ai = 1, fi = 1;
    while (ai <= o.Applies.Count() || fi <= o.Affects.Count()) {
        const bool takeApply = fi > o.Affects.Count() ||
                               (ai <= o.Applies.Count() && late(o.Applies[ai].ReadOrder) <= late(o.Affects[fi].ReadOrder));
        if (takeApply)
            apply(o.Applies[ai++]);
        else
            affect(o.Affects[fi++]);
    }
    // The lines of other servers where they stood among the extra descriptions; a stock server
    // stops at them.
    std::size_t kept = 0;
    const auto keptUpTo = [&](std::size_t extras) {
        for (; kept < o.KeptLines.size() && static_cast<std::size_t>(o.KeptLines[kept].FlagLinesBefore) <= extras;
             ++kept)
            if (!rom24)
                out.Line(o.KeptLines[kept].Text);
    };
    std::size_t extras = 0;
    const auto extra = [&](const TExtraDesc& e) {
        keptUpTo(extras++);
        out.Line("E");
        out.TildeLine(e.Keywords);
        out.Line();
        out.WriteTildeText(e.Text);
    };
    for (const auto& e : o.Extras)
        extra(e);
    for (const auto& e : o.KeptExtras)
        extra(e);
    keptUpTo(std::numeric_limits<std::size_t>::max());
}

void WriteTrigger(Out& out, const TTriggerRec& t)
{
    out.Record("trigger " + t.Vnum.str());
    out.Line("#" + t.Vnum.str());
    out.TildeLine(t.Name);
    out.Line();
    out.TildeLine(t.Description);
    out.Line();
    out.Words(t.SensorLocation, t.SensorFlags, t.SensorRange);
    out.Words(t.Signal, t.ReleaseV0, t.ReleaseV1);
    out.Words(t.Level, t.ReleaseImm1, t.ReleaseImm2, t.Timer);
    out.TildeLine(t.Keywords);
    out.Line();
    out.Words(t.EffectLocation, t.EffectRange, t.EffectId);
    out.Words(t.EffectType, t.EffectV0, t.EffectV1, t.EffectV2, t.EffectExtra);
    out.Words(t.EffectLevel, t.EffectImm1, t.EffectImm2, t.EffectDelay, t.EffectCharge);
    out.Line(t.LastLine.view());
    for (const auto& a : t.Acoustics) {
        out.Line("A " + a.Flag.str());
        out.TildeLine(a.Keyword);
        out.Line();
        out.WriteTildeText(a.Effect);
    }
    out.Line("S");
}

// A node of no kind never comes from the reader or the editors; "?" makes it plain in the file.
char KindLetter(ResetKind kind)
{
    const char letter = ResetLetter(kind);
    return letter ? letter : '?';
}

// A reset line: the command, its arguments up to the last one given (an empty one before it is
// written as "0", which a server reads there) and the comment as it was read. Before a comment
// every argument that a server reads is written, so that no word of the comment takes the place
// of one. A comment that begins with blanks or tabs keeps them; others get one blank.
void WriteResetLine(Out& out, std::string_view command, std::initializer_list<std::string_view> args,
                    std::string_view comment)
{
    std::size_t last = 0, i = 0;
    for (const std::string_view a : args)
        if (++i, !a.empty())
            last = i;
    if (!comment.empty())
        last = std::max<std::size_t>(last, static_cast<std::size_t>(ResetArgumentCount(command)));
    out << command;
    i = 0;
    for (const std::string_view a : args) {
        if (++i > last)
            break;
        out << ' ' << (a.empty() ? std::string_view("0") : a);
    }
    if (!comment.empty()) {
        if (comment[0] != ' ' && comment[0] != '\t')
            out << ' ';
        out << comment;
    }
    out.Line();
}

// A stock server reads one letter for a reset's command and stops at any it does not run; a blank
// line it skips.
bool UnknownResetCommand(std::string_view command)
{
    return !command.empty() && std::string_view("MOPGEDR*S").find(command[0]) == std::string_view::npos;
}

void WriteNode(Out& out, const TResetNode& node)
{
    const char letter[2] = {KindLetter(node.Kind), '\0'};
    const auto& a = node.Args;
    WriteResetLine(out, letter, {a[0], a[1], a[2], a[3], a[4]}, node.Comment);
}

void WriteRawLine(Out& out, const TResetRec& line)
{
    // A comment line as it came: the text behind its "*".
    if (line.Command == "*") {
        out.Line("*" + line.Comment.str());
        return;
    }
    const auto& a = line.Args;
    WriteResetLine(out, line.Command, {a[0], a[1], a[2], a[3], a[4]}, line.Comment);
}

// Every reset line in its place (see ResetSequence): a server runs them in this order. The Rom
// 2.4 form leaves out the lines of a command a stock server does not know, since it stops at them.
void WriteResets(Out& out, const AreaModel& area, bool rom24)
{
    for (const ResetItem& it : ResetSequence(area)) {
        switch (it.what) {
        case ResetItem::What::Node:
            WriteNode(out, *it.node);
            break;
        case ResetItem::What::Line:
            if (!rom24 || !UnknownResetCommand(it.line->Command.view()))
                WriteRawLine(out, *it.line);
            break;
        case ResetItem::What::Door: {
            const TRoomRec& room = area.Rooms[it.room];
            const TExitRec& exit = room.Exit(it.slot);
            WriteResetLine(out, "D", {"0", room.Vnum, std::to_string(exit.Direction), exit.DoorState},
                           exit.DoorComment);
            break;
        }
        }
    }
    out.Line("S");
}

// A room's long text: the text and its "~", on a line of its own unless the text already ends
// with CR LF.
void RoomLongText(Out& out, const LongText& text)
{
    out.LookForTilde(text.view());
    if (const auto head = BeforeEndMark(text, '~'))
        out.EndMarkOnLastLine(*head, '~');
    else if (text.present() && EndsWithLineBreak(text.view()))
        out << text.view() << "~";
    else
        out << (text.present() ? text.view() : std::string_view()) << CrLf << "~";
}

// The Rom 2.4 form has none of this program's room lines (X, K XYZ) and writes the clan in the
// server's own form, "C name~"; a stock server stops at any line it does not know.
void WriteRoomText(Out& out, const TRoomRec& room, bool withCoords, bool rom24, const RoomPosition& at)
{
    out.Record("room " + room.Vnum.str());
    out << "#" << room.Vnum.view();
    out << CrLf;
    out.TildeLine(room.Name);
    out << CrLf;
    RoomLongText(out, room.Description);
    out << CrLf;
    out.Values({room.AreaNumber, room.RoomFlags, room.Sector});
    for (int slot = 1; slot <= room.ExitCount(); ++slot) {
        const TExitRec& exit = room.Exit(slot);
        out << CrLf << "D" << long{exit.Direction} << CrLf;
        RoomLongText(out, exit.Description);
        out << CrLf;
        out.TildeLine(exit.Keywords);
        out << CrLf;
        out.Values({exit.Locks, exit.KeyVnum, exit.ToVnum});
    }
    const auto extra = [&out](const TExtraDesc& e) {
        out << CrLf << "E" << CrLf;
        out.TildeLine(e.Keywords);
        out << CrLf;
        RoomLongText(out, e.Text);
    };
    for (const auto& e : room.Extras)
        extra(e);
    for (const auto& e : room.KeptExtras)
        extra(e);
    // Lines of other servers and exits the exits cannot hold, as they came; of these a stock
    // server reads only a seventh exit.
    for (const TKeptBlock& block : room.KeptBlocks)
        if (!rom24 || block.ServerReads)
            for (const std::string& line : block.Lines)
                out << CrLf << line;
    // A server reads a number after each letter: an "H" with nothing after it would stop it.
    if (!room.Mana.empty()) {
        out << CrLf << "M " << room.Mana.view();
        if (!room.Heal.empty())
            out << " H " << room.Heal.view();
    } else if (!room.Heal.empty()) {
        out << CrLf << "H " << room.Heal.view();
    }
    if (!room.Clan.empty()) {
        // The "clan" line keeps one word of the name; a name it cannot hold (several words, or
        // quotes, read from a "C" line) is written in the server's form in both forms of the file.
        const bool oneWord = room.Clan.view().find_first_of(" \t\r\n'\"") == std::string_view::npos;
        out << CrLf;
        out.TildeLine(room.Clan, rom24 || !oneWord ? "C " : "clan ");
    }
    if (!room.Owner.empty()) {
        out << CrLf;
        out.TildeLine(room.Owner, "O ");
    }
    if (rom24)
        withCoords = false;
    else
        for (const auto& x : room.XLines) {
            const auto& v = x.Values;
            out << CrLf;
            out.Values({"X", x.Text, v[0], v[1], v[2], v[3], v[4]});
        }
    if (withCoords)
        out << CrLf << "K XYZ " << long{at.X} << ' ' << long{at.Y} << ' ' << long{at.Z};
    out << CrLf << "S" << CrLf;
}

void WriteShop(Out& out, const TShopRec& shop)
{
    const auto& b = shop.BuyTypes;
    out.Words(shop.Keeper, b[0], b[1], b[2], b[3], b[4], shop.ProfitBuy, shop.ProfitSell, shop.OpenHour,
              shop.CloseHour, shop.Comment);
}

// The first word of a help line is its level: a level the reader does not give back as that word
// (with a blank or tab in it, or a quote it does not close) would take the keywords along.
bool ReadsBackAsLevel(std::string_view level)
{
    const std::string line = std::string(level) + " x";
    return !level.empty() && Words(line).Next() == level;
}

// The level a help is saved with, and why when it is not its own.
std::string WrittenLevel(const THelpRec& help, bool rom24, std::string* why = nullptr)
{
    const std::string& level = help.Level.str();
    // An empty level is written as "0", as on other lines of values; a server reads it so too.
    if (level.empty())
        return "0";
    std::string reason;
    if (!ReadsBackAsLevel(level))
        reason = "has the level \"" + level + "\", which a file cannot hold";
    else if (rom24 && !IsNumber(level))
        reason = "has the level \"" + level + "\", which is not a number";
    if (reason.empty())
        return level;
    if (why)
        *why = reason;
    return "0";
}

std::string HelpName(const THelpRec& help, int number)
{
    return "The help " + std::to_string(number) +
           (help.Keywords.empty() ? std::string(" (no keywords)") : " (" + help.Keywords.str() + ")");
}

// A header that no file had is written only when the builder gave it a field.
bool HeaderWritten(const TAreaHeader& h)
{
    return h.Form != HeaderForm::None || !h.FileName.empty() || !h.Name.empty() || !h.Command.empty() ||
           !h.Vnums.empty();
}

// The "#AREADATA" block as it came, with the lines of the name, credits and vnums from the fields
// (a line whose value the field still holds is written as it was read). A field the block had no
// line for gets one before "End" once it is filled in.
void WriteAreaData(Out& out, const TAreaHeader& h)
{
    const auto field = [&h](AreaDataKey key) -> std::string_view {
        switch (key) {
        case AreaDataKey::Name: return h.Name.view();
        case AreaDataKey::Credits: return h.Command.view();
        case AreaDataKey::Vnums: return h.Vnums.view();
        default: return {};
        }
    };
    // The last line of each key is the one the fields were read from.
    std::vector<std::size_t> last(static_cast<std::size_t>(AreaDataKey::End) + 1, h.KeptLines.size());
    for (std::size_t i = 0; i < h.KeptLines.size(); ++i)
        last[static_cast<std::size_t>(SplitAreaDataLine(h.KeptLines[i]).key)] = i;
    const auto missing = [&] {
        for (const AreaDataKey key : {AreaDataKey::Name, AreaDataKey::Credits, AreaDataKey::Vnums})
            if (last[static_cast<std::size_t>(key)] == h.KeptLines.size() && !field(key).empty())
                out.Line(std::string(AreaDataWord(key)) + " " + std::string(field(key)) + (IsTextKey(key) ? "~" : ""));
    };
    out.Line("#AREADATA");
    bool ended = false;
    for (std::size_t i = 0; i < h.KeptLines.size(); ++i) {
        const std::string& line = h.KeptLines[i];
        const AreaDataLine l = SplitAreaDataLine(line);
        if (l.key == AreaDataKey::End) {
            missing();
            ended = true;
            out.Line(line);
            break;
        }
        const std::string_view value = field(l.key);
        const bool ownLine = l.key != AreaDataKey::Other && last[static_cast<std::size_t>(l.key)] == i;
        if (!ownLine || value == l.value.substr(0, l.key == AreaDataKey::Vnums ? 32 : 80)) {
            out.Line(line);
            continue;
        }
        out.Line(std::string(l.word) + std::string(l.gap.empty() ? std::string_view(" ") : l.gap) + std::string(value) +
                 (IsTextKey(l.key) ? "~" : ""));
    }
    if (!ended) {
        missing();
        out.Line("End");
    }
    out.Line();
}

// The header in the form it came in. The Rom 2.4 form always has the "#AREA" lines a stock
// server reads: file name, name, credits, vnums.
void WriteHeader(Out& out, const TAreaHeader& h, bool rom24)
{
    out.Record("the area header");
    // Its name and credits are texts ended by "~" in either form of the header.
    out.LookForTilde(h.Name.view());
    out.LookForTilde(h.Command.view());
    if (!HeaderWritten(h))
        return;
    if (h.Form == HeaderForm::AreaData && !rom24) {
        WriteAreaData(out, h);
        return;
    }
    out.Line("#AREA");
    if (h.Form == HeaderForm::Area && !rom24)
        for (const std::string& line : h.LeadLines)
            out.Line(line);
    out.TildeLine(h.FileName);
    out.Line();
    out.TildeLine(h.Name);
    out.Line();
    out.TildeLine(h.Command);
    out.Line();
    if (h.Form == HeaderForm::Area && !rom24)
        for (const std::string& line : h.KeptLines)
            out.Line(line);
    out.Line(h.Vnums.view());
    out.Line();
}

std::string_view SectionName(const TKeptSection& section)
{
    const std::string_view first = section.Lines.empty() ? std::string_view() : section.Lines.front();
    return first.substr(0, first.find_first_of(" \t"));
}

// Of the sections this program keeps without reading them, a stock server reads only the socials.
bool StockServerReads(const TKeptSection& section)
{
    std::string name(SectionName(section));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name == "#SOCIALS";
}

void WriteKeptSections(Out& out, const AreaModel& area, AreaSection after, bool rom24)
{
    for (const TKeptSection& section : area.KeptSections)
        if (section.After == after && (!rom24 || StockServerReads(section)))
            for (const std::string& line : section.Lines)
                out.Line(line);
}

}  // namespace

std::vector<std::string> Rom24KeptLeftOut(const AreaModel& area)
{
    std::vector<std::string> parts;
    const TAreaHeader& h = area.AreaHeader;
    if (h.Form == HeaderForm::AreaData) {
        std::string words;
        for (const std::string& line : h.KeptLines) {
            const AreaDataLine l = SplitAreaDataLine(line);
            if (l.key == AreaDataKey::Other)
                words += (words.empty() ? "" : ", ") + std::string(l.word);
        }
        if (!words.empty())
            parts.push_back("the lines " + words + " of the #AREADATA header (it is written as #AREA)");
    } else if (h.Form == HeaderForm::Area) {
        for (const std::string& line : h.LeadLines)
            parts.push_back("the header line \"" + line + "\" before the file name");
        if (!h.KeptLines.empty())
            parts.push_back("the second credits line \"" + h.KeptLines.front() + "\" before the vnums" +
                            (h.KeptLines.size() > 1 ? " and the ones after it" : ""));
    }
    std::string sections;
    for (const TKeptSection& section : area.KeptSections)
        if (!StockServerReads(section))
            sections += (sections.empty() ? "" : ", ") + std::string(SectionName(section));
    if (!sections.empty())
        parts.push_back("the sections " + sections);
    std::size_t lines = 0;
    std::string mobiles;
    for (const auto& m : area.Mobs)
        if (!m->KeptLines.empty()) {
            lines += m->KeptLines.size();
            if (mobiles.size() < 60)
                mobiles += (mobiles.empty() ? "#" : ", #") + m->Vnum.str();
            else if (!mobiles.ends_with("..."))
                mobiles += " ...";
        }
    if (lines > 0)
        parts.push_back(std::to_string(lines) + (lines == 1 ? " mobile line" : " mobile lines") +
                        " other than F lines (mobiles " + mobiles + ")");
    // Counted with the records that have them, a few named.
    struct Count {
        std::size_t n = 0;
        std::string names;
        void Add(std::size_t k, std::string_view vnum)
        {
            if (k == 0)
                return;
            if (n > 0 && names.size() >= 60) {
                if (!names.ends_with("..."))
                    names += " ...";
            } else {
                names += (n == 0 ? "#" : ", #") + std::string(vnum);
            }
            n += k;
        }
    };
    Count objLines, roomLines, exits, actions;
    for (const auto& o : area.Objs)
        objLines.Add(o->KeptLines.size(), o->Vnum.view());
    for (const auto& room : area.Rooms) {
        std::size_t other = 0, beyond = 0;
        for (const TKeptBlock& block : room->KeptBlocks)
            if (!block.ServerReads)
                ++(Lead(block.Lines.front()).starts_with('D') ? beyond : other);
        roomLines.Add(other, room->Vnum.view());
        exits.Add(beyond, room->Vnum.view());
    }
    // A derived server's action line of six words; the Rom 2.4 form writes its first four.
    for (const auto& m : area.Mobs)
        actions.Add(m->ActMoreFlags != "0" || m->AggImmFlags != "0" ? 1 : 0, m->Vnum.view());
    const auto count = [](std::size_t n, std::string_view one, std::string_view many) {
        return std::to_string(n) + " " + std::string(n == 1 ? one : many);
    };
    if (objLines.n > 0)
        parts.push_back(count(objLines.n, "object line", "object lines") + " other than A, F, E and L lines (objects " +
                        objLines.names + ")");
    if (roomLines.n > 0)
        parts.push_back(count(roomLines.n, "room line", "room lines") + " that this editor does not read (rooms " +
                        roomLines.names + ")");
    if (exits.n > 0)
        parts.push_back(count(exits.n, "exit", "exits") + " with a direction other than 0 to 5 (rooms " + exits.names +
                        ")");
    std::size_t unknownResets = 0;
    std::string commands;
    for (const auto& line : area.Resets)
        if (UnknownResetCommand(line->Command.view())) {
            ++unknownResets;
            const std::string c(line->Command.view());
            if (commands.size() < 60 && (", " + commands + ",").find(", " + c + ",") == std::string::npos)
                commands += (commands.empty() ? "" : ", ") + c;
        }
    if (unknownResets > 0)
        parts.push_back(count(unknownResets, "reset line", "reset lines") + " of a command that it does not run (" +
                        commands + ")");
    if (actions.n > 0)
        parts.push_back("the last two words of " + count(actions.n, "action line", "action lines") +
                        " of six words, written as four (mobiles " + actions.names + ")");
    return parts;
}

namespace {

// The one note of a save in the Rom 2.4 form on what it leaves out of the kept lines; empty when
// it leaves out nothing of them.
std::string Rom24LeftOut(const AreaModel& area)
{
    const std::vector<std::string> parts = Rom24KeptLeftOut(area);
    if (parts.empty())
        return {};
    std::string text = "A stock Rom 2.4 server stops at what this area keeps of another server's form, so the Rom 2.4 "
                       "form leaves out ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : "; ") + parts[i];
    return text + ".";
}

// The note of a save in the Rom 2.4 form on what only this editor reads and that form has no place
// for; empty when the area has none of it. (What a stock server cannot hold of another server's form
// is the note above.)
std::string Rom24OwnLeftOut(const AreaModel& area)
{
    std::vector<std::string> parts;
    const auto named = [](std::size_t n, std::string_view one, std::string_view many, const std::string& vnums) {
        return std::to_string(n) + " " + std::string(n == 1 ? one : many) + " (" + vnums + ")";
    };
    const auto add = [](std::string& vnums, std::size_t& n, std::string_view vnum) {
        if (vnums.size() < 60)
            vnums += (n == 0 ? "#" : ", #") + std::string(vnum);
        else if (!vnums.ends_with("..."))
            vnums += " ...";
        ++n;
    };
    if (area.Triggers.Count() > 0)
        parts.push_back(area.Triggers.Count() == 1 ? std::string("the trigger")
                                                   : "the " + std::to_string(area.Triggers.Count()) + " triggers");
    if (area.TownPresent)
        parts.push_back("the town text");
    std::size_t rooms = 0, mobs = 0, objs = 0;
    std::string roomVnums, mobVnums, objVnums;
    for (const auto& room : area.Rooms)
        if (room->XLines.Count() > 0)
            add(roomVnums, rooms, room->Vnum.view());
    for (const auto& m : area.Mobs)
        if (!m->Hometown.empty() || !m->Ethos.empty())
            add(mobVnums, mobs, m->Vnum.view());
    const auto extension = [](const auto& value) { return !value.empty() && value.view() != "0"; };
    for (const auto& o : area.Objs)
        if (o->HasLine || extension(o->Values[5]) || extension(o->Values[6]))
            add(objVnums, objs, o->Vnum.view());
    if (rooms > 0)
        parts.push_back("the X lines of " + named(rooms, "room", "rooms", roomVnums));
    if (mobs > 0)
        parts.push_back("the home town or ethos of " + named(mobs, "mobile", "mobiles", mobVnums));
    if (objs > 0)
        parts.push_back("the values 5 and 6 or the L line of " + named(objs, "object", "objects", objVnums));
    if (parts.empty())
        return {};
    std::string text = "A stock Rom 2.4 server has no place for what only this editor reads, so the Rom 2.4 form "
                       "leaves out ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : "; ") + parts[i];
    return text + "; a save without \"Save to Rom 2.4\" keeps them.";
}

}  // namespace

SaveForm HelpSaveForm(const THelpRec& help, int number, FileForm fileForm)
{
    SaveForm form;
    std::string why;
    const std::string level = WrittenLevel(help, fileForm == FileForm::Rom24, &why);
    // A server ends its helps at keywords that begin with "$" (its text reader skips the blanks
    // before them), whatever the level; with the level 0 the line is also this reader's end line.
    const std::string_view keywords = help.Keywords.view();
    const std::size_t first = keywords.find_first_not_of(" \t\r\n\v\f");
    if ((first != std::string_view::npos && keywords[first] == '$') ||
        IsHelpsEndLine(level + " " + help.Keywords.str())) {
        form.LeftOut = true;
        form.Note = HelpName(help, number) + " has keywords that begin with \"$\", which end the helps; it was left out.";
    } else if (!why.empty()) {
        form.Note = HelpName(help, number) + " " + why + "; it was saved with the level 0.";
    }
    return form;
}

SaveForm ShopSaveForm(const TShopRec& shop, int number)
{
    std::string line;
    Out out(line);
    WriteShop(out, shop);
    SaveForm form;
    if (IsShopsEndLine(line)) {
        form.LeftOut = true;
        form.Note = "The shop " + std::to_string(number) + " (keeper \"" + shop.Keeper.str() +
                    "\") has a keeper that is empty or reads as 0, which is the end line of the shops; "
                    "it was left out.";
    }
    return form;
}

SaveForm RecordSaveForm(std::string_view kind, std::string_view vnum)
{
    SaveForm form;
    if (IsRecordSectionEnd("#" + std::string(vnum))) {
        form.LeftOut = true;
        form.Note = "The " + std::string(kind) + " #" + std::string(vnum) +
                    " has a vnum that reads as 0, which ends its section; it was left out.";
    }
    return form;
}

std::string RoomText(const AreaModel& area, int i, FileForm form)
{
    std::string text;
    Out out(text);
    const TRoomRec& room = area.Rooms[i];
    const RoomPosition at = form == FileForm::WithCoords && area.RoomsAwaitLayout
                                ? AutoMapPositions(area)[static_cast<std::size_t>(i)]
                                : RoomPosition{room.X, room.Y, room.Z};
    WriteRoomText(out, room, form == FileForm::WithCoords, form == FileForm::Rom24, at);
    return text;
}

std::string AreaText(const AreaModel& area, FileForm form, StatusDisplay& status, std::vector<std::string>* notes,
                     std::vector<std::string>* tildeRecords)
{
    const bool rom24 = form == FileForm::Rom24;
    const bool withCoords = form == FileForm::WithCoords;
    std::string text;
    text.reserve(64 * 1024);
    Out out(text);

    status.SetStatusStep("writing Area-Header");
    WriteHeader(out, area.AreaHeader, rom24);
    WriteKeptSections(out, area, AreaSection::Header, rom24);

    // A file without a header (a file of helps) gets only the sections that hold something, the
    // helps first, so that it is read again as such a file: a server reads it into the area
    // listed before it.
    const bool all = HeaderWritten(area.AreaHeader);
    // An empty section that kept lines follow is written all the same: those lines then read back
    // after it, as themselves, and not joined to the lines kept before.
    const auto keptAfter = [&](AreaSection s) {
        return std::any_of(area.KeptSections.begin(), area.KeptSections.end(), [&](const TKeptSection& k) {
            return k.After == s && (!rom24 || StockServerReads(k));
        });
    };
    const auto town = [&] {
        if (area.TownPresent && !rom24) {
            out.Line("#TOWN");
            out << BeforeEndMark(area.TownText, '*').value_or(area.TownText.view());
            out.Line("*");
            out.Line();
        }
        WriteKeptSections(out, area, AreaSection::Town, rom24);
    };
    if (all)
        town();

    const auto note = [notes](const SaveForm& form) {
        if (notes && !form.Note.empty())
            notes->push_back(form.Note);
        return !form.LeftOut;
    };
    status.SetStatusStep("writing HELPS");
    out.Line("#HELPS");
    for (int i = 1; i <= area.Helps.Count() + static_cast<int>(area.KeptHelps.size()); ++i) {
        const THelpRec& help = i <= area.Helps.Count() ? area.Helps[i] : area.KeptHelps[i - area.Helps.Count() - 1];
        if (!note(HelpSaveForm(help, i, form)))
            continue;
        out.Record("help " + std::to_string(i) + " (" + help.Keywords.str() + ")");
        out.TildeLine(help.Keywords, WrittenLevel(help, rom24) + " ");
        out.Line();
        out.WriteTildeText(help.Text);
    }
    out.Line("0 $~");
    out.Line();
    WriteKeptSections(out, area, AreaSection::Helps, rom24);
    if (!all)
        town();

    status.SetStatusStep("writing mobiles");
    if (all || !area.Mobs.Empty() || keptAfter(AreaSection::Mobiles)) {
        out.Line("#MOBILES");
        for (const auto& mob : area.Mobs)
            if (note(RecordSaveForm("mobile", mob->Vnum.view())))
                WriteMobile(out, *mob, rom24);
        out.Line("#0");
    }
    WriteKeptSections(out, area, AreaSection::Mobiles, rom24);

    status.SetStatusStep("writing objects");
    if (all || !area.Objs.Empty() || keptAfter(AreaSection::Objects)) {
        out.Line("#OBJECTS");
        for (const auto& obj : area.Objs)
            if (note(RecordSaveForm("object", obj->Vnum.view())))
                WriteObject(out, *obj, rom24);
        out.Line("#0");
    }
    WriteKeptSections(out, area, AreaSection::Objects, rom24);

    status.SetStatusStep("writing triggers");
    if (!rom24 && (all || !area.Triggers.Empty() || keptAfter(AreaSection::Triggers))) {
        out.Line("#TRIGGER");
        for (const auto& trigger : area.Triggers)
            if (note(RecordSaveForm("trigger", trigger->Vnum.view())))
                WriteTrigger(out, *trigger);
        out.Line("#0");
    }
    WriteKeptSections(out, area, AreaSection::Triggers, rom24);

    status.SetStatusStep("writing rooms");
    if (all || !area.Rooms.Empty() || keptAfter(AreaSection::Rooms)) {
        out.Line("#ROOMS");
        // An area whose layout waits for the map gets the positions the map will show.
        const std::vector<RoomPosition> placed =
            withCoords && area.RoomsAwaitLayout ? AutoMapPositions(area) : std::vector<RoomPosition>{};
        for (int i = 1; i <= area.Rooms.Count(); ++i) {
            const TRoomRec& room = area.Rooms[i];
            if (note(RecordSaveForm("room", room.Vnum.view())))
                WriteRoomText(out, room, withCoords, rom24,
                              placed.empty() ? RoomPosition{room.X, room.Y, room.Z} : placed[static_cast<std::size_t>(i)]);
        }
        out.Line("#0");
    }
    WriteKeptSections(out, area, AreaSection::Rooms, rom24);

    status.SetStatusStep("writing resets");
    if (all || !area.Rooms.Empty() || !area.Resets.Empty() || keptAfter(AreaSection::Resets)) {
        out.Line("#RESETS");
        WriteResets(out, area, rom24);
    }
    WriteKeptSections(out, area, AreaSection::Resets, rom24);

    status.SetStatusStep("writing shops");
    if (all || !area.Shops.Empty() || keptAfter(AreaSection::Shops)) {
        out.Line("#SHOPS");
        for (int i = 1; i <= area.Shops.Count(); ++i)
            if (note(ShopSaveForm(area.Shops[i], i)))
                WriteShop(out, area.Shops[i]);
        out.Line("0");
    }
    WriteKeptSections(out, area, AreaSection::Shops, rom24);

    status.SetStatusStep("writing specials");
    if (all || !area.Specials.Empty() || keptAfter(AreaSection::Specials)) {
        out.Line("#SPECIALS");
        for (const auto& special : area.Specials)
            out.Line(special->Line.view());
        out.Line("S");
    }
    WriteKeptSections(out, area, AreaSection::Specials, rom24);

    if (rom24 && notes) {
        const std::string leftOut = Rom24LeftOut(area);
        if (!leftOut.empty())
            notes->push_back(leftOut);
        if (std::string own = Rom24OwnLeftOut(area); !own.empty())
            notes->push_back(std::move(own));
    }

    out.Line("#$");
    for (int i = 0; i < 5; ++i)
        out.Line();
    if (tildeRecords)
        *tildeRecords = out.TildeRecords();
    return text;
}

WriteResult WriteArea(const AreaModel& area, FileForm form, StatusDisplay& status, MessageDisplay& messages)
{
    if (area.AreaPath.empty())
        return WriteResult::NoPath;
    const std::string path = area.AreaPath.str();
    status.ShowStatus("output file: " + path);
    std::vector<std::string> notes;
    std::vector<std::string> tildes;
    const std::string text = AreaText(area, form, status, &notes, &tildes);
    // A text holding a "~" would end early in the file and shift everything after it: rather no
    // file than a broken one.
    if (!tildes.empty()) {
        status.HideStatus();
        std::string records;
        const std::size_t named = std::min<std::size_t>(tildes.size(), 5);
        for (std::size_t i = 0; i < named; ++i)
            records += (i == 0 ? "" : i + 1 == named && tildes.size() == named ? " and " : ", ") + tildes[i];
        if (tildes.size() > named)
            records += " and " + std::to_string(tildes.size() - named) + " more";
        messages.ShowMessage(MessageKind::Error, "Cannot save " + path +
                                                     ": an area file ends each text at a ~, and a text of " + records +
                                                     " holds one. Replace it there and save again; the file on disk "
                                                     "was not changed.");
        return WriteResult::Failed;
    }
    const std::string error = SaveFile(path, text);
    status.HideStatus();
    if (!error.empty()) {
        messages.ShowMessage(MessageKind::Error,
                             "Cannot save " + path + ": " + error + ". The file on disk was not changed.");
        return WriteResult::Failed;
    }
    if (!notes.empty()) {
        std::string warning = path + " was saved, but not every record as it is:";
        for (const std::string& n : notes)
            warning += "\n" + n;
        messages.ShowMessage(MessageKind::Warning, warning);
    }
    return WriteResult::Written;
}

}  // namespace tirnel
