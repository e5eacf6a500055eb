#include "model/record_pool.h"

#include <mutex>

namespace tirnel {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

// Every chunk taken, linked through its first bytes: they are never given back, and stay
// reachable for the leak checkers.
struct Chunk {
    Chunk* previous;
};

std::mutex chunksMutex;
Chunk* lastChunk = nullptr;
std::size_t chunkBytes = 0;

}  // namespace

std::size_t RecordPool::ChunkBytes()
{
    const std::lock_guard lock(chunksMutex);
    return chunkBytes;
}

void* RecordPool::Refill(std::size_t size)
{
    const std::size_t block = Class(size) * Step;
    // The chunk's header takes one block, so that the blocks keep the chunk's alignment.
    const std::size_t count = ChunkSize / block - 1;
    char* const memory = static_cast<char*>(::operator new(block * (count + 1)));
    {
        const std::lock_guard lock(chunksMutex);
        auto* chunk = reinterpret_cast<Chunk*>(memory);
        chunk->previous = lastChunk;
        lastChunk = chunk;
        chunkBytes += block * (count + 1);
    }
    // The first block is handed out; the others go on the free list in address order.
    char* const first = memory + block;
    Block*& head = free_[Class(size)];
    for (std::size_t i = count; i-- > 1;) {
        Block* b = reinterpret_cast<Block*>(first + i * block);
        b->next = head;
        head = b;
    }
    return first;
}

}  // namespace tirnel
