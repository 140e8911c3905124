#include "graphics/LinearGradientBrush.h"

namespace kx {

namespace {
using Gdiplus::ARGB;
using Gdiplus::GpLineGradient;
using Gdiplus::GpStatus;

// The int is passed on without a range check; the header lists 0 to 3.
inline Gdiplus::LinearGradientMode modeOf(int mode) { return static_cast<Gdiplus::LinearGradientMode>(mode); }
constexpr Gdiplus::WrapMode kTile = Gdiplus::WrapModeTile;
}  // namespace

int LinearGradientBrush::create(const PointF& point1, const PointF& point2, ArgbColor color1, ArgbColor color2) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    // out starts null, so a call that never writes it leaves the wrapper with a null handle.
    return created(out, KX_GDIP(GdipCreateLineBrush, &point1, &point2, color1, color2, kTile, &out));
}

int LinearGradientBrush::createI(const Point& point1, const Point& point2, ArgbColor color1, ArgbColor color2) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreateLineBrushI, &point1, &point2, color1, color2, kTile, &out));
}

int LinearGradientBrush::createFromRect(const RectF& rect, ArgbColor color1, ArgbColor color2, int mode) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreateLineBrushFromRect, &rect, color1, color2, modeOf(mode), kTile, &out));
}

int LinearGradientBrush::createFromRectI(const Rect& rect, ArgbColor color1, ArgbColor color2, int mode) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreateLineBrushFromRectI, &rect, color1, color2, modeOf(mode), kTile, &out));
}

int LinearGradientBrush::createFromRectWithAngle(const RectF& rect, ArgbColor color1, ArgbColor color2, float angle,
                                                 int angleScalable) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    // Any nonzero angleScalable is passed as TRUE.
    return created(out, KX_GDIP(GdipCreateLineBrushFromRectWithAngle, &rect, color1, color2, angle,
                                angleScalable ? TRUE : FALSE, kTile, &out));
}

int LinearGradientBrush::createFromRectWithAngleI(const Rect& rect, ArgbColor color1, ArgbColor color2, float angle,
                                                  int angleScalable) {
    prepareCreate();
    GpLineGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreateLineBrushFromRectWithAngleI, &rect, color1, color2, angle,
                                angleScalable ? TRUE : FALSE, kTile, &out));
}

int LinearGradientBrush::getColors(ArgbColor& color1, ArgbColor& color2) const {
    // The array starts at zero so that a failed read hands back 0 for both colours.
    ARGB colors[2] = {0, 0};
    GpStatus s = KX_GDIP(GdipGetLineColors, handle(), colors);
    color1 = colors[0];
    color2 = colors[1];
    return gdip::ok(s);
}

int LinearGradientBrush::setColors(ArgbColor color1, ArgbColor color2) {
    return gdip::ok(KX_GDIP(GdipSetLineColors, handle(), color1, color2));
}

}  // namespace kx
