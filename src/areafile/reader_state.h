#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "areafile/reader.h"
#include "areafile/reporting.h"
#include "areafile/words.h"
#include "model/area_model.h"
#include "model/line_source.h"
#include "model/text.h"

namespace tirnel {

// Blanks and tabs separate words on a line (and a carriage return alone, see IsSpace).
constexpr bool IsBlank(char c) { return IsSpace(c); }
// The place of the first character from `from` on that is not a blank or tab, or the size.
constexpr std::size_t SkipBlanksFrom(std::string_view s, std::size_t from = 0)
{
    while (from < s.size() && IsBlank(s[from]))
        ++from;
    return from;
}
// The place of the first blank or tab from `from` on, or the size.
constexpr std::size_t FindBlankFrom(std::string_view s, std::size_t from = 0)
{
    while (from < s.size() && !IsBlank(s[from]))
        ++from;
    return from;
}
// Whether the line holds nothing but blanks and tabs.
constexpr bool IsBlankLine(std::string_view s) { return SkipBlanksFrom(s) == s.size(); }
// Where the "~" that ends a long text stands on its line: the line's last character but blanks
// and tabs, when that is a "~" (a server ends the text there and passes over the blanks after
// it); npos on a line that does not end the text.
constexpr std::size_t TextEndMark(std::string_view line)
{
    std::size_t end = line.size();
    while (end > 0 && IsBlank(line[end - 1]))
        --end;
    return end > 0 && line[end - 1] == '~' ? end - 1 : std::string_view::npos;
}

// Takes the next words of `w` into the fields, in order.
template <class... Fields>
void TakeWords(Words& w, Fields&... fields)
{
    ((fields = w.Next()), ...);
}

// True when a text begins, after blanks or tabs and an optional sign, with digits whose value is 0
// ("0", "00", "-0", "0abc"): what a server reads as the number 0 there. "0123" is 123 to it.
bool ReadsAsZero(std::string_view text);
// The end line of the mobiles, objects, triggers and rooms: "#" and a number that reads as 0. A
// server reads "#0123" as the record 123, and so does this reader.
bool IsRecordSectionEnd(std::string_view line);

// The text of a counted message: `one` for a single occurrence, `many` for more; "{n}" stands for
// the count, "{where}" for the places.
struct TallyText {
    std::string_view one;
    std::string_view many;
};

// The counted messages of records and lines that a full table has no room for.
constexpr TallyText TooManyMobiles{"Too many mobiles, input ignored ({where}).",
                                   "Too many mobiles, input ignored: {n} mobiles ({where})."};
constexpr TallyText TooManyObjects{"Too many objects, input ignored ({where}).",
                                   "Too many objects, input ignored: {n} objects ({where})."};
constexpr TallyText TooManyRooms{"Too many rooms, input ignored ({where}).",
                                 "Too many rooms, input ignored: {n} rooms ({where})."};
constexpr TallyText TooManyTriggers{"Too many triggers, input ignored ({where}).",
                                    "Too many triggers, input ignored: {n} triggers ({where})."};
constexpr TallyText TooManyResets{"Too many resets, input ignored ({where}).",
                                  "Too many resets, input ignored: {n} lines ({where})."};
constexpr TallyText TooManyShops{"Too many shops, input ignored ({where}).",
                                 "Too many shops, input ignored: {n} lines ({where})."};
constexpr TallyText TooManySpecials{"Too many specials, input ignored ({where}).",
                                    "Too many specials, input ignored: {n} lines ({where})."};

// The counted message about lines of other servers kept in records.
constexpr TallyText KeptForeignLines{
    "1 line that this editor does not read ({where}) is kept; a plain save writes it back as it is, the Rom 2.4 "
    "form leaves it out, since a stock server stops at it.",
    "{n} lines that this editor does not read ({where}) are kept; a plain save writes them back as they are, the "
    "Rom 2.4 form leaves them out, since a stock server stops at them."};

// The line without the blanks and tabs before it: a server reads the letter of a room or object
// line after them.
inline std::string_view Lead(std::string_view line) { return line.substr(SkipBlanksFrom(line)); }

// The state of one read: the current line, the file, the status window and the messages.
class AreaReader {
public:
    AreaReader(AreaModel& area, LineSource& lines, StatusDisplay& status, MessageDisplay& messages);

    AreaModel& area;
    std::string_view line;  // the current line, valid until the next read
    RoomLayout layout = RoomLayout::Placed;

    // Reads the next line into `line`; false (and an empty line) when nothing was left. A line
    // longer than 255 characters is cut to 255, counted for the file's warning.
    bool Next()
    {
        if (!NextWhole())
            return false;
        if (cut_ || line.size() > LineSource::MaxLine)
            CutLine();
        return true;
    }
    // The same for a line of a long text, which is kept whole up to what a long text holds.
    bool NextWhole()
    {
        if (!lines_.ReadLine(line)) {
            past_ = true;
            cut_ = false;
            return false;
        }
        ++lineNumber_;
        cut_ = lines_.Cut();
        if (record_)
            record_->emplace_back(line);
        return true;
    }
    // True when the current line was cut.
    bool Cut() const { return cut_; }
    // True when the line read last was the last one of the file.
    bool AtEnd() { return lines_.AtEnd(); }
    // True once a read found nothing left: the file ended before the section did.
    bool Past() const { return past_; }
    bool Starts(std::string_view prefix) const { return line.starts_with(prefix); }
    bool First(char c) const { return !line.empty() && line[0] == c; }
    long LineNumber() const { return lineNumber_; }
    LineSource& Lines() { return lines_; }

    // Skips lines until the current line begins with "#" or the file ends; `passed` is called on
    // each line passed over, while it is the current line.
    void SkipToHash(const std::function<void()>& passed);

    // A line that carries one text ended by "~": the text up to its last "~". A line without any
    // "~" runs on over the next lines up to one that has it, as the server reads such a text,
    // keeping their line breaks (CR LF) as the server does; a line that was cut ends the text where
    // it was cut. A "~" before the last one becomes TildeStandIn (see StandInForTildes).
    std::string_view TextLine(std::string_view first);
    // Reads the next line as a text line.
    std::string_view NextTextLine();
    // Reads a long text ended by a line that ends with "~" (blanks after it aside), the "~" taken
    // off; any other "~" in it becomes TildeStandIn. The town's text (`end` "*") ends at a line
    // that begins or ends with "*".
    LongText ReadTildeText(char end = '~');
    // A server ends a text at its first "~", and reads what follows as the fields after it: one
    // that this reader keeps inside a text (a line's last "~" ends it here) would give the server
    // another world than the one the builder sees. Each becomes TildeStandIn, with a warning
    // naming the record, so that a save writes a text the server reads as it is shown. `text`
    // stays valid until the next call; lines kept as they are (Record) are not changed.
    // Inline: it looks at every text read.
    std::string_view StandInForTildes(std::string_view text)
    {
        return text.find('~') == std::string_view::npos || record_ ? text : StandInFor(text);
    }
    // Warns of what follows the "~" that ends a text on its line (`rest`), unless it is blank.
    void PassOverAfterMark(std::string_view rest);

    void Step(std::string_view text) { status_.SetStatusStep(text); }
    // Starts a section: each kind of message is shown at most once per section. `name` says
    // where a cut line was found until a record is named.
    void BeginSection(std::string_view name = {})
    {
        shown_.clear();
        where_ = name;
    }
    // Names the record being read ("room #" and "3001") for the messages about its lines.
    void InRecord(std::string_view kind, std::string_view vnum)
    {
        where_.assign(kind);
        where_.append(vnum);
    }
    // The record being read, or the section until one is named.
    const std::string& Where() const { return where_; }
    // Shows a message unless one of that kind was already shown in this section.
    void Report(std::string_view kind, MessageKind type, const std::string& text);
    // The warning for a list of a record that is full: "`record` has more than 32 `what`;
    // `rest`", once a section.
    void ReportFullList(std::string_view kind, const std::string& record, std::string_view what,
                        std::string_view rest = "the rest were left out.");
    // Counts one occurrence of a kind of loss or change, at `place` ("room #3001"); the whole
    // file's count of each kind is told once, by ShowTallies.
    void Tally(std::string_view kind, MessageKind type, const std::string& place, const TallyText& text);
    // The same for what is named by its line in the file ("line 1301"); `at` 0 is the current line.
    void TallyLine(std::string_view kind, MessageKind type, const TallyText& text, long at = 0);
    // Shows one message for each kind counted, in the order in which they were first met.
    void ShowTallies();
    // From now on every line read is also appended to `lines`; null ends that.
    void Record(std::vector<std::string>* lines) { record_ = lines; }

private:
    // Cuts the current line to 255 characters, with the warning.
    void CutLine();
    // StandInForTildes of a text that holds a "~".
    std::string_view StandInFor(std::string_view text);

    LineSource& lines_;
    StatusDisplay& status_;
    MessageDisplay& messages_;
    long lineNumber_ = 0;
    bool past_ = false;
    bool cut_ = false;
    std::string where_ = "the area header";
    std::string text_;     // the buffer of TextLine
    std::string long_;     // the buffer of ReadTildeText
    std::string stood_;    // the buffer of StandInForTildes
    std::set<std::string, std::less<>> shown_;
    struct Tallied {
        std::string kind;
        MessageKind type;
        std::string one, many;
        long count = 0;
        std::string first;                // the place of the first, with its line
        std::vector<std::string> places;  // the first few places, in file order
        std::string last;                 // the place counted last
        long more = 0;                    // places after the first few
    };
    std::vector<Tallied> tallies_;
    std::vector<std::string>* record_ = nullptr;
};

// Reads the next line and takes its words into the fields.
template <class... Fields>
void NextWords(AreaReader& r, Fields&... fields)
{
    r.Next();
    Words w(r.line);
    TakeWords(w, fields...);
}

// The records of a section that ends at "#0" (IsRecordSectionEnd), each beginning with a "#" line. A record that does
// not fit into the table is read all the same, so that the lines after it are not misread, and
// dropped, counted for the message `tooMany`. Lines between records are passed over.
template <class Record, int Capacity>
void ReadRecordSection(AreaReader& r, Table<Record, Capacity>& table, void (*read)(AreaReader&, Record&),
                       std::string_view kind, const TallyText& tooMany)
{
    table.Clear();
    r.Next();
    while (!r.Past()) {
        if (IsRecordSectionEnd(r.line)) {
            r.Next();
            break;
        }
        if (r.First('#')) {
            auto record = NewRecord<Record>();
            read(r, *record);
            if (!table.Append(std::move(record)))
                r.Tally(kind, MessageKind::Error, r.Where(), tooMany);
            // A record ends on the line that follows it (the next "#" line), or on its own "S".
            if (r.First('#'))
                continue;
        }
        r.Next();
    }
}

// The section readers; each starts on the section line and leaves the line after the section.
// The header: on the "#AREA" or "#AREADATA" line; `path` names the file in messages.
void ReadHeader(AreaReader& r, const std::string& path);
void ReadTown(AreaReader& r);
void ReadHelps(AreaReader& r);
void ReadMobiles(AreaReader& r);
void ReadObjects(AreaReader& r);
void ReadRooms(AreaReader& r);
void ReadResets(AreaReader& r);
void ReadShops(AreaReader& r);
void ReadSpecials(AreaReader& r);
void ReadTriggers(AreaReader& r);

// The words a server reads behind a reset's command letter: the "if" number and the arguments;
// the rest of the line is the comment. 0 for a command it does not know (another server's).
int ResetArgumentCount(std::string_view command);

// The end lines of the helps and the shops, taken as the first word of a help or shop line is,
// after any blanks or tabs: a level and keywords that begin with "$" ("0 $~", "-1 $~"), and a
// line whose first word begins with "0". The writer keeps its helps and shops off these forms.
bool IsHelpsEndLine(std::string_view line);
bool IsShopsEndLine(std::string_view line);


// Strips the leading "#" of a record line's first word.
std::string_view VnumOf(std::string_view line);

}  // namespace tirnel
