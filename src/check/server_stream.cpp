#include "check/server_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tirnel::server {

namespace {
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// The first "~" from `p` on (or `end`), with the LF bytes before it counted and whether a CR is
// among them: one pass over a text, sixteen bytes at a time where the machine has the
// instructions for it.
const char* ToTilde(const char* p, const char* const end, std::size_t& lineEnds, bool& cr)
{
    std::size_t lf = 0;
#if defined(__SSE2__)
    // Each lane counts the LF bytes of its place in the blocks (at most 255 blocks between two
    // sums, so that no lane overflows); in the block of the "~" only the bytes before it count.
    const __m128i tildes = _mm_set1_epi8('~');
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i places = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i zero = _mm_setzero_si128();
    __m128i counts = zero;
    __m128i crSeen = zero;
    const auto sum = [&] {
        const __m128i pairs = _mm_sad_epu8(counts, zero);
        lf += static_cast<std::size_t>(_mm_cvtsi128_si32(pairs) + _mm_extract_epi16(pairs, 4));
        counts = zero;
    };
    for (int blocks = 0; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i lfAt = _mm_cmpeq_epi8(bytes, lfs);
        __m128i crAt = _mm_cmpeq_epi8(bytes, crs);
        if (const int tilde = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, tildes))) {
            const int at = std::countr_zero(static_cast<unsigned>(tilde));
            const __m128i before = _mm_cmplt_epi8(places, _mm_set1_epi8(static_cast<char>(at)));
            counts = _mm_sub_epi8(counts, _mm_and_si128(lfAt, before));
            crSeen = _mm_or_si128(crSeen, _mm_and_si128(crAt, before));
            sum();
            cr = cr || _mm_movemask_epi8(crSeen) != 0;
            lineEnds = lf;
            return p + at;
        }
        counts = _mm_sub_epi8(counts, lfAt);
        crSeen = _mm_or_si128(crSeen, crAt);
        if (++blocks == 255) {
            sum();
            blocks = 0;
        }
    }
    sum();
    cr = cr || _mm_movemask_epi8(crSeen) != 0;
#endif
    // The bytes after the last whole block.
    for (; p != end && *p != '~'; ++p) {
        lf += *p == '\n';
        cr = cr || *p == '\r';
    }
    lineEnds = lf;
    return p;
}

}  // namespace

bool Stream::Number(std::int32_t& value)
{
    // Straight over the text: a boot reads a number for nearly every field.
    std::int64_t total = 0;
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* p = begin + pos_;
    for (;;) {
        for (; p != end && IsSpace(static_cast<unsigned char>(*p)); ++p)
            line_ += *p == '\n';
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (p == end || !IsDigit(static_cast<unsigned char>(*p))) {
            // The sign stays read, as the server reads it.
            pos_ = static_cast<std::size_t>(p - begin);
            return false;
        }
        // The server's int wraps, and so does this.
        std::uint32_t n = 0;
        while (p != end && IsDigit(static_cast<unsigned char>(*p)))
            n = n * 10u + static_cast<std::uint32_t>(*p++ - '0');
        total += negative ? -static_cast<std::int64_t>(static_cast<std::int32_t>(n)) : static_cast<std::int32_t>(n);
        if (p != end && *p == '|') {
            ++p;
            continue;
        }
        // One blank after the number goes with it; anything else is left for the next read.
        if (p != end && *p == ' ')
            ++p;
        pos_ = static_cast<std::size_t>(p - begin);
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
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* p = begin + pos_;
    for (; p != end && IsSpace(static_cast<unsigned char>(*p)); ++p)
        line_ += *p == '\n';
    bool negative = false;
    if (p != end && *p == '-') {
        negative = true;
        ++p;
    }
    std::uint32_t n = 0;
    if (p == end || !IsDigit(static_cast<unsigned char>(*p))) {
        bool letters = false;
        for (; p != end && ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')); ++p) {
            // Letters past "f" shift their bit out of the 32 the server keeps.
            const int bit = *p <= 'Z' ? *p - 'A' : 26 + *p - 'a';
            if (bit < 32)
                n += 1u << bit;
            odd_.unused = odd_.unused || bit > 31;
            odd_.sign = odd_.sign || bit == 31;
            letters = true;
        }
        odd_.mixed = odd_.mixed || (letters && p != end && IsDigit(static_cast<unsigned char>(*p)));
    }
    for (; p != end && IsDigit(static_cast<unsigned char>(*p)); ++p)
        n = n * 10u + static_cast<std::uint32_t>(*p - '0');
    if (p != end && *p == '|') {
        // The part after "|" is added first and the sign of this part applies to the sum.
        pos_ = static_cast<std::size_t>(p + 1 - begin);
        n += static_cast<std::uint32_t>(FlagPart());
        return static_cast<std::int32_t>(negative ? 0u - n : n);
    }
    if (p != end && *p == ' ')
        ++p;
    pos_ = static_cast<std::size_t>(p - begin);
    return static_cast<std::int32_t>(negative ? 0u - n : n);
}

bool Stream::Word(std::string& word)
{
    word.clear();
    const int c = Letter();
    if (c == Eof)
        return false;
    const char quote = c == '\'' || c == '"' ? static_cast<char>(c) : '\0';
    if (!quote)
        word += static_cast<char>(c);
    // At most 255 characters; the word's end is not looked at once it has them.
    const char* const begin = text_.data();
    const char* const start = begin + pos_;
    const char* const limit = start + std::min<std::size_t>(255 - word.size(), text_.size() - pos_);
    const char* p = start;
    if (quote) {
        for (; p != limit && *p != quote; ++p)
            line_ += *p == '\n';
    } else {
        while (p != limit && !IsSpace(static_cast<unsigned char>(*p)))
            ++p;
    }
    word.append(start, p);
    if (p == limit) {
        pos_ = static_cast<std::size_t>(p - begin);
        return false;
    }
    // A closing quote is read, the white space after a word is not.
    pos_ = static_cast<std::size_t>(p - begin) + (quote ? 1 : 0);
    return true;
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
    bool cr = false;
    const char* const stop = ToTilde(begin, end, lineEnds, cr);
    const bool tilde = stop != end;
    const std::string_view raw(begin, static_cast<std::size_t>(stop - begin));
    line_ += static_cast<long>(lineEnds);
    pos_ = static_cast<std::size_t>(stop - text_.data()) + (tilde ? 1 : 0);
    inText_ = !cr;
    if (inText_) {
        text = raw;
    } else {
        scratch_.clear();
        for (const char c : raw)
            if (c != '\r')
                scratch_ += c;
        text = scratch_;
    }
    return tilde;
}

bool Stream::StringToEol(std::string& text)
{
    text.clear();
    const int c = Letter();
    if (c == Eof)
        return false;
    text += static_cast<char>(c);
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* const start = begin + pos_;
    const char* p = start;
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    text.append(start, p);
    if (p == end) {
        pos_ = text_.size();
        return false;
    }
    // The line end that ends the text is read.
    line_ += *p == '\n';
    pos_ = static_cast<std::size_t>(p + 1 - begin);
    return true;
}

bool Stream::ToEol()
{
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* p = begin + pos_;
    while (p != end && *p != '\n' && *p != '\r')
        ++p;
    if (p == end) {
        pos_ = text_.size();
        return false;
    }
    for (; p != end && (*p == '\n' || *p == '\r'); ++p)
        line_ += *p == '\n';
    pos_ = static_cast<std::size_t>(p - begin);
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
