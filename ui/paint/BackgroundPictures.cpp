/*
 * Prepares a form's background picture and runs its cross-fade. setBackgroundImage stores the
 * given colour, alpha, picture and layout. A plain window's ordinary picture first has its edges
 * faded into the colour sampled from it, and setBackgroundBitmap draws the result onto
 * pictureSurface. An embedded form only schedules a repaint. Any other form renders at once, or
 * for a cross-fade keeps a copy of the current background in fadePreviousDC and starts a timer
 * through startCrossFade. crossFadeStep composes old and new at the given alpha, presents the
 * result and tells a plain window's embedded forms.
 */
#include "ui/paint/BackgroundPictures.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

namespace {

constexpr std::size_t kNinePatchMaxBytes = 1024000;
constexpr kx::ArgbColor kMarker = 0xFFFF00FF;
constexpr int kInterpolationNearestNeighbor = 5;
constexpr int kCompositingGammaCorrected = 3;

// The whole file, empty when it cannot be read.
ByteBlock readWholeFile(const Text& path) {
    win::unique_hfile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    LARGE_INTEGER size{};
    // A file that cannot be opened, reports more than 0x7FFFFFFF bytes or reads short gives an
    // empty block. An empty file skips ReadFile and comes back empty too.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return {};
    ByteBlock bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size()))
        return {};
    return bytes;
}

}  // namespace

int pngIsNinePatch(const ByteBlock& image) {
    if (image.size() > kNinePatchMaxBytes) return 0;
    kx::Bitmap picture;
    // A picture that fails to decode or is not PNG gives 0 before any pixel is read. Pixel (1, 1)
    // is tested in both scans.
    if (!picture.loadFromBytes(image) || picture.getRawFormat() != kx::kImageFormatPng) return 0;
    const int w = static_cast<int>(picture.getWidth());
    const int h = static_cast<int>(picture.getHeight());
    for (int x = 1; x < w; ++x)
        if (picture.getPixel(x, 1) == kMarker) return 1;
    for (int y = 1; y < h; ++y)
        if (picture.getPixel(1, y) == kMarker) return 1;
    return 0;
}

int sampleImageColor(ByteBlock& image, const Text& filePath) {
    // A given path overwrites the caller's bytes, even with the empty block of a failed read,
    // which then fails to decode and gives 0.
    if (!filePath.empty()) image = readWholeFile(filePath);
    kx::Image picture;
    if (!picture.loadFromBytes(image)) return 0;
    kx::Bitmap pixel;
    if (!pixel.createBlank(1, 1)) return 0;
    {
        kx::Graphics g;
        g.fromImage(pixel);
        g.setInterpolationMode(kInterpolationNearestNeighbor);
        g.drawImageRect(picture, 0, 0, 1, 1);
    }
    int alpha = 0;
    return argbToColor(pixel.getPixel(0, 0), alpha);
}

// Example: 0x80112233 gives alpha 0x80 and colour 0x332211, with the red and blue bytes swapped.
int argbToColor(kx::ArgbColor argb, int& alphaOut) {
    alphaOut = static_cast<int>(argb >> 24);
    return static_cast<int>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

ByteBlock fadeImageEdges(const ByteBlock& image, std::optional<int> fadeWidth, int color,
                         std::optional<int> rightEdge, const Text& filePath) {
    kx::Image picture;
    if (!(filePath.empty() ? picture.loadFromBytes(image) : picture.loadFromFile(filePath))) return {};
    const int w = static_cast<int>(std::floor(static_cast<double>(picture.getWidth())));
    const int h = static_cast<int>(std::floor(static_cast<double>(picture.getHeight())));
    kx::Bitmap canvas;
    if (!canvas.createBlank(w, h)) return {};
    kx::Graphics g;
    g.fromImage(canvas);
    g.setCompositingQuality(kCompositingGammaCorrected);
    g.drawImageRect(picture, 0, 0, static_cast<float>(w), static_cast<float>(h));

    // Example: a 200-pixel-wide picture fades over 60 pixels. On the right, the gradient runs from
    // transparent white at x 140 to opaque colour at x 200, and is filled from x 141.
    const int fw = fadeWidth ? *fadeWidth : static_cast<int>(std::floor(w * 0.3));
    const float ffw = static_cast<float>(fw);
    const auto rgb = static_cast<std::uint32_t>(color);
    const kx::ArgbColor clearWhite = kx::colorToArgb(0xFFFFFF, 0);
    {
        kx::LinearGradientBrush side;
        // An absent rightEdge counts as 1, so the right edge fades unless 0 is passed. The left
        // variant runs from opaque colour at x 0 to transparent white at fw.
        if (rightEdge.value_or(1)) {
            const int x0 = w - fw;
            side.create(kx::PointF(static_cast<float>(x0), 0), kx::PointF(static_cast<float>(w), 0), clearWhite,
                        kx::colorToArgb(rgb, 255));
            g.fillRectangle(side, static_cast<float>(x0 + 1), 0, ffw, static_cast<float>(h));
        } else {
            side.create(kx::PointF(0, 0), kx::PointF(ffw, 0), kx::colorToArgb(rgb, 255), clearWhite);
            g.fillRectangle(side, 0, 0, ffw, static_cast<float>(h));
        }
    }
    {
        // The bottom band uses the same fade width as the side. It runs from the colour at alpha 0
        // at h - fw to the opaque colour at h.
        const int y0 = h - fw;
        kx::LinearGradientBrush bottom;
        bottom.create(kx::PointF(0, static_cast<float>(y0)), kx::PointF(0, static_cast<float>(h)),
                      kx::colorToArgb(rgb, 0), kx::colorToArgb(rgb, 255));
        g.fillRectangle(bottom, 0, static_cast<float>(y0 + 1), static_cast<float>(w), ffw);
    }
    // The graphics object is released before the canvas is encoded to PNG.
    g.deleteGraphics();
    return canvas.saveToBytes(Text(kx::kImageFormatPng));
}

namespace {

bool isLayered(HWND window) { return readProp(window, prop::layeredMode) == 1; }

// A plain window's embedded forms draw its background under theirs: they follow each change.
void notifyEmbeddedForms(HWND window) {
    // Layered windows, and windows without a registry record, notify nobody.
    if (isLayered(window)) return;
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return;
    for (HWND child : record->embeddedWindows) {
        SendMessageA(child, MSG_BACKGROUND_CHANGED, 0, 0);
        InvalidateRect(child, nullptr, FALSE);
    }
}

}  // namespace

HDC Form::backgroundDC() const { return surfaceProperty(formWindowHandle, prop::backgroundSurface); }

void Form::setBackgroundBitmap(const ByteBlock& image) {
    // Empty bytes drop the picture surface and zero its size.
    if (image.empty()) {
        pictureSurface.reset();
        pictureWidth = pictureHeight = 0;
        return;
    }
    kx::Image picture;
    picture.loadFromBytes(image);
    pictureWidth = static_cast<int>(picture.getWidth());
    pictureHeight = static_cast<int>(picture.getHeight());
    pictureSurface = createBlankOrImageDC(pictureWidth, pictureHeight, ByteBlock(), 0);
    kx::Graphics g;
    g.createFromHdc(pictureSurface.dc());
    g.drawImageRect(picture, 0, 0, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
}

void Form::setBackgroundImage(std::optional<int> color, std::optional<int> alpha, const std::optional<ByteBlock>& image,
                              std::optional<int> layout, bool crossFade, int crossFadePeriod) {
    HWND window = formWindowHandle;
    if (color) backgroundColor = *color;
    if (alpha) backgroundAlpha = *alpha;
    if (image) {
        // The skin is loaded only for a nine-patch picture; the bytes are stored either way.
        backgroundIsNinePatch = pngIsNinePatch(*image);
        if (backgroundIsNinePatch) backgroundSkin.load(*image);
        backgroundImage = *image;
        // For a non-layered window, the colour sampled from the picture replaces any colour passed
        // in, and the stored picture becomes the faded PNG.
        if (!layered && !image->empty() && !backgroundIsNinePatch) {
            // The picture's edges melt into the colour that fills the rest of the window.
            backgroundColor = sampleImageColor(backgroundImage);
            backgroundImage = fadeImageEdges(backgroundImage, std::nullopt, backgroundColor);
        }
        setBackgroundBitmap(backgroundImage);
    }
    if (layout) backgroundLayout = *layout;
    // An embedded form returns after scheduling its own repaint, so crossFade has no effect on it.
    // When the owner is layered the form is posted WM_PAINT; otherwise it is invalidated.
    if (embedded) {
        repaintNeeded = 1;
        if (isLayered(ownerWindow))
            PostMessageA(window, WM_PAINT, 0, 0);
        else
            InvalidateRect(window, nullptr, FALSE);
        return;
    }
    if (!crossFade) {
        renderBackground(true, false);
        notifyEmbeddedForms(window);
        return;
    }
    RECT r{};
    GetClientRect(window, &r);
    // When both form sizes are set, they define the copied area instead of the client size.
    if (formWidth && formHeight) {
        r.right = r.left + formWidth;
        r.bottom = r.top + formHeight;
    }
    kx::MemorySurface source = kx::createBlankDCForRect(r);
    // The current background is copied into a fresh surface, which becomes the fade's old picture.
    BitBlt(source.dc(), 0, 0, r.right - r.left, r.bottom - r.top, backgroundDC(), 0, 0, SRCCOPY);
    // A fade restarted while one runs: the new source is published before the old one is
    // freed, so a control composing in between never reads a released surface.
    kx::MemorySurface running(std::move(fadePreviousDC));
    fadePreviousDC = std::move(source);
    writeProp(window, prop::crossFadeSource, reinterpret_cast<std::intptr_t>(fadePreviousDC.dc()));
    running.reset();
    renderBackground(false, false);
    startCrossFade(crossFadePeriod);
}

void Form::startCrossFade(int periodMs) {
    HWND window = formWindowHandle;
    // The crossFading flag, the old picture's handle and the starting alpha 25 go into window
    // properties, and fadeAlpha mirrors that alpha.
    writeProp(window, prop::crossFading, 1);
    writeProp(window, prop::crossFadeSource, reinterpret_cast<std::intptr_t>(fadePreviousDC.dc()));
    // A timer of the same id replaces the running one.
    fadeTimerId = SetTimer(window, kCrossFadeTimerId, static_cast<UINT>(periodMs), nullptr);
    fadeAlpha = 25;
    writeProp(window, prop::crossFadeAlpha, 25);
}

void Form::crossFadeStep(int alpha) {
    HWND window = formWindowHandle;
    HDC composed = nullptr;
    // 250 ends the fade with a plain frame; a larger alpha (a tick after the end) would wrap
    // to a nearly transparent one, so it ends the fade too.
    if (alpha >= 250) {
        writeProp(window, prop::crossFading, 0);
        composed = composeWindowIntoCache(window);
    } else {
        // An alpha below 0 composes as 0, and the property stores the clamped value.
        const int a = std::max(alpha, 0);
        writeProp(window, prop::crossFadeAlpha, a);
        composed = composeWindowIntoCache(window, fadePreviousDC.dc(), a);
    }
    // A layered window gets the composed picture through updateLayeredWindow at full alpha. A
    // plain one has it copied, at client size, into the DC from wholeWindowDCExcludingChildren.
    // With no composed surface nothing is drawn, but embedded forms are still notified.
    if (composed) {
        if (isLayered(window)) {
            kx::updateLayeredWindow(window, composed, 255);
        } else {
            RECT r{};
            GetClientRect(window, &r);
            win::WindowDC target = wholeWindowDCExcludingChildren(window);
            BitBlt(target.get(), 0, 0, r.right - r.left, r.bottom - r.top, composed, 0, 0, SRCCOPY);
        }
    }
    notifyEmbeddedForms(window);
}
