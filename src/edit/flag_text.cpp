/*
 * Converts between flag texts and the entries of a flag table, and works out which bits a server
 * reads from such a text. The picker's two functions go by the table's codes; ServerFlagLetters
 * ignores the table and does 32-bit arithmetic through ReadFlagPart.
 */
#include "edit/flag_text.h"

#include <algorithm>
#include <cstdint>

#include "model/table_files.h"

namespace tirnel {

std::vector<bool> FlagsSetIn(const FlagTable& table, int count, std::string_view flags)
{
    // Table entries count from 1 and the result from 0; a negative count gives an empty result.
    const int n = std::clamp(count, 0, static_cast<int>(table.Count()));
    std::vector<bool> set(static_cast<std::size_t>(n), false);
    for (int k = 1; k <= n; ++k) {
        const std::string_view code = table[k].Code.view();
        set[static_cast<std::size_t>(k - 1)] = code.size() == 1 && flags.find(code[0]) != std::string_view::npos;
    }
    return set;
}

std::string FlagTextOf(const FlagTable& table, const std::vector<bool>& set)
{
    std::string text;
    const std::size_t n = std::min(set.size(), static_cast<std::size_t>(table.Count()));
    for (std::size_t k = 0; k < n; ++k)
        if (set[k])
            text += table[static_cast<int>(k) + 1].Code.view();
    return text.empty() ? std::string("0") : text;
}

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One part of a flag field, up to and past a "|"; the sum wraps at 32 bits as the server's does.
std::uint32_t ReadFlagPart(std::string_view text, std::size_t& p)
{
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' || text[p] == '\n'))
        ++p;
    const bool negative = p < text.size() && text[p] == '-';
    if (negative)
        ++p;
    std::uint32_t number = 0;
    // Letters come first and digits may follow, continuing the same number: "B3" is 2 * 10 + 3 =
    // 23.
    if (p < text.size() && !IsDigit(text[p])) {
        for (; p < text.size() && IsLetter(text[p]); ++p) {
            const char c = text[p];
            const int bit = c <= 'Z' ? c - 'A' : 26 + (c - 'a');
            // Letters past "f" lie beyond the 32 bits.
            if (bit < 32)
                number += std::uint32_t{1} << bit;
        }
    }
    for (; p < text.size() && IsDigit(text[p]); ++p)
        number = number * 10 + static_cast<std::uint32_t>(text[p] - '0');
    // The rest of the text is read by recursion, so a leading minus covers all parts after it:
    // "-A|B" is -(1 + 2).
    if (p < text.size() && text[p] == '|')
        number += ReadFlagPart(text, ++p);
    // Negating wraps: "-A" sets all 32 bits.
    return negative ? 0u - number : number;
}

}  // namespace

std::string ServerFlagLetters(std::string_view flags)
{
    std::size_t p = 0;
    const std::uint32_t bits = ReadFlagPart(flags, p);
    std::string letters;
    for (int bit = 0; bit < 32; ++bit)
        if (bits & (std::uint32_t{1} << bit))
            letters += static_cast<char>(bit < 26 ? 'A' + bit : 'a' + (bit - 26));
    return letters;
}

}  // namespace tirnel
