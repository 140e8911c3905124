#include "graphics/SolidBrush.h"

namespace kx {

int SolidBrush::create(ArgbColor color) {
    prepareCreate();
    Gdiplus::GpSolidFill* out = nullptr;
    return created(out, KX_GDIP(GdipCreateSolidFill, color, &out));
}

int SolidBrush::setColor(ArgbColor color) { return gdip::ok(KX_GDIP(GdipSetSolidFillColor, fill_, color)); }

ArgbColor SolidBrush::getColor() const {
    Gdiplus::ARGB c = 0;
    KX_GDIP(GdipGetSolidFillColor, fill_, &c);
    return c;
}

}  // namespace kx
