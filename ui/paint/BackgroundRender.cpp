// The form's background surface: rendered behind the items, and presented on request.
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/SolidBrush.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

// The staleness flag is left to the window procedure, which clears it after every paint:
// attaching sets it and then renders, and a render that cleared it would leave the first
// paint nothing to present.
void Form::renderBackground(bool present, bool repaintItems) {
    HWND window = formWindowHandle;
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return;
    RECT r{};
    GetClientRect(window, &r);
    if (formWidth && formHeight) {
        r.right = formWidth;
        r.bottom = formHeight;
    }
    kx::MemorySurface surface = kx::createBlankDCForRect(r);
    {
        kx::Graphics graphics;
        graphics.createFromHdc(surface.dc());
        graphics.setTextRenderingHint(3);
        if (backgroundColor >= 0) {
            kx::SolidBrush brush;
            brush.create(kx::colorToArgb(static_cast<std::uint32_t>(backgroundColor),
                                         layered || embedded ? backgroundAlpha : 255));
            graphics.fillRectangleI(brush, 0, 0, r.right - r.left, r.bottom - r.top);
        }
    }
    // The new surface is published before the old one goes, so the two never share a handle.
    replaceSurfaceProperty(window, prop::backgroundSurface, std::move(surface));

    if (repaintItems) {
        for (int i = 1; i <= record->itemCount(); ++i) {
            const ItemRecord& item = *record->item(i);
            if (!item.free && item.visible == 1 && item.object) item.object->paint(PAINT_NORMAL);
        }
    }
    const bool fading = readProp(window, prop::crossFading) == 1;
    HDC fadeSource = fading ? fadePreviousDC.dc() : nullptr;
    const int fadeAlpha = fading ? static_cast<int>(readProp(window, prop::crossFadeAlpha)) : 255;
    if (present) {
        HDC composed = composeWindowIntoCache(window, fadeSource, fadeAlpha);
        if (readProp(window, prop::layeredMode) == 1) {
            kx::updateLayeredWindow(window, composed, 255);
        } else if (HDC target = windowDCExcludingChildren(window)) {
            win::WindowDC borrowed(window, target);
            BitBlt(target, 0, 0, r.right, r.bottom, composed, 0, 0, SRCCOPY);
        }
    } else if (embedded && !embeddedFromPopup && firstPaintPending &&
               readProp(ownerWindow, prop::layeredMode) != 1) {
        composeWindow(window);  // fills the image cache
    }
}

void Form::updateRoundedRegion() {}
