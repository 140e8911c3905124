#pragma once
// Blocks of memory that may be written and then run as code. The Windows build takes
// them from VirtualAlloc; a plain POSIX build (used to run the 32-bit machine code on a
// 32-bit Linux host) takes them from mmap, so the code generators need no windows.h.
#include <cstddef>

// A new readable, writable and executable block holding a copy of the bytes; nullptr
// when no block can be had (nothing is copied then).
void* allocExecutable(const unsigned char* bytes, std::size_t count);
// Gives a block from allocExecutable back; count is the size it was made with.
void freeExecutable(void* block, std::size_t count);
// Blocks handed out and not yet given back (the shared stubs included), so that a test
// can see code memory stay flat over many create and destroy cycles.
std::size_t liveExecutableBlocks();
