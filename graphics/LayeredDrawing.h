#pragma once
// Free routines of every layered drawing: blank 32-bpp surfaces, rounded-rectangle paths,
// the per-pixel-alpha window update, colour conversion and small value helpers.
#include <optional>

#include "base/ScopedWin.h"
#include "graphics/GraphicsTypes.h"
#include "graphics/MemorySurface.h"

namespace kx {

class GraphicsPath;

// Low half, 0..65535 (not sign-extended).
inline int loWord(std::uint32_t v) { return static_cast<int>(v & 0xFFFF); }
// High half with its sign kept, -32768..32767.
inline int hiWord(std::uint32_t v) { return static_cast<int>(static_cast<std::int32_t>(v) >> 16); }

// The library's 0x00BBGGRR colour value as 0xAARRGGBB; only the low 8 bits of alpha count.
inline ArgbColor colorToArgb(std::uint32_t color, int alpha = 255) {
    return (static_cast<ArgbColor>(alpha & 0xFF) << 24) | ((color & 0xFF) << 16) | (color & 0xFF00) |
           ((color >> 16) & 0xFF);
}

inline RectF makeRectF(float x, float y, float width, float height) { return RectF(x, y, width, height); }

// A bottom-up 32-bpp section for the screen, all bytes 0; empty on failure.
win::unique_hbitmap createDibSection32(int width, int height);

// A screen-compatible memory DC with a blank section of the rectangle's size selected.
MemorySurface createBlankDCForRect(const RECT& rect);

// Rounded corners of bounding box radius x radius (radius clamped to 1..100; 0: a plain
// rectangle); the bottom-right box is one pixel larger so that it still ends at the far corner.
void addRoundRectToPath(GraphicsPath& path, float x, float y, float width, float height, int radius);

// One layered-window update as it is asked for: the window, the surface, the constant
// alpha, the window's new screen rectangle and the source point.
struct LayeredFrame {
    HWND window = nullptr;
    HDC surface = nullptr;
    int alpha = 255;
    RECT rect{};
    POINT source{};
};
// Sees every layered-window update before it is made; the update is made all the same.
// Null (the default) sees nothing. The screen cannot be read back for alpha, so this is
// where tests watch the frames.
using LayeredFrameObserver = void (*)(const LayeredFrame& frame, void* context);
void setLayeredFrameObserver(LayeredFrameObserver observer, void* context);

// Puts the surface on the screen as the window's per-pixel-alpha image; omitted position and
// size are the window's current ones.
void updateLayeredWindow(HWND window, HDC surface, int alpha = 255, std::optional<int> x = std::nullopt,
                         std::optional<int> y = std::nullopt, std::optional<int> width = std::nullopt,
                         std::optional<int> height = std::nullopt, int srcX = 0, int srcY = 0);

}  // namespace kx
