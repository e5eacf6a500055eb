/*
 * Cuts words off lines, steps vnums and reads whole numbers from text. The string form of
 * NextToken works through the view form, and ParseNumber and IsNumber share ParseWhole, so both
 * agree on what a number is.
 */
#include "model/text_ops.h"

#include <limits>

namespace tirnel {

std::string_view NextToken(std::string_view& line)
{
    std::size_t start = 0;
    while (start < line.size() && line[start] == ' ')
        ++start;
    if (start == line.size()) {
        line = {};
        return {};
    }
    std::size_t end;
    const char first = line[start];
    if (first == '"' || first == '\'') {
        const std::size_t close = line.find(first, start + 1);
        // A quote that is never closed takes the rest of the line.
        end = close == std::string_view::npos ? line.size() : close + 1;
    } else {
        end = start;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
    }
    // Only one character goes with the word: "abc  def" gives "abc" and leaves " def". A tab in
    // front gives an empty word and is used up.
    const std::string_view token = line.substr(start, end - start);
    // The one character behind the word goes with it.
    line = end < line.size() ? line.substr(end + 1) : std::string_view();
    return token;
}

std::string NextToken(std::string& line)
{
    std::string_view rest = line;
    // The word is copied out first, because `rest` points into `line`, which the next step
    // overwrites.
    std::string token(NextToken(rest));
    line.assign(rest);
    return token;
}

void NextVnum(std::string& vnum)
{
    // "Az9" becomes "Ba0". The length never grows, so "99" wraps to "00".
    for (std::size_t i = vnum.size(); i-- > 0;) {
        char& c = vnum[i];
        if (c == '9')
            c = '0';
        else if (c == 'Z')
            c = 'A';
        else if (c == 'z')
            c = 'a';
        else {
            c = static_cast<char>(static_cast<unsigned char>(c) + 1);
            return;
        }
    }
}

std::string TextOrZero(std::string_view text) { return text.empty() ? std::string("0") : std::string(text); }

namespace {

// Parses a whole number; false when the text is not one.
bool ParseWhole(std::string_view text, std::int64_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        // Past the limit v stops growing, which prevents overflow, but later characters are still
        // checked. "99999999999" stops at 9999999999, which ParseNumber then holds at 2147483647.
        if (v <= limit)
            v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace

std::int32_t ParseNumber(std::string_view text, std::int32_t fallback)
{
    std::int64_t v = 0;
    if (!ParseWhole(text, v))
        return fallback;
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

bool IsNumber(std::string_view text)
{
    std::int64_t v = 0;
    return ParseWhole(text, v);
}

}  // namespace tirnel
