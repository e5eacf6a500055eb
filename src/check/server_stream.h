#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirnel::server {

inline bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A text read the way a Rom 2.4 server reads an area file: a character at a time, with the same
// rules for numbers, flags, words, letters and "~" strings, and the line it has got to.
class Stream {
public:
    static constexpr int Eof = -1;

    explicit Stream(std::string_view text) : text_(text) {}

    int Get()
    {
        if (pos_ >= text_.size())
            return Eof;
        const char c = text_[pos_++];
        if (c == '\n')
            ++line_;
        return static_cast<unsigned char>(c);
    }
    void Unget(int c)
    {
        if (c == Eof || pos_ == 0)
            return;
        --pos_;
        if (text_[pos_] == '\n')
            --line_;
    }
    int Peek()
    {
        const int c = Get();
        Unget(c);
        return c;
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    long Line() const { return line_; }
    // The line reached, but at the end of a text that ends with a line end its last line.
    long EndLine() const { return AtEnd() && !text_.empty() && text_.back() == '\n' ? line_ - 1 : line_; }

    // The first character after white space (Eof at the end).
    int Letter()
    {
        const char* p = text_.data() + pos_;
        const char* const end = text_.data() + text_.size();
        for (; p != end && IsSpace(static_cast<unsigned char>(*p)); ++p)
            line_ += *p == '\n';
        pos_ = static_cast<std::size_t>(p - text_.data());
        return Get();
    }
    // A number: optional sign, digits, "|" adding the next one. False where the server stops
    // with "Fread_number: bad format.".
    bool Number(std::int32_t& value);
    // A flag field: letters and digits as the server adds them up; it never fails.
    std::int32_t Flag();
    // What the last flag field held that the server reads otherwise than a builder would: letters
    // g to z (they add nothing), f (bit 31, the sign), digits after letters (the letters' sum is
    // multiplied by 10 first); and the field as written.
    struct FlagOddities {
        bool unused = false;
        bool sign = false;
        bool mixed = false;
        bool Any() const { return unused || sign || mixed; }
    };
    const FlagOddities& LastFlagOddities() const { return odd_; }
    std::string_view LastFlagText() const { return text_.substr(flagFrom_, flagTo_ - flagFrom_); }
    // One word, or a quoted text; false when it runs over 255 characters.
    bool Word(std::string& word);
    // A "~" string as the server reads it: leading white space skipped, CR bytes dropped, each LF
    // stored as LF CR. Given as the text with its CR bytes dropped and its LF bytes as they are (the
    // server's text is `lineEnds` bytes longer), valid until the next call; false at the end of the
    // text before the "~".
    bool String(std::string_view& text, std::size_t& lineEnds);
    // Whether the text String gave last lies in the stream's own text (it had no CR bytes).
    bool StringInText() const { return inText_; }
    // A string that ends at the line end (socials).
    bool StringToEol(std::string& text);
    // What follows on this line, without its line end.
    std::string_view RestOfLine() const
    {
        const std::string_view rest = text_.substr(pos_);
        return rest.substr(0, rest.find('\n'));
    }
    // Whether anything but blanks follows on this line.
    bool MoreOnLine() const;
    // Skips white space, line ends included.
    void SkipSpace()
    {
        const int c = Letter();
        Unget(c);
    }
    std::size_t Pos() const { return pos_; }
    // The text from `from` to where the stream is.
    std::string_view Since(std::size_t from) const { return text_.substr(from, pos_ - from); }
    // Skips the rest of the line and the line ends after it; false when the text ends first.
    bool ToEol();

private:
    std::int32_t FlagPart();

    std::string_view text_;
    std::size_t pos_ = 0;
    long line_ = 1;
    std::string scratch_;
    bool inText_ = true;
    FlagOddities odd_;
    std::size_t flagFrom_ = 0, flagTo_ = 0;
};

}  // namespace tirnel::server
