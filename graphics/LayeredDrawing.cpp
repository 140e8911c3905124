/*
 * Makes blank 32-bpp DIB surfaces, rounded-rectangle paths and per-pixel-alpha window updates for
 * layered drawing. updateLayeredWindow first reports each update to the single observer stored by
 * setLayeredFrameObserver, then makes the update.
 */
#include "graphics/LayeredDrawing.h"

#include "graphics/GraphicsPath.h"

namespace kx {

win::unique_hbitmap createDibSection32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // With DIB_RGB_COLORS no device context is needed. The pixel pointer is not requested here;
    // MemorySurface::bits reads it back later.
    return win::unique_hbitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0));
}

MemorySurface createBlankDCForRect(const RECT& rect) {
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    win::unique_hbitmap bitmap = createDibSection32(w, h);
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    // If the DC cannot be made, the surface is empty. If the section cannot be made, the DC is
    // still returned, with a size of 0 x 0.
    if (!dc) return {};
    // The selection is never undone: the surface deletes the DC before the section.
    if (bitmap) SelectObject(dc.get(), bitmap.get());
    return MemorySurface(std::move(dc), std::move(bitmap), bitmap ? w : 0, bitmap ? h : 0);
}

void addRoundRectToPath(GraphicsPath& path, float x, float y, float width, float height, int radius) {
    if (radius == 0) {
        path.addRectangle(x, y, width, height);
        return;
    }
    // Example: a radius of 150 draws 100-pixel corners, and -5 draws 1-pixel ones.
    float r = static_cast<float>(radius < 1 ? 1 : radius > 100 ? 100 : radius);
    // The corners run clockwise from the top right, so the straight joins that closeFigure adds
    // form the four edges.
    path.addArc(x + width - r, y, r, r, 270, 90);
    path.addArc(x + width - r - 1, y + height - r - 1, r + 1, r + 1, 0, 90);
    path.addArc(x, y + height - r, r, r, 90, 90);
    path.addArc(x, y, r, r, 180, 90);
    path.closeFigure();
}

namespace {
LayeredFrameObserver frameObserver = nullptr;
void* frameObserverContext = nullptr;
}  // namespace

void setLayeredFrameObserver(LayeredFrameObserver observer, void* context) {
    frameObserver = observer;
    frameObserverContext = context;
}

void updateLayeredWindow(HWND window, HDC surface, int alpha, std::optional<int> x, std::optional<int> y,
                         std::optional<int> width, std::optional<int> height, int srcX, int srcY) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT dst{x ? *x : r.left, y ? *y : r.top};
    SIZE size{width ? *width : r.right - r.left, height ? *height : r.bottom - r.top};
    POINT src{srcX, srcY};
    // AC_SRC_ALPHA makes each pixel's own alpha count, so the surface must hold premultiplied
    // colour; alpha then scales the whole window.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), AC_SRC_ALPHA};
    // The observer gets the rectangle actually used, after missing values are filled from the
    // window's current rectangle.
    if (frameObserver)
        frameObserver({window, surface, alpha, {dst.x, dst.y, dst.x + size.cx, dst.y + size.cy}, src},
                      frameObserverContext);
    UpdateLayeredWindow(window, nullptr, &dst, &size, surface, &src, 0, &blend, ULW_ALPHA);
}

}  // namespace kx
