#pragma once
// Shared by the graphics tests: GDI+ started once per process, pictures drawn in the test
// itself and encoded by GDI+ (PNG round trips are exact).
#include <functional>

#include "base/ByteBlock.h"
#include "graphics/Bitmap.h"

namespace kxtest {

void startGdiplus();

// A w x h 32-bpp picture whose pixel (x, y) is colorAt(x, y), encoded in the given format.
ByteBlock makePicture(int w, int h, const std::function<kx::ArgbColor(int, int)>& colorAt,
                      const char* format = kx::kImageFormatPng);

// A flat wrapper around a GDI+ matrix, for the operations that take "any wrapper holding
// a matrix" (the system itself has no matrix class).
class TestMatrix : public kx::NativeObject {
public:
    ~TestMatrix() override { deleteNative(); }
    int create();
    Gdiplus::GpMatrix* get() const { return kx::nativeOf<Gdiplus::GpMatrix>(*this); }
    // Applies the matrix to one point.
    Gdiplus::PointF apply(Gdiplus::PointF p) const;

protected:
    void storeHandle(void*) override {}
    int deleteNative() override;
};

}  // namespace kxtest
