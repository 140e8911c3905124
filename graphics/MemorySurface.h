#pragma once
// A memory device context with its own blank 32-bpp DIB section selected into it. The
// surface owns both: deleting a DC leaves the bitmap selected into it behind, so the
// context is deleted first (which frees the selection) and the section after it.
#include "base/ScopedWin.h"

namespace kx {

// How many surfaces have been made and released in the process: a surface counts when it
// holds a device context, a release when that context is deleted (by the surface itself or
// by the raw owner it was handed to).
struct SurfaceCounters {
    long long made = 0;
    long long released = 0;
};
SurfaceCounters& surfaceCounters();

class MemorySurface {
public:
    MemorySurface() = default;
    MemorySurface(win::unique_hdc dc, win::unique_hbitmap bitmap, int width, int height);
    MemorySurface(MemorySurface&& o) noexcept { *this = std::move(o); }
    MemorySurface& operator=(MemorySurface&& o) noexcept;
    ~MemorySurface() { reset(); }

    void reset();
    // Hands the device context to a raw owner (a window property, an item's face) that
    // frees it, with the bitmap selected into it, through deleteMemoryDC.
    HDC detach();
    HDC dc() const { return dc_.get(); }
    HBITMAP bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return static_cast<bool>(dc_); }

    // The section's pixels: bottom-up rows of premultiplied BGRA, stride width * 4.
    void* bits() const;
    // The pixel at (x, y) counted from the top, as 0xAARRGGBB; 0 outside the surface.
    unsigned pixel(int x, int y) const;

private:
    win::unique_hbitmap bitmap_;
    win::unique_hdc dc_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kx
