#pragma once

#include <cstddef>
#include <string_view>

// How the reader parts a value line into words, for the edits that read such a line as the reader
// would (a header's vnum range, a room's X lines).

namespace tirnel {

// A carriage return alone parts words as blanks do, as a server reads them: kept at the end of
// a word that ends its line, it would join the line end of the next save ("\r\r\n") and be lost.
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a value line into words. Spaces and tabs (and a carriage return, see IsSpace) separate
// words here (the server reads these lines as numbers and flags, where a tab is white space like
// any other); a word that starts with a quote runs to the next same quote. Rest() is what follows
// the last word taken and the one character behind it: the comment of a reset or shop line.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    // Inline: the reader takes a word for nearly every field.
    std::string_view Next()
    {
        const char* p = rest_.data();
        const char* const end = p + rest_.size();
        while (p != end && IsSpace(*p))
            ++p;
        const char* const start = p;
        if (p != end && (*p == '"' || *p == '\'')) {
            const char quote = *p++;
            while (p != end && *p != quote)
                ++p;
            if (p != end)
                ++p;  // the closing quote is part of the word
        } else {
            while (p != end && !IsSpace(*p))
                ++p;
        }
        const std::string_view word(start, static_cast<std::size_t>(p - start));
        if (p != end)
            ++p;  // the one character behind the word goes with it
        rest_ = std::string_view(p, static_cast<std::size_t>(end - p));
        return word;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

}  // namespace tirnel
