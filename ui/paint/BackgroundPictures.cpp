#include "ui/paint/BackgroundPictures.h"

#include <windows.h>

#include <cmath>

#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"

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

    const int fw = fadeWidth ? *fadeWidth : static_cast<int>(std::floor(w * 0.3));
    const float ffw = static_cast<float>(fw);
    const auto rgb = static_cast<std::uint32_t>(color);
    const kx::ArgbColor clearWhite = kx::colorToArgb(0xFFFFFF, 0);
    {
        kx::LinearGradientBrush side;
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
        const int y0 = h - fw;
        kx::LinearGradientBrush bottom;
        bottom.create(kx::PointF(0, static_cast<float>(y0)), kx::PointF(0, static_cast<float>(h)),
                      kx::colorToArgb(rgb, 0), kx::colorToArgb(rgb, 255));
        g.fillRectangle(bottom, 0, static_cast<float>(y0 + 1), static_cast<float>(w), ffw);
    }
    g.deleteGraphics();
    return canvas.saveToBytes(Text(kx::kImageFormatPng));
}

void Form::setBackgroundBitmap(const ByteBlock&) {}

void Form::startCrossFade(int periodMs) {
    writeProp(formWindowHandle, prop::crossFading, 1);
    writeProp(formWindowHandle, prop::crossFadeSource, reinterpret_cast<std::intptr_t>(fadePreviousDC.dc()));
    writeProp(formWindowHandle, prop::crossFadeAlpha, 25);
    fadeTimerId = SetTimer(formWindowHandle, 768, static_cast<UINT>(periodMs), nullptr);
    fadeAlpha = 25;
}

void Form::crossFadeStep(int alpha) {
    if (alpha == 250)
        writeProp(formWindowHandle, prop::crossFading, 0);
    else
        writeProp(formWindowHandle, prop::crossFadeAlpha, alpha);
}
