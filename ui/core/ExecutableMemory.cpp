/*
 * Hands out blocks that hold a copy of the given bytes and may be run as code, taken from
 * VirtualAlloc on Windows and from mmap elsewhere. One atomic counter goes up for each block
 * handed out and down for each block given back, and liveExecutableBlocks reads it.
 */
#include "ui/core/ExecutableMemory.h"

#include <atomic>

namespace {
std::atomic<std::size_t> liveBlocks{0};
}

std::size_t liveExecutableBlocks() { return liveBlocks.load(); }

#ifdef _WIN32
#include <windows.h>

void* allocExecutable(const unsigned char* bytes, std::size_t count) {
    void* block = VirtualAlloc(nullptr, count, MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    if (!block) return nullptr;
    RtlMoveMemory(block, bytes, count);
    // The instruction cache is flushed after the copy so that the processor runs the new bytes,
    // not stale ones.
    FlushInstructionCache(GetCurrentProcess(), block, count);
    ++liveBlocks;
    return block;
}

void freeExecutable(void* block, std::size_t) {
    // The count drops only when the release succeeds, so a null block or a failed release leaves
    // it unchanged.
    if (block && VirtualFree(block, 0, MEM_RELEASE)) --liveBlocks;
}

#else
#include <sys/mman.h>

#include <cstring>

void* allocExecutable(const unsigned char* bytes, std::size_t count) {
    void* block = mmap(nullptr, count, PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    std::memcpy(block, bytes, count);
    ++liveBlocks;
    return block;
}

void freeExecutable(void* block, std::size_t count) {
    if (block && munmap(block, count) == 0) --liveBlocks;
}
#endif
