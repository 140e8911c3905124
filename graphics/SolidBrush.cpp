/*
 * Creates a GDI+ solid fill through prepareCreate and created, then sets or reads its colour on
 * fill_.
 */
#include "graphics/SolidBrush.h"

namespace kx {

int SolidBrush::create(ArgbColor color) {
    prepareCreate();
    Gdiplus::GpSolidFill* out = nullptr;
    return created(out, KX_GDIP(GdipCreateSolidFill, color, &out));
}

int SolidBrush::setColor(ArgbColor color) { return gdip::ok(KX_GDIP(GdipSetSolidFillColor, fill_, color)); }

ArgbColor SolidBrush::getColor() const {
    return KX_GDIP_GET(Gdiplus::ARGB, GdipGetSolidFillColor, fill_);
}

}  // namespace kx
