/*
 * Keeps a town text from ending early when the area is read back: SetTownText pads the typed text
 * through TownTextKept, compares the result with what the area holds, and opens a Change only for
 * a real difference.
 */
#include "edit/town_ops.h"

#include "document/document.h"

namespace tirnel {

bool EndsTownText(std::string_view line)
{
    return !line.empty() && (line.front() == '*' || line.back() == '*');
}

std::string TownTextKept(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // A line that is only "*" meets both tests and becomes " * "; "*a", CR LF, "b*" becomes "
        // *a", CR LF, "b* ".
        if (!line.empty() && line.front() == '*')
            out += ' ';
        out += line;
        if (!line.empty() && line.back() == '*')
            out += ' ';
        if (end == std::string_view::npos)
            break;
        out += "\r\n";
        start = end + 2;
    }
    return out;
}

bool SetTownText(AreaModel& area, std::string_view text)
{
    const bool present = !text.empty();
    const std::string kept = present ? TownTextKept(text) : std::string();
    // The stored text is padded already, so the comparison needs `kept`, not `text`.
    if (present == area.TownPresent && (!present || (area.TownText.present() && area.TownText.view() == kept)))
        return false;
    Change edit(area, present ? "edit town" : "remove town");
    edit.TouchHeader();
    area.TownPresent = present;
    if (present)
        area.TownText.set(kept);
    else
        area.TownText.clear();
    return true;
}

}  // namespace tirnel
