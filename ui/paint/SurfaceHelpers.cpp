/*
 * Makes, measures, blends and releases 32-bpp memory surfaces, and keeps them in window
 * properties. The two public blend routines share one clipping step: it cuts a source rectangle
 * that reaches past the source bitmap and scales the destination to match, because GdiAlphaBlend
 * draws nothing for such a rectangle. deleteMemoryDC frees a context together with its selected
 * bitmap, but skips the stock bitmap that every fresh context starts with. The property routines
 * write the new value first and only then free the previous surface with deleteMemoryDC.
 */
#include "ui/paint/SurfaceHelpers.h"

#include <algorithm>
#include <cmath>

#include "graphics/Bitmap.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/WindowProperties.h"

namespace {

// Every memory context starts with the same stock 1x1 bitmap; it is never deleted.
HGDIOBJ defaultBitmap() {
    // Made once, on first use, from a throwaway context. That context is deleted before the lambda
    // returns, but the stock bitmap it reports is not deleted with it. A failed CreateCompatibleDC
    // caches nullptr for every later call.
    static const HGDIOBJ stock = [] {
        win::unique_hdc dc(CreateCompatibleDC(nullptr));
        return dc ? GetCurrentObject(dc.get(), OBJ_BITMAP) : nullptr;
    }();
    return stock;
}

int blend(HDC destDC, int dx, int dy, int dw, int dh, HDC sourceDC, int sx, int sy, int sw, int sh,
          int constantAlpha, BYTE format) {
    const SIZE size = surfaceSize(sourceDC);
    // An empty rectangle on either side draws nothing and returns 0 before GDI is called.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return 0;
    // Cut the source to the surface; the destination shrinks in proportion.
    const int left = std::max(sx, 0), top = std::max(sy, 0);
    const int right = std::min(sx + sw, static_cast<int>(size.cx));
    const int bottom = std::min(sy + sh, static_cast<int>(size.cy));
    if (right <= left || bottom <= top) return 0;
    // Only a source that was actually cut is rescaled; an untouched one passes through as it is.
    // Example: sx = -10, sw = 100 on a 50-wide surface with dx = 0, dw = 200 gives left 0 and
    // right 50. Then nx = 10*200/100 = 20 and nr = 60*200/100 = 120, so source 0..50 is drawn into
    // destination 20..120, which keeps the 2:1 scale.
    if (left != sx || top != sy || right != sx + sw || bottom != sy + sh) {
        auto scale = [](int v, int num, int den) {
            // Widened to 64 bits so that v * num cannot overflow int; the division truncates
            // toward zero.
            return static_cast<int>(static_cast<long long>(v) * num / den);
        };
        const int nx = dx + scale(left - sx, dw, sw), ny = dy + scale(top - sy, dh, sh);
        const int nr = dx + scale(right - sx, dw, sw), nb = dy + scale(bottom - sy, dh, sh);
        dx = nx;
        dy = ny;
        dw = nr - nx;
        dh = nb - ny;
        sx = left;
        sy = top;
        sw = right - left;
        sh = bottom - top;
        // Truncation can scale a thin cut source down to no destination pixels, and that case also
        // returns 0.
        if (dw <= 0 || dh <= 0) return 0;
    }
    // format is AC_SRC_ALPHA for per-pixel alpha or 0 for the constant alone; the constant alpha
    // goes through a byte cast, so values outside 0..255 wrap.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(constantAlpha), format};
    return GdiAlphaBlend(destDC, dx, dy, dw, dh, sourceDC, sx, sy, sw, sh, bf) ? 1 : 0;
}

}  // namespace

SIZE surfaceSize(HDC dc) {
    BITMAP bm{};
    // Reads whichever bitmap is selected right now, so a fresh memory context reports its stock
    // 1x1 bitmap. A null context, no bitmap, or a GetObject size mismatch gives {0, 0}.
    HGDIOBJ bitmap = dc ? GetCurrentObject(dc, OBJ_BITMAP) : nullptr;
    if (!bitmap || GetObject(bitmap, sizeof bm, &bm) != sizeof bm) return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

int deleteMemoryDC(HDC dc) {
    if (!dc) return 0;
    // The bitmap is read before the context is deleted, because after that it can no longer be
    // reached through the context.
    HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    win::unique_hdc(dc).reset();  // first: a bitmap still selected cannot be deleted
    // The stock bitmap is shared by every fresh context and must stay; any other bitmap selected
    // here is freed with the context.
    if (bitmap && bitmap != defaultBitmap()) win::unique_hbitmap(static_cast<HBITMAP>(bitmap)).reset();
    // Counts every non-null release, whether or not a bitmap was freed with it.
    ++kx::surfaceCounters().released;
    return 1;
}

RECT windowRectRelativeTo(HWND window, HWND reference) {
    RECT w{}, r{};
    GetWindowRect(window, &w);
    GetWindowRect(reference, &r);
    // Both rectangles are in screen coordinates, so the result is an offset that goes negative
    // when window sits above or left of reference.
    return RECT{w.left - r.left, w.top - r.top, w.right - r.left, w.bottom - r.top};
}

kx::MemorySurface createBlankOrImageDC(int width, int height, const ByteBlock& imageBytes, int fromImage) {
    if (!fromImage) return kx::createBlankDCForRect(RECT{0, 0, width, height});
    win::unique_hbitmap bitmap;
    int w = 0, h = 0;
    {
        kx::Bitmap picture;
        if (picture.loadFromBytes(imageBytes)) {
            bitmap.reset(picture.toHbitmap(0));
            w = picture.getWidth();
            h = picture.getHeight();
        }
    }
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    if (!dc) return {};
    if (bitmap) SelectObject(dc.get(), bitmap.get());
    // A failed decode keeps the context's stock bitmap and reports 0 x 0, not the width and height
    // that were asked for.
    if (!bitmap) w = h = 0;
    return kx::MemorySurface(std::move(dc), std::move(bitmap), w, h);
}

int alphaBlendPerPixel(HDC destDC, int destX, int destY, int destWidth, int destHeight, HDC sourceDC,
                       int sourceX, int sourceY, int sourceWidth, int sourceHeight, int constantAlpha) {
    return blend(destDC, destX, destY, destWidth, destHeight, sourceDC, sourceX, sourceY, sourceWidth,
                 sourceHeight, constantAlpha, AC_SRC_ALPHA);
}

int alphaBlendWithConstant(HDC destDC, int destX, int destY, int destWidth, int destHeight, HDC sourceDC,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight, int constantAlpha) {
    return blend(destDC, destX, destY, destWidth, destHeight, sourceDC, sourceX, sourceY, sourceWidth,
                 sourceHeight, constantAlpha, 0);
}

void addRoundRectToPathI(kx::GraphicsPath& path, float x, float y, float width, float height, int diameter) {
    if (diameter == 0) {
        path.addRectangle(x, y, width, height);
        return;
    }
    // Example: 150 becomes 100 and -5 becomes 1; only exactly 0 takes the square-cornered branch.
    const int d = std::clamp(diameter, 1, 100);
    const float right = x + width, bottom = y + height;
    const float fd = static_cast<float>(d);
    auto t = [](float v) { return static_cast<int>(v); };  // toward zero
    // Arcs run top-right (270), bottom-right (0), bottom-left (90), top-left (180), each spanning
    // 90 degrees. Their box corners are truncated toward zero, while the closing line keeps float
    // coordinates.
    path.addArcI(t(right - fd), t(y), d, d, 270, 90);
    path.addArcI(t(right - fd), t(bottom - fd), d, d, 0, 90);
    path.addArcI(t(x), t(bottom - fd), d, d, 90, 90);
    path.addArcI(t(x), t(y), d, d, 180, 90);
    path.addLine(x + fd, y, right - fd / 2, y);
    path.closeFigure();
}

HDC surfaceProperty(HWND window, const char* name) { return reinterpret_cast<HDC>(readProp(window, name)); }

void replaceSurfaceProperty(HWND window, const char* name, kx::MemorySurface surface) {
    HDC old = surfaceProperty(window, name);
    // The new context is stored before the old one is freed, so the property never names a deleted
    // context; detach hands the surface's ownership to the window.
    writeProp(window, name, reinterpret_cast<std::intptr_t>(surface.detach()));
    deleteMemoryDC(old);
}

void releaseSurfaceProperty(HWND window, const char* name) {
    HDC old = surfaceProperty(window, name);
    writeProp(window, name, 0);
    // A null old value makes deleteMemoryDC return 0 without doing anything.
    deleteMemoryDC(old);
}
