/*
 * Reaches GDI+'s own allocator through functions looked up at run time. Also converts 8-bit text
 * into the UTF-16 blocks and pointer-length pairs that GDI+ text calls take.
 */
#include "graphics/NativeObject.h"

#include <cstring>

namespace kx {

void* NativeObject::gdipAlloc(unsigned size) {
    auto alloc = reinterpret_cast<decltype(&Gdiplus::DllExports::GdipAlloc)>(gdip::proc(gdip::Fn::GdipAlloc));
    // If the function cannot be found, nothing is allocated and null is returned.
    return alloc ? alloc(size) : nullptr;
}

void NativeObject::gdipFree(void* block) {
    auto release = reinterpret_cast<decltype(&Gdiplus::DllExports::GdipFree)>(gdip::proc(gdip::Fn::GdipFree));
    if (release && block) release(block);
}

ByteBlock toWideText(const Text& text) {
    if (text.empty()) return {};
    // With a length of -1 the count includes the terminator: "abc" gives 4 units, an 8-byte block.
    int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return {};
    ByteBlock block(static_cast<size_t>(n) * 2, 0);
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<WCHAR*>(block.data()), n);
    // The conversion of the counted bytes writes no terminator; the last unit stays zero.
    block[block.size() - 1] = 0;
    block[block.size() - 2] = 0;
    return block;
}

WideArg wideArg(const ByteBlock& utf16) {
    WideArg a;
    if (utf16.size() < 2) return a;
    a.text = reinterpret_cast<const WCHAR*>(utf16.data());
    // An odd last byte is ignored.
    size_t units = utf16.size() / 2;
    size_t n = 0;
    while (n < units && a.text[n] != 0) ++n;
    a.length = static_cast<INT>(n);
    return a;
}

}  // namespace kx
