/*
 * Counts memory surfaces as they are made and released. The constructor counts a surface when it
 * receives a DC. reset counts a release, then deletes the DC before the bitmap. detach hands the
 * DC away without counting. bits and pixel read the section's memory directly.
 */
#include "graphics/MemorySurface.h"

namespace kx {

SurfaceCounters& surfaceCounters() {
    static SurfaceCounters counters;
    return counters;
}

MemorySurface::MemorySurface(win::unique_hdc dc, win::unique_hbitmap bitmap, int width, int height)
    : bitmap_(std::move(bitmap)), dc_(std::move(dc)), width_(width), height_(height) {
    if (dc_) ++surfaceCounters().made;
}

MemorySurface& MemorySurface::operator=(MemorySurface&& o) noexcept {
    if (this != &o) {
        // This surface's own DC is released first. The moved-from surface ends empty, so its
        // destructor counts nothing.
        reset();
        dc_ = std::move(o.dc_);
        bitmap_ = std::move(o.bitmap_);
        width_ = std::exchange(o.width_, 0);
        height_ = std::exchange(o.height_, 0);
    }
    return *this;
}

void MemorySurface::reset() {
    if (dc_) ++surfaceCounters().released;
    dc_.reset();  // first: a bitmap still selected into a DC cannot be deleted
    bitmap_.reset();
    width_ = height_ = 0;
}

HDC MemorySurface::detach() {
    bitmap_.release();  // stays selected: the DC's owner deletes it with the DC
    width_ = height_ = 0;
    return dc_.release();
}

void* MemorySurface::bits() const {
    DIBSECTION ds{};
    if (!bitmap_ || GetObject(bitmap_.get(), sizeof ds, &ds) != sizeof ds) return nullptr;
    return ds.dsBm.bmBits;
}

unsigned MemorySurface::pixel(int x, int y) const {
    auto* p = static_cast<const unsigned*>(bits());
    if (!p || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Flushes pending GDI drawing so that the memory read includes it.
    GdiFlush();
    // Rows are stored bottom-up: with a height of 4, y 0 reads row 3.
    return p[static_cast<size_t>(height_ - 1 - y) * width_ + x];
}

}  // namespace kx
