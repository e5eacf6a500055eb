#include "areafile/reader_state.h"

#include <algorithm>

namespace tirnel {

std::string_view Words::Next()
{
    const char* p = rest_.data();
    const char* const end = p + rest_.size();
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    const char* const start = p;
    if (p != end && (*p == '"' || *p == '\'')) {
        const char quote = *p++;
        while (p != end && *p != quote)
            ++p;
        if (p != end)
            ++p;  // the closing quote is part of the word
    } else {
        while (p != end && *p != ' ' && *p != '\t')
            ++p;
    }
    const std::string_view word(start, static_cast<std::size_t>(p - start));
    if (p != end)
        ++p;  // the one character behind the word goes with it
    rest_ = std::string_view(p, static_cast<std::size_t>(end - p));
    return word;
}

AreaReader::AreaReader(AreaModel& a, LineSource& lines, StatusDisplay& status, MessageDisplay& messages)
    : area(a), lines_(lines), status_(status), messages_(messages)
{
}

bool AreaReader::NextWhole()
{
    if (!lines_.ReadLine(line)) {
        past_ = true;
        cut_ = false;
        return false;
    }
    ++lineNumber_;
    cut_ = lines_.Cut();
    return true;
}

bool AreaReader::Next()
{
    if (!NextWhole())
        return false;
    if (cut_ || line.size() > LineSource::MaxLine) {
        cut_ = true;
        line = line.substr(0, LineSource::MaxLine);
        // A record's own "#" line is named by its first word: the record named before is done.
        const std::string where = First('#') ? std::string(Words(line).Next()) : where_;
        Report("long line", MessageKind::Warning,
               "Line " + std::to_string(lineNumber_) + " (" + where +
                   ") is longer than 255 characters; it was cut to 255.");
    }
    return true;
}

void AreaReader::SkipToHash()
{
    // Lines passed over are not worth a word when they are long.
    while (!First('#') && NextWhole()) {
    }
}

std::string_view AreaReader::TextLine(std::string_view first)
{
    std::size_t tilde = first.rfind('~');
    if (tilde != std::string_view::npos)
        return first.substr(0, tilde);
    if (cut_)
        return first;
    text_.assign(first);
    while (Next()) {
        tilde = line.rfind('~');
        if (text_.size() < LineSource::MaxLine) {
            text_ += "\r\n";
            text_.append(line.substr(0, tilde));
        }
        if (tilde != std::string_view::npos || cut_)
            break;
    }
    return text_;
}

std::string_view AreaReader::NextTextLine()
{
    Next();
    return TextLine(line);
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
    bool markOnLastLine = false;
    while (NextWhole()) {
        // A line longer than a whole text was cut by the file's reader; its own last character
        // still tells whether it ends the text.
        const bool whole = !Lines().Cut();
        const char back = whole ? (line.empty() ? '\0' : line.back()) : Lines().Back();
        if (!line.empty() && (line.front() == end || back == end)) {
            markOnLastLine = line.front() != end;
            if (markOnLastLine)
                append(whole ? line.substr(0, line.size() - 1) : line);
            cut = cut || !whole;
            break;
        }
        append(line);
        cut = cut || !whole;
    }
    if (cut)
        Report("long text", MessageKind::Warning,
               "A text longer than 32,759 characters was cut to that length (near line " +
                   std::to_string(lineNumber_) + ").");
    LongText text(long_);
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
    const std::size_t first = keywords.find_first_not_of(" \t");
    return first != std::string_view::npos && keywords[first] == '$';
}

int ResetArgumentCount(std::string_view command)
{
    if (command.size() != 1)
        return 0;
    switch (command[0]) {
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
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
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
