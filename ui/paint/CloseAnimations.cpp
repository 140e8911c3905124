// What a form does when it is asked to close: the closing query and the close animation.
#include "ui/paint/CloseAnimations.h"

#include "graphics/Bitmap.h"
#include "graphics/Image.h"
#include "payload/PayloadTable.h"
#include "ui/core/Form.h"
#include "ui/paint/BackgroundRender.h"
#include "ui/paint/Flip3D.h"
#include "ui/paint/ShowAnimations.h"
#include "ui/paint/BackgroundRender.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"
#include "ui/paint/WindowSnapshots.h"

namespace {

// When the snapshot of a window that is not a skinned form drops WS_EX_LAYERED first.
enum class SnapshotStyle { dropLayered, dropLayeredWhenSet, keep };

// A skinned form's window is composed; any other window's own pixels are read back, through
// BMP bytes, at the size of its whole window rectangle.
kx::MemorySurface closeSource(HWND window, SnapshotStyle style) {
    if (isSkinnedWindow(window)) return composeWindow(window);
    if (style == SnapshotStyle::dropLayered ||
        (style == SnapshotStyle::dropLayeredWhenSet && hasLayeredStyle(window)))
        removeLayeredStyle(window);
    RECT r{}, client{};
    GetWindowRect(window, &r);
    GetClientRect(window, &client);
    ByteBlock bytes;
    {
        win::WindowDC dc(window, GetWindowDC(window));
        win::unique_hbitmap pixels = copyDCToBitmap(dc.get(), r.right - r.left, r.bottom - r.top, 0);
        kx::Bitmap picture;
        if (pixels && picture.fromHbitmap(pixels.get())) bytes = picture.saveToBytes(Text(kx::kImageFormatBmp));
    }
    return createBlankOrImageDC(client.right, client.bottom, bytes, 1);
}

// The ten-frame closes: one client-sized frame, reused, never cleared.
void playTenFrameClose(HWND window, int number, FrameDraw draw, SnapshotStyle style, bool addStyle = true,
                       const ByteBlock& streakPicture = ByteBlock()) {
    RECT client{};
    GetClientRect(window, &client);
    kx::MemorySurface source = closeSource(window, style);
    kx::MemorySurface frame = createBlankOrImageDC(client.right, client.bottom, ByteBlock(), 0);
    RECT r{};
    GetWindowRect(window, &r);
    // The window is about to be destroyed: the style is never taken away again.
    if (addStyle) addLayeredStyle(window, false);
    playFramePlan(window, closeFramePlan(number, r), source.dc(), r.right - r.left, r.bottom - r.top,
                  frame.dc(), draw, streakPicture);
}

}  // namespace

int hasLayeredStyle(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) ? 1 : 0;
}

void closeZoomOut(HWND window) { playTenFrameClose(window, 1, FrameDraw::stretch, SnapshotStyle::dropLayered); }
void closePulse(HWND window) {
    playTenFrameClose(window, 2, FrameDraw::stretch, SnapshotStyle::dropLayeredWhenSet);
}
void closeFade(HWND window, int layered) {
    playTenFrameClose(window, 3, FrameDraw::stretch, SnapshotStyle::keep, !layered);
}
void closeCollapseVertical(HWND window) {
    playTenFrameClose(window, 4, FrameDraw::blend, SnapshotStyle::dropLayered);
}
void closeToTop(HWND window) { playTenFrameClose(window, 5, FrameDraw::stretch, SnapshotStyle::dropLayered); }
void closeToBottom(HWND window) { playTenFrameClose(window, 6, FrameDraw::stretch, SnapshotStyle::dropLayered); }
void closeToLeft(HWND window) { playTenFrameClose(window, 7, FrameDraw::stretch, SnapshotStyle::dropLayered); }
void closeToRight(HWND window) { playTenFrameClose(window, 8, FrameDraw::stretch, SnapshotStyle::dropLayered); }
void closeCollapseHorizontal(HWND window) {
    playTenFrameClose(window, 9, FrameDraw::stretch, SnapshotStyle::dropLayered);
}

void closeTvOff(HWND window) {
    playTenFrameClose(window, 11, FrameDraw::blend, SnapshotStyle::dropLayered, true,
                      payloadBytes(PayloadId::tvStreakPicture));
}

void closeFlip3D(HWND window) {
    if (!isSkinnedWindow(window)) return;
    RECT client{};
    GetClientRect(window, &client);
    // A mouse-transparent window of the library is layered already.
    if (!hasTransparentExStyle(window)) addLayeredStyle(window, false);
    kx::MemorySurface source = composeWindow(window);
    // Nothing follows: the window keeps the flip's last frame until it is destroyed.
    flip3D(window, client.right, client.bottom, source.dc(), true);
}

int Form::onClose(HWND window, UINT, WPARAM, LPARAM) {
    if (closingQueryRoutine &&
        callRoutine(closingQueryRoutine, {reinterpret_cast<std::uintptr_t>(window)}) != 1)
        return 0;
    syncShadowWindow(window, 0, 1);
    switch (closeAnimation) {
    case 1: closeZoomOut(window); break;
    case 2: closePulse(window); break;
    case 3: closeFade(window, layered); break;
    case 4: closeCollapseVertical(window); break;
    case 5: closeToTop(window); break;
    case 6: closeToBottom(window); break;
    case 7: closeToLeft(window); break;
    case 8: closeToRight(window); break;
    case 9: closeCollapseHorizontal(window); break;
    case 10: closeFlip3D(window); break;
    case 11: closeTvOff(window); break;
    default: break;
    }
    return 1;
}
