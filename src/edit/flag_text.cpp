#include "edit/flag_text.h"

#include <algorithm>

#include "model/table_files.h"

namespace tirnel {

std::vector<bool> FlagsSetIn(const FlagTable& table, int count, std::string_view flags)
{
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

}  // namespace tirnel
