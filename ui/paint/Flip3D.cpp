/*
 * Plays the flip frame by frame. flipFramePlan supplies each frame's squeezed width, alpha, strips
 * and delay; drawFlipFrame squeezes the source and stretches each strip into a fresh surface;
 * flip3D presents that surface on the layered window, frees it and sleeps through animationSleep.
 */
#include "ui/paint/Flip3D.h"

#include "graphics/LayeredDrawing.h"
#include "ui/paint/PaintSeams.h"
#include "ui/paint/SurfaceHelpers.h"

kx::MemorySurface drawFlipFrame(const FlipFrame& f, HDC source, int width, int height) {
    kx::MemorySurface frame = createBlankOrImageDC(width, height, ByteBlock(), 0);
    // Edge-on (sw 0) there is nothing to squeeze: the frame stays empty.
    if (f.squeezedWidth <= 0) return frame;
    kx::MemorySurface squeezed = createBlankOrImageDC(f.squeezedWidth, height, ByteBlock(), 0);
    alphaBlendPerPixel(squeezed.dc(), 0, 0, f.squeezedWidth, height, source, 0, 0, width, height, 255);
    const BLENDFUNCTION blend = makeBlendFunction(f.alpha).toBlendFunction();
    // A strip with zero width or height is skipped; each reads the full squeezed height from its
    // column srcX.
    for (const FlipStrip& s : f.strips)
        if (s.w > 0 && s.h > 0)
            AlphaBlend(frame.dc(), s.x, s.y, s.w, s.h, squeezed.dc(), s.srcX, 0, s.w, height, blend);
    return frame;
}

void flip3D(HWND window, int width, int height, HDC source, bool reverse) {
    for (int i = 1; i <= kFlipFrames; ++i) {
        const FlipFrame f = flipFramePlan(width, height, i, reverse);
        kx::MemorySurface frame = drawFlipFrame(f, source, width, height);
        kx::updateLayeredWindow(window, frame.dc());
        frame.reset();
        animationSleep(f.sleepMs);
    }
}
