// Loading one file as the server's boot does: section by section, field by field, with the
// server's lookups, so that each fault is found where the server meets it.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "check/server_stream.h"
#include "check/server_words.h"
#include "check/world_state.h"

namespace tirnel::check {

// Reads an area file in the order of the server's boot and turns what goes wrong into findings.
// Loader parses the text, and what depends on earlier files it makes into a Deferred step that
// remembers how many findings came before it. Joiner takes the steps against the shared State,
// puts the file's own findings between them, and halts the world at a step that fails. ReadAlone
// then JoinWorld does this in two phases; LoadNow hands each step over as it is made. Files must
// be joined in the world's order, since a lookup sees just what is loaded so far.
std::string Num(long n) { return std::to_string(n); }

namespace {

using server::Stream;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Where the server finds its string space full before a text: what the builder reads, and the
// server's own words.
std::string SpaceFullText()
{
    return "the server's string space is full: the world's texts take more than its " + Num(StringSpaceSize) + " bytes";
}
std::string SpaceFullMessage() { return "Fread_string: MAX_STRING " + Num(StringSpaceSize) + " exceeded."; }

// Takes a file's steps in the world as it stands after the files before it.
class Joiner {
public:
    // `now`: the file's steps are taken as the reading makes them (TakeNow), not kept for Run.
    Joiner(State& state, int file, std::string_view text, FileLoad& load, bool now = false)
        : s_(state), file_(file), text_(text), load_(load), now_(now)
    {
    }

    // One step as the reading makes it.
    bool TakeNow(const Deferred& step)
    {
        // step.before is the count of findings made ahead of the step. With 3, findings 0 to 2 go
        // out first, so that whatever the step itself reports lands between the third and the
        // fourth, where the server would meet it.
        Flush(step.before);
        if (Take(step))
            return true;
        s_.stopped = true;
        return false;
    }
    // Once the reading is done.
    void End()
    {
        // Findings made after the last step belong to no step.before, so they are moved out here.
        // A stop found by the reading itself, such as a missing number, reaches the world only
        // through load_.stopped; the flag is joined with its old value so that an earlier stop is
        // never cleared.
        Flush(load_.findings.size());
        s_.stopped = s_.stopped || load_.stopped;
    }
    State& World() { return s_; }
    // Whether the server finds its string space full before a text (it finds that once), and the
    // text stored (`hash`: its StringSpace::Hash).
    bool SpaceFull()
    {
        // A file checked alone never meets the limit. Otherwise the space is full once the bytes
        // used plus one pointer pass 1413120 - 4608 = 1408512: with 8-byte pointers 1408504 used
        // still passes and 1408505 does not. stringsExceeded then makes later calls answer false,
        // so the fault is reported once.
        if (s_.single || s_.stringsExceeded ||
            s_.strings.Used() + static_cast<long>(sizeof(void*)) <= StringSpaceSize - StringSpaceReserve)
            return false;
        s_.stringsExceeded = true;
        return true;
    }
    // `lasting` is true when the view points into the file's own text, and false when it lies in a
    // buffer such as load_.copies or the word a social line was read into, which may be changed or
    // gone after the call.
    void Store(std::string_view text, std::size_t lineEnds, bool lasting, bool capitalise, std::uint32_t hash)
    {
        s_.strings.Store(text, lineEnds, lasting, hash);
        if (capitalise)
            s_.strings.Capitalise(text, hash);
    }

    void Run()
    {
        // Ends at the first step the world refuses, and then End is not called: the findings still
        // waiting in load_ stay there and never reach the world.
        for (const Deferred& step : load_.steps)
            // The server stops here: what the file's reading found after this point never happens.
            if (!TakeNow(step))
                return;
        End();
    }

private:
    // The file's own findings up to `end`, in the order they were made.
    void Flush(std::size_t end)
    {
        for (; next_ < end; ++next_)
            s_.findings.push_back(std::move(load_.findings[next_]));
    }
    void Add(const Deferred& step, Severity severity, long line, std::string text, std::string message = {})
    {
        // The context is the one saved with the step. In the two-phase path the Loader has
        // finished the file by now, so its current record could not name this one.
        const FileLoad::Context& c = load_.contexts[step.context];
        s_.Add(severity, file_, line, c.kind, c.vnum, std::move(text), std::move(message));
    }
    bool Take(const Deferred& step);
    void KeepAsFarAsRead(std::size_t halt);
    bool Known(const Deferred& step, char kind, std::int16_t vnum);
    template <class T>
    bool Define(const Deferred& step, VnumMap<T>& map, const std::vector<T>& records, const char* name,
                const char* section);

    State& s_;
    int file_;
    std::string_view text_;
    FileLoad& load_;
    bool now_;
    // Index of the first finding not yet handed to the world. It only grows, so a finding goes out
    // once however many steps ask for a flush.
    std::size_t next_ = 0;
};

std::string DefinedTwice(const char* name, std::int16_t vnum, const std::string& file, long line)
{
    return std::string(name) + " " + Num(vnum) + " is defined twice (first in " + file + " line " + Num(line) + ")";
}

// Reads a file on its own: what depends on the files before it becomes a step of `out_`, made
// at the point where the server would look, so that the world can take the steps in its order.
// With `now`, the file is read on the thread that joins it, and the world takes each step as it
// is made.
class Loader {
public:
    Loader(const State& state, FileLoad& out, int file, std::string_view text, std::size_t haltAt, Joiner* now)
        : s_(state), out_(out), file_(file), in_(text), text_(text), haltAt_(haltAt), now_(now)
    {
        // About a step for every 40 bytes in the stock files.
        if (!now_)
            out_.steps.reserve(text.size() / 32);
    }

    void Run();

private:
    // The record being read, named in what is found.
    void Record(RecordKind kind, std::string vnum, long line)
    {
        kind_ = kind;
        vnum_ = std::move(vnum);
        named_ = false;
        line_ = line;
    }
    // At the given line; else at the line of a reset, shop or special, and in a record at the
    // line the server has got to.
    void Add(Severity severity, std::string text, std::string message = {}, long line = 0)
    {
        const bool lineRecord = kind_ == RecordKind::Reset || kind_ == RecordKind::Shop || kind_ == RecordKind::Special;
        out_.findings.push_back({severity, s_.files[static_cast<std::size_t>(file_)],
                                 line ? line : lineRecord ? line_ : in_.Line(), kind_, vnum_, std::move(text),
                                 std::move(message)});
    }
    // The server stops here: nothing after this point of the file is read.
    bool Stop(std::string text, std::string message, long line = 0)
    {
        Add(Severity::Stops, std::move(text), std::move(message), line ? line : in_.EndLine());
        // Two flags for two readers: stopped_ ends this Loader's own loop, and out_.stopped
        // carries the stop to Joiner::End, which may run later and elsewhere.
        stopped_ = true;
        out_.stopped = true;
        // Always false, so that a caller can write `return Stop(...)`; the false then travels up
        // through record and section to Run, which leaves its loop.
        return false;
    }
    // A step for the world, here; it names the record being read.
    Deferred& Step(Deferred::Kind kind)
    {
        // The steps of one record share a context, added with the first of them. A mobile with
        // several texts adds a single context, and a record that makes no step adds none.
        if (!named_) {
            out_.contexts.push_back({kind_, vnum_});
            named_ = true;
        }
        // With now_, the single slot making_ is cleared and used again, so the reference holds
        // only until the next call of Step. Otherwise the step is appended, and the reference
        // holds only until the vector grows. Fill the step in before making another.
        Deferred& step = now_ ? (making_ = Deferred{}) : out_.steps.emplace_back();
        step.kind = kind;
        step.before = static_cast<std::uint32_t>(out_.findings.size());
        step.context = static_cast<std::uint32_t>(out_.contexts.size() - 1);
        return step;
    }
    // The step made, taken by the world when it is read at once; false where the server stops.
    bool Done(const Deferred& step) { return !now_ || now_->TakeNow(step); }
    // A text the string space takes; `capacity`: the server checks its space first.
    Deferred& StoreStep(bool capacity)
    {
        Deferred& step = Step(Deferred::Kind::String);
        step.capacity = capacity;
        // Needed only for the report of a full string space. String makes the step before it reads
        // the text, so this is where the server stands when it looks at its space, not where the
        // text ends.
        step.line = in_.EndLine();
        return step;
    }
    // A text inside the file is kept as an offset and a size, without a copy. One that was read
    // into a buffer is appended to out_.copies and also found by offset, because a pointer would
    // go bad when that string grows and moves.
    void SetText(Deferred& step, std::string_view text, std::size_t lineEnds, bool inFile)
    {
        step.copied = !inFile;
        if (inFile) {
            step.at = static_cast<std::size_t>(text.data() - text_.data());
        } else {
            step.at = out_.copies.size();
            out_.copies += text;
        }
        step.size = text.size();
        // A text has no more line ends than bytes; one of 4 GiB is beyond any area file.
        step.lineEnds = static_cast<std::uint32_t>(std::min<std::size_t>(lineEnds, UINT32_MAX));
        // Hashed while the file is read, so that the joining, which has to go file by file, need
        // not go over the text again.
        step.hash = StringSpace::Hash(text);
    }
    // `part` follows `what` in the finding ("the hit dice" " (its sides)"); the text is made only
    // when there is something to say.
    bool Number(std::int32_t& value, std::string_view what, std::string_view part = {})
    {
        // False means that the stop is already reported, so callers return false at once and add
        // nothing of their own. Word and String keep to the same rule.
        return in_.Number(value) || NoNumber(what, part);
    }
    // Out of the way of the reads that find their number.
    [[gnu::noinline]] bool NoNumber(std::string_view what, std::string_view part)
    {
        return Stop("where the server reads " + std::string(what) + std::string(part) + " as a number it finds none",
                    "Fread_number: bad format.");
    }
    bool Word(std::string& word, std::string_view what)
    {
        if (in_.Word(word))
            return true;
        return Stop(std::string(what) + ": a word runs over 255 characters or to the end of the file",
                    "Fread_word: word too long.");
    }
    // `capitalise`: the server upper-cases the text's first letter once it is stored.
    bool String(std::string_view& text, std::string_view what, bool capitalise = false);
    std::int32_t Flag(std::string_view what);
    bool Dice(std::string_view what);
    bool Vnum(std::int32_t& raw, std::int16_t& vnum, std::string_view section);
    // A record of the vnum begins at the line, the last of `records` (as it stands, with its file
    // and line); the record to fill in, or nullptr where the server stops at a second one.
    template <class T>
    T* Define(char kind, std::int16_t vnum, long line, std::vector<T>& records, VnumMap<T> State::*world,
              const char* name, const char* section)
    {
        // Both ways return a record for the caller to fill in, but not the same one. Taken at
        // once, it is the world's own entry; read alone, it is the last element of `records`,
        // which the world copies when the file is joined.
        if (now_) {
            // The server's own order: the vnum looked up, then the record placed and filled in.
            State& s = now_->World();
            if (const T* other = (s.*world).find(vnum)) {
                Stop(DefinedTwice(name, vnum, s.files[static_cast<std::size_t>(other->file)], other->line),
                     std::string(section) + ": vnum " + Num(vnum) + " duplicated.", line);
                return nullptr;
            }
            // The entry starts with the file and line from records.back(), and the fields read
            // later go straight into it. If the server stops halfway through the record, the world
            // therefore already holds just the part that was read.
            T& placed = (s.*world)[vnum];
            placed = records.back();
            return &placed;
        }
        Deferred& step = Step(Deferred::Kind::Define);
        step.letter = kind;
        step.vnum = vnum;
        step.line = line;
        // An index and not a pointer, since `records` grows and may move with each further record
        // before the step is taken.
        step.at = records.size() - 1;
        if (!Done(step))
            return nullptr;
        return &records.back();
    }

    bool Area();
    bool Helps();
    bool Mobiles();
    bool Mobile(Mob& mob);
    bool Objects();
    bool Object(Obj& obj, std::int16_t vnum);
    bool Joins(const char* what);
    // The world stopped the server at a step taken at once.
    bool Stopped()
    {
        // Adds no finding, unlike Stop: whoever refused the step or the record has already
        // reported why.
        stopped_ = true;
        out_.stopped = true;
        return false;
    }
    bool Rooms();
    bool Room(check::Room& room, std::int16_t vnum);
    bool Resets();
    bool Shops();
    bool Specials();
    bool Socials();

    // A reset, shop or special names a record that must already be loaded; `then` is what is
    // found once it is.
    void Known(char kind, std::int16_t vnum, const char* what, std::optional<Finding> then = {});
    Finding Made(Severity severity, std::string text, std::string message = {}) const;
    // Numbers after the values the server reads on a reset line, which it skips.
    void ExtraValues(int letter);
    // What a P line's limit makes of its count.
    void PutLimit(const Reset& reset);

    // Read-only, and used just for the names of files. Where the Loader does change the world
    // (placing a record, storing a text) it goes through now_, so reading a file alone leaves the
    // State as it was.
    const State& s_;
    FileLoad& out_;
    int file_;
    Stream in_;
    std::string_view text_;
    std::size_t haltAt_;  // the step at which the world stopped the server, if it did
    Joiner* now_;
    Deferred making_;  // the step being made, when the world takes it at once
    check::Area* area_ = nullptr;  // the file's own last #AREA, where it is filled in
    bool stopped_ = false;
    bool ownArea_ = false;  // this file has its own #AREA
    RecordKind kind_ = RecordKind::None;
    std::string vnum_;    // set with named_ = false, so that the next step names the record anew
    bool named_ = false;  // out_.contexts ends with kind_ and vnum_
    long line_ = 0;
    std::string scratch_;
    // A text that follows a "~" on its line: the next string begins with it, if a string is what
    // the server reads next.
    struct {
        std::size_t pos = std::string_view::npos;
        long line = 0;
        std::string what;
    } afterTilde_;
};

bool Loader::String(std::string_view& text, std::string_view what, bool capitalise)
{
    // Whether the string space is full is for the world to tell (see JoinWorld), at once when the
    // file is read on the thread that joins it.
    const std::size_t step = out_.steps.size();
    if (now_) {
        if (now_->SpaceFull())
            return Stop(SpaceFullText(), SpaceFullMessage());
    } else if (step == haltAt_) {
        // Reached in the second read that KeepAsFarAsRead asks for. The reading ends in front of
        // this text without a finding, which leaves the record filled up to here and no further.
        stopped_ = true;
        return false;
    } else {
        StoreStep(true);
    }
    // The positions agree only if nothing has been read since the last text. A number, word or
    // letter read in between has moved the position on, and then the text after the ~ was no part
    // of a string.
    if (afterTilde_.pos == in_.Pos())
        Add(Severity::Silent,
            "text follows the ~ of " + afterTilde_.what + " on its line: the server reads it as the start of " +
                std::string(what),
            {}, afterTilde_.line);
    afterTilde_.pos = std::string_view::npos;
    std::size_t lineEnds;
    if (!in_.String(text, lineEnds))
        return Stop(std::string(what) + ": the file ends inside a text (a ~ is missing)", "Fread_string: EOF");
    if (!text.empty() && now_) {
        now_->Store(text, lineEnds, in_.StringInText(), capitalise, StringSpace::Hash(text));
    } else if (!text.empty()) {
        // Found again by index, since the step was made before the text was known. Only now does
        // it get the place, size and hash of the text.
        Deferred& store = out_.steps[step];
        SetText(store, text, lineEnds, in_.StringInText());
        store.capitalise = capitalise;
    }
    if (in_.MoreOnLine())
        afterTilde_ = {in_.Pos(), in_.Line(), std::string(what)};
    return true;
}

// The flag letters as the server adds them up, where that is not what they seem to say.
std::string FlagLetters(std::int32_t value)
{
    std::string letters;
    const auto bits = static_cast<std::uint32_t>(value);
    // Bits 0 to 25 are A to Z and bits 26 to 31 are a to f. The value 5 has bits 0 and 2 and gives
    // "AC"; a negative value ends in f, as bit 31 is its sign. The bits are tested on an unsigned
    // copy so that bit 31 can be handled like the rest.
    for (int bit = 0; bit < 32; ++bit)
        if (bits & (1u << bit))
            letters += static_cast<char>(bit < 26 ? 'A' + bit : 'a' + bit - 26);
    return letters.empty() ? "0" : letters;
}

std::int32_t Loader::Flag(std::string_view what)
{
    const std::int32_t value = in_.Flag();
    // The oddities are those of the last flag read, so they are fetched before anything else is
    // read. An odd flag never stops the file: the value is returned as the server computes it, and
    // the finding shows it both as a number and as letters.
    const server::Stream::FlagOddities& odd = in_.LastFlagOddities();
    if (!odd.Any())
        return value;
    std::string why;
    const auto also = [&why](const char* part) { why += (why.empty() ? "" : "; ") + std::string(part); };
    if (odd.unused)
        also("the letters g to z are no flags and add nothing");
    if (odd.sign)
        also("f is bit 31, which makes the value negative");
    if (odd.mixed)
        also("digits after letters multiply the letters' sum by 10 before they are added");
    Add(Severity::Silent, std::string(what) + " " + Quoted(in_.LastFlagText()) + ": " + why + "; the server reads " +
                              Num(value) + " (" + FlagLetters(value) + ")");
    return value;
}

bool Loader::Dice(std::string_view what)
{
    std::int32_t n;
    // White space is passed before the start is marked, so that the text quoted in the finding
    // begins with the count and not with a blank or a line end.
    in_.SkipSpace();
    const std::size_t from = in_.Pos();
    if (!Number(n, what, " (its count)"))
        return false;
    // The character between the count and the sides is taken without a look at it, so it need not
    // be a d for the dice to be read.
    in_.Letter();
    if (!Number(n, what, " (its sides)"))
        return false;
    // The server takes the character before the bonus as it comes: a minus there is no sign.
    const bool minus = in_.Letter() == '-';
    // In 2d8-3 the minus has already been taken as a letter, so the number read here is 3 and the
    // bonus becomes +3.
    if (!Number(n, what, " (its bonus)"))
        return false;
    if (minus) {
        // The span runs to the present position, which may lie beyond white space after the bonus;
        // that is trimmed so the quotes close right after the number.
        std::string_view written = in_.Since(from);
        while (!written.empty() && server::IsSpace(static_cast<unsigned char>(written.back())))
            written.remove_suffix(1);
        Add(Severity::Silent, std::string(what) + " " + Quoted(written) + ": the server does not read the - as a sign, "
                              "and takes the bonus as +" + Num(n));
    }
    return true;
}

// The server keeps vnums in 16 bits: a larger one wraps, and one that wraps below 1 is written
// outside its tables (the caller reads such a record and keeps it nowhere, as far as it can be
// known where it goes).
bool Loader::Vnum(std::int32_t& raw, std::int16_t& vnum, std::string_view section)
{
    // Taken before the number is read, so that a finding names the line where the server began to
    // look for the vnum.
    const long line = in_.Line();
    if (!Number(raw, "the vnum"))
        return false;
    // The cast keeps the low 16 bits. 65537 becomes 1, 40000 becomes -25536, and 65536 becomes 0,
    // which the callers take for the #0 that ends a section.
    vnum = static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
    if (vnum == 0)
        return true;
    // Set here so that findings about the number itself already carry the vnum; the caller names
    // the record in full only after this returns.
    vnum_ = Num(vnum);
    named_ = false;
    if (vnum < 0) {
        Add(Severity::Undefined,
            "vnum " + Num(raw) + " is outside 1 to 32767" + (raw != vnum ? " and reads as " + Num(vnum) : std::string()) +
                " " + std::string(section) + "; the server writes outside its tables: it may lose records, stop or "
                "crash later",
            {}, line);
        return true;
    }
    if (raw != vnum)
        Add(Severity::Silent,
            "vnum " + Num(raw) + " is over 32767; the server keeps 16 bits and reads it as " + Num(vnum) + " " +
                std::string(section),
            {}, line);
    else if (area_ && (vnum < area_->low || vnum > area_->high))
        Add(Severity::Silent,
            "vnum " + Num(vnum) + " is outside the area's range " + Num(area_->low) + " to " +
                Num(area_->high) + " " + std::string(section) +
                ": the server does not use the range, but other areas may take the vnum",
            {}, line);
    return true;
}

void Loader::Known(char kind, std::int16_t vnum, const char* what, std::optional<Finding> then)
{
    Deferred& step = Step(Deferred::Kind::Known);
    step.letter = kind;
    step.vnum = vnum;
    step.what = what;
    step.line = line_;
    if (then) {
        out_.ifKnown.push_back(std::move(*then));
        // One more than the index in ifKnown, so that 0 can mean there is nothing further to
        // report: the first such finding gives 1, and Take fetches element 0.
        step.size = out_.ifKnown.size();
    }
    // The result is not needed. Take answers true for a Known step whether or not the vnum is
    // found, so the lines after a missing vnum are checked as well and one run shows all of them.
    Done(step);
}

// A finding made now, for a step to add later.
Finding Loader::Made(Severity severity, std::string text, std::string message) const
{
    return {severity, s_.files[static_cast<std::size_t>(file_)], line_, kind_, vnum_, std::move(text), std::move(message)};
}

void Loader::Run()
{
    for (;;) {
        // Clears the name of the last record, so that a fault between two sections is not put down
        // to a record of the section before.
        Record(RecordKind::None, {}, 0);
        const int c = in_.Letter();
        if (c != '#') {
            if (c == Stream::Eof)
                Stop("the file ends without its #$ line", "Boot_db: # not found.");
            else
                Stop("text where the server expects a # and a section name", "Boot_db: # not found.");
            return;
        }
        const long line = in_.Line();
        std::string word;
        if (!in_.Word(word)) {
            // Word leaves behind what it had read when it failed. That tells a $ that is the last
            // thing in the file, where the server hangs, from a section name that is cut off,
            // where it stops with a message.
            if (word.starts_with("$"))
                Stop("nothing follows the #$ line, not even a line end: the server hangs here and never finishes booting",
                     {}, line);
            else
                Stop("a section name runs to the end of the file", "Fread_word: word too long.", line);
            return;
        }
        const auto is = [&word](std::string_view name) {
            // The test of the sizes turns the prefix match into a match of the whole name. Without
            // it #ROOM would pass for #ROOMS.
            return word.size() == name.size() && server::IsPrefix(word, name);
        };
        bool go = true;
        // The normal end of a file, and the one return of this loop that leaves no finding behind.
        // A name that merely begins with $ is enough, and text after it is not looked at.
        if (word[0] == '$')
            return;
        if (is("AREA"))
            go = Area();
        else if (is("HELPS"))
            go = Helps();
        else if (is("MOBILES"))
            go = Mobiles();
        else if (is("OBJECTS"))
            go = Objects();
        else if (is("RESETS"))
            go = Resets();
        else if (is("ROOMS"))
            go = Rooms();
        else if (is("SHOPS"))
            go = Shops();
        else if (is("SOCIALS"))
            go = Socials();
        else if (is("SPECIALS"))
            go = Specials();
        else if (is("MOBOLD") || is("OBJOLD")) {
            // The reading ends here but neither stopped flag is set: the sections after this one
            // go unchecked, while the world is not taken to have stopped.
            Add(Severity::Silent, "section #" + word + " is in the server's old format, which this check does not read",
                {}, line);
            return;
        } else {
            const bool own = is("TRIGGER") || is("TOWN");
            go = Stop("the server has no section #" + word +
                          (own ? " (a section of this program's own form)" : ""),
                      "Boot_db: bad section name.", line);
        }
        if (!go || stopped_)
            return;
    }
}

bool Loader::Area()
{
    Record(RecordKind::Area, {}, in_.Line());
    ownArea_ = true;
    // The area is entered with an empty range before any of its fields is read. A stop among its
    // texts therefore still leaves it in the world, with low and high as far as they were reached.
    out_.areas.push_back({file_, 0, 0, {}});
    Deferred& step = Step(Deferred::Kind::Area);
    step.at = out_.areas.size() - 1;
    Done(step);
    // Points to the entry that will be filled in: the world's when steps are taken at once, else
    // the file's own. It stays good because only another #AREA adds to that vector, and that sets
    // the pointer anew. While it is null, vnums are not held against a range.
    area_ = now_ ? &now_->World().areas.back() : &out_.areas.back();
    std::string_view text;
    check::Area& area = *area_;
    // The && keeps the reads in the order of the file and ends at the first that fails, by which
    // time its stop is reported.
    return String(text, "the area's file name") && String(text, "the area's name") &&
           String(text, "the area's credits") && Number(area.low, "the first vnum of the area") &&
           Number(area.high, "the last vnum of the area");
}

bool Loader::Helps()
{
    for (;;) {
        Record(RecordKind::Help, {}, in_.Line() + (in_.Peek() == '\n' ? 1 : 0));
        std::int32_t level;
        std::string_view keyword, text;
        if (!Number(level, "the help's level") || !String(keyword, "the help's keywords"))
            return false;
        // The section ends at a keyword text that begins with $. The level is read first, so the
        // closing entry needs a number as well, as in "0 $~"; a $ alone stops the server at the
        // missing number.
        if (keyword.starts_with('$'))
            return true;
        vnum_ = std::string(keyword);
        named_ = false;
        // The size test asks for the word alone and in full. A help with the keywords "greeting
        // welcome" is longer than 8 characters and does not count as the greeting.
        if (keyword.size() == 8 && server::IsPrefix(keyword, "greeting"))
            Done(Step(Deferred::Kind::Greeting));
        if (!String(text, "the help's text"))
            return false;
    }
}

bool Loader::Mobiles()
{
    for (;;) {
        Record(RecordKind::Mobile, {}, in_.Line());
        if (in_.Letter() != '#')
            return Stop("the next mobile does not begin with #", "Load_mobiles: # not found.");
        const long line = in_.Line();
        std::int32_t raw;
        std::int16_t vnum;
        if (!Vnum(raw, vnum, "(mobile)"))
            return false;
        if (vnum == 0)
            return true;
        Record(RecordKind::Mobile, Num(vnum), line);
        // A negative vnum has no place in the tables, but its record must still be read: its own
        // faults count, and the next # is found only behind its last field. It is never defined,
        // so it cannot count as a duplicate either.
        if (vnum < 0) {
            Mob lost;
            if (!Mobile(lost))
                return false;
            continue;
        }
        // Added with nothing but its file and line, because the vnum is looked up before the
        // fields are read. A second mobile of the vnum thus stops the server ahead of any fault
        // inside its record.
        out_.mobs.push_back({file_, line, 0});
        Mob* mob = Define('M', vnum, line, out_.mobs, &State::mobs, "mobile", "Load_mobiles");
        if (!mob)
            return Stopped();
        if (!Mobile(*mob))
            return false;
    }
}

// The fields have no names, only an order, so the reads here must keep the server's sequence
// exactly. Words and numbers that can be read but make no sense become findings and the reading
// goes on; one that cannot be read at all stops it.
bool Loader::Mobile(Mob& mob)
{
    std::string_view text;
    if (!String(text, "the name") || !String(text, "the short description"))
        return false;
    for (const char* what : {"the long description", "the description"}) {
        if (!String(text, what, true))
            return false;
    }
    std::string_view race;
    if (!String(race, "the race"))
        return false;
    if (!server::RaceKnown(race))
        Add(Severity::Silent, "race " + Quoted(race) + " is not one the server knows: it reads race 0 (unique), "
                              "with no race flags, form or parts");

    std::int32_t n;
    Flag("act flags");
    Flag("affect flags");
    if (!Number(mob.alignment, "the alignment") || !Number(n, "the group"))
        return false;
    // The four values are the act flags, the affect flags, the alignment and the group. The
    // reading is not set right afterwards but goes on with the shifted fields as the server would,
    // so later findings on this mobile may only be consequences of this one.
    if (in_.MoreOnLine())
        Add(Severity::Silent, "more than four values on the act line (this program's own extension values): the "
                              "server reads them as the level and the hit roll, and every field after them shifts");
    if (!Number(n, "the level"))
        return false;
    // Differs only when the number does not fit in 16 bits: 32768, for one, comes back as -32768.
    // Numbers that fit pass without a finding.
    if (n != static_cast<std::int16_t>(n))
        Add(Severity::Silent, "level " + Num(n) + " is outside -32768 to 32767; the server keeps 16 bits and reads " +
                                  Num(static_cast<std::int16_t>(n)));
    if (!Number(n, "the hit roll") || !Dice("the hit dice") || !Dice("the mana dice") || !Dice("the damage dice"))
        return false;
    std::string word;
    if (!Word(word, "the damage word"))
        return false;
    if (server::AttackLookup(word) < 0)
        Add(Severity::Silent, "damage word " + Quoted(word) + " is not one the server knows: it reads 0, and each copy "
                              "of the mobile hits with slash, pound or pierce at random");
    for (const char* what : {"the armour against pierce", "the armour against bash", "the armour against slash",
                             "the armour against magic"})
        if (!Number(n, what))
            return false;
    for (const char* what : {"offensive flags", "immunity flags", "resistance flags", "vulnerability flags"})
        Flag(what);
    const struct {
        const char* what;
        int (*lookup)(std::string_view);
    } words[] = {{"start position", server::PositionLookup},
                 {"default position", server::PositionLookup},
                 {"sex", server::SexLookup}};
    for (const auto& w : words) {
        if (!Word(word, w.what))
            return false;
        if (w.lookup(word) < 0)
            Add(Severity::Silent, std::string(w.what) + " " + Quoted(word) + " is not one the server knows: it reads -1");
    }
    if (!Number(n, "the wealth"))
        return false;
    Flag("form flags");
    Flag("part flags");
    if (!Word(word, "the size"))
        return false;
    if (server::SizeLookup(word) < 0)
        Add(Severity::Silent, "size " + Quoted(word) + " is not one the server knows: it reads -1 (weaker, -3 strength "
                              "and -1 constitution)");
    if (!Word(word, "the material"))
        return false;

    for (;;) {
        const int c = in_.Letter();
        if (c != 'F') {
            // The letter belongs to whatever follows the mobile, so it is put back. Mobiles reads
            // it again and expects it to be the # of the next record.
            in_.Unget(c);
            return true;
        }
        const long line = in_.Line();
        if (!Word(word, "the kind of an F line"))
            return false;
        // Read before the kind is tested, so that odd flags are reported even on a line whose kind
        // then stops the server.
        Flag("the flags of an F line");
        bool known = false;
        for (const char* kind : {"act", "aff", "off", "imm", "res", "vul", "for", "par"})
            known = known || server::IsPrefix(word, kind);
        if (!known)
            return Stop("F line of kind " + Quoted(word) + ": the server knows act, aff, off, imm, res, vul, for and par",
                        "Flag remove: flag not found.", line);
    }
}

// Works as Mobiles does: #0 ends the section, a negative vnum is read into a record that is
// dropped, and the rest are defined before their fields are read. Object gets the vnum as well,
// because the server's message about a bad item type names it.
bool Loader::Objects()
{
    for (;;) {
        Record(RecordKind::Object, {}, in_.Line());
        if (in_.Letter() != '#')
            return Stop("the next object does not begin with #", "Load_objects: # not found.");
        const long line = in_.Line();
        std::int32_t raw;
        std::int16_t vnum;
        if (!Vnum(raw, vnum, "(object)"))
            return false;
        if (vnum == 0)
            return true;
        Record(RecordKind::Object, Num(vnum), line);
        if (vnum < 0) {
            Obj lost;
            if (!Object(lost, vnum))
                return false;
            continue;
        }
        out_.objs.push_back({file_, line, 0, 0, 0});
        Obj* obj = Define('O', vnum, line, out_.objs, &State::objs, "object", "Load_objects");
        if (!obj)
            return Stopped();
        if (!Object(*obj, vnum))
            return false;
    }
}

bool Loader::Object(Obj& obj, std::int16_t vnum)
{
    std::string_view text;
    std::string word;
    for (const char* what : {"the name", "the short description", "the long description", "the material"})
        if (!String(text, what))
            return false;
    if (!Word(word, "the item type"))
        return false;
    // The type decides how the next five values are read, so an unknown one changes the parse and
    // not just a field: words that another type would look up are then read as flags.
    obj.type = server::ItemLookup(word);
    if (obj.type < 0)
        Add(Severity::Bug, "item type " + Quoted(word) + " is not one the server knows: it reads -1, takes the five "
                           "values as flags, and logs a BUG for every copy it makes",
            "Read_object: vnum " + Num(vnum) + " bad type.");
    else if (obj.type == server::ItemProtect)
        Add(Severity::Bug, "item type protect is in the server's table but it cannot make one: it logs a BUG for "
                           "every copy",
            "Read_object: vnum " + Num(vnum) + " bad type.");
    obj.extra = Flag("extra flags");
    obj.wear = Flag("wear flags");

    std::int32_t n;
    const auto number = [&](const char* what) { return Number(n, what); };
    const auto spell = [&](const char*) { return Word(word, "a spell name"); };
    // Each case takes exactly five values and differs in which of them are numbers, words or
    // flags. A case that took fewer would leave its last value to be read as the level, and every
    // field after it would be off by one.
    switch (obj.type) {
    case server::ItemWeapon:
        if (!Word(word, "the weapon class"))
            return false;
        // An unknown class ends up as exotic anyway, so a word that stands for exotic, whole or
        // shortened, gets what it asks for and is not reported.
        if (server::WeaponLookup(word) < 0 && !server::IsPrefix(word, "exotic"))
            Add(Severity::Silent,
                "weapon class " + Quoted(word) + " is not one the server knows: it reads exotic" +
                    (server::IsPrefix("spear", word) ? " (the server's word for a spear is staff)" : ""));
        if (!number("the number of damage dice") || !number("the sides of the damage dice") ||
            !Word(word, "the attack word"))
            return false;
        if (server::AttackLookup(word) < 0)
            Add(Severity::Silent, "attack word " + Quoted(word) + " is not one the server knows: it reads 0 (hit)");
        Flag("weapon flags");
        break;
    case server::ItemContainer:
        if (!number("the capacity"))
            return false;
        Flag("container flags");
        if (!number("the key") || !number("the largest item") || !number("the weight multiplier"))
            return false;
        break;
    case server::ItemDrink:
    case server::ItemFountain:
        if (!number("the capacity") || !number("the amount") || !Word(word, "the liquid"))
            return false;
        if (server::LiquidLookup(word) < 0)
            Add(Severity::Silent, "liquid " + Quoted(word) + " is not one the server knows: it reads -1, and turns "
                                  "it into water with a BUG when someone drinks");
        if (!number("the poison value") || !number("the fifth value"))
            return false;
        break;
    case server::ItemWand:
    case server::ItemStaff:
        if (!number("the spell level") || !number("the charges") || !number("the charges left") ||
            !spell("the spell") || !number("the fifth value"))
            return false;
        break;
    case server::ItemPotion:
    case server::ItemPill:
    case server::ItemScroll:
        if (!number("the spell level") || !spell("") || !spell("") || !spell("") || !spell(""))
            return false;
        break;
    // For an unknown type the stream's own Flag is called, which moves past each value without the
    // report on odd letters that Loader::Flag adds. Otherwise one bad type word could bring five
    // more findings with it.
    default:
        // An unknown type has been named; what its values become follows from it.
        for (const char* what : {"value 0", "value 1", "value 2", "value 3", "value 4"})
            if (obj.type < 0)
                in_.Flag();
            else
                Flag(what);
        break;
    }
    if (in_.MoreOnLine())
        Add(Severity::Silent, "more than five values (this program's own values 5 and 6): the server reads them "
                              "as the level and the weight, and every field after them shifts");
    if (!number("the level"))
        return false;
    if (n < 0 || n > 60)
        Add(Severity::Silent, "level " + Num(n) + " is outside 0 to 60: the server keeps it as written");
    if (!number("the weight") || !number("the cost"))
        return false;
    in_.Letter();  // the condition: any letter

    for (;;) {
        const int c = in_.Letter();
        const long line = in_.Line();
        if (c == 'A') {
            if (!number("an apply's location") || !number("an apply's modifier"))
                return false;
        } else if (c == 'F') {
            const int where = in_.Letter();
            if (where != 'A' && where != 'I' && where != 'R' && where != 'V')
                return Stop("an F line's first letter is not A, I, R or V", "Load_objects: Bad where on flag set.", line);
            if (!number("an F line's location") || !number("an F line's modifier"))
                return false;
            Flag("the flags of an F line");
        } else if (c == 'E') {
            if (!String(text, "an extra description's keywords") || !String(text, "an extra description"))
                return false;
        } else {
            // Any other letter ends the object and goes back to the stream. An L line ends it too:
            // Objects then finds the L where it expects a # and reports the stop.
            in_.Unget(c);
            return true;
        }
    }
}

// Rooms and resets go to the area of the last #AREA read, in this file or an earlier one.
bool Loader::Joins(const char* what)
{
    // Whether there is an area, and whose, is for the world to tell.
    Deferred& step = Step(Deferred::Kind::Joins);
    step.what = what;
    step.own = ownArea_;
    // A finding goes to the line reached; where the server stops, to EndLine.
    step.line = in_.Line();
    step.size = static_cast<std::size_t>(in_.Line() - in_.EndLine());
    // When the file is read alone, Done is true and the reading goes on as if there were an area.
    // If the joining then finds none, it halts at this step and drops what was found behind it.
    return Done(step) || Stopped();
}

bool Loader::Rooms()
{
    if (!Joins("rooms"))
        return false;
    for (;;) {
        Record(RecordKind::Room, {}, in_.Line());
        if (in_.Letter() != '#')
            return Stop("the next room does not begin with #", "Load_rooms: # not found.");
        const long line = in_.Line();
        std::int32_t raw;
        std::int16_t vnum;
        if (!Vnum(raw, vnum, "(room)"))
            return false;
        if (vnum == 0)
            return true;
        Record(RecordKind::Room, Num(vnum), line);
        if (in_.MoreOnLine())
            Add(Severity::Silent, "numbers after the vnum (this program's map position): the server reads them as "
                                  "the start of the room's name", {}, line);
        if (vnum < 0) {
            check::Room lost;
            if (!Room(lost, vnum))
                return false;
            continue;
        }
        out_.rooms.push_back({line, file_, 0, {}});
        check::Room* room = Define('R', vnum, line, out_.rooms, &State::rooms, "room", "Load_rooms");
        if (!room)
            return Stopped();
        if (!Room(*room, vnum))
            return false;
    }
}

bool Loader::Room(check::Room& room, std::int16_t vnum)
{
    std::string_view text;
    std::int32_t n;
    if (!String(text, "the name") || !String(text, "the description") || !Number(n, "the old area number"))
        return false;
    room.flags = Flag("room flags");
    std::int32_t sector;
    if (!Number(sector, "the sector"))
        return false;
    if (sector < 0 || sector > 10)
        Add(Severity::Silent, "sector " + Num(sector) + " is not 0 to 10: the server keeps it, and moving costs as in the desert");
    // Set only by a clan the server knows and by an owner that is not empty. A second C line after
    // an unknown clan, or a second O line after an empty owner, is therefore read without a stop.
    bool clan = false, owner = false;
    for (;;) {
        const int c = in_.Letter();
        const long line = in_.Line();
        switch (c) {
        // The one way out of a room that is not a stop. If the S is missing, the # of the next
        // room is taken for a line of this one and falls to the default case.
        case 'S':
            return true;
        case 'H':
        case 'M':
            if (!Number(n, c == 'H' ? "the heal rate" : "the mana rate"))
                return false;
            break;
        case 'C':
            if (clan)
                return Stop("the room has two clan (C) lines", "Load_rooms: duplicate clan fields.", line);
            if (!String(text, "the clan"))
                return false;
            clan = server::ClanLookup(text) != 0;
            if (!clan)
                Add(Severity::Silent, "clan " + Quoted(text) + " is not one the server knows (loner, rom): the room gets no clan", {}, line);
            break;
        case 'D': {
            std::int32_t door;
            if (!Number(door, "the exit's direction"))
                return false;
            // Must come before the exit is stored, as the direction is the index into room.exits,
            // which has a place for 0 to 5 only.
            if (door < 0 || door > 5)
                return Stop("exit direction " + Num(door) + " is not 0 to 5",
                            "Fread_rooms: vnum " + Num(vnum) + " has bad door number.", line);
            std::int32_t locks, key, to;
            if (!String(text, "the exit's description") || !String(text, "the exit's keywords") ||
                !Number(locks, "the exit's door kind") || !Number(key, "the exit's key") || !Number(to, "the exit's target"))
                return false;
            Exit& exit = room.exits[static_cast<std::size_t>(door)];
            // Asked before the entry is overwritten, while the earlier exit's line is still there.
            // The finding goes to that earlier line, since its exit is the one that is lost.
            if (exit.present())
                Add(Severity::Silent, "two exits lead " + std::string(std::array{"north", "east", "south", "west", "up", "down"}[static_cast<std::size_t>(door)]) +
                                          ": the server keeps the later one (line " + Num(line) + ")",
                    {}, exit.line);
            // Findings about the exit go to the line of its values.
            exit = {in_.Line(), locks, static_cast<std::int16_t>(key), static_cast<std::int16_t>(to)};
            if (locks < 0 || locks > 4)
                Add(Severity::Silent, "door kind " + Num(locks) + " is not 0 to 4: the server makes a plain exit of it, "
                                      "with no door", {}, exit.line);
            // A target of 65600 is kept as 64, for example. When target and key are both too
            // large, the finding names the target alone.
            if (to > 32767 || key > 32767)
                Add(Severity::Silent, "an exit's " + std::string(to > 32767 ? "target " + Num(to) : "key " + Num(key)) +
                                          " is over 32767; the server keeps 16 bits and reads " +
                                          Num(to > 32767 ? exit.to : exit.key),
                    {}, exit.line);
            break;
        }
        case 'E':
            if (!String(text, "an extra description's keywords") || !String(text, "an extra description"))
                return false;
            break;
        case 'O':
            if (owner)
                return Stop("the room has two owner (O) lines", "Load_rooms: duplicate owner.", line);
            if (!String(text, "the owner"))
                return false;
            owner = !text.empty();
            break;
        default:
            return Stop(c == Stream::Eof ? std::string("the file ends inside the room (its S line is missing)")
                                         : "a line of the room begins with " + Quoted(std::string(1, static_cast<char>(c))) +
                                               ", which the server does not read in a room (it reads D, E, H, M, C, O and S)",
                        "Load_rooms: vnum " + Num(vnum) + " has flag not 'DES'.", line);
        }
    }
}

bool Loader::Resets()
{
    if (!Joins("resets"))
        return false;
    for (;;) {
        Record(RecordKind::Reset, {}, 0);
        const int letter = in_.Letter();
        const long line = in_.Line();
        if (letter == 'S')
            return true;
        if (letter == '*') {
            if (!in_.ToEol())
                return Stop("the file ends on a comment line of the resets: the server hangs here", {}, line);
            continue;
        }
        Reset reset;
        reset.command = static_cast<char>(letter);
        reset.file = file_;
        reset.line = line;
        // Holds for all findings of this reset, even those made after the reading has passed the
        // line end. Record could not set it, as it runs before the letter, and with it the line,
        // is found.
        line_ = line;
        // The reset's words, as written, name it.
        {
            std::string_view words = in_.RestOfLine();
            while (!words.empty() && (words.back() == ' ' || words.back() == '\t' || words.back() == '\r'))
                words.remove_suffix(1);
            // A reset has no vnum, so the line itself names it: "M 0 3001 1 3005 1" with blanks
            // behind it becomes the same without them. The rest of the line is only looked at
            // here; the numbers below read it again.
            vnum_.assign(1, reset.command);
            vnum_ += words;
            named_ = false;
            // The file's text stays while the world is checked: the line is named from it.
            if (letter != Stream::Eof)
                reset.words = std::string_view(in_.Since(in_.Pos() - 1).data(), 1 + words.size());
        }
        if (letter == Stream::Eof)
            return Stop("the resets end without their S line", "Fread_number: bad format.", line);
        std::int32_t ifFlag, a1, a2, a3 = 0, a4 = 0;
        if (!Number(ifFlag, "the first value of the reset") || !Number(a1, "the reset's second value") ||
            !Number(a2, "the reset's third value"))
            return false;
        // G and R lines have three values, M and P lines five, and the others, unknown commands
        // included, four. Where a value is not read, a3 or a4 keeps its 0.
        if (letter != 'G' && letter != 'R' && !Number(a3, "the reset's fourth value"))
            return false;
        if ((letter == 'P' || letter == 'M') && !Number(a4, "the reset's fifth value"))
            return false;
        // Has to run between the last number and ToEol, while the unread end of the line is still
        // ahead.
        ExtraValues(letter);
        if (!in_.ToEol())
            return Stop("the file ends on a reset line: the server hangs here", {}, line);
        reset.arg1 = static_cast<std::int16_t>(a1);
        reset.arg2 = static_cast<std::int16_t>(a2);
        reset.arg3 = static_cast<std::int16_t>(a3);
        reset.arg4 = static_cast<std::int16_t>(a4);
        // Only the second and fourth values are looked at, since none of the commands below takes
        // its third as a vnum.
        for (const std::int32_t v : {a1, a3})
            if (v > 32767)
                Add(Severity::Silent, "vnum " + Num(v) + " is over 32767; the server keeps 16 bits and reads " +
                                          Num(static_cast<std::int16_t>(v)));

        switch (letter) {
        case 'M':
            Known('M', reset.arg1, "M line");
            Known('R', reset.arg3, "M line");
            break;
        case 'O':
            Known('O', reset.arg1, "O line");
            Known('R', reset.arg3, "O line");
            break;
        case 'P':
            Known('O', reset.arg1, "P line");
            Known('O', reset.arg3, "P line (its container)");
            PutLimit(reset);
            break;
        case 'G':
        case 'E':
            Known('O', reset.arg1, letter == 'G' ? "G line" : "E line");
            break;
        case 'D': {
            // The room's exits are the world's to give.
            Deferred& step = Step(Deferred::Kind::Door);
            step.vnum = reset.arg1;
            step.arg2 = reset.arg2;
            step.arg3 = reset.arg3;
            step.line = line_;
            step.what = "D line";
            Done(step);
            break;
        }
        // A bad number of exits is a fault only once the room is found, so it goes along with the
        // Known step. When the room is missing, that alone is reported.
        case 'R':
            if (reset.arg2 < 0 || reset.arg2 > 6)
                Known('R', reset.arg1, "R line",
                      Made(Severity::Stops, "R line: " + Num(reset.arg2) + " exits to shuffle; a room has 0 to 6",
                           "Load_resets: 'R': bad exit " + Num(reset.arg2) + "."));
            else
                Known('R', reset.arg1, "R line");
            break;
        default:
            // Added as a finding, without a call of Stop, so the reading goes on to the next line.
            // Faults in what a reset says are all collected this way; only lines that cannot be
            // read end the section.
            Add(Severity::Stops,
                "reset command " + Quoted(std::string(1, reset.command)) + " is not one the server knows (M, O, P, G, E, D, R, * and S)",
                "Load_resets: bad command '" + std::string(1, reset.command) + "'.");
            break;
        }
        // The reset is kept even when it names something that is missing. Its Known or Door steps
        // were made before this one, so their findings come out ahead of its joining the area.
        out_.resets.push_back(std::move(reset));
        Deferred& step = Step(Deferred::Kind::Reset);
        step.at = out_.resets.size() - 1;
        Done(step);
    }
}

void Loader::ExtraValues(int letter)
{
    std::string_view rest = in_.RestOfLine();
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    // Index of the first digit, behind a sign if there is one: 0 for "12" and 1 for "-1". Only a
    // number here counts as a further value, so a remark such as "* the guard" after the values is
    // passed over. The size test below covers an empty rest and a sign that stands alone.
    const std::size_t digit = rest.starts_with('-') || rest.starts_with('+') ? 1 : 0;
    if (rest.size() <= digit || rest[digit] < '0' || rest[digit] > '9')
        return;
    const std::size_t end = rest.find_first_of(" \t\r");
    // These counts include the first value of the line and mirror the reads in Resets, so the two
    // must be changed together.
    const int read = letter == 'M' || letter == 'P' ? 5 : letter == 'G' || letter == 'R' ? 3 : 4;
    Add(Severity::Silent, std::string(1, static_cast<char>(letter)) + " line: the server reads " + Num(read) +
                              " values here and skips the rest of the line, " + Quoted(rest.substr(0, end)) +
                              " and what follows");
}

void Loader::PutLimit(const Reset& r)
{
    // -1 is no limit; above 50 the server takes 6.
    if (r.arg2 == -1)
        return;
    // A limit of 60 with a count of 8 is taken as 6 and reported as below the count; with a count
    // of 6 there is nothing to say. A limit of 50 is kept as it is.
    const int limit = r.arg2 > 50 ? 6 : r.arg2;
    const std::string as = r.arg2 > 50 ? " (read as 6)" : "";
    if (limit <= 0)
        Add(Severity::Silent, "P line: limit " + Num(r.arg2) + ": four resets in five put nothing in the container, the "
                              "fifth one copy");
    else if (limit < r.arg4)
        Add(Severity::Silent, "P line: limit " + Num(r.arg2) + as + " is below the count " + Num(r.arg4) +
                                  ": the server stops once the world holds " + Num(limit) + (limit == 1 ? " copy" : " copies") +
                                  ", so it puts at most " + Num(limit) + ", not " + Num(r.arg4));
}

bool Loader::Shops()
{
    for (;;) {
        Record(RecordKind::Shop, {}, 0);
        std::int32_t keeper;
        const long start = in_.Line() + (in_.Peek() == '\n' ? 1 : 0);
        line_ = start;
        if (!Number(keeper, "the shopkeeper"))
            return false;
        // Compared after the cut to 16 bits, so 65536 ends the section just as 0 does.
        if (static_cast<std::int16_t>(keeper) == 0)
            return true;
        line_ = in_.Line();
        vnum_ = Num(static_cast<std::int16_t>(keeper));
        named_ = false;
        std::int32_t n;
        std::array<std::int32_t, 5> buys{};
        for (std::int32_t& buy : buys)
            if (!Number(buy, "a type it buys"))
                return false;
        for (const char* what : {"the profit when buying", "the profit when selling", "the opening hour", "the closing hour"})
            if (!Number(n, what))
                return false;
        if (!in_.ToEol())
            return Stop("the file ends on a shop line: the server hangs here", {});
        // Made only once the whole line is read: a shop line that breaks off reports that alone,
        // and not a missing keeper as well.
        Known('M', static_cast<std::int16_t>(keeper), "shop");
        // A 0 is passed over without a finding. A type the server does not know is reported but
        // kept, and a negative one gets the shorter text.
        for (const std::int32_t buy : buys)
            if (buy != 0 && !server::IsItemType(buy))
                Add(Severity::Silent, "buy type " + Num(buy) + " is no item type: the server keeps it" +
                                          (buy < 0 ? std::string() : std::string(", and no object is of it")));
        // A shop line of the keeper before this one, in any file, is for the world to tell.
        Deferred& step = Step(Deferred::Kind::Shop);
        step.vnum = static_cast<std::int16_t>(keeper);
        step.line = line_;
        Done(step);
    }
}

bool Loader::Specials()
{
    for (;;) {
        Record(RecordKind::Special, {}, 0);
        const int letter = in_.Letter();
        line_ = in_.Line();
        if (letter == 'S')
            return true;
        if (letter == 'M') {
            std::int32_t raw;
            std::string name;
            if (!Number(raw, "the mobile of the special") || !Word(name, "the special function"))
                return false;
            const std::int16_t vnum = static_cast<std::int16_t>(raw);
            vnum_ = Num(vnum);
            named_ = false;
            // The function is judged only once the mobile is found.
            std::string_view matched;
            // SpecKnown puts the server's own name into `matched`. If it differs from the written
            // one, the server has accepted an incomplete name, which is worth a finding but no
            // stop. Both kinds of finding wait for the mobile, so a missing mobile hides them.
            if (!server::SpecKnown(name, matched))
                Known('M', vnum, "special",
                      Made(Severity::Stops, "special function " + Quoted(name) + " is not one the server knows",
                           "Load_specials: 'M': vnum " + Num(vnum) + "."));
            else if (matched != name)
                Known('M', vnum, "special",
                      Made(Severity::Silent, "special function " + Quoted(name) + " is not a whole name: the server takes " +
                                                 std::string(matched)));
            else
                Known('M', vnum, "special");
        } else if (letter != '*') {
            return Stop(letter == Stream::Eof ? std::string("the specials end without their S line")
                                              : "a special line begins with " + Quoted(std::string(1, static_cast<char>(letter))) +
                                                    "; the server reads M, * and S there",
                        "Load_specials: letter '" + std::string(1, letter == Stream::Eof ? '#' : static_cast<char>(letter)) +
                            "' not *MS.");
        }
        // Serves both kinds of line: it skips what follows the function on an M line and the whole
        // of a * line.
        if (!in_.ToEol())
            return Stop("the file ends on a special line: the server hangs here", {});
    }
}

bool Loader::Socials()
{
    std::string word, text;
    for (;;) {
        Record(RecordKind::Social, {}, in_.Line());
        if (!Word(word, "a social's name"))
            return false;
        // The end is compared as a whole word and not as a vnum, so "#00" would be taken for the
        // name of a social.
        if (word == "#0")
            return true;
        vnum_ = word;
        named_ = false;
        if (!in_.ToEol())
            return Stop("the file ends inside the socials", {});
        // A social has up to eight texts, one to a line, and a line that is just "#" ends it
        // early. With neither a "#" nor eight lines, the file's end is met and reported.
        for (int i = 0; i < 8; ++i) {
            if (!in_.StringToEol(text))
                return Stop("the file ends inside the socials", "Fread_string_eol: EOF");
            // These texts add to the string space, but the space is not checked before them: there
            // is no SpaceFull here, and the step is made with capacity false. `text` is used again
            // for the next line, so it is stored as not lasting, or copied by SetText.
            if (!text.empty() && now_)
                now_->Store(text, 0, false, false, StringSpace::Hash(text));
            else if (!text.empty())
                SetText(StoreStep(false), text, 0, false);
            // Tested after the storing, so the closing "#" takes string space as well.
            if (text == "#")
                break;
        }
    }
}

bool Joiner::Known(const Deferred& step, char kind, std::int16_t vnum)
{
    bool found = false;
    const char* index = "";
    const char* name = "";
    switch (kind) {
    case 'M': found = s_.mobs.count(vnum) > 0; index = "Get_mob_index"; name = "mobile"; break;
    case 'O': found = s_.objs.count(vnum) > 0; index = "Get_obj_index"; name = "object"; break;
    default: found = s_.rooms.count(vnum) > 0; index = "Get_room_index"; name = "room"; break;
    }
    if (found)
        return true;
    const std::string message = std::string(index) + ": bad vnum " + Num(vnum) + ".";
    const std::string subject = std::string(step.what) + ": " + name + " " + Num(vnum);
    // In a file checked alone, a missing vnum may be defined by another file. One of 0 or below
    // cannot: 0 ends a section and negative vnums are kept in no table, so these remain a stop
    // even there.
    if (s_.single && vnum > 0)
        Add(step, Severity::Elsewhere,
            step.line, subject + " is not in this file: it must come from an area listed earlier in area.lst, or the server stops",
            message);
    else
        Add(step, Severity::Stops, step.line,
            subject + " is not loaded before this line (in this file or an area listed earlier)", message);
    return false;
}

template <class T>
bool Joiner::Define(const Deferred& step, VnumMap<T>& map, const std::vector<T>& records, const char* name,
                    const char* section)
{
    // The map holds what files joined earlier defined and what this file has defined so far, so a
    // vnum used twice in one file is caught in the same way as one used in two.
    if (const T* other = map.find(step.vnum)) {
        Add(step, Severity::Stops, step.line,
            DefinedTwice(name, step.vnum, s_.files[static_cast<std::size_t>(other->file)], other->line),
            std::string(section) + ": vnum " + Num(step.vnum) + " duplicated.");
        return false;
    }
    // The file has been read to its end by now, so the copy carries all the fields, those read
    // after the step included. That is why a stop inside the record needs KeepAsFarAsRead to cut
    // it back.
    map[step.vnum] = records[step.at];
    return true;
}

// The server stopped inside a record: it holds the record as far as it had read it, not as the
// file's reading went on to fill it. Read once more up to the step, to know how far that was.
void Joiner::KeepAsFarAsRead(std::size_t halt)
{
    FileLoad read;
    // The same text gives the same steps in the same order, so step number `halt` is again the
    // text at which the space ran out, and the reading ends there. The findings it makes are
    // thrown away with `read`.
    ReadAlone(s_, file_, text_, read, halt);
    std::size_t area = 0;
    // A file may have several #AREA sections. Its areas are listed in the order they were joined,
    // so the first Area step goes with the first of them, and so on.
    std::vector<std::size_t> ours;
    for (std::size_t i = 0; i < s_.areas.size(); ++i)
        if (s_.areas[i].file == file_)
            ours.push_back(i);
    // Steps from `halt` on never reached the world, so there is nothing of theirs to put right.
    for (std::size_t i = 0; i < halt; ++i) {
        const Deferred& step = load_.steps[i];
        if (step.kind == Deferred::Kind::Area && area < ours.size() && step.at < read.areas.size()) {
            // Only the range is replaced. The resets already in the area came through steps of
            // their own, which the server did take, and copying the whole area would lose them.
            Area& kept = s_.areas[ours[area++]];
            kept.low = read.areas[step.at].low;
            kept.high = read.areas[step.at].high;
        }
        if (step.kind != Deferred::Kind::Define)
            continue;
        // Replaces the full record that Define placed with the one read up to the stop. No other
        // file's record can be hit, because a vnum already taken would have halted the world
        // before this point.
        if (step.letter == 'M' && step.at < read.mobs.size())
            s_.mobs[step.vnum] = read.mobs[step.at];
        else if (step.letter == 'O' && step.at < read.objs.size())
            s_.objs[step.vnum] = read.objs[step.at];
        else if (step.letter == 'R' && step.at < read.rooms.size())
            s_.rooms[step.vnum] = read.rooms[step.at];
    }
}

// False ends the world's loading and comes from three cases: a full string space, a vnum defined
// twice, and rooms or resets without an area. Faults in resets, shops and specials are reported
// with true, even those of severity Stops, so that the steps behind them are still taken.
bool Joiner::Take(const Deferred& step)
{
    switch (step.kind) {
    case Deferred::Kind::String: {
        if (step.capacity && SpaceFull()) {
            Add(step, Severity::Stops, step.line, SpaceFullText(), SpaceFullMessage());
            // Read at once, the record is as far as the server read it already.
            if (!now_)
                KeepAsFarAsRead(static_cast<std::size_t>(&step - load_.steps.data()));
            return false;
        }
        // An empty text is not stored, but the check of the space above has been made for it all
        // the same.
        if (step.size == 0)
            return true;
        const std::string_view text =
            step.copied ? std::string_view(load_.copies).substr(step.at, step.size) : text_.substr(step.at, step.size);
        Store(text, step.lineEnds, !step.copied, step.capitalise, step.hash);
        return true;
    }
    case Deferred::Kind::Define:
        switch (step.letter) {
        case 'M': return Define(step, s_.mobs, load_.mobs, "mobile", "Load_mobiles");
        case 'O': return Define(step, s_.objs, load_.objs, "object", "Load_objects");
        default: return Define(step, s_.rooms, load_.rooms, "room", "Load_rooms");
        }
    case Deferred::Kind::Area:
        // The area comes with low and high already filled in, as the whole file was read before
        // its steps are run. Taken at once, both are still 0 and the Loader fills them in through
        // area_.
        s_.areas.push_back(load_.areas[step.at]);
        return true;
    case Deferred::Kind::Joins:
        if (s_.areas.empty()) {
            Add(step, Severity::Stops, step.line - static_cast<long>(step.size), std::string(step.what) + " before any #AREA section",
                "Load_resets: no #AREA seen yet.");
            return false;
        }
        if (!step.own)
            Add(step, Severity::Silent, step.line,
                "the file has no #AREA section: its " + std::string(step.what) + " join the area of " +
                    s_.files[static_cast<std::size_t>(s_.areas.back().file)]);
        return true;
    case Deferred::Kind::Known:
        // The further finding is moved out only when the vnum is there. Otherwise Known has
        // reported the missing record and the extra finding is dropped.
        if (Known(step, step.letter, step.vnum) && step.size > 0)
            s_.findings.push_back(std::move(load_.ifKnown[step.size - 1]));
        return true;
    case Deferred::Kind::Door: {
        if (!Known(step, 'R', step.vnum))
            return true;
        // Known has just seen the vnum in the same map, so find gives a record here and not null.
        const Room& room = *s_.rooms.find(step.vnum);
        const int d = step.arg2;
        // The range is tested first, so a direction such as 7 or -1 never becomes an index. The
        // line below depends on that too, since it looks at the door only where `exists` is true.
        const bool exists = d >= 0 && d <= 5 && room.exits[static_cast<std::size_t>(d)].present();
        if (!exists || !room.exits[static_cast<std::size_t>(d)].door())
            Add(step, Severity::Stops, step.line,
                "D line: room " + Num(step.vnum) +
                    (d < 0 || d > 5 ? " has no direction " + Num(d) + " (0 to 5)"
                     : !exists      ? " has no exit in direction " + Num(d)
                                    : " has an exit in direction " + Num(d) + " but no door on it (its door kind is " +
                                     Num(room.exits[static_cast<std::size_t>(d)].locks) + ")"),
                "Load_resets: 'D': exit " + Num(d) + " not door.");
        else if (step.arg3 < 0 || step.arg3 > 2)
            Add(step, Severity::Stops, step.line,
                "D line: door state " + Num(step.arg3) + " is not 0 (open), 1 (closed) or 2 (locked)",
                "Load_resets: 'D': bad 'locks': " + Num(step.arg3) + ".");
        return true;
    }
    case Deferred::Kind::Shop: {
        Shop& shop = s_.shops[step.vnum];
        const std::string& keeper = load_.contexts[step.context].vnum;
        // A line above 0 means that the keeper already had a shop. The finding goes to that
        // earlier line, which loses, and the entry is then overwritten, so a third shop line would
        // report the second.
        if (shop.line > 0)
            s_.Add(Severity::Silent, shop.file, shop.line, RecordKind::Shop, keeper,
                   "mobile " + keeper + " has a later shop line (" + s_.files[static_cast<std::size_t>(file_)] + " line " +
                       Num(step.line) + "): the server keeps that one and drops this");
        shop = {file_, step.line};
        return true;
    }
    case Deferred::Kind::Greeting:
        s_.greeting = true;
        return true;
    case Deferred::Kind::Reset:
        // There is an area to take the reset, because the section's Joins step comes first and
        // halts the world when there is none. This is the last area joined, which may be an
        // earlier file's.
        s_.areas.back().resets.push_back(load_.resets[step.at]);
        return true;
    }
    return true;
}

}  // namespace

// `text` must be the very text that `load` was read from, since the steps hold offsets into it.
// The findings are moved out of `load`, so it can be joined only once.
void JoinWorld(State& state, int file, std::string_view text, FileLoad& load)
{
    Joiner(state, file, text, load).Run();
}

// Needs no Joiner and changes only `load`, so the files before this one need not have been joined
// yet. What it cannot know without them is left in load.steps.
void ReadAlone(const State& state, int file, std::string_view text, FileLoad& load, std::size_t haltAt)
{
    Loader(state, load, file, text, haltAt, nullptr).Run();
}

void LoadNow(State& state, int file, std::string_view text, FileLoad& load)
{
    Joiner joiner(state, file, text, load, true);
    Loader(state, load, file, text, static_cast<std::size_t>(-1), &joiner).Run();
    // Called however the reading ended. The finding of a stop is made after the last step was
    // taken, so it would stay behind in `load` without this.
    joiner.End();
}

}  // namespace tirnel::check
