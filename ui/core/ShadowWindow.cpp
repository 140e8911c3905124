/*
 * Runs the drop-shadow window: the pending owner, width and radius globals must be set before the
 * window is created, since its WM_CREATE links owner and shadow through properties, copies the
 * shared shadow skin into a record slot and places the shadow at the bottom of the z-order.
 * Painting draws that skin over the whole window while clipping out the owner's client shape, then
 * pushes the surface to the layered window. Slots are marked free on destroy and reused rather
 * than erased.
 */
#include "ui/core/ShadowWindow.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/WindowProperties.h"

std::vector<ShadowRecord> shadowRecords;
kx::NinePatchSkin shadowImage;
HWND pendingShadowOwner = nullptr;
int pendingShadowWidth = 0;
int pendingShadowRadius = 0;

namespace {
constexpr int kExcludeCombineMode = 4;
}

// Returns a 1-based slot number so that 0 can mean no free slot.
int ShadowWindow::findFreeRecord() {
    for (size_t i = 0; i < shadowRecords.size(); ++i)
        if (shadowRecords[i].free == 1) return static_cast<int>(i) + 1;
    return 0;
}

void ShadowWindow::onCreate(HWND window) {
    writeProp(pendingShadowOwner, prop::shadowWindow, reinterpret_cast<std::intptr_t>(window));
    writeProp(window, prop::shadowOwner, reinterpret_cast<std::intptr_t>(pendingShadowOwner));
    writeProp(window, prop::shadowWidth, pendingShadowWidth);
    writeProp(window, prop::shadowRadius, pendingShadowRadius);
    // Without a loaded skin no record is taken, and paint later leaves the surface blank.
    if (shadowImage.isLoaded()) {
        int index = findFreeRecord();
        if (!index) {
            shadowRecords.emplace_back();
            index = static_cast<int>(shadowRecords.size());
        }
        writeProp(window, prop::shadowRecord, index);
        ShadowRecord& record = shadowRecords[index - 1];
        record.skin = shadowImage.copy();
        record.free = 0;
        record.window = window;
    }
    RECT r{};
    GetWindowRect(pendingShadowOwner, &r);
    const int w = pendingShadowWidth;
    // Example: owner (100, 100)-(400, 300) with width 10 gives a shadow at (90, 90) sized 320 by
    // 220.
    SetWindowPos(window, HWND_BOTTOM, r.left - w, r.top - w, r.right - r.left + 2 * w, r.bottom - r.top + 2 * w, 0);
}

void ShadowWindow::paint(HWND window) {
    const int w = static_cast<int>(readProp(window, prop::shadowWidth));
    const int radius = static_cast<int>(readProp(window, prop::shadowRadius));
    HWND owner = reinterpret_cast<HWND>(readProp(window, prop::shadowOwner));
    RECT ownerClient{}, client{};
    GetClientRect(owner, &ownerClient);
    GetClientRect(window, &client);
    kx::MemorySurface surface = kx::createBlankDCForRect(client);
    {
        kx::Graphics graphics;
        graphics.createFromHdc(surface.dc());
        kx::GraphicsPath path;
        path.create();
        // The owner's client size is placed at (w, w) so it lines up with the owner inside the
        // larger shadow; in exclude mode the skin is drawn only outside that shape.
        const float cw = static_cast<float>(ownerClient.right), ch = static_cast<float>(ownerClient.bottom);
        if (radius > 0)
            kx::addRoundRectToPath(path, static_cast<float>(w), static_cast<float>(w), cw, ch, radius);
        else
            path.addRectangle(static_cast<float>(w), static_cast<float>(w), cw, ch);
        graphics.setClipPath(path, kExcludeCombineMode);
        const int index = static_cast<int>(readProp(window, prop::shadowRecord));
        if (index >= 1 && index <= static_cast<int>(shadowRecords.size())) {
            kx::NinePatchSkin& skin = shadowRecords[index - 1].skin;
            skin.setTarget(0, 0, client.right, client.bottom);
            skin.drawState1(graphics);
        }
    }
    // The inner scope ends the graphics and path objects before the surface is handed to the
    // layered window.
    kx::updateLayeredWindow(window, surface.dc());
}

LRESULT ShadowWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            onCreate(window);
            paint(window);
            break;
        case WM_SIZE:
            paint(window);
            break;
        case WM_DESTROY: {
            int index = static_cast<int>(readProp(window, prop::shadowRecord));
            // The slot keeps its skin copy until reused, and the window's record property is not
            // cleared.
            if (index > 0 && index <= static_cast<int>(shadowRecords.size())) shadowRecords[index - 1].free = 1;
            break;
        }
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK shadowWindowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ShadowWindow::windowProc(window, message, wParam, lParam);
}
