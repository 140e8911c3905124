/*
 * Deletes, clones and asks the type of the GDI+ brush behind brush_. A failed type query reports
 * solid colour, which is the output's initial value.
 */
#include "graphics/Brush.h"

namespace kx {

int Brush::deleteBrush() {
    if (!brush_) return 0;
    Gdiplus::GpStatus s = KX_GDIP(GdipDeleteBrush, brush_);
    setNative(nullptr);
    return gdip::ok(s);
}

int Brush::clone(NativeObject& target) const {
    Gdiplus::GpBrush* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneBrush, brush_, &out));
}

int Brush::getType() const {
    Gdiplus::BrushType t = Gdiplus::BrushTypeSolidColor;
    KX_GDIP(GdipGetBrushType, brush_, &t);
    return t;
}

}  // namespace kx
