#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>

#include "model/cp1252.h"
#include "model/line_source.h"
#include "model/text.h"
#include "model/text_ops.h"

namespace tirnel {
namespace {

TEST(NextToken, CutsTheFirstWordAndTheOneCharacterBehindIt)
{
    struct Case {
        const char* line;
        const char* token;
        const char* rest;
    } cases[] = {
        {"  'a b' c", "'a b'", "c"},
        {"\tabc", "", "abc"},           // a tab is not skipped: one empty word
        {"", "", ""},
        {"   ", "", ""},
        {"abc", "abc", ""},
        {"a   b", "a", "  b"},          // the next call skips the blanks
        {"a\tb c", "a", "b c"},
        {"\"x y", "\"x y", ""},         // an open quote runs to the end
        {"'a'b c", "'a'", " c"},        // whatever follows the closing quote goes with it
        {"ab\"c d", "ab\"c", "d"},      // a quote inside a word does not start a quoted word
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(NextToken(line), c.token) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

TEST(NextToken, RunsOfBlanksGiveNoEmptyWordsButATabAfterTheDelimiterDoes)
{
    std::string line = "M  1   2 \tx";
    std::vector<std::string> words;
    while (!line.empty())
        words.push_back(NextToken(line));
    EXPECT_EQ(words, (std::vector<std::string>{"M", "1", "2", "", "x"}));
    EXPECT_EQ(NextToken(line), "");
}

TEST(NextVnum, StepsWithCarry)
{
    const std::pair<const char*, const char*> cases[] = {
        {"3001", "3002"}, {"3009", "3010"}, {"3099", "3100"}, {"xx00", "xx01"}, {"AZ", "BA"},
        {"9", "0"},       {"99", "00"},     {"a9", "b0"},     {"Zz", "Aa"},     {"", ""},
    };
    for (const auto& [from, to] : cases) {
        std::string v = from;
        NextVnum(v);
        EXPECT_EQ(v, to) << from;
    }
}

TEST(TextOps, TextOrZeroAndNumbers)
{
    EXPECT_EQ(TextOrZero(""), "0");
    EXPECT_EQ(TextOrZero("AB"), "AB");
    const std::pair<const char*, int> numbers[] = {
        {"12", 12}, {"  -5", -5}, {"+7", 7}, {"12a", 0}, {"", 0}, {"-", 0}, {"1 2", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(ParseNumber(text), value) << text;
    EXPECT_EQ(ParseNumber("x", -1), -1);
    EXPECT_TRUE(IsNumber("-3"));
    EXPECT_FALSE(IsNumber("3d"));
}

TEST(Texts, BoundedTextKeepsItsFirstCharactersAndLongTextTellsAbsentFromEmpty)
{
    BoundedText<4> t = "abcdef";
    EXPECT_EQ(t.str(), "abcd");
    t = "xy";
    EXPECT_EQ(t.str(), "xy");

    LongText absent;
    EXPECT_FALSE(absent.present());
    EXPECT_TRUE(absent.empty());
    EXPECT_TRUE(LongText::Empty().present());
    const LongText cut(std::string(LongText::Capacity + 10, 'x'));
    EXPECT_EQ(cut.str().size(), LongText::Capacity);
}

// A text of each length across where a field keeps its characters in place and where in a block
// of their own: every way of handing it on keeps it, and so does a text cut from itself.
template <class Text>
void HandOnTextsOfEachLength(std::size_t capacity)
{
    const std::size_t lengths[] = {0, 1, 15, 16, 29, 30, 31, 32, 38, 39, 40, 41, 100, 254, 255, 256, 300, 2100};
    const auto make = [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += static_cast<char>('a' + i % 26);
        return s;
    };
    for (const std::size_t n : lengths) {
        const std::string want = make(n).substr(0, capacity);
        for (const std::size_t before : lengths) {
            SCOPED_TRACE(testing::Message() << "length " << n << " over " << before);
            Text t(make(before));
            t = Text(make(n));
            EXPECT_EQ(t.view(), want);
            Text copy(t);
            Text assigned(make(before));
            assigned = t;
            EXPECT_EQ(copy.view(), want);
            EXPECT_EQ(assigned.view(), want);
            EXPECT_TRUE(assigned == t);
            Text moved(std::move(copy));
            Text movedInto(make(before));
            movedInto = std::move(assigned);
            EXPECT_EQ(moved.view(), want);
            EXPECT_EQ(movedInto.view(), want);
            EXPECT_EQ(t.view(), want);
            // A text cut from its own characters, from the front and from the back.
            Text self(make(before));
            const std::string selfWant = make(before).substr(0, capacity);
            if (!selfWant.empty()) {
                if constexpr (std::is_same_v<Text, LongText>)
                    self.set(self.view().substr(1));
                else
                    self = self.view().substr(1);
                EXPECT_EQ(self.view(), selfWant.substr(1));
                if constexpr (std::is_same_v<Text, LongText>)
                    self.set(self.view().substr(0, self.view().size() / 2));
                else
                    self = self.view().substr(0, self.view().size() / 2);
                EXPECT_EQ(self.view(), selfWant.substr(1, (selfWant.size() - 1) / 2));
            }
        }
    }
}

TEST(Texts, EveryLengthSurvivesCopiesMovesAndCutsOfItself)
{
    HandOnTextsOfEachLength<BoundedText<8>>(8);
    HandOnTextsOfEachLength<BoundedText<32>>(32);
    HandOnTextsOfEachLength<BoundedText<39>>(39);
    HandOnTextsOfEachLength<BoundedText<40>>(40);
    HandOnTextsOfEachLength<BoundedText<255>>(255);
    HandOnTextsOfEachLength<LongText>(LongText::Capacity);
}

TEST(Cp1252, EveryByteComesBackAndUnknownCharactersBecomeAQuestionMark)
{
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b)))), b);
    EXPECT_EQ(Cp1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(Cp1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(UnicodeToCp1252(U'\u0100'), '?');
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9"), "\xE2\x82\xAC \xC3\xA9");
}

// Hands its text out a few bytes at a time, so that lines cross the ends of the buffer.
class Trickle : public ByteSource {
public:
    Trickle(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}
    std::ptrdiff_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min({size, step_, text_.size() - pos_});
        text_.copy(buffer, n, pos_);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::string text_;
    std::size_t step_;
    std::size_t pos_ = 0;
};

std::vector<std::string> AllLines(LineSource& source)
{
    std::vector<std::string> lines;
    std::string line;
    while (source.ReadLine(line))
        lines.push_back(line);
    return lines;
}

TEST(LineSource, EndsCutsAndTheEndOfTheFile)
{
    const std::string longLine(300, 'a');
    const std::string exact(255, 'b');
    const std::string text = "one\r\ntwo\n\r\n" + longLine + "\r\n" + exact + "\r\n" + exact + "c\r\nlast";
    const std::vector<std::string> expected = {"one", "two", "", std::string(255, 'a'), exact, exact, "last"};

    LineSource memory(text);
    EXPECT_EQ(AllLines(memory), expected);
    for (std::size_t step : {1, 3, 254, 255, 256, 257, 65536}) {
        Trickle source(text, step);
        LineSource lines(source);
        EXPECT_EQ(AllLines(lines), expected) << "step " << step;
    }
}

TEST(LineSource, LinesOfEveryLengthAcrossTheScan)
{
    // Every length up to a few blocks of the line-end scan, with CRs or not, each line followed by
    // a short one; read from memory and through a buffer that the lines cross.
    std::string text;
    std::vector<std::string> expected;
    for (std::size_t length = 0; length <= 40; ++length)
        for (const char* end : {"\n", "\r\n", "\r\r\n"}) {
            text += std::string(length, static_cast<char>('a' + length % 26)) + end + "z\n";
            expected.push_back(std::string(length, static_cast<char>('a' + length % 26)));
            expected.push_back("z");
        }
    LineSource memory(text);
    EXPECT_EQ(AllLines(memory), expected);
    for (std::size_t step : {1, 7, 16, 17, 33}) {
        Trickle source(text, step);
        LineSource lines(source);
        EXPECT_EQ(AllLines(lines), expected) << "step " << step;
    }
}

TEST(LineSource, ALongerKeepAndWhatACutLineEndedWith)
{
    const std::string text = std::string(400, 'a') + "~\r\n" + std::string(300, 'b') + "\r\nc~";
    for (std::size_t step : {1, 2, 299, 300, 301, 65536}) {
        SCOPED_TRACE(step);
        Trickle source(text, step);
        LineSource lines(source, 300);
        std::string line;
        ASSERT_TRUE(lines.ReadLine(line));
        EXPECT_EQ(line, std::string(300, 'a'));
        EXPECT_TRUE(lines.Cut());
        EXPECT_EQ(lines.Back(), '~');
        ASSERT_TRUE(lines.ReadLine(line));
        EXPECT_EQ(line, std::string(300, 'b'));
        EXPECT_FALSE(lines.Cut());
        EXPECT_EQ(lines.Back(), 'b');
        ASSERT_TRUE(lines.ReadLine(line));
        EXPECT_EQ(lines.Back(), '~');
    }
}

TEST(LineSource, AtEndIsTrueOnceTheLastLineHasBeenRead)
{
    LineSource two("a\nb\n");
    std::string line;
    EXPECT_FALSE(two.AtEnd());
    two.ReadLine(line);
    EXPECT_FALSE(two.AtEnd());
    two.ReadLine(line);
    EXPECT_TRUE(two.AtEnd());
    EXPECT_FALSE(two.ReadLine(line));
    EXPECT_EQ(line, "");

    LineSource trailing("a\n\n");
    trailing.ReadLine(line);
    EXPECT_FALSE(trailing.AtEnd());  // one empty line is left
}

TEST(LineSource, AViewOfTheLastLineOfABufferSurvivesTheNextRefill)
{
    // The second line ends right at the end of the 64 KB buffer; AtEnd() then refills the buffer
    // while the caller still holds the line.
    std::string text(65529, 'x');
    text += "\nhello\nnext\n";
    Trickle source(text, 65536);
    LineSource lines(source);
    std::string_view view;
    ASSERT_TRUE(lines.ReadLine(view));
    ASSERT_TRUE(lines.ReadLine(view));
    EXPECT_FALSE(lines.AtEnd());
    EXPECT_EQ(view, "hello");
}

}  // namespace
}  // namespace tirnel
