// The server's string space: one copy of each distinct text read at boot.

#include <algorithm>
#include <cstring>

#include "check/world_state.h"

namespace tirnel::check {

std::uint32_t StringSpace::Hash(std::string_view text)
{
    std::uint64_t h = text.size() * 0x9E3779B97F4A7C15ull;
    const auto mix = [&h](std::string_view part) {
        std::uint64_t v = 0;
        std::memcpy(&v, part.data(), std::min<std::size_t>(part.size(), 8));
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    };
    if (!text.empty()) {
        mix(text.substr(0, 8));
        mix(text.substr(text.size() / 2, 8));
        mix(text.substr(text.size() > 8 ? text.size() - 8 : 0, 8));
    }
    return static_cast<std::uint32_t>(h >> 32);
}

std::size_t StringSpace::Position(std::string_view text, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.text == 0 || (slot.hash == hash && texts_[slot.text - 1] == text))
            return i;
    }
}

void StringSpace::Grow()
{
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.text == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].text != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

std::string_view StringSpace::Copy(std::string_view text)
{
    if (text.size() > free_) {
        const std::size_t size = std::max<std::size_t>(text.size(), 1 << 16);
        blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
        next_ = blocks_.back().get();
        free_ = size;
    }
    std::memcpy(next_, text.data(), text.size());
    const std::string_view copy(next_, text.size());
    next_ += text.size();
    free_ -= text.size();
    return copy;
}

bool StringSpace::Store(std::string_view text, std::size_t lineEnds, bool lasting, std::uint32_t hash)
{
    const std::size_t at = Position(text, hash);
    if (slots_[at].text != 0)
        return false;
    texts_.push_back(lasting ? text : Copy(text));
    slots_[at] = {hash, static_cast<std::uint32_t>(texts_.size())};
    used_ += static_cast<long>(text.size() + lineEnds) + Overhead;
    if (texts_.size() * 2 > slots_.size())
        Grow();
    return true;
}

void StringSpace::Capitalise(std::string_view text, std::uint32_t hash)
{
    if (text.empty() || text[0] < 'a' || text[0] > 'z')
        return;
    const std::size_t at = Position(text, hash);
    if (slots_[at].text == 0)
        return;
    // The file's text stays as it is: the stored one becomes a changed copy, at the place of its
    // new hash. The slots after the old place are placed anew, as open addressing needs when one
    // is taken out.
    const std::uint32_t number = slots_[at].text;
    slots_[at] = {};
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (at + 1) & mask; slots_[i].text != 0; i = (i + 1) & mask) {
        const Slot moved = slots_[i];
        slots_[i] = {};
        std::size_t j = moved.hash & mask;
        while (slots_[j].text != 0)
            j = (j + 1) & mask;
        slots_[j] = moved;
    }
    const std::string_view changed = Copy(texts_[number - 1]);
    char* const first = const_cast<char*>(changed.data());
    *first = static_cast<char>(*first - 'a' + 'A');
    texts_[number - 1] = changed;
    const std::uint32_t changedHash = Hash(changed);
    const std::size_t to = Position(changed, changedHash);
    // Equal now to a text stored before: the server keeps both, the table the one before.
    if (slots_[to].text == 0)
        slots_[to] = {changedHash, number};
}

}  // namespace tirnel::check
