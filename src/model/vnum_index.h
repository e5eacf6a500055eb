#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tirnel {

// The records of a table by vnum, made once for many lookups (an open-addressing hash table).
// Each vnum leads to its first or its last record, as the lookup it stands in for does. The index
// holds views of the vnums: it is valid while the table is not changed.
class VnumIndex {
public:
    enum class Keep { First, Last };

    template <class TableT>
    VnumIndex(const TableT& table, Keep keep)
    {
        std::size_t size = 16;
        while (size < static_cast<std::size_t>(table.Count()) * 2)
            size *= 2;
        slots_.resize(size);
        for (int i = 1; i <= table.Count(); ++i) {
            const std::string_view vnum = table[i].Vnum.view();
            Slot& slot = slots_[Position(vnum)];
            if (slot.record == 0 || keep == Keep::Last)
                slot = {vnum, i};
        }
    }

    // The table number, or 0 when no record has that vnum.
    int Find(std::string_view vnum) const { return slots_[Position(vnum)].record; }

private:
    struct Slot {
        std::string_view vnum;
        int record = 0;
    };

    // The slot that holds the vnum, or the free slot where it would go.
    std::size_t Position(std::string_view vnum) const
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : vnum)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.record == 0 || slot.vnum == vnum)
                return i;
        }
    }

    std::vector<Slot> slots_;
};

}  // namespace tirnel
