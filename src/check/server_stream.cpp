#include "check/server_stream.h"

#include <algorithm>
#include <cstring>

namespace tirnel::server {

namespace {
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
}  // namespace

bool Stream::Number(std::int32_t& value)
{
    std::int64_t total = 0;
    const char* const end = text_.data() + text_.size();
    for (;;) {
        int c = Letter();
        bool negative = false;
        if (c == '+') {
            c = Get();
        } else if (c == '-') {
            negative = true;
            c = Get();
        }
        if (!IsDigit(c)) {
            Unget(c);
            return false;
        }
        // The digits straight from the text; the server's int wraps, and so does this.
        std::uint32_t n = static_cast<std::uint32_t>(c - '0');
        const char* p = text_.data() + pos_;
        while (p != end && IsDigit(static_cast<unsigned char>(*p)))
            n = n * 10u + static_cast<std::uint32_t>(*p++ - '0');
        pos_ = static_cast<std::size_t>(p - text_.data());
        c = Get();
        total += negative ? -static_cast<std::int64_t>(static_cast<std::int32_t>(n)) : static_cast<std::int32_t>(n);
        if (c == '|')
            continue;
        if (c != ' ')
            Unget(c);
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(total));
        return true;
    }
}

std::int32_t Stream::Flag()
{
    odd_ = {};
    SkipSpace();
    flagFrom_ = pos_;
    const std::int32_t value = FlagPart();
    flagTo_ = pos_;
    while (flagTo_ > flagFrom_ && IsSpace(static_cast<unsigned char>(text_[flagTo_ - 1])))
        --flagTo_;
    return value;
}

std::int32_t Stream::FlagPart()
{
    std::uint32_t total = 0;
    int c = Letter();
    bool negative = false;
    if (c == '-') {
        negative = true;
        c = Get();
    }
    std::uint32_t n = 0;
    if (!IsDigit(c)) {
        bool letters = false;
        while ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            // Letters past "f" shift their bit out of the 32 the server keeps.
            const int bit = c <= 'Z' ? c - 'A' : 26 + c - 'a';
            if (bit < 32)
                n += 1u << bit;
            odd_.unused = odd_.unused || bit > 31;
            odd_.sign = odd_.sign || bit == 31;
            letters = true;
            c = Get();
        }
        odd_.mixed = odd_.mixed || (letters && IsDigit(c));
    }
    while (IsDigit(c)) {
        n = n * 10u + static_cast<std::uint32_t>(c - '0');
        c = Get();
    }
    if (c == '|') {
        // The part after "|" is added first and the sign of this part applies to the sum.
        const std::int32_t rest = FlagPart();
        n += static_cast<std::uint32_t>(rest);
        total += negative ? 0u - n : n;
        return static_cast<std::int32_t>(total);
    }
    if (c != ' ')
        Unget(c);
    total += negative ? 0u - n : n;
    return static_cast<std::int32_t>(total);
}

bool Stream::Word(std::string& word)
{
    word.clear();
    int c = Letter();
    int end = ' ';
    if (c == '\'' || c == '"')
        end = c;
    else if (c != Eof)
        word += static_cast<char>(c);
    else
        return false;
    while (word.size() < 255) {
        c = Get();
        if (c == Eof)
            return false;
        if (end == ' ' ? IsSpace(c) : c == end) {
            if (end == ' ')
                Unget(c);
            return true;
        }
        word += static_cast<char>(c);
    }
    return false;
}

bool Stream::String(std::string_view& text, std::size_t& lineEnds)
{
    text = {};
    lineEnds = 0;
    const int first = Letter();
    if (first == '~')
        return true;
    if (first == Eof)
        return false;
    Unget(first);
    // Up to the next "~" at once. The server drops CR bytes and stores each LF as LF CR; the text
    // is given with its CR bytes dropped and its LF bytes counted.
    const char* const begin = text_.data() + pos_;
    const char* const end = text_.data() + text_.size();
    const char* const tilde = static_cast<const char*>(std::memchr(begin, '~', static_cast<std::size_t>(end - begin)));
    const char* const stop = tilde ? tilde : end;
    const std::string_view raw(begin, static_cast<std::size_t>(stop - begin));
    lineEnds = static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '\n'));
    line_ += static_cast<long>(lineEnds);
    pos_ = static_cast<std::size_t>(stop - text_.data()) + (tilde ? 1 : 0);
    inText_ = raw.find('\r') == std::string_view::npos;
    if (inText_) {
        text = raw;
    } else {
        scratch_.clear();
        for (const char c : raw)
            if (c != '\r')
                scratch_ += c;
        text = scratch_;
    }
    return tilde != nullptr;
}

bool Stream::StringToEol(std::string& text)
{
    text.clear();
    int c = Letter();
    for (; c != Eof; c = Get()) {
        if (c == '\n' || c == '\r')
            return true;
        text += static_cast<char>(c);
    }
    return false;
}

bool Stream::ToEol()
{
    int c;
    do {
        c = Get();
        if (c == Eof)
            return false;
    } while (c != '\n' && c != '\r');
    do
        c = Get();
    while (c == '\n' || c == '\r');
    Unget(c);
    return true;
}

}  // namespace tirnel::server

namespace tirnel::server {

bool Stream::MoreOnLine() const
{
    for (std::size_t p = pos_; p < text_.size(); ++p) {
        const char c = text_[p];
        if (c == '\n')
            return false;
        if (c != ' ' && c != '\t' && c != '\r')
            return true;
    }
    return false;
}

}  // namespace tirnel::server
