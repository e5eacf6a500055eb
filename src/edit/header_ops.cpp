/*
 * Reads and replaces the lines of an area-data header that none of its fields holds.
 * SplitAreaDataLine sorts every kept line by its key, and the key Other marks a line as one of
 * these. SetAreaDataOwnLines passes its input through AreaDataLineRefusal, merges what is left
 * with the field lines and stores the result under a Change.
 */
#include "edit/header_ops.h"

#include "areafile/area_data.h"
#include "document/document.h"

namespace tirnel {

namespace {

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::vector<std::string> AreaDataOwnLines(const TAreaHeader& header)
{
    std::vector<std::string> lines;
    if (header.Form != HeaderForm::AreaData)
        return lines;
    for (const std::string& line : header.KeptLines)
        if (SplitAreaDataLine(line).key == AreaDataKey::Other)
            lines.push_back(line);
    return lines;
}

std::string AreaDataLineRefusal(std::string_view line)
{
    // Leading blanks are skipped first, so "  #ROOMS" is refused just as "#ROOMS" is.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line[first] == '#')
        return "a line that begins with \"#\" would be read as the next section";
    switch (SplitAreaDataLine(line).key) {
    case AreaDataKey::Name: return "the name is the header's name field";
    case AreaDataKey::Credits: return "the credits are the header's command field";
    case AreaDataKey::Vnums: return "the vnums are the header's vnums field";
    case AreaDataKey::End: return "an End line would end the header there";
    case AreaDataKey::Other: break;
    }
    return {};
}

bool SetAreaDataOwnLines(AreaModel& area, const std::vector<std::string>& lines, std::vector<std::string>* refused)
{
    TAreaHeader& h = area.AreaHeader;
    if (h.Form != HeaderForm::AreaData)
        return false;
    std::vector<std::string> taken;
    for (const std::string& line : lines) {
        if (Blank(line))
            continue;
        if (!AreaDataLineRefusal(line).empty()) {
            if (refused)
                refused->push_back(line);
            continue;
        }
        taken.push_back(line);
    }
    // Where the lines stand: in the places of the old ones, the rest after the last of them.
    std::size_t lastOwn = h.KeptLines.size();
    // Both indexes start at the list's size, which stands for "not found"; of several End lines
    // the first counts.
    std::size_t end = h.KeptLines.size();
    for (std::size_t i = 0; i < h.KeptLines.size(); ++i) {
        const AreaDataKey key = SplitAreaDataLine(h.KeptLines[i]).key;
        if (key == AreaDataKey::Other)
            lastOwn = i;
        else if (key == AreaDataKey::End && end == h.KeptLines.size())
            end = i;
    }
    std::vector<std::string> kept;
    kept.reserve(h.KeptLines.size() + taken.size());
    std::size_t next = 0;
    const auto rest = [&] {
        while (next < taken.size())
            kept.push_back(taken[next++]);
    };
    for (std::size_t i = 0; i < h.KeptLines.size(); ++i) {
        // A header with no own line so far takes all the new ones here, just before End. Without
        // an End line either, the call after the loop appends them.
        if (i == end && lastOwn == h.KeptLines.size())
            rest();
        const std::string& line = h.KeptLines[i];
        if (SplitAreaDataLine(line).key != AreaDataKey::Other) {
            kept.push_back(line);
            continue;
        }
        // With Name, Builders, Security, End, the single new line X gives Name, X, End: Security
        // finds nothing left and drops out. With X, Y and Z, the Z follows Y because Security was
        // the last own line.
        if (next < taken.size())
            kept.push_back(taken[next++]);
        if (i == lastOwn)
            rest();
    }
    rest();
    // Compared before the Change is opened, so storing the same lines again makes no edit.
    if (kept == h.KeptLines)
        return false;
    Change edit(area, "edit header lines");
    edit.TouchHeader();
    h.KeptLines = std::move(kept);
    return true;
}

}  // namespace tirnel
