#pragma once
// A GDI+ bitmap: an image whose pixels are read, written, cut and moved between GDI and GDI+.
#include <optional>

#include "graphics/Image.h"

namespace kx {

class Bitmap : public Image {
public:
    Bitmap() = default;
    ~Bitmap() override { dispose(); }

    int dispose() override;
    int loadFromFile(const Text& fileName, bool useIcm = false) override;
    int loadFromFileW(const ByteBlock& fileName, bool useIcm = false) override;
    int loadFromBytes(const ByteBlock& bytes, bool useIcm = false) override;

    int createFromScan0(int width, int height, int stride, int pixelFormat, void* scan0 = nullptr);
    int createBlank(int width, int height, int pixelFormat = kPixelFormat32bppArgb);
    int createFromGraphics(int width, int height, const NativeObject& graphics);
    int createFromGdiDib(const BITMAPINFO* info, void* bits);
    int fromHbitmap(HBITMAP bitmap, HPALETTE palette = nullptr);
    int fromHicon(HICON icon);
    int fromResource(HINSTANCE instance, const WCHAR* name);

    // New GDI objects owned by the caller; 0 on failure.
    HBITMAP toHbitmap(ArgbColor background = 0) const;
    HICON toHicon() const;

    int cloneArea(const RectF& area, int pixelFormat, NativeObject& target) const;
    int cloneAreaI(const Rect& area, int pixelFormat, NativeObject& target) const;
    int lockBits(const Rect& area, unsigned flags, int pixelFormat, Gdiplus::BitmapData& data);
    int unlockBits(Gdiplus::BitmapData& data);
    ArgbColor getPixel(int x, int y) const;
    int setPixel(int x, int y, ArgbColor color);
    int setResolution(float dpiX, float dpiY);

    struct CanvasSize {
        float width, height;
    };
    // Draws this bitmap rotated about its centre onto a new 32-bpp canvas for the target.
    int rotateBitmap(float angle, NativeObject& target, std::optional<ArgbColor> background = std::nullopt,
                     std::optional<int> interpolationMode = std::nullopt,
                     std::optional<CanvasSize> size = std::nullopt) const;
    static void rotatedSize(float width, float height, int angle, float& outWidth, float& outHeight);

    Gdiplus::GpBitmap* bitmapHandle() const { return bitmap_; }

protected:
    void storeDerivedHandle(void* handle) override { bitmap_ = static_cast<Gdiplus::GpBitmap*>(handle); }
    int deleteNative() override { return dispose(); }

private:
    Gdiplus::GpBitmap* bitmap_ = nullptr;
};

}  // namespace kx
