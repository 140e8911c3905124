/*
 * Wraps one GDI+ bitmap handle, bitmap_, whose creators each call prepareCreate, make the bitmap
 * through one flat GDI+ call and pass the new handle and its status to created. Clones and rotated
 * copies never replace bitmap_; they go to a separate target object. A bitmap loaded from bytes
 * keeps reading stream_ for as long as it lives, so the stream is a member and is closed only in
 * dispose. rotateBitmap builds a canvas, a Graphics and a scratch matrix, draws through them, then
 * hands the canvas to the target.
 */
#include "graphics/Bitmap.h"

#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/SolidBrush.h"

namespace kx {

// Returns 0 when there is nothing to dispose. The image is disposed before stream_ is closed,
// because a bitmap made from a stream reads that stream until it is disposed.
int Bitmap::dispose() {
    if (!bitmap_) return 0;
    Gdiplus::GpStatus s = KX_GDIP(GdipDisposeImage, bitmap_);
    setNative(nullptr);
    stream_.close();
    return gdip::ok(s);
}

int Bitmap::loadFromFile(const Text& fileName, bool useIcm) {
    return loadFromFileW(toWideText(fileName), useIcm);
}

int Bitmap::loadFromFileW(const ByteBlock& fileName, bool useIcm) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    const WCHAR* name = wideArg(fileName).text;
    Gdiplus::GpStatus s = useIcm ? KX_GDIP(GdipCreateBitmapFromFileICM, name, &out)
                                 : KX_GDIP(GdipCreateBitmapFromFile, name, &out);
    return created(out, s);
}

int Bitmap::loadFromBytes(const ByteBlock& bytes, bool useIcm) {
    prepareCreate();
    // The stream stays open in stream_ after this call, because GDI+ keeps reading it while the
    // bitmap lives.
    stream_.openFromBytes(bytes);
    Gdiplus::GpBitmap* out = nullptr;
    Gdiplus::GpStatus s = useIcm ? KX_GDIP(GdipCreateBitmapFromStreamICM, stream_.getStream(), &out)
                                 : KX_GDIP(GdipCreateBitmapFromStream, stream_.getStream(), &out);
    return created(out, s);
}

int Bitmap::createFromScan0(int width, int height, int stride, int pixelFormat, void* scan0) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromScan0, width, height, stride, pixelFormat,
                                static_cast<BYTE*>(scan0), &out));
}

int Bitmap::createBlank(int width, int height, int pixelFormat) {
    // A stride of 0 with a null scan0 lets GDI+ allocate the pixel memory itself; the format
    // defaults to 32-bpp ARGB.
    return createFromScan0(width, height, 0, pixelFormat, nullptr);
}

int Bitmap::createFromGraphics(int width, int height, const NativeObject& graphics) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromGraphics, width, height,
                                nativeOf<Gdiplus::GpGraphics>(graphics), &out));
}

int Bitmap::createFromGdiDib(const BITMAPINFO* info, void* bits) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromGdiDib, info, bits, &out));
}

int Bitmap::fromHbitmap(HBITMAP bitmap, HPALETTE palette) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromHBITMAP, bitmap, palette, &out));
}

int Bitmap::fromHicon(HICON icon) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromHICON, icon, &out));
}

int Bitmap::fromResource(HINSTANCE instance, const WCHAR* name) {
    prepareCreate();
    Gdiplus::GpBitmap* out = nullptr;
    return created(out, KX_GDIP(GdipCreateBitmapFromResource, instance, name, &out));
}

// The status is not checked here: a failed call leaves out null, so the caller gets a null handle
// and the status stays in lastStatus.
HBITMAP Bitmap::toHbitmap(ArgbColor background) const {
    HBITMAP out = nullptr;
    KX_GDIP(GdipCreateHBITMAPFromBitmap, bitmap_, &out, background);
    return out;
}

HICON Bitmap::toHicon() const {
    return KX_GDIP_GET(HICON, GdipCreateHICONFromBitmap, bitmap_);
}

int Bitmap::cloneArea(const RectF& area, int pixelFormat, NativeObject& target) const {
    Gdiplus::GpBitmap* out = nullptr;
    return handedTo(target, out,
                    KX_GDIP(GdipCloneBitmapArea, area.X, area.Y, area.Width, area.Height, pixelFormat, bitmap_, &out));
}

int Bitmap::cloneAreaI(const Rect& area, int pixelFormat, NativeObject& target) const {
    Gdiplus::GpBitmap* out = nullptr;
    return handedTo(target, out,
                    KX_GDIP(GdipCloneBitmapAreaI, area.X, area.Y, area.Width, area.Height, pixelFormat, bitmap_, &out));
}

// The same BitmapData must later go to unlockBits; the pixels it points at are valid only between
// the two calls.
int Bitmap::lockBits(const Rect& area, unsigned flags, int pixelFormat, Gdiplus::BitmapData& data) {
    return gdip::ok(KX_GDIP(GdipBitmapLockBits, bitmap_, &area, flags, pixelFormat, &data));
}

int Bitmap::unlockBits(Gdiplus::BitmapData& data) {
    return gdip::ok(KX_GDIP(GdipBitmapUnlockBits, bitmap_, &data));
}

// A failed read returns 0, the same value as fully transparent black; only lastStatus tells them
// apart.
ArgbColor Bitmap::getPixel(int x, int y) const {
    return KX_GDIP_GET(Gdiplus::ARGB, GdipBitmapGetPixel, bitmap_, x, y);
}

int Bitmap::setPixel(int x, int y, ArgbColor color) {
    return gdip::ok(KX_GDIP(GdipBitmapSetPixel, bitmap_, x, y, color));
}

int Bitmap::setResolution(float dpiX, float dpiY) {
    return gdip::ok(KX_GDIP(GdipBitmapSetResolution, bitmap_, dpiX, dpiY));
}

// Rotates the four corners of a w by h box about its centre, then takes for each axis the larger
// spread of the two diagonals, which gives the bounding box. For 100 by 50 at 90 degrees, c is
// about 0 and s is 1, so rx is {25, 25, -25, -25} and ry is {50, -50, 50, -50}, giving 50 by 100.
void Bitmap::rotatedSize(float w, float h, int angle, float& outWidth, float& outHeight) {
    float theta = static_cast<float>(angle * 3.1415926535 / 180);
    float c = static_cast<float>(std::cos(theta));
    float s = static_cast<float>(std::sin(theta));
    // The corners of the pixel area, not of the outermost pixel centres: a canvas built on
    // (w - 1, h - 1) would cut the last row and column off an unrotated image.
    float hw = w / 2, hh = h / 2;
    const float px[4] = {-hw, hw, -hw, hw};
    const float py[4] = {hh, hh, -hh, -hh};
    float rx[4], ry[4];
    for (int i = 0; i < 4; ++i) {
        rx[i] = c * px[i] + s * py[i];
        ry[i] = -s * px[i] + c * py[i];
    }
    // Corners 0 and 3 are opposite, as are corners 1 and 2, so these differences are the two
    // diagonals projected on each axis.
    outWidth = std::fmax(std::fabs(rx[3] - rx[0]), std::fabs(rx[2] - rx[1]));
    outHeight = std::fmax(std::fabs(ry[3] - ry[0]), std::fabs(ry[2] - ry[1]));
}

namespace {
// A computed canvas side covers the rotated picture: round up, but let float noise
// (49.999996 for 50) round down.
int canvasSide(float computed) { return static_cast<int>(std::ceil(computed - 0.001f)); }
}  // namespace

namespace {
// The one GDI+ matrix rotateBitmap builds; there is no matrix class of its own.
class ScratchMatrix : public NativeObject {
public:
    ~ScratchMatrix() override { deleteNative(); }
    int create() {
        Gdiplus::GpMatrix* out = nullptr;
        return created(out, KX_GDIP(GdipCreateMatrix, &out));
    }
    Gdiplus::GpMatrix* get() const { return nativeOf<Gdiplus::GpMatrix>(*this); }

protected:
    // No typed copy of the handle is kept; get reads it from the base through nativeOf each time.
    void storeHandle(void*) override {}
    int deleteNative() override {
        if (!getNative()) return 0;
        Gdiplus::GpStatus s = KX_GDIP(GdipDeleteMatrix, get());
        setNative(nullptr);
        return gdip::ok(s);
    }
};

// Leaves the status of the step that decided an operation's result in lastStatus, after
// the clean-up of its scratch objects has run.
class DecisiveStatus {
public:
    ~DecisiveStatus() { lastStatus = status_; }
    // Records the status left by the step that just failed, before the clean-up calls overwrite
    // lastStatus.
    int fail() {
        status_ = lastStatus;
        return 0;
    }
    int result(int status) {
        status_ = status;
        return status == Gdiplus::Ok ? 1 : 0;
    }

private:
    int status_ = Gdiplus::Ok;
};
}  // namespace

// Returns 1 only when the drawing succeeds; on any earlier failure the target receives nothing and
// 0 is returned. Without a size, the canvas is the rotated bounding box rounded up by canvasSide;
// a size that is given is truncated to whole pixels.
int Bitmap::rotateBitmap(float angle, NativeObject& target, std::optional<ArgbColor> background,
                         std::optional<int> interpolationMode, std::optional<CanvasSize> size) const {
    DecisiveStatus decisive;  // destroyed last
    UINT width = 0, height = 0;
    KX_GDIP(GdipGetImageWidth, bitmap_, &width);
    KX_GDIP(GdipGetImageHeight, bitmap_, &height);
    int w2, h2;
    if (size) {
        w2 = static_cast<int>(size->width);
        h2 = static_cast<int>(size->height);
    } else {
        float fw = 0, fh = 0;
        rotatedSize(static_cast<float>(width), static_cast<float>(height), static_cast<int>(angle), fw, fh);
        w2 = canvasSide(fw);
        h2 = canvasSide(fh);
    }

    Bitmap canvas;
    if (!canvas.createBlank(w2, h2)) return decisive.fail();
    // The canvas copies the source's DPI, so drawing at a point does not rescale the image because
    // of a resolution difference.
    canvas.setResolution(getHorizontalResolution(), getVerticalResolution());
    Graphics g;  // declared after the canvas: deleted before it
    if (!g.fromImage(canvas)) return decisive.fail();
    if (background) {
        SolidBrush brush;
        if (!brush.create(*background)) return decisive.fail();
        g.fillRectangle(brush, 0, 0, static_cast<float>(w2), static_cast<float>(h2));
    }
    if (interpolationMode) g.setInterpolationMode(*interpolationMode);

    ScratchMatrix m;
    if (!m.create()) return decisive.fail();
    // Prepended steps act on points in reverse order. The image is first shifted so it sits
    // centred on the canvas, then the canvas centre is moved to the origin, rotated, and moved
    // back. For 100 by 50 at 90 degrees on a 50 by 100 canvas, the first shift is (-25, 25) and
    // the centre is (25, 50).
    const float cx = w2 / 2.0f, cy = h2 / 2.0f;
    KX_GDIP(GdipTranslateMatrix, m.get(), cx, cy, Gdiplus::MatrixOrderPrepend);
    KX_GDIP(GdipRotateMatrix, m.get(), angle, Gdiplus::MatrixOrderPrepend);
    KX_GDIP(GdipTranslateMatrix, m.get(), -cx, -cy, Gdiplus::MatrixOrderPrepend);
    KX_GDIP(GdipTranslateMatrix, m.get(), (w2 - static_cast<float>(width)) / 2, (h2 - static_cast<float>(height)) / 2,
            Gdiplus::MatrixOrderPrepend);
    g.setWorldTransform(m);
    g.drawImageAt(*this, 0, 0);
    // Read at once, because the calls below overwrite lastStatus.
    int drawn = lastStatus;
    g.resetWorldTransform();
    g.deleteGraphics();  // before the canvas changes hands

    Gdiplus::GpBitmap* result = canvas.bitmap_;
    // Clearing the canvas's handle before adoption keeps the canvas's destructor from disposing
    // the bitmap the target now holds.
    canvas.setNative(nullptr);  // the canvas now belongs to the target
    target.adoptNative(result);
    return decisive.result(drawn);
}

}  // namespace kx
