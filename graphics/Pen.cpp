/*
 * Implements Pen over the GDI+ flat pen calls on pen_. Creation goes through prepareCreate and
 * created, and clones and the fill brush are handed to another wrapper through handedTo. Setters
 * return gdip::ok of the status, while getters fetch through KX_GDIP_GET or preset a local to a
 * default enum value and return it without checking the status. Enum arguments arrive as ints and
 * are cast without range checks. Dash and compound lists are read in two steps: the count, then
 * the entries.
 */
#include "graphics/Pen.h"

#include "graphics/FlatNames.h"

namespace kx {

namespace {
using namespace flat;
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
// The order is cast as given; 0, the header's default, is MatrixOrderPrepend in GDI+.
inline MatrixOrder orderOf(int order) { return static_cast<MatrixOrder>(order); }
inline Gdiplus::LineCap capOf(int c) { return static_cast<Gdiplus::LineCap>(c); }
inline Gdiplus::DashCap dashCapOf(int c) { return static_cast<Gdiplus::DashCap>(c); }
}  // namespace

int Pen::deletePen() {
    // With no pen, 0 is returned and GDI+ is not called.
    if (!pen_) return 0;
    GpStatus s = KX_GDIP(GdipDeletePen, pen_);
    // The handle is given up through setNative whatever the delete status; the status only decides
    // the return value.
    setNative(nullptr);
    return gdip::ok(s);
}

int Pen::create(ArgbColor color, float width, int unit) {
    prepareCreate();
    GpPen* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePen1, color, width, static_cast<Unit>(unit), &out));
}

int Pen::createFromBrush(const NativeObject& brush, float width, int unit) {
    prepareCreate();
    GpPen* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePen2, nativeOf<GpBrush>(brush), width, static_cast<Unit>(unit), &out));
}

int Pen::clone(NativeObject& target) const {
    GpPen* out = nullptr;
    // The copy goes to target through handedTo, and this pen keeps its own handle.
    return handedTo(target, out, KX_GDIP(GdipClonePen, pen_, &out));
}

float Pen::getWidth() const {
    return KX_GDIP_GET(REAL, GdipGetPenWidth, pen_);
}
int Pen::setWidth(float width) { return gdip::ok(KX_GDIP(GdipSetPenWidth, pen_, width)); }
int Pen::getUnit() const {
    // Preset to UnitWorld and returned as the call left it, with the status unchecked; the other
    // enum getters below follow the same pattern with their own presets.
    Unit v = Gdiplus::UnitWorld;
    KX_GDIP(GdipGetPenUnit, pen_, &v);
    return v;
}
// The float is truncated toward zero before the cast to Unit, so 2.9 selects unit 2.
int Pen::setUnit(float unit) { return gdip::ok(KX_GDIP(GdipSetPenUnit, pen_, static_cast<Unit>(static_cast<int>(unit)))); }
int Pen::setLineCap(int startCap, int endCap, int dashCap) {
    return gdip::ok(KX_GDIP(GdipSetPenLineCap197819, pen_, capOf(startCap), capOf(endCap), dashCapOf(dashCap)));
}
int Pen::setStartCap(int cap) { return gdip::ok(KX_GDIP(GdipSetPenStartCap, pen_, capOf(cap))); }
int Pen::setEndCap(int cap) { return gdip::ok(KX_GDIP(GdipSetPenEndCap, pen_, capOf(cap))); }
int Pen::setDashCap(int dashCap) { return gdip::ok(KX_GDIP(GdipSetPenDashCap197819, pen_, dashCapOf(dashCap))); }
int Pen::getStartCap() const {
    Gdiplus::LineCap v = Gdiplus::LineCapFlat;
    KX_GDIP(GdipGetPenStartCap, pen_, &v);
    return v;
}
int Pen::getEndCap() const {
    Gdiplus::LineCap v = Gdiplus::LineCapFlat;
    KX_GDIP(GdipGetPenEndCap, pen_, &v);
    return v;
}
int Pen::getDashCap() const {
    Gdiplus::DashCap v = Gdiplus::DashCapFlat;
    KX_GDIP(GdipGetPenDashCap197819, pen_, &v);
    return v;
}
int Pen::setLineJoin(int join) { return gdip::ok(KX_GDIP(GdipSetPenLineJoin, pen_, static_cast<Gdiplus::LineJoin>(join))); }
int Pen::getLineJoin() const {
    Gdiplus::LineJoin v = Gdiplus::LineJoinMiter;
    KX_GDIP(GdipGetPenLineJoin, pen_, &v);
    return v;
}
int Pen::setMiterLimit(float limit) { return gdip::ok(KX_GDIP(GdipSetPenMiterLimit, pen_, limit)); }
float Pen::getMiterLimit() const {
    return KX_GDIP_GET(REAL, GdipGetPenMiterLimit, pen_);
}
int Pen::setMode(int alignment) { return gdip::ok(KX_GDIP(GdipSetPenMode, pen_, static_cast<Gdiplus::PenAlignment>(alignment))); }
int Pen::getMode() const {
    Gdiplus::PenAlignment v = Gdiplus::PenAlignmentCenter;
    KX_GDIP(GdipGetPenMode, pen_, &v);
    return v;
}
int Pen::setTransform(const NativeObject& matrix) { return gdip::ok(KX_GDIP(GdipSetPenTransform, pen_, matrixOf(matrix))); }
int Pen::getTransform(const NativeObject& matrix) const {
    return gdip::ok(KX_GDIP(GdipGetPenTransform, pen_, matrixOf(matrix)));
}
int Pen::resetTransform() { return gdip::ok(KX_GDIP(GdipResetPenTransform, pen_)); }
int Pen::multiplyTransform(const NativeObject& matrix, int order) {
    return gdip::ok(KX_GDIP(GdipMultiplyPenTransform, pen_, matrixOf(matrix), orderOf(order)));
}
int Pen::rotateTransform(float angle, int order) {
    return gdip::ok(KX_GDIP(GdipRotatePenTransform, pen_, angle, orderOf(order)));
}
int Pen::rotateTransformAt(float angle, const PointF& centre, int order) {
    // Hands transformAbout the centre, the order and two steps, a translate and a rotate, each run
    // with the order transformAbout gives it. The steps' own results are discarded, and the value
    // returned is transformAbout's.
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { rotateTransform(angle, o); });
}
int Pen::scaleTransform(float sx, float sy, int order) {
    return gdip::ok(KX_GDIP(GdipScalePenTransform, pen_, sx, sy, orderOf(order)));
}
// Same scheme as rotateTransformAt, with a scale step in place of the rotation.
int Pen::scaleTransformAt(float sx, float sy, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { scaleTransform(sx, sy, o); });
}
int Pen::translateTransform(float dx, float dy, int order) {
    return gdip::ok(KX_GDIP(GdipTranslatePenTransform, pen_, dx, dy, orderOf(order)));
}
ArgbColor Pen::getColor() const {
    return KX_GDIP_GET(ARGB, GdipGetPenColor, pen_);
}
int Pen::setColor(ArgbColor color) { return gdip::ok(KX_GDIP(GdipSetPenColor, pen_, color)); }
int Pen::setBrushFill(const NativeObject& brush) {
    return gdip::ok(KX_GDIP(GdipSetPenBrushFill, pen_, nativeOf<GpBrush>(brush)));
}
int Pen::getBrushFill(NativeObject& target) const {
    GpBrush* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipGetPenBrushFill, pen_, &out));
}
int Pen::getFillType() const {
    Gdiplus::PenType v = Gdiplus::PenTypeSolidColor;
    KX_GDIP(GdipGetPenFillType, pen_, &v);
    return v;
}
int Pen::setDashStyle(int style) { return gdip::ok(KX_GDIP(GdipSetPenDashStyle, pen_, static_cast<Gdiplus::DashStyle>(style))); }
int Pen::getDashStyle() const {
    Gdiplus::DashStyle v = Gdiplus::DashStyleSolid;
    KX_GDIP(GdipGetPenDashStyle, pen_, &v);
    return v;
}
float Pen::getDashOffset() const {
    return KX_GDIP_GET(REAL, GdipGetPenDashOffset, pen_);
}
int Pen::setDashOffset(float offset) { return gdip::ok(KX_GDIP(GdipSetPenDashOffset, pen_, offset)); }

int Pen::getDashArray(std::vector<float>& out) const {
    INT n = 0;
    // A failed count read returns 0 and leaves out untouched.
    if (KX_GDIP(GdipGetPenDashCount, pen_, &n) != Ok) return 0;
    // A negative count is clamped to zero for the vector size. With no entries, the fetch is
    // skipped and out is cleared.
    std::vector<float> dashes(n > 0 ? n : 0, 0.0f);
    // A failed fetch would hand back n zero entries as if they were the pattern.
    if (n > 0 && KX_GDIP(GdipGetPenDashArray, pen_, dashes.data(), n) != Ok) return 0;
    out = std::move(dashes);
    // A return of 0 means either a failed count read, with out unchanged, or an empty pattern,
    // with out cleared.
    return n;
}
int Pen::setDashArray(const std::vector<float>& dashes) {
    return gdip::ok(KX_GDIP(GdipSetPenDashArray, pen_, dashes.empty() ? nullptr : dashes.data(),
                            static_cast<INT>(dashes.size())));
}
int Pen::setCompoundArray(const std::vector<float>& compounds) {
    return gdip::ok(KX_GDIP(GdipSetPenCompoundArray, pen_, compounds.empty() ? nullptr : compounds.data(),
                            static_cast<INT>(compounds.size())));
}
int Pen::getCompoundArray(std::vector<float>& out) const {
    INT n = 0;
    if (KX_GDIP(GdipGetPenCompoundCount, pen_, &n) != Ok) return 0;
    // Same two-step read as getDashArray: the count first, entries only when it is positive, and
    // out replaced only after both succeed.
    std::vector<float> entries(n > 0 ? n : 0, 0.0f);
    if (n > 0 && KX_GDIP(GdipGetPenCompoundArray, pen_, entries.data(), n) != Ok) return 0;
    out = std::move(entries);
    return n;
}

}  // namespace kx
