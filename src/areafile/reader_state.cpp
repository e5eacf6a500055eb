#include "areafile/reader_state.h"

#include <algorithm>

namespace tirnel {

AreaReader::AreaReader(AreaModel& a, LineSource& lines, StatusDisplay& status, MessageDisplay& messages)
    : area(a), lines_(lines), status_(status), messages_(messages)
{
}

void AreaReader::CutLine()
{
    cut_ = true;
    line = line.substr(0, LineSource::MaxLine);
    // A record's own "#" line is named by its first word: the record named before is done, and
    // this one is of the same kind.
    std::string where = where_;
    if (First('#')) {
        const std::size_t gap = where_.find(" #");
        where = (gap == std::string::npos ? std::string() : where_.substr(0, gap + 1)) + std::string(Words(line).Next());
    }
    Tally("long line", MessageKind::Warning, where,
          {"1 line longer than 255 characters ({where}) was cut to 255.",
           "{n} lines longer than 255 characters ({where}) were cut to 255."});
}

void AreaReader::SkipToHash(const std::function<void()>& passed)
{
    // Lines passed over are not worth a word when they are long.
    while (!First('#')) {
        passed();
        if (!NextWhole())
            break;
    }
}

std::string_view AreaReader::TextLine(std::string_view first)
{
    std::size_t tilde = first.rfind('~');
    if (tilde != std::string_view::npos) {
        PassOverAfterMark(first.substr(tilde + 1));
        return StandInForTildes(first.substr(0, tilde));
    }
    if (cut_)
        return first;
    text_.assign(first);
    while (Next()) {
        tilde = line.rfind('~');
        if (text_.size() < LineSource::MaxLine) {
            text_ += "\r\n";
            text_.append(line.substr(0, tilde));
        }
        if (tilde != std::string_view::npos)
            PassOverAfterMark(line.substr(tilde + 1));
        if (tilde != std::string_view::npos || cut_)
            break;
    }
    return StandInForTildes(text_);
}

void AreaReader::PassOverAfterMark(std::string_view rest)
{
    if (record_ || IsBlankLine(rest))
        return;
    Tally("after tilde", MessageKind::Warning, where_,
          {"1 line with more after the ~ that ends its text ({where}) was read up to that ~: a server would read "
           "the rest as the field after the text, and a save leaves it out.",
           "{n} lines with more after the ~ that ends their text ({where}) were read up to that ~: a server would "
           "read the rest as the field after the text, and a save leaves it out."});
}

std::string_view AreaReader::NextTextLine()
{
    Next();
    return TextLine(line);
}

std::string_view AreaReader::StandInFor(std::string_view text)
{
    stood_.assign(text);
    std::replace(stood_.begin(), stood_.end(), '~', TildeStandIn);
    Tally("tilde", MessageKind::Warning, where_,
          {"1 text with a ~ inside it ({where}) was read with a - in its place: a server would end the text at "
           "the ~, and a save writes the -.",
           "{n} texts with a ~ inside them ({where}) were read with a - in place of each: a server would end a "
           "text at its first ~, and a save writes the -."});
    return stood_;
}

LongText AreaReader::ReadTildeText(char end)
{
    long_.clear();
    bool cut = false;   // characters or line ends were lost
    bool brim = false;  // the text is full up to the line end of its last line
    const auto append = [&](std::string_view s) {
        if (brim || cut) {
            cut = true;
            return;
        }
        const std::size_t room = LongText::Capacity - long_.size();
        if (s.size() > room) {
            long_.append(s.substr(0, room));
            cut = true;
            return;
        }
        long_.append(s);
        // A text at its capacity, as the writer saves it, has no room for its last line end: that
        // is lost only if more follows.
        if (room - s.size() >= 2)
            long_.append("\r\n");
        else
            brim = true;
    };
    // Where the end mark of the current line stands (0 for an end line of its own), or npos. A "~"
    // ends the text where it ends its line; one with more after it on the line is the builder's own
    // character (typed at a line's start, a row of them), and the text goes on. The town ends at a
    // line that begins or ends with "*". A line longer than a whole text was cut by the file's
    // reader; its own last character still tells whether it ends the text, and what was kept of it
    // is the text's last line.
    const auto endMark = [&]() -> std::size_t {
        const bool whole = !Lines().Cut();
        if (end == '~' && whole)
            return TextEndMark(line);
        if (line.empty())
            return std::string_view::npos;
        if (line.front() == end && end != '~')
            return 0;
        if ((whole ? line.back() : Lines().Back()) == end)
            return whole ? line.size() - 1 : line.size();
        return std::string_view::npos;
    };
    bool more = NextWhole();
    // Most texts of exits, and many of mobiles, are empty: their first line ends them.
    if (more && !Lines().Cut() && endMark() == 0)
        return LongText::Empty();
    bool markOnLastLine = false;
    for (; more; more = NextWhole()) {
        const bool whole = !Lines().Cut();
        if (const std::size_t at = endMark(); at != std::string_view::npos) {
            markOnLastLine = at > 0;
            if (markOnLastLine)
                append(line.substr(0, at));
            cut = cut || !whole;
            break;
        }
        append(line);
        cut = cut || !whole;
    }
    if (cut)
        Tally("long text", MessageKind::Warning, where_,
              {"1 text longer than 32,759 characters ({where}) was cut to that length.",
               "{n} texts longer than 32,759 characters ({where}) were cut to that length."});
    LongText text(end == '~' ? StandInForTildes(long_) : std::string_view(long_));
    text.setMarkOnLastLine(markOnLastLine && !cut);
    return text;
}

void AreaReader::Report(std::string_view kind, MessageKind type, const std::string& text)
{
    if (shown_.find(kind) != shown_.end())
        return;
    shown_.emplace(kind);
    messages_.ShowMessage(type, text);
}

namespace {

// The places named in a counted message; the others are counted.
constexpr std::size_t Named = 8;

}  // namespace

void AreaReader::Tally(std::string_view kind, MessageKind type, const std::string& place, const TallyText& text)
{
    auto it = std::find_if(tallies_.begin(), tallies_.end(), [kind](const Tallied& t) { return t.kind == kind; });
    if (it == tallies_.end()) {
        it = tallies_.insert(tallies_.end(), Tallied{std::string(kind), type, std::string(text.one),
                                                     std::string(text.many), 0, {}, {}, {}, 0});
        // A place that is a line already says where it is.
        it->first = place.starts_with("line ") ? place : place + ", line " + std::to_string(lineNumber_);
    }
    ++it->count;
    // The occurrences of one record follow each other; what is held stays small in a file of
    // any size.
    if (it->count > 1 && place == it->last)
        return;
    it->last = place;
    if (std::find(it->places.begin(), it->places.end(), place) != it->places.end())
        return;
    if (it->places.size() < Named)
        it->places.push_back(place);
    else
        ++it->more;
}

void AreaReader::TallyLine(std::string_view kind, MessageKind type, const TallyText& text, long at)
{
    Tally(kind, type, "line " + std::to_string(at > 0 ? at : lineNumber_), text);
}

namespace {

// "room #1, room #2" as "rooms #1, #2", "line 8, line 9" as "lines 8, 9", and how many `more`.
std::string Places(const std::vector<std::string>& places, long more)
{
    // The kind with its blank ("room "), and what each place of it goes on with.
    const std::string& front = places.front();
    const std::size_t gap = front.find(" #");
    const bool lines = gap == std::string::npos && front.starts_with("line ");
    const std::string kind = lines ? "line " : gap == std::string::npos ? std::string() : front.substr(0, gap + 1);
    const bool alike = !kind.empty() && std::all_of(places.begin(), places.end(), [&](const std::string& p) {
        return p.size() > kind.size() + 1 && p.starts_with(kind) && (lines || p[kind.size()] == '#');
    });
    std::string text = alike && places.size() > 1 ? kind.substr(0, kind.size() - 1) + "s " : std::string();
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += alike && places.size() > 1 ? places[i].substr(kind.size()) : places[i];
    }
    if (more > 0)
        text += " and " + std::to_string(more) + " more";
    return text;
}

std::string Fill(std::string_view form, long count, const std::string& where)
{
    std::string text(form);
    for (const auto& [key, value] : {std::pair<std::string_view, std::string>{"{n}", std::to_string(count)},
                                     std::pair<std::string_view, std::string>{"{where}", where}})
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

}  // namespace

void AreaReader::ShowTallies()
{
    for (const Tallied& t : tallies_)
        messages_.ShowMessage(t.type, t.count == 1 ? Fill(t.one, 1, t.first)
                                                   : Fill(t.many, t.count, Places(t.places, t.more)));
    tallies_.clear();
}


void AreaReader::ReportFullList(std::string_view kind, const std::string& record, std::string_view what,
                                std::string_view rest)
{
    Report(kind, MessageKind::Warning,
           record + " has more than " + std::to_string(MaxListEntries) + " " + std::string(what) + "; " +
               std::string(rest));
}

bool IsHelpsEndLine(std::string_view line)
{
    Words w(line);
    if (w.Next().empty())
        return false;
    const std::string_view keywords = w.Rest();
    const std::size_t first = SkipBlanksFrom(keywords);
    return first < keywords.size() && keywords[first] == '$';
}

int ResetArgumentCount(std::string_view command)
{
    // By its letter, as a server reads it and as the resets are placed ("Mx" is a mobile).
    switch (command.empty() ? '\0' : command[0]) {
    case 'G':
    case 'R': return 3;
    case 'O':
    case 'E':
    case 'D': return 4;
    case 'M':
    case 'P': return 5;
    default: return 0;
    }
}

bool IsShopsEndLine(std::string_view line)
{
    return ReadsAsZero(line);
}

bool ReadsAsZero(std::string_view text)
{
    std::size_t i = SkipBlanksFrom(text);
    if (i == text.size())
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (text[i] != '0')
            return false;
    return true;
}

bool IsRecordSectionEnd(std::string_view line)
{
    return line.starts_with('#') && ReadsAsZero(line.substr(1));
}

std::string_view VnumOf(std::string_view line)
{
    Words w(line);
    const std::string_view first = w.Next();
    return first.empty() ? first : first.substr(1);
}

}  // namespace tirnel
