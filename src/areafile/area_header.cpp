// The header of an area file: "#AREA" and its lines, or an "#AREADATA" block.

#include <algorithm>
#include <cctype>

#include "areafile/area_data.h"
#include "areafile/reader_state.h"

namespace tirnel {

namespace {

bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The file name as an area list names it: the path less its folders.
std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The block of named lines up to "End". Every line is kept; the name, credits and vnums also go
// into the fields (the last of each, as those servers read them). A block without its "End" ends
// at the next section line, which is left for the main loop.
void ReadAreaData(AreaReader& r, const std::string& path)
{
    TAreaHeader& h = r.area.AreaHeader;
    h.Form = HeaderForm::AreaData;
    // The block names no file; the area list of a server names it by its file name (which may
    // hold a "~", as a backup's does, where the Rom 2.4 form writes it as a text).
    h.FileName = r.StandInForTildes(BaseName(path));
    const long first = r.LineNumber();
    while (r.Next()) {
        if (r.First('#')) {
            const std::string one = "The #AREADATA header of " + path +
                                    " ({where}) has no End line; it was taken to end at line " +
                                    std::to_string(r.LineNumber() - 1) + ", and a save adds the End line.";
            const std::string many = "{n} #AREADATA headers of " + path +
                                     " ({where}) have no End line; each was taken to end before the next section, "
                                     "and a save adds the End line.";
            r.TallyLine("area data end", MessageKind::Warning, {one, many}, first);
            return;
        }
        if (r.line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        h.KeptLines.emplace_back(r.line);
        const AreaDataLine l = SplitAreaDataLine(r.line);
        switch (l.key) {
        case AreaDataKey::Name: h.Name = r.StandInForTildes(l.value); break;
        case AreaDataKey::Credits: h.Command = r.StandInForTildes(l.value); break;
        case AreaDataKey::Vnums: h.Vnums = l.value; break;
        case AreaDataKey::End: r.Next(); return;
        case AreaDataKey::Other: break;
        }
    }
}

bool Contains(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

// Of the first two text lines of a header that has one too many: the first is a format line
// when it says so, or when the second, not the first, names an area file.
bool IsFormatLine(std::string_view first, std::string_view second)
{
    const auto file = [](std::string_view s) { return Contains(s, ".are") && s.find(' ') == std::string_view::npos; };
    return Contains(first, "format") || (file(second) && !file(first));
}

}  // namespace

AreaDataLine SplitAreaDataLine(std::string_view line)
{
    AreaDataLine l;
    const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
    const std::size_t wordEnd = std::min(line.find_first_of(" \t", start), line.size());
    const std::size_t valueStart = std::min(line.find_first_not_of(" \t", wordEnd), line.size());
    l.word = line.substr(start, wordEnd - start);
    l.gap = line.substr(wordEnd, valueStart - wordEnd);
    l.value = line.substr(valueStart);
    for (const AreaDataKey key : {AreaDataKey::Name, AreaDataKey::Credits, AreaDataKey::Vnums, AreaDataKey::End})
        if (SameWord(l.word, AreaDataWord(key)))
            l.key = key;
    if (IsTextKey(l.key))
        l.value = l.value.substr(0, std::min(l.value.rfind('~'), l.value.size()));
    return l;
}

void ReadHeader(AreaReader& r, const std::string& path)
{
    TAreaHeader& h = r.area.AreaHeader;
    h = TAreaHeader();
    if (SameWord(Words(r.line).Next(), "#AREADATA")) {
        ReadAreaData(r, path);
        return;
    }
    std::string first(r.NextTextLine());
    const std::string firstLine(r.line);
    std::string name(r.NextTextLine());
    h.Command = r.NextTextLine();
    r.Next();
    // Some servers put text lines before the vnums; the vnums line is numbers. A few such lines at
    // most, so that a header without its vnums line takes in no section.
    while (r.line.ends_with('~') && !r.First('#') && h.KeptLines.size() < 4) {
        h.KeptLines.emplace_back(r.line);
        r.Next();
    }
    // A derived server's format line ("ROT v1.2 format~") may come first, before the file name:
    // then the lines after it are the file name, the name and the credits.
    if (!h.KeptLines.empty() && IsFormatLine(first, name)) {
        h.LeadLines.push_back(firstLine);
        first = name;
        name = h.Command;
        h.Command = r.StandInForTildes(std::string_view(h.KeptLines.front()).substr(0, h.KeptLines.front().rfind('~')));
        h.KeptLines.erase(h.KeptLines.begin());
    }
    h.FileName = first;
    h.Name = name;
    // A line cut to the width of the field may end in a "~" there, which the next read would take
    // for one of the text lines before the vnums: the cut takes the "~" too.
    std::string_view vnums = r.line.substr(0, h.Vnums.Capacity);
    if (vnums.size() < r.line.size())
        vnums = vnums.substr(0, vnums.find_last_not_of('~') + 1);
    h.Vnums = vnums;
    r.Next();
}

}  // namespace tirnel
