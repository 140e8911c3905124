/*
 * Holds one pair at a time: a block of movable global memory and the COM stream over it. Opening
 * or attaching closes the previous pair, and readBytes locks the memory to copy out its current
 * contents.
 */
#include "graphics/MemoryStream.h"

#include <cstring>

namespace kx {

IStream* MemoryStream::openFromBytes(const ByteBlock& bytes, std::optional<unsigned> length) {
    close();
    const unsigned n = length ? *length : static_cast<unsigned>(bytes.size());
    // GMEM_ZEROINIT is what keeps bytes past the copied ones at zero when length is larger than
    // the block.
    win::unique_hglobal memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n));
    if (!memory) return nullptr;  // nothing to copy into: the load that follows fails
    {
        win::GlobalLockScope lock(memory.get());
        size_t copy = n < bytes.size() ? n : bytes.size();
        // A zero-sized movable block locks to no address.
        if (lock.get() && copy) std::memcpy(lock.get(), bytes.data(), copy);
    }
    IStream* stream = nullptr;
    // With FALSE, releasing the stream does not free the memory, which memory_ holds. On failure
    // the local handle frees it on return.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), FALSE, &stream)) || !stream) return nullptr;
    memory_ = std::move(memory);
    stream_.reset(stream);
    return stream;
}

void MemoryStream::close() {
    if (!stream_) return;
    stream_.reset();
    memory_.reset();
}

unsigned MemoryStream::getSize() const {
    return memory_ ? static_cast<unsigned>(GlobalSize(memory_.get())) : 0;
}

int MemoryStream::attachStream(IStream* stream) {
    close();
    stream_.reset(stream);
    HGLOBAL h = nullptr;
    if (stream && SUCCEEDED(GetHGlobalFromStream(stream, &h)) && h) {
        // memory_ now holds the stream's own memory, so getSize and readBytes see what the stream
        // holds.
        memory_.reset(h);
        return 1;
    }
    return 0;
}

ByteBlock MemoryStream::readBytes() const {
    if (!memory_) return {};
    win::GlobalLockScope lock(memory_.get());
    // The whole block is copied, at the size GlobalSize reports.
    size_t n = GlobalSize(memory_.get());
    if (!lock.get() || n == 0) return {};
    auto* p = static_cast<const unsigned char*>(lock.get());
    return ByteBlock(p, p + n);
}

}  // namespace kx
