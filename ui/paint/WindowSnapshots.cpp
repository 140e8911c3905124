/*
 * Reads a form's composed pixels back. copyDCToBitmap copies a surface into a new 32-bpp section
 * and can release the source. colorAt picks which composition to sample from the form's layered
 * mode. snapshot composes the form, scales it and encodes the result.
 */
#include "ui/paint/WindowSnapshots.h"

#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

win::unique_hbitmap copyDCToBitmap(HDC dc, int width, int height, int deleteSource) {
    win::unique_hbitmap bitmap = kx::createDibSection32(width, height);
    {
        win::unique_hdc target(CreateCompatibleDC(nullptr));
        if (target && bitmap) {
            // The scope ends before the return, so the section is no longer selected into any DC
            // when the caller gets it.
            win::SelectObjectScope selected(target.get(), bitmap.get());
            BitBlt(target.get(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
        }
    }
    // The source is released even when the section or the blit failed.
    if (deleteSource) deleteMemoryDC(dc);
    return bitmap;
}

int Form::colorAt(int x, int y) {
    HWND window = formWindowHandle;
    if (!windowRegistry.recordOf(window)) return -1;
    // For a form embedded in a layered host, the host keeps the image cache, so its composition is
    // sampled instead.
    const bool hostLayered = embedded && readProp(ownerWindow, prop::layeredMode) == 1;
    if (hostLayered) {
        // The host's composition holds the form at the form's place in the host.
        const RECT at = windowRectRelativeTo(window, ownerWindow);
        kx::MemorySurface composed = composeWindow(ownerWindow);
        return static_cast<int>(GetPixel(composed.dc(), x + at.left, y + at.top));
    }
    if (!embedded && readProp(window, prop::layeredMode) == 1) {
        kx::MemorySurface composed = composeWindow(window);
        return static_cast<int>(GetPixel(composed.dc(), x, y));
    }
    // Otherwise the window's image cache is read without composing again.
    return static_cast<int>(GetPixel(surfaceProperty(window, prop::imageCache), x, y));
}

ByteBlock Form::snapshot(Text* format, std::optional<int> width, std::optional<int> height) {
    // An empty or missing format falls back to BMP; the caller's format is set to the one used.
    Text used = format && !format->empty() ? *format : Text(kx::kImageFormatBmp);
    if (format) *format = used;
    const int w = width.value_or(formWidth), h = height.value_or(formHeight);
    kx::MemorySurface scaled = createBlankOrImageDC(w, h, ByteBlock(), 0);
    {
        kx::MemorySurface composed = composeWindow(handle());
        // The default stretch mode ANDs the rows it drops, which turns a scaled picture dark.
        SetStretchBltMode(scaled.dc(), COLORONCOLOR);
        StretchBlt(scaled.dc(), 0, 0, w, h, composed.dc(), 0, 0, formWidth, formHeight, SRCCOPY);
    }
    // detach hands the surface over, and deleteSource 1 releases it inside the copy.
    win::unique_hbitmap bitmap = copyDCToBitmap(scaled.detach(), w, h, 1);
    kx::Bitmap picture;
    if (!bitmap || !picture.fromHbitmap(bitmap.get())) return ByteBlock();
    return picture.saveToBytes(used);
}
