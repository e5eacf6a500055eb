#include "mapcore/description_wrap.h"

#include <vector>

namespace tirnel {

namespace {

// The 1-based position after which line is cut, or 0 when it has no blank to cut at.
std::size_t CutPosition(const std::u16string& line)
{
    std::size_t p = line.size();
    while (p > DescriptionWidth) {
        while (p > 0 && line[p - 1] == u' ')
            --p;
        while (p > 2 && line[p - 1] != u' ')
            --p;
    }
    return p > 2 ? p : 0;
}

}  // namespace

bool WrapDescription(std::u16string& text, std::size_t& caret)
{
    std::vector<std::u16string> lines;
    std::size_t caretLine = 0, caretColumn = 0;
    {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(u'\n', start);
            const std::size_t stop = end == std::u16string::npos ? text.size() : end;
            if (caret >= start && caret <= stop) {
                caretLine = lines.size();
                caretColumn = caret - start;
            }
            lines.emplace_back(text, start, stop - start);
            if (end == std::u16string::npos)
                break;
            start = end + 1;
        }
    }

    bool changed = false;
    // The lines there are now; a line added at the end waits for the next change.
    std::size_t n = lines.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (lines[i].size() <= DescriptionWidth)
            continue;
        const std::size_t p = CutPosition(lines[i]);
        if (p == 0)
            continue;
        changed = true;
        std::u16string rest = lines[i].substr(p);
        lines[i].resize(p);
        const bool moveCaret = caretLine == i && caretColumn > p;
        // An empty following line is a paragraph break: the rest goes onto a line of its own
        // before it rather than filling it.
        if (i + 1 < lines.size() && !lines[i + 1].empty()) {
            const bool blank = !rest.empty() && rest.back() == u' ';
            const std::size_t shift = rest.size() + (blank ? 0 : 1);
            lines[i + 1] = rest + (blank ? u"" : u" ") + lines[i + 1];
            if (caretLine == i + 1)
                caretColumn += shift;
        } else {
            if (i + 1 < lines.size())
                ++n;  // broken in this pass, as a joined line would be
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(rest));
            if (caretLine > i)
                ++caretLine;
        }
        if (moveCaret) {
            caretLine = i + 1;
            caretColumn -= p;
        }
    }
    if (!changed)
        return false;

    std::u16string out;
    out.reserve(text.size() + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u'\n';
        if (i == caretLine)
            caret = out.size() + caretColumn;
        out += lines[i];
    }
    text = std::move(out);
    return true;
}

}  // namespace tirnel
