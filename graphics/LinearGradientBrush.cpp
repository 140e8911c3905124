#include "graphics/LinearGradientBrush.h"

namespace kx {

namespace {
using Gdiplus::ARGB;
using Gdiplus::GpLineGradient;
using Gdiplus::GpMatrix;
using Gdiplus::GpStatus;
using Gdiplus::REAL;

inline const ARGB* argb(const ArgbColor* c) { return reinterpret_cast<const ARGB*>(c); }
inline ARGB* argb(ArgbColor* c) { return reinterpret_cast<ARGB*>(c); }
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
inline Gdiplus::MatrixOrder orderOf(int order) { return static_cast<Gdiplus::MatrixOrder>(order); }
inline Gdiplus::LinearGradientMode modeOf(int mode) { return static_cast<Gdiplus::LinearGradientMode>(mode); }
constexpr Gdiplus::WrapMode kTile = Gdiplus::WrapModeTile;
}  // namespace

int LinearGradientBrush::create(const PointF& point1, const PointF& point2, ArgbColor color1, ArgbColor color2) {
    prepareCreate();
    GpLineGradient* out = nullptr;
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
    ARGB colors[2] = {0, 0};
    GpStatus s = KX_GDIP(GdipGetLineColors, line_, colors);
    color1 = colors[0];
    color2 = colors[1];
    return gdip::ok(s);
}

int LinearGradientBrush::setColors(ArgbColor color1, ArgbColor color2) {
    return gdip::ok(KX_GDIP(GdipSetLineColors, line_, color1, color2));
}

RectF LinearGradientBrush::getRect() const {
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetLineRect, line_, &r);
    return r;
}

Rect LinearGradientBrush::getRectI() const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetLineRectI, line_, &r);
    return r;
}

int LinearGradientBrush::setGammaCorrection(int flag) {
    return gdip::ok(KX_GDIP(GdipSetLineGammaCorrection, line_, flag ? TRUE : FALSE));
}

int LinearGradientBrush::getGammaCorrection() const {
    return KX_GDIP_GET(BOOL, GdipGetLineGammaCorrection, line_);
}

int LinearGradientBrush::setBlend(const FloatList& factors, const FloatList& positions) {
    return gradient::writeBlend(factors, positions, [&](const REAL* f, const REAL* p, INT n) {
        return KX_GDIP(GdipSetLineBlend, line_, f, p, n);
    });
}

int LinearGradientBrush::getBlend(FloatList& factors, FloatList& positions) const {
    return gradient::readBlend(
        factors, positions, [&](INT* n) { return KX_GDIP(GdipGetLineBlendCount, line_, n); },
        [&](REAL* f, REAL* p, INT n) { return KX_GDIP(GdipGetLineBlend, line_, f, p, n); });
}

int LinearGradientBrush::getBlendCount() const {
    return KX_GDIP_GET(INT, GdipGetLineBlendCount, line_);
}

int LinearGradientBrush::setPresetBlend(const ColorList& colors, const FloatList& positions) {
    return gradient::writeBlend(colors, positions, [&](const ArgbColor* c, const REAL* p, INT n) {
        return KX_GDIP(GdipSetLinePresetBlend, line_, argb(c), p, n);
    });
}

int LinearGradientBrush::getPresetBlend(ColorList& colors, FloatList& positions) const {
    return gradient::readBlend(
        colors, positions, [&](INT* n) { return KX_GDIP(GdipGetLinePresetBlendCount, line_, n); },
        [&](ArgbColor* c, REAL* p, INT n) { return KX_GDIP(GdipGetLinePresetBlend, line_, argb(c), p, n); });
}

int LinearGradientBrush::setSigmaBlend(float focus, float scale) {
    return gdip::ok(KX_GDIP(GdipSetLineSigmaBlend, line_, focus, scale));
}

int LinearGradientBrush::setLinearBlend(float focus, float scale) {
    return gdip::ok(KX_GDIP(GdipSetLineLinearBlend, line_, focus, scale));
}

int LinearGradientBrush::getWrapMode() const {
    Gdiplus::WrapMode v = Gdiplus::WrapModeTile;
    KX_GDIP(GdipGetLineWrapMode, line_, &v);
    return v;
}

int LinearGradientBrush::setWrapMode(int wrapMode) {
    return gdip::ok(KX_GDIP(GdipSetLineWrapMode, line_, static_cast<Gdiplus::WrapMode>(wrapMode)));
}

int LinearGradientBrush::getTransform(const NativeObject& matrix) const {
    return gdip::ok(KX_GDIP(GdipGetLineTransform, line_, matrixOf(matrix)));
}
int LinearGradientBrush::setTransform(const NativeObject& matrix) {
    return gdip::ok(KX_GDIP(GdipSetLineTransform, line_, matrixOf(matrix)));
}
int LinearGradientBrush::resetTransform() { return gdip::ok(KX_GDIP(GdipResetLineTransform, line_)); }
int LinearGradientBrush::multiplyTransform(const NativeObject& matrix, int order) {
    return gdip::ok(KX_GDIP(GdipMultiplyLineTransform, line_, matrixOf(matrix), orderOf(order)));
}
int LinearGradientBrush::translateTransform(float dx, float dy, int order) {
    return gdip::ok(KX_GDIP(GdipTranslateLineTransform, line_, dx, dy, orderOf(order)));
}
int LinearGradientBrush::scaleTransform(float sx, float sy, int order) {
    return gdip::ok(KX_GDIP(GdipScaleLineTransform, line_, sx, sy, orderOf(order)));
}
int LinearGradientBrush::scaleTransformAt(float sx, float sy, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { scaleTransform(sx, sy, o); });
}
int LinearGradientBrush::rotateTransform(float angle, int order) {
    return gdip::ok(KX_GDIP(GdipRotateLineTransform, line_, angle, orderOf(order)));
}
int LinearGradientBrush::rotateTransformAt(float angle, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { rotateTransform(angle, o); });
}

}  // namespace kx
