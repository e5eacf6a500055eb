/*
 * Fills the in-memory tables from twenty text files that are looked up in a list of folders.
 * LoadTableFiles reads one file after another and hands its text to the loader that its place in
 * the name list selects. A loader empties its table, cuts the text into entries by lines, by "@"
 * blocks or by separator lines, and asks a Keeper about each entry before storing it. Entries past
 * a table's capacity cost only a warning, while a file that cannot be found or opened ends the
 * whole load.
 */
#include "model/table_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "model/line_source.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

constexpr std::string_view CrLf = "\r\n";

void TooMany(std::vector<LoadProblem>& problems, std::string_view file, int capacity)
{
    problems.push_back({std::string(file) + " holds more than " + std::to_string(capacity) +
                        " entries; only the first " + std::to_string(capacity) + " were loaded."});
}

// Counts the entries a loader adds and keeps the ones that fit.
class Keeper {
public:
    Keeper(std::vector<LoadProblem>& problems, std::string_view file, int capacity)
        : problems_(problems), file_(file), capacity_(capacity) {}
    // The report waits until the loader returns, when the count is final, so a file gives one
    // message however many entries are left over. With a capacity of 31, a file of 31 entries is
    // silent; one of 33 has its last two refused and is reported once.
    ~Keeper()
    {
        if (seen_ > capacity_)
            TooMany(problems_, file_, capacity_);
    }
    // Whether entry number `seen` (after counting it) has a place.
    bool Count() { return ++seen_ <= capacity_; }

private:
    std::vector<LoadProblem>& problems_;
    // A view, not a copy: the caller's file name must outlive the loader call.
    std::string_view file_;
    int capacity_;
    int seen_ = 0;
};

bool BeginsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

// The match is exact, including case, and the first of several equal names wins. The pointer leads
// into Entries, so reloading or changing the table invalidates it.
const LongText* NamedTexts::Find(std::string_view name) const
{
    for (const NamedText& e : Entries)
        if (e.Name == name)
            return &e.Text;
    return nullptr;
}

std::string_view ScreenHelpTable::Text(int n) const
{
    // Without this test n = 0 would become a huge index in the cast below.
    if (n < 1 || n > Count())
        return {};
    return Entries[static_cast<std::size_t>(n - 1)].view();
}

// Each line is one entry: a code character, the name up to the first "|", then the help. "Asentry
// |Stays put" gives Code "A", Name "sentry" and Help "Stays put". Without a "|" the name stays
// empty and all behind the code is help.
void LoadFlagTable(std::string_view text, std::string_view file, FlagTable& table, std::vector<LoadProblem>& problems)
{
    table.Entries.clear();
    Keeper keep(problems, file, table.Capacity);
    LineSource lines(text);
    std::string line;
    while (lines.ReadLine(line)) {
        // Lines past the capacity are still read, because the Keeper has to count them.
        if (!keep.Count())
            continue;
        // The entry is added before the test for an empty line, so a blank line keeps its number
        // with empty fields. Skipping it would shift the number of each entry behind it.
        TFlagEntry& e = table.Entries.emplace_back();
        if (line.empty())
            continue;
        e.Code = std::string_view(line).substr(0, 1);
        const std::string_view rest = std::string_view(line).substr(1);
        const std::size_t bar = rest.find('|');
        std::string_view name = bar == std::string_view::npos ? std::string_view() : rest.substr(0, bar);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        e.Name = name;
        e.Help = bar == std::string_view::npos ? rest : rest.substr(bar + 1);
    }
}

namespace {

// The "@" blocks of the screen-help and value-slot files. `named` takes the entry's name from the
// rest of its "@" line.
template <class AddEntry>
void LoadBlocks(std::string_view text, AddEntry add)
{
    LineSource lines(text);
    std::string line;
    lines.ReadLine(line);
    while (!lines.AtEnd()) {
        if (BeginsWith(line, '@')) {
            // A copy, since the reads for the body overwrite `line`.
            const std::string header = line;
            std::string body;
            while (lines.ReadLine(line)) {
                if (BeginsWith(line, '@') || BeginsWith(line, '#'))
                    break;
                body.append(line);
                body.append(CrLf);
                if (lines.AtEnd())
                    break;
            }
            add(header, body);
            // `line` may already hold the "@" line that ended this block, so it is looked at again
            // without another read; reading here would lose that block. A "#" line that ended the
            // block is passed over below.
            continue;
        }
        // A comment line, or a line outside any block: passed over.
        lines.ReadLine(line);
    }
}

}  // namespace

void LoadScreenHelp(std::string_view text, std::string_view file, ScreenHelpTable& table,
                    std::vector<LoadProblem>& problems)
{
    table.Entries.clear();
    Keeper keep(problems, file, table.Capacity);
    // The header is ignored: these texts are found by number, in file order.
    LoadBlocks(text, [&](const std::string&, const std::string& body) {
        if (keep.Count())
            table.Entries.emplace_back(body);
    });
}

void LoadValueSlotHelp(std::string_view text, std::string_view file, NamedTexts& table,
                       std::vector<LoadProblem>& problems)
{
    table.Entries.clear();
    Keeper keep(problems, file, table.Capacity);
    LoadBlocks(text, [&](const std::string& header, const std::string& body) {
        // The name is all that follows the "@", spaces included, cut to the 20 bytes of the field.
        if (keep.Count())
            table.Entries.push_back({std::string_view(header).substr(1), LongText(body)});
    });
}

void LoadNamedTexts(std::string_view text, std::string_view file, NamedTexts& table, std::vector<LoadProblem>& problems)
{
    table.Entries.clear();
    Keeper keep(problems, file, table.Capacity);
    LineSource lines(text);
    std::string line;
    // Captures `line` by reference, so it tests whichever line was read last.
    const auto separator = [&line] { return BeginsWith(line, '-') || BeginsWith(line, '#'); };
    const auto startEntry = [&] {
        if (keep.Count()) {
            // NextToken cuts the word out of its argument, so it gets a copy; the whole name line
            // must remain in `line` to open the body. "poison 5" gives the name "poison" and a
            // text that starts with "poison 5".
            std::string rest = line;
            table.Entries.push_back({NextToken(rest), LongText::Empty()});
            return &table.Entries.back();
        }
        return static_cast<NamedText*>(nullptr);
    };

    // Each block's text begins with its name line and runs up to a separator line or the end of
    // the file, whether or not a last separator follows; a last block may be its name line alone.
    // The line after each separator names the next entry, even when the file ends there.
    bool more = lines.ReadLine(line);
    // The pointer leads into Entries and would dangle once the vector grows. The loop therefore
    // stores the text before it starts the next entry. For an entry that did not fit it is null,
    // and its lines are read but dropped.
    NamedText* entry = startEntry();
    for (;;) {
        std::string body;
        while (more && !separator()) {
            body.append(line);
            body.append(CrLf);
            more = lines.ReadLine(line);
        }
        if (entry)
            entry->Text = LongText(body);
        if (!more)
            break;
        more = lines.ReadLine(line);
        entry = startEntry();
    }
}

// Blank lines are entries too, which keeps an entry's number equal to its line number.
void LoadNameList(std::string_view text, std::string_view file, NameList& list, std::vector<LoadProblem>& problems)
{
    list.Entries.clear();
    Keeper keep(problems, file, list.Capacity);
    LineSource lines(text);
    std::string line;
    while (lines.ReadLine(line))
        if (keep.Count())
            list.Entries.emplace_back(line);
}

// The order is part of the contract: LoadTableFiles picks table and loader by index, so a name
// moved here must move there too.
const std::array<std::string_view, 20>& TableFileNames()
{
    static const std::array<std::string_view, 20> names = {
        "actflg.dat",   "actmflg.dat",  "aggimm.dat",   "affktflg.dat", "Offnsflg.dat",
        "Resiflg.dat",  "formflg.dat",  "partflg.dat",  "extraflg.dat", "wearflg.dat",
        "roomflg.dat",  "tsflags.dat",  "trelimm1.dat", "trelimm2.dat", "scrnhelp.dat",
        "vslot.dat",    "trigrlse.dat", "etype.dat",    "objtype.dat",  "objmat.dat",
    };
    return names;
}

namespace {

// The text of a table file from the first folder that has it; false with the reason otherwise.
bool ReadTableFile(std::string_view name, const std::vector<std::string>& folders, std::string& text,
                   std::string& error)
{
    for (const std::string& folder : folders) {
        const std::string path = folder.empty() ? std::string(name) : folder + "/" + std::string(name);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // Only a file that does not exist sends the search to the next folder. Any other
            // failure ends it, so a file that is there but cannot be opened is not silently
            // replaced by one from a later folder.
            if (errno == ENOENT)
                continue;
            error = "The table file " + path + " cannot be opened: " + std::strerror(errno) + ".";
            return false;
        }
        std::ostringstream all;
        all << in.rdbuf();
        if (in.bad()) {
            error = "The table file " + path + " cannot be read.";
            return false;
        }
        text = std::move(all).str();
        return true;
    }
    std::string searched;
    for (const std::string& folder : folders)
        searched += "\n  " + (folder.empty() ? std::string("the current folder") : folder);
    error = "The table file " + std::string(name) + " was not found. Folders searched:" + searched;
    return false;
}

}  // namespace

TableFilesResult LoadTableFiles(TableFiles& t, const std::vector<std::string>& folders)
{
    TableFilesResult result;
    // In the order of the first fourteen names, since the same index selects both.
    FlagTable* const flags[14] = {&t.ActFlags,   &t.ActMoreFlags, &t.AggImmFlags, &t.AffectFlags, &t.OffFlags,
                                  &t.ResistFlags, &t.FormFlags,   &t.PartFlags,   &t.ExtraFlags,  &t.WearFlags,
                                  &t.RoomFlags,  &t.SensorFlags,  &t.ImmFlags1,   &t.ImmFlags2};
    const auto& names = TableFileNames();
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first failure ends the load: tables filled before it keep their new contents, later
        // ones are untouched, and warnings gathered so far stay in the result.
        if (!ReadTableFile(names[i], folders, text, result.Error)) {
            result.Ok = false;
            return result;
        }
        auto& w = result.Warnings;
        if (i < 14)
            LoadFlagTable(text, names[i], *flags[i], w);
        else if (i == 14)
            LoadScreenHelp(text, names[i], t.ScreenHelp, w);
        else if (i == 15)
            LoadValueSlotHelp(text, names[i], t.ValueSlotHelp, w);
        else if (i == 16)
            LoadNamedTexts(text, names[i], t.ReleaseSignals, w);
        else if (i == 17)
            LoadNamedTexts(text, names[i], t.EffectTypes, w);
        else if (i == 18)
            LoadNameList(text, names[i], t.ObjectTypes, w);
        else
            LoadNameList(text, names[i], t.Materials, w);
    }
    return result;
}

}  // namespace tirnel
