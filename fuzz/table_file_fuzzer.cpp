// One table-file loader (chosen when this file is compiled) over any bytes: no crash, no hang,
// no sanitizer report; the table holds at most its capacity, says so when the file held more,
// and its texts stay within their widths.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "model/table_files.h"

using namespace tirnel;

namespace {

// The builds for the flag table and the name list never call this, so without the attribute they
// could warn of an unused function.
[[maybe_unused]] void CheckLong(const LongText& t)
{
    fuzz::Check(t.present(), "a loaded text is absent");
    fuzz::Check(t.view().size() <= LongText::Capacity, "a text over its capacity");
}

void CheckProblems(const std::vector<LoadProblem>& problems, bool full)
{
    fuzz::Check(problems.size() <= 1, "more than one message for one file");
    for (const auto& p : problems)
        fuzz::Check(p.Text.find("test.dat") != std::string::npos, "a message without the file name");
    // This holds one way only: a message needs a full table, but a full table needs no message,
    // since a file may hold exactly as many entries as fit.
    fuzz::Check(problems.empty() || full, "a message about a full table that is not full");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The view borrows the fuzzer's bytes, which have no closing NUL and may hold NULs inside, so
    // the length must come from size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<LoadProblem> problems;
#if defined(TIRNEL_LOADER_FLAG_TABLE)
    FlagTable table;
    // Set before the load, because the checks below measure the loaded count against it.
    table.Capacity = 31;
    LoadFlagTable(text, "test.dat", table, problems);
    fuzz::Check(table.Count() <= table.Capacity, "flags over capacity");
    for (const TFlagEntry& e : table.Entries) {
        fuzz::Check(e.Code.size() <= 1, "a flag code of more than one character");
        // A name cut to its width may end in a blank; a shorter one has lost its trailing blanks.
        fuzz::Check(e.Name.empty() || e.Name.size() == e.Name.Capacity ||
                        (e.Name.view().back() != ' ' && e.Name.view().back() != '\t'),
                    "a flag name ends with a blank");
    }
    CheckProblems(problems, table.Count() == table.Capacity);
#elif defined(TIRNEL_LOADER_SCREEN_HELP)
    ScreenHelpTable table;
    LoadScreenHelp(text, "test.dat", table, problems);
    fuzz::Check(table.Count() <= table.Capacity, "screen help over capacity");
    for (const LongText& t : table.Entries)
        CheckLong(t);
    // Entries are numbered from 1, so these are the nearest numbers outside on either side; for an
    // empty table they are 0 and 1.
    fuzz::Check(table.Text(0).empty() && table.Text(table.Count() + 1).empty(), "a text outside the table");
    CheckProblems(problems, table.Count() == table.Capacity);
#elif defined(TIRNEL_LOADER_VALUE_SLOT_HELP) || defined(TIRNEL_LOADER_NAMED_TEXTS)
    // Two loaders share this type and its checks; only the value slot build sets a capacity, the
    // other keeps the table's own.
    NamedTexts table;
#if defined(TIRNEL_LOADER_VALUE_SLOT_HELP)
    table.Capacity = 64;
    LoadValueSlotHelp(text, "test.dat", table, problems);
#else
    LoadNamedTexts(text, "test.dat", table, problems);
#endif
    fuzz::Check(table.Count() <= table.Capacity, "named texts over capacity");
    for (const NamedText& e : table.Entries) {
        CheckLong(e.Text);
        // Any match will do, so two entries of the same name pass even if Find returns the same
        // one for both.
        fuzz::Check(table.Find(e.Name) != nullptr, "an entry not found by its name");
    }
    CheckProblems(problems, table.Count() == table.Capacity);
#elif defined(TIRNEL_LOADER_NAME_LIST)
    NameList list;
    list.Capacity = 128;
    LoadNameList(text, "test.dat", list, problems);
    fuzz::Check(list.Count() <= list.Capacity, "names over capacity");
    for (const auto& name : list.Entries)
        fuzz::Check(name.view().find('\n') == std::string_view::npos, "a name holds a line end");
    // With 128 places, a message passes at 128 names and fails at 127.
    CheckProblems(problems, list.Count() == list.Capacity);
#else
#error "no loader chosen"
#endif
    // libFuzzer takes 0 as an ordinary run; a broken rule is reported through fuzz::Check, not by
    // this value.
    return 0;
}
