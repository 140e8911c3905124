// The show animations a form plays on its first paint.
#include "ui/paint/ShowAnimations.h"
#include "ui/paint/BackgroundRender.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/Form.h"
#include "ui/paint/BackgroundRender.h"
#include "ui/paint/Flip3D.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

namespace {

void drawStreak(const AnimationFrame& row, HDC frame, const ByteBlock& picture) {
    kx::Graphics g;
    if (!g.createFromHdc(frame)) return;
    // The white replaces the collapsed image; the streak glows over it.
    g.clear(kx::colorToArgb(0xFFFFFF, row.whiteAlpha));
    kx::Image streak;
    if (streak.loadFromBytes(picture))
        g.drawImageRect(streak, row.streakX, row.streakY, static_cast<float>(row.streakWidth),
                        static_cast<float>(streak.getHeight()));
}

void drawRow(const AnimationFrame& row, HDC frame, HDC source, int sourceWidth, int sourceHeight,
             FrameDraw draw, const ByteBlock& streakPicture) {
    if (row.streakWidth > 0) {
        drawStreak(row, frame, streakPicture);
        return;
    }
    // A zero size draws nothing; a negative one would mirror the image.
    if (row.w <= 0 || row.h <= 0) return;
    if (draw == FrameDraw::stretch)
        StretchBlt(frame, 0, 0, row.w, row.h, source, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
    else
        alphaBlendPerPixel(frame, 0, 0, row.w, row.h, source, 0, 0, sourceWidth, sourceHeight, 255);
}

RECT windowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// The ten-frame shows: the client-sized frame (grow pixels wider and taller for the bounce)
// is reused and never cleared; the window is composed once.
void playTenFrameShow(HWND window, int layered, int number, int grow = 0) {
    RECT client{};
    GetClientRect(window, &client);
    kx::MemorySurface frame =
        createBlankOrImageDC(client.right + grow, client.bottom + grow, ByteBlock(), 0);
    kx::MemorySurface source = composeWindow(window);
    const RECT r = windowRectOf(window);
    if (!layered) addLayeredStyle(window, false);
    playFramePlan(window, showFramePlan(number, r), source.dc(), r.right - r.left, r.bottom - r.top,
                  frame.dc(), FrameDraw::stretch);
    frame.reset();
    source.reset();
    if (!layered) {
        removeLayeredStyle(window);
        InvalidateRect(window, nullptr, FALSE);
    }
}

}  // namespace

bool isSkinnedWindow(HWND window) { return readProp(window, prop::skinnedWindow) == 1; }

void playFramePlan(HWND window, const std::vector<AnimationFrame>& plan, HDC source, int sourceWidth,
                   int sourceHeight, HDC frame, FrameDraw draw, const ByteBlock& streakPicture) {
    // The default mode ANDs the rows a shrink drops together, which turns the image black.
    if (draw == FrameDraw::stretch) SetStretchBltMode(frame, COLORONCOLOR);
    for (const AnimationFrame& row : plan) {
        if (row.presented) {
            drawRow(row, frame, source, sourceWidth, sourceHeight, draw, streakPicture);
            kx::updateLayeredWindow(window, frame, row.alpha, row.x, row.y, row.w, row.h);
        }
        animationSleep(row.sleepMs);
    }
}

void showZoom(HWND window, int layered) { playTenFrameShow(window, layered, 1); }
void showFade(HWND window, int layered) { playTenFrameShow(window, layered, 2); }
void showFromLeft(HWND window, int layered) { playTenFrameShow(window, layered, 4); }
void showFromRight(HWND window, int layered) { playTenFrameShow(window, layered, 5); }
void showFromBottom(HWND window, int layered) { playTenFrameShow(window, layered, 6); }
void showFromTop(HWND window, int layered) { playTenFrameShow(window, layered, 7); }
void showOpenVertical(HWND window, int layered) { playTenFrameShow(window, layered, 8); }
void showOpenHorizontal(HWND window, int layered) { playTenFrameShow(window, layered, 9); }

void showZoomBounce(HWND window, int layered) {
    // Only a skinned form's window can be composed; no window carries another image.
    if (!isSkinnedWindow(window)) return;
    playTenFrameShow(window, layered, 3, 24);
}

void showFlip3D(HWND window, int layered) {
    if (!isSkinnedWindow(window)) return;
    RECT client{};
    GetClientRect(window, &client);
    if (!layered) addLayeredStyle(window, false);
    kx::MemorySurface source = composeWindow(window);
    flip3D(window, client.right, client.bottom, source.dc(), false);
    if (layered) {
        // The full-size image replaces the flip's last frame at 80 %.
        kx::updateLayeredWindow(window, source.dc());
    } else {
        removeLayeredStyle(window);
        InvalidateRect(window, nullptr, FALSE);
    }
}

void Form::playShowAnimation(int number) {
    using ShowRoutine = void (*)(HWND, int);
    static constexpr ShowRoutine routines[] = {showZoom,      showFade,         showZoomBounce,
                                               showFromLeft,  showFromRight,    showFromBottom,
                                               showFromTop,   showOpenVertical, showOpenHorizontal,
                                               showFlip3D};
    if (number >= 1 && number <= 10)
        routines[number - 1](formWindowHandle, layered);
    else
        redraw(0);
}
