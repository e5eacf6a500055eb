#include "areafile/reader_state.h"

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

bool AreaReader::Next()
{
    if (!lines_.ReadLine(line)) {
        past_ = true;
        return false;
    }
    ++lineNumber_;
    return true;
}

void AreaReader::SkipToHash()
{
    while (!First('#') && Next()) {
    }
}

std::string_view AreaReader::TextLine(std::string_view first)
{
    std::size_t tilde = first.rfind('~');
    if (tilde != std::string_view::npos)
        return first.substr(0, tilde);
    text_.assign(first);
    while (Next()) {
        tilde = line.rfind('~');
        if (text_.size() < LineSource::MaxLine) {
            text_ += ' ';
            text_.append(line.substr(0, tilde));
        }
        if (tilde != std::string_view::npos)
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
    bool cut = false;
    const auto append = [&](std::string_view s) {
        if (cut)
            return;
        if (long_.size() + s.size() + 2 > LongText::Capacity) {
            cut = true;
            long_.append(s.substr(0, LongText::Capacity - long_.size()));
            return;
        }
        long_.append(s);
        long_.append("\r\n");
    };
    while (Next()) {
        if (!line.empty() && (line.front() == end || line.back() == end)) {
            if (line.front() != end)
                append(line.substr(0, line.size() - 1));
            break;
        }
        append(line);
    }
    if (cut)
        Report("long text", MessageKind::Warning,
               "A text longer than 32,759 characters was cut to that length (near line " +
                   std::to_string(lineNumber_) + ").");
    return LongText(long_);
}

void AreaReader::Report(std::string_view kind, MessageKind type, const std::string& text)
{
    if (shown_.find(kind) != shown_.end())
        return;
    shown_.emplace(kind);
    messages_.ShowMessage(type, text);
}

std::string_view VnumOf(std::string_view line)
{
    Words w(line);
    const std::string_view first = w.Next();
    return first.empty() ? first : first.substr(1);
}

}  // namespace tirnel
