#include "graphics/PathGradientBrush.h"

namespace kx {

namespace {
using Gdiplus::ARGB;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpPathGradient;
using Gdiplus::GpStatus;
using Gdiplus::REAL;

inline const ARGB* argb(const ArgbColor* c) { return reinterpret_cast<const ARGB*>(c); }
inline ARGB* argb(ArgbColor* c) { return reinterpret_cast<ARGB*>(c); }
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
inline Gdiplus::MatrixOrder orderOf(int order) { return static_cast<Gdiplus::MatrixOrder>(order); }
inline Gdiplus::WrapMode wrapOf(int mode) { return static_cast<Gdiplus::WrapMode>(mode); }
}  // namespace

int PathGradientBrush::create(const std::vector<PointF>& boundary, int wrapMode) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePathGradient, boundary.empty() ? nullptr : boundary.data(),
                                static_cast<INT>(boundary.size()), wrapOf(wrapMode), &out));
}

int PathGradientBrush::createI(const std::vector<Point>& boundary, int wrapMode) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePathGradientI, boundary.empty() ? nullptr : boundary.data(),
                                static_cast<INT>(boundary.size()), wrapOf(wrapMode), &out));
}

int PathGradientBrush::fromPath(const NativeObject& path) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePathGradientFromPath, nativeOf<GpPath>(path), &out));
}

ArgbColor PathGradientBrush::getCenterColor() const {
    return KX_GDIP_GET(ARGB, GdipGetPathGradientCenterColor, gradient_);
}

int PathGradientBrush::setCenterColor(ArgbColor color) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterColor, gradient_, color));
}

int PathGradientBrush::getPointCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientPointCount, gradient_);
}

int PathGradientBrush::getSurroundColorCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientSurroundColorCount, gradient_);
}

int PathGradientBrush::getSurroundColors(ColorList& colors, int& count) const {
    if (count > 0 && colors.size() < static_cast<size_t>(count)) colors.resize(static_cast<size_t>(count), 0);
    INT n = count;
    GpStatus s = KX_GDIP(GdipGetPathGradientSurroundColorsWithCount, gradient_, argb(colors.empty() ? nullptr : colors.data()), &n);
    count = n;
    return gdip::ok(s);
}

int PathGradientBrush::setSurroundColors(const ColorList& colors, int* count) {
    INT n = count ? *count : static_cast<INT>(colors.size());
    if (n < 0 || static_cast<size_t>(n) > colors.size()) {
        lastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    GpStatus s = KX_GDIP(GdipSetPathGradientSurroundColorsWithCount, gradient_, argb(colors.empty() ? nullptr : colors.data()), &n);
    if (count) *count = n;
    return gdip::ok(s);
}

int PathGradientBrush::getPath(const NativeObject& path) const {
    return gdip::ok(KX_GDIP(GdipGetPathGradientPath, gradient_, nativeOf<GpPath>(path)));
}
int PathGradientBrush::getPathInto(const NativeObject& path) const { return getPath(path); }

PointF PathGradientBrush::getCenterPoint() const {
    PointF p(0, 0);
    KX_GDIP(GdipGetPathGradientCenterPoint, gradient_, &p);
    return p;
}

Point PathGradientBrush::getCenterPointI() const {
    Point p(0, 0);
    KX_GDIP(GdipGetPathGradientCenterPointI, gradient_, &p);
    return p;
}

int PathGradientBrush::setCenterPoint(const PointF& centre) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterPoint, gradient_, &centre));
}
int PathGradientBrush::setCenterPointI(const Point& centre) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterPointI, gradient_, &centre));
}

RectF PathGradientBrush::getRect() const {
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetPathGradientRect, gradient_, &r);
    return r;
}

Rect PathGradientBrush::getRectI() const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetPathGradientRectI, gradient_, &r);
    return r;
}

int PathGradientBrush::setGammaCorrection(int flag) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientGammaCorrection, gradient_, flag ? TRUE : FALSE));
}

int PathGradientBrush::getGammaCorrection() const {
    return KX_GDIP_GET(BOOL, GdipGetPathGradientGammaCorrection, gradient_);
}

int PathGradientBrush::setBlend(const FloatList& factors, const FloatList& positions) {
    return gradient::writeBlend(factors, positions, [&](const REAL* f, const REAL* p, INT n) {
        return KX_GDIP(GdipSetPathGradientBlend, gradient_, f, p, n);
    });
}

int PathGradientBrush::getBlend(FloatList& factors, FloatList& positions) const {
    return gradient::readBlend(
        factors, positions, [&](INT* n) { return KX_GDIP(GdipGetPathGradientBlendCount, gradient_, n); },
        [&](REAL* f, REAL* p, INT n) { return KX_GDIP(GdipGetPathGradientBlend, gradient_, f, p, n); });
}

int PathGradientBrush::getBlendCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientBlendCount, gradient_);
}

int PathGradientBrush::getPresetBlendCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientPresetBlendCount, gradient_);
}

int PathGradientBrush::getFocusScales(float& xScale, float& yScale) const {
    return gdip::ok(KX_GDIP(GdipGetPathGradientFocusScales, gradient_, &xScale, &yScale));
}

int PathGradientBrush::setFocusScales(float xScale, float yScale) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientFocusScales, gradient_, xScale, yScale));
}

int PathGradientBrush::setPresetBlend(const ColorList& colors, const FloatList& positions) {
    return gradient::writeBlend(colors, positions, [&](const ArgbColor* c, const REAL* p, INT n) {
        return KX_GDIP(GdipSetPathGradientPresetBlend, gradient_, argb(c), p, n);
    });
}

int PathGradientBrush::getPresetBlend(ColorList& colors, FloatList& positions) const {
    return gradient::readBlend(
        colors, positions, [&](INT* n) { return KX_GDIP(GdipGetPathGradientPresetBlendCount, gradient_, n); },
        [&](ArgbColor* c, REAL* p, INT n) { return KX_GDIP(GdipGetPathGradientPresetBlend, gradient_, argb(c), p, n); });
}

int PathGradientBrush::setSigmaBlend(float focus, float scale) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientSigmaBlend, gradient_, focus, scale));
}

int PathGradientBrush::setLinearBlend(float focus, float scale) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientLinearBlend, gradient_, focus, scale));
}

int PathGradientBrush::getWrapMode() const {
    Gdiplus::WrapMode v = Gdiplus::WrapModeTile;
    KX_GDIP(GdipGetPathGradientWrapMode, gradient_, &v);
    return v;
}

int PathGradientBrush::setWrapMode(int wrapMode) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientWrapMode, gradient_, wrapOf(wrapMode)));
}

int PathGradientBrush::getTransform(const NativeObject& matrix) const {
    return gdip::ok(KX_GDIP(GdipGetPathGradientTransform, gradient_, matrixOf(matrix)));
}
int PathGradientBrush::setTransform(const NativeObject& matrix) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientTransform, gradient_, matrixOf(matrix)));
}
int PathGradientBrush::resetTransform() { return gdip::ok(KX_GDIP(GdipResetPathGradientTransform, gradient_)); }
int PathGradientBrush::multiplyTransform(const NativeObject& matrix, int order) {
    return gdip::ok(KX_GDIP(GdipMultiplyPathGradientTransform, gradient_, matrixOf(matrix), orderOf(order)));
}
int PathGradientBrush::translateTransform(float dx, float dy, int order) {
    return gdip::ok(KX_GDIP(GdipTranslatePathGradientTransform, gradient_, dx, dy, orderOf(order)));
}
int PathGradientBrush::scaleTransform(float sx, float sy, int order) {
    return gdip::ok(KX_GDIP(GdipScalePathGradientTransform, gradient_, sx, sy, orderOf(order)));
}
int PathGradientBrush::scaleTransformAt(float sx, float sy, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { scaleTransform(sx, sy, o); });
}
int PathGradientBrush::rotateTransform(float angle, int order) {
    return gdip::ok(KX_GDIP(GdipRotatePathGradientTransform, gradient_, angle, orderOf(order)));
}
int PathGradientBrush::rotateTransformAt(float angle, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { rotateTransform(angle, o); });
}

}  // namespace kx
