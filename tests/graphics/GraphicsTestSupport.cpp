/*
 * Shared graphics test helpers. They start GDI+ once per process and build in-memory pictures
 * pixel by pixel before encoding them. TestMatrix is a bare NativeObject holding a GDI+ matrix. A
 * namespace-scope initialiser calls startGdiplus during static initialisation, and makePicture
 * calls it again, so GDI+ is up whichever runs first.
 */
#include "tests/graphics/GraphicsTestSupport.h"

namespace kxtest {

void startGdiplus() {
    static ULONG_PTR token = [] {
        Gdiplus::GdiplusStartupInput in;
        ULONG_PTR t = 0;
        KX_GDIP(GdiplusStartup, &t, &in, nullptr);
        return t;
    }();
    (void)token;
}

namespace {
// Every graphics test program links this file: GDI+ is up before the first test runs.
const bool gdiplusStarted = (startGdiplus(), true);
}  // namespace

ByteBlock makePicture(int w, int h, const std::function<kx::ArgbColor(int, int)>& colorAt, const char* format) {
    startGdiplus();
    kx::Bitmap b;
    // If the blank bitmap cannot be made, the result is an empty block rather than an encoded
    // picture.
    if (!b.createBlank(w, h)) return {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, colorAt(x, y));
    return b.saveToBytes(Text(format));
}

int TestMatrix::create() {
    Gdiplus::GpMatrix* m = nullptr;
    return created(m, KX_GDIP(GdipCreateMatrix, &m));
}

Gdiplus::PointF TestMatrix::apply(Gdiplus::PointF p) const {
    KX_GDIP(GdipTransformMatrixPoints, get(), &p, 1);
    return p;
}

// Returns 0 when nothing is held. Otherwise it deletes the matrix, clears the handle even if the
// delete failed, and reports the delete's status as 0 or 1.
int TestMatrix::deleteNative() {
    if (!getNative()) return 0;
    Gdiplus::GpStatus s = KX_GDIP(GdipDeleteMatrix, get());
    setNative(nullptr);
    return kx::gdip::ok(s);
}

}  // namespace kxtest
