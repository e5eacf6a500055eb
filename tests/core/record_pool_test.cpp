#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "model/record_pool.h"

namespace tirnel {
namespace {

// Blocks of every size around the class edges: each one is aligned, none overlaps another live
// one, and what is written into one survives the others being written and freed.
TEST(RecordPool, BlocksOfEachSizeAreApartAndAligned)
{
    const std::size_t sizes[] = {1, 15, 16, 17, 31, 32, 33, 232, 256, 512, 1224, 2047, 2048, 2049, 5000};
    struct Live {
        unsigned char* p;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Live> live;
    unsigned char fill = 1;
    for (int round = 0; round < 300; ++round)
        for (const std::size_t size : sizes) {
            auto* p = static_cast<unsigned char*>(RecordPool::Allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
            std::memset(p, fill, size);
            live.push_back({p, size, fill});
            fill = static_cast<unsigned char>(fill % 250 + 1);
        }
    // Every other block goes back and is taken again, as a second read of an area does.
    for (std::size_t i = 0; i < live.size(); i += 2)
        RecordPool::Free(live[i].p, live[i].size);
    for (std::size_t i = 0; i < live.size(); i += 2) {
        live[i].p = static_cast<unsigned char*>(RecordPool::Allocate(live[i].size));
        std::memset(live[i].p, live[i].fill, live[i].size);
    }
    std::set<std::pair<std::uintptr_t, std::uintptr_t>> spans;
    for (const Live& b : live) {
        for (std::size_t k = 0; k < b.size; ++k)
            ASSERT_EQ(b.p[k], b.fill) << "a block of " << b.size << " bytes was overwritten";
        const auto start = reinterpret_cast<std::uintptr_t>(b.p);
        spans.insert({start, start + b.size});
    }
    for (auto it = spans.begin(); std::next(it) != spans.end(); ++it)
        EXPECT_LE(it->second, std::next(it)->first) << "two live blocks overlap";
    for (const Live& b : live)
        RecordPool::Free(b.p, b.size);
}

// A block freed is the next one handed out for its size, so that reading areas one after another
// takes no new memory.
TEST(RecordPool, FreedBlocksAreTakenAgain)
{
    void* a = RecordPool::Allocate(500);
    void* b = RecordPool::Allocate(500);
    RecordPool::Free(a, 500);
    RecordPool::Free(b, 500);
    const std::size_t before = RecordPool::ChunkBytes();
    std::vector<void*> again;
    for (int i = 0; i < 1000; ++i) {
        again.push_back(RecordPool::Allocate(500));
        RecordPool::Free(again.back(), 500);
    }
    EXPECT_EQ(again.front(), b);
    EXPECT_EQ(RecordPool::ChunkBytes(), before);
}

// Blocks made on one thread and freed on another stay whole for both.
TEST(RecordPool, ThreadsKeepTheirBlocksApart)
{
    std::vector<unsigned char*> made;
    for (int i = 0; i < 200; ++i) {
        made.push_back(static_cast<unsigned char*>(RecordPool::Allocate(96)));
        std::memset(made.back(), 7, 96);
    }
    std::vector<unsigned char*> theirs;
    std::thread other([&] {
        for (unsigned char* p : made)
            RecordPool::Free(p, 96);
        for (int i = 0; i < 400; ++i) {
            theirs.push_back(static_cast<unsigned char*>(RecordPool::Allocate(96)));
            std::memset(theirs.back(), 9, 96);
        }
    });
    other.join();
    std::vector<unsigned char*> mine;
    for (int i = 0; i < 400; ++i) {
        mine.push_back(static_cast<unsigned char*>(RecordPool::Allocate(96)));
        std::memset(mine.back(), 5, 96);
    }
    for (unsigned char* p : theirs)
        for (int k = 0; k < 96; ++k)
            ASSERT_EQ(p[k], 9);
    for (unsigned char* p : mine)
        RecordPool::Free(p, 96);
    for (unsigned char* p : theirs)
        RecordPool::Free(p, 96);
}

}  // namespace
}  // namespace tirnel
