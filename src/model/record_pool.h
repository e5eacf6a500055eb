#pragma once

#include <cstddef>
#include <new>

namespace tirnel {

// Memory for records and their lists. Reading an area makes thousands of records of a few sizes at
// once and a new read frees them all again; the general allocator spends a third of a read on
// that. Here each size (in steps of 16 bytes, up to Largest) keeps the blocks freed for it and
// hands them out again; blocks come from chunks that stay for the life of the program, so the
// memory held is what the largest area open at one time needed. Each thread has its own free
// blocks: a block freed on another thread than the one that made it goes on with that thread.
class RecordPool {
public:
    static constexpr std::size_t Step = 16;
    static constexpr std::size_t Largest = 2048;  // larger blocks come from the general allocator

    static void* Allocate(std::size_t size)
    {
        if (size > Largest)
            return ::operator new(size);
        Block*& head = free_[Class(size)];
        if (Block* b = head) {
            head = b->next;
            return b;
        }
        return Refill(size);
    }

    static void Free(void* p, std::size_t size) noexcept
    {
        if (size > Largest) {
            ::operator delete(p);
            return;
        }
        Block* b = static_cast<Block*>(p);
        Block*& head = free_[Class(size)];
        b->next = head;
        head = b;
    }

    // The bytes of the chunks taken so far, on all threads.
    static std::size_t ChunkBytes();

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t Classes = Largest / Step + 1;
    static constexpr std::size_t Class(std::size_t size) { return size == 0 ? 1 : (size + Step - 1) / Step; }
    // A new chunk cut into blocks of the size's class; returns the first of them.
    static void* Refill(std::size_t size);

    // Plain pointers only: they stay valid while a thread ends and any record is freed late.
    static inline thread_local Block* free_[Classes] = {};
};

// Builds that check every access (AddressSanitizer) take the records from the general allocator,
// which finds a record used after it was freed; a pool would hand its block out again at once.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressesChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressesChecked = true;
#else
inline constexpr bool AddressesChecked = false;
#endif
#else
inline constexpr bool AddressesChecked = false;
#endif

inline void* AllocateRecord(std::size_t size)
{
    if constexpr (AddressesChecked)
        return ::operator new(size);
    else
        return RecordPool::Allocate(size);
}

inline void FreeRecord(void* p, std::size_t size) noexcept
{
    if constexpr (AddressesChecked)
        ::operator delete(p);
    else
        RecordPool::Free(p, size);
}

// The allocator of a record's lists (exits, extra descriptions, applies ...).
template <class T>
struct PoolAllocator {
    using value_type = T;

    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(AllocateRecord(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeRecord(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept
    {
        return true;
    }
};

}  // namespace tirnel
