#pragma once
// A private copy of a byte block in movable global memory, offered to GDI+ as a COM stream.
// GDI+ reads an image's stream lazily while the image exists, so an image keeps its stream
// open from its load until it is disposed.
#include <objidl.h>

#include <optional>

#include "base/ByteBlock.h"
#include "base/ScopedWin.h"

namespace kx {

class MemoryStream {
public:
    MemoryStream() = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    ~MemoryStream() { close(); }

    // Replaces what was held by a stream over a copy of the first `length` bytes (default:
    // all); bytes past the block's end stay zero. The object keeps the stream's reference.
    IStream* openFromBytes(const ByteBlock& bytes, std::optional<unsigned> length = std::nullopt);
    void close();
    unsigned getSize() const;
    IStream* getStream() const { return stream_.get(); }
    HGLOBAL getHglobal() const { return memory_.get(); }
    // Takes over the caller's reference; 1 when the stream is backed by global memory.
    int attachStream(IStream* stream);
    ByteBlock readBytes() const;

private:
    // Declared first so that it is freed after the stream over it is released.
    win::unique_hglobal memory_;
    win::com_ptr<IStream> stream_;
};

}  // namespace kx
