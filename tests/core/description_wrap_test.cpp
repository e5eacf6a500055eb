/*
 * Checks that WrapDescription breaks a line over 80 characters after a blank and moves the caret
 * with the text. The call changes both in place and returns whether the text changed. One table
 * compares the result of a single pass, a loop repeats passes until nothing changes, and a last
 * table follows the caret.
 */
#include <gtest/gtest.h>

#include <string>

#include "mapcore/description_wrap.h"

namespace tirnel {
namespace {

std::u16string Chars(std::size_t n, char16_t c = u'x') { return std::u16string(n, c); }

TEST(DescriptionWrap, Lines)
{
    // 74 characters put the following blank at 75, and "abcdef" brings the line to 81, one too
    // many: 75 stay and 6 move.
    const std::u16string w74 = Chars(74);
    struct Case {
        const char* name;
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {"80 characters stay", Chars(80), Chars(80)},
        {"81 cut after the blank at 75, rest to the next line", w74 + u" abcdef\nnext",
         w74 + u" \nabcdef next"},
        {"the rest ending in a blank takes no second one", w74 + u" abcde  \nnext", w74 + u" \nabcde  next"},
        {"last line: the rest becomes a new line", w74 + u" abcdef", w74 + u" \nabcdef"},
        {"no blank: unchanged", Chars(100), Chars(100)},
        {"a blank only at 1 or 2 does not count", u"x " + Chars(98), u"x " + Chars(98)},
        {"trailing blanks are stepped over", Chars(79) + u" " + Chars(5) + u"   ", Chars(79) + u" \n" + Chars(5) + u"   "},
        {"an empty line after keeps the paragraph", w74 + u" abcdef\n\nnext", w74 + u" \nabcdef\n\nnext"},
        {"a joined line over 80 is broken in the same pass",
         w74 + u" abcdef\n" + Chars(70) + u" yyyy",
         w74 + u" \nabcdef " + Chars(70) + u" \nyyyy"},
        {"a long pasted line keeps all of its text", Chars(300, u'a') + u" " + Chars(10),
         Chars(300, u'a') + u" " + Chars(10)},
    };
    for (const Case& c : cases) {
        std::u16string text = c.in;
        std::size_t caret = 0;
        // The result has to be true exactly when the text changed, since the loop in the next test
        // ends on false.
        EXPECT_EQ(WrapDescription(text, caret), c.in != c.out) << c.name;
        EXPECT_EQ(text, c.out) << c.name;
    }
}

TEST(DescriptionWrap, LongPastedLineWithBlanksLosesNothing)
{
    std::u16string text;
    for (int i = 0; i < 60; ++i)
        text += u"word ";
    std::u16string before = text;
    std::size_t caret = text.size();
    while (WrapDescription(text, caret)) {
    }
    std::u16string joined;
    // The input holds no newline, so dropping them all must give it back, with the blanks at the
    // cuts.
    for (char16_t c : text)
        if (c != u'\n')
            joined += c;
    EXPECT_EQ(joined, before);
    // A start equal to text.size() still measures an empty last line; the next start is past it
    // and ends the loop.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        EXPECT_LE(end - start, DescriptionWidth);
    }
}

TEST(DescriptionWrap, CaretStaysAfterTheSameCharacter)
{
    const std::u16string w74 = Chars(74);
    struct Case {
        const char* name;
        std::u16string in;
        // Counts the characters before the caret. For 84, a newline goes in at 75 and the one at
        // 81 turns into a blank, so the shift is one, to 85.
        std::size_t caret;
        std::size_t expected;
    } cases[] = {
        // Typing the 81st character at the end: the caret follows it onto the new line.
        {"end of the last line", w74 + u" abcdef", 81, 82},
        {"in the rest, before the next line", w74 + u" abcdef\nnext", 78, 79},
        {"in the line that takes the rest", w74 + u" abcdef\nnext", 84, 85},
        {"before the cut", w74 + u" abcdef\nnext", 10, 10},
        {"on a line after an inserted one", w74 + u" abcdef\n\nnext", 85, 86},
    };
    for (const Case& c : cases) {
        std::u16string text = c.in;
        std::size_t caret = c.caret;
        WrapDescription(text, caret);
        EXPECT_EQ(caret, c.expected) << c.name;
        // back() needs a non-empty string, so a case's caret must be at least 1.
        EXPECT_EQ(text.substr(0, c.expected).back(), c.in.substr(0, c.caret).back()) << c.name;
    }
}

}  // namespace
}  // namespace tirnel
