#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/record_pool.h"

namespace tirnel {

// A table of owned records, numbered from 1, with a fixed capacity and a signed 16-bit count.
// Append refuses (returns null) at the capacity, so nothing is ever stored past it.
// A new record with its field defaults. Plain `new T` rather than make_unique: the member
// initialisers set every field, so the whole record need not be zeroed first.
template <class T>
std::unique_ptr<T> NewRecord()
{
    return std::unique_ptr<T>(new T);
}

template <class T, int Cap>
class Table {
    static_assert(Cap > 0 && Cap <= 32767);

public:
    static constexpr int Capacity = Cap;

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
    bool Full() const { return items_.size() >= static_cast<std::size_t>(Cap); }
    bool Empty() const { return items_.empty(); }

    T& operator[](int i) { return *items_[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](int i) const { return *items_[static_cast<std::size_t>(i - 1)]; }

    T* Append(std::unique_ptr<T> record)
    {
        if (Full())
            return nullptr;
        items_.push_back(std::move(record));
        return items_.back().get();
    }
    T* AppendNew() { return Append(NewRecord<T>()); }

    // Puts a record at number i (1..Count+1); the records from i on move one place back.
    T* Insert(int i, std::unique_ptr<T> record)
    {
        if (Full() || i < 1 || i > Count() + 1)
            return nullptr;
        return items_.insert(items_.begin() + (i - 1), std::move(record))->get();
    }

    // Releases record i; the records behind it move one place forward.
    void Remove(int i) { items_.erase(items_.begin() + (i - 1)); }

    // Hands record i out of the table (for moving it elsewhere).
    std::unique_ptr<T> Take(int i)
    {
        auto r = std::move(items_[static_cast<std::size_t>(i - 1)]);
        items_.erase(items_.begin() + (i - 1));
        return r;
    }

    void Clear() { items_.clear(); }

    // Hands out every record, and takes a whole set back: the history puts a table's records back
    // in an earlier order this way, the records themselves unmoved in memory.
    std::vector<std::unique_ptr<T>> TakeAll() { return std::exchange(items_, {}); }
    void RestoreAll(std::vector<std::unique_ptr<T>> items) { items_ = std::move(items); }

    // The number of the record at this address, 0 when the table does not hold it.
    int IndexOf(const T* record) const
    {
        for (std::size_t k = 0; k < items_.size(); ++k)
            if (items_[k].get() == record)
                return static_cast<int>(k + 1);
        return 0;
    }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

// A list inside a record (extra descriptions, applies, ...) with a fixed capacity, numbered from 1.
template <class T, int Cap>
class BoundedList {
public:
    static constexpr int Capacity = Cap;

    std::int16_t Count() const { return static_cast<std::int16_t>(items_.size()); }
    bool Full() const { return items_.size() >= static_cast<std::size_t>(Cap); }
    bool Empty() const { return items_.empty(); }

    T& operator[](int i) { return items_[static_cast<std::size_t>(i - 1)]; }
    const T& operator[](int i) const { return items_[static_cast<std::size_t>(i - 1)]; }
    T& Last() { return items_.back(); }

    // The new entry, or null when the list is full.
    T* Add()
    {
        if (Full())
            return nullptr;
        return &items_.emplace_back();
    }
    void Remove(int i) { items_.erase(items_.begin() + (i - 1)); }
    void Clear() { items_.clear(); }
    // Makes room for the whole capacity at once, for short lists that usually fill up.
    void ReserveAll() { items_.reserve(static_cast<std::size_t>(Cap)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    friend bool operator==(const BoundedList&, const BoundedList&) = default;

private:
    std::vector<T, PoolAllocator<T>> items_;
};

}  // namespace tirnel
