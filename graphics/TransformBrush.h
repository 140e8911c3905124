/*
 * Handle is the native brush type, and Fns is a struct produced by one of the entry macros. Each
 * method calls Fns::<Entry>::call on handle_ and converts the status with gdip::ok. Getters drop
 * the status and return a seeded value. handle_ is filled only through storeDerivedHandle.
 * GradientBrush reaches it with this->handle(), because names from a dependent base class are only
 * found through this->.
 */
#pragma once
// The operations that the texture and gradient brushes share, written once over the flat
// functions of one brush kind. A kind lists its functions as entries (KX_GDIP_ENTRY), so
// each call still goes through the one table of names: TransformBrush has the transform
// and wrap operations, GradientBrush adds the rectangle, gamma and blend ones.
#include "graphics/Brush.h"
#include "graphics/GradientLists.h"

// The entries of one brush kind, whose flat functions are named Gdip<verb><kind><operation>.
#define KX_TRANSFORM_BRUSH_ENTRIES(kind)                                      \
    using GetTransform = KX_GDIP_ENTRY(GdipGet##kind##Transform);             \
    using SetTransform = KX_GDIP_ENTRY(GdipSet##kind##Transform);             \
    using ResetTransform = KX_GDIP_ENTRY(GdipReset##kind##Transform);         \
    using MultiplyTransform = KX_GDIP_ENTRY(GdipMultiply##kind##Transform);   \
    using TranslateTransform = KX_GDIP_ENTRY(GdipTranslate##kind##Transform); \
    using ScaleTransform = KX_GDIP_ENTRY(GdipScale##kind##Transform);         \
    using RotateTransform = KX_GDIP_ENTRY(GdipRotate##kind##Transform);       \
    using GetWrapMode = KX_GDIP_ENTRY(GdipGet##kind##WrapMode);               \
    using SetWrapMode = KX_GDIP_ENTRY(GdipSet##kind##WrapMode);
// Expands the transform entries first, so a struct built with this macro serves both
// TransformBrush and GradientBrush.
#define KX_GRADIENT_BRUSH_ENTRIES(kind)                                         \
    KX_TRANSFORM_BRUSH_ENTRIES(kind)                                            \
    using GetRect = KX_GDIP_ENTRY(GdipGet##kind##Rect);                         \
    using GetRectI = KX_GDIP_ENTRY(GdipGet##kind##RectI);                       \
    using SetGammaCorrection = KX_GDIP_ENTRY(GdipSet##kind##GammaCorrection);   \
    using GetGammaCorrection = KX_GDIP_ENTRY(GdipGet##kind##GammaCorrection);   \
    using SetBlend = KX_GDIP_ENTRY(GdipSet##kind##Blend);                       \
    using GetBlend = KX_GDIP_ENTRY(GdipGet##kind##Blend);                       \
    using GetBlendCount = KX_GDIP_ENTRY(GdipGet##kind##BlendCount);             \
    using SetPresetBlend = KX_GDIP_ENTRY(GdipSet##kind##PresetBlend);           \
    using GetPresetBlend = KX_GDIP_ENTRY(GdipGet##kind##PresetBlend);           \
    using GetPresetBlendCount = KX_GDIP_ENTRY(GdipGet##kind##PresetBlendCount); \
    using SetSigmaBlend = KX_GDIP_ENTRY(GdipSet##kind##SigmaBlend);             \
    using SetLinearBlend = KX_GDIP_ENTRY(GdipSet##kind##LinearBlend);

namespace kx {

template <typename Handle, typename Fns>
class TransformBrush : public Brush {
public:
    int getTransform(const NativeObject& matrix) const {
        return gdip::ok(Fns::GetTransform::call(handle_, matrixOf(matrix)));
    }
    int setTransform(const NativeObject& matrix) { return gdip::ok(Fns::SetTransform::call(handle_, matrixOf(matrix))); }
    int resetTransform() { return gdip::ok(Fns::ResetTransform::call(handle_)); }
    // order is cast directly to MatrixOrder, so the default of 0 is MatrixOrderPrepend. The same
    // holds for the translate, scale and rotate calls.
    int multiplyTransform(const NativeObject& matrix, int order = 0) {
        return gdip::ok(Fns::MultiplyTransform::call(handle_, matrixOf(matrix), orderOf(order)));
    }
    int translateTransform(float dx, float dy, int order = 0) {
        return gdip::ok(Fns::TranslateTransform::call(handle_, dx, dy, orderOf(order)));
    }
    int scaleTransform(float sx, float sy, int order = 0) {
        return gdip::ok(Fns::ScaleTransform::call(handle_, sx, sy, orderOf(order)));
    }
    // Both lambdas return nothing, so the statuses of the inner translate and scale calls are
    // discarded and the result comes from transformAbout alone. rotateTransformAt works the same
    // way.
    int scaleTransformAt(float sx, float sy, const PointF& centre, int order = 0) {
        return transformAbout(
            centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
            [&](int o) { scaleTransform(sx, sy, o); });
    }
    int rotateTransform(float angle, int order = 0) {
        return gdip::ok(Fns::RotateTransform::call(handle_, angle, orderOf(order)));
    }
    int rotateTransformAt(float angle, const PointF& centre, int order = 0) {
        return transformAbout(
            centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
            [&](int o) { rotateTransform(angle, o); });
    }
    // If the read fails, v stays WrapModeTile and that value is returned.
    int getWrapMode() const {
        Gdiplus::WrapMode v = Gdiplus::WrapModeTile;
        Fns::GetWrapMode::call(handle_, &v);
        return v;
    }
    int setWrapMode(int wrapMode) {
        return gdip::ok(Fns::SetWrapMode::call(handle_, static_cast<Gdiplus::WrapMode>(wrapMode)));
    }

protected:
    Handle* handle() const { return handle_; }
    // Casts the untyped handle to Handle without checking that it belongs to that kind of brush.
    void storeDerivedHandle(void* handle) override { handle_ = static_cast<Handle*>(handle); }

private:
    // Unwraps a matrix wrapper to its GpMatrix. getTransform writes into that matrix instead of
    // returning a new one.
    static Gdiplus::GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<Gdiplus::GpMatrix>(o); }
    static Gdiplus::MatrixOrder orderOf(int order) { return static_cast<Gdiplus::MatrixOrder>(order); }

    Handle* handle_ = nullptr;
};

template <typename Handle, typename Fns>
class GradientBrush : public TransformBrush<Handle, Fns> {
public:
    // The status is dropped, so a failed read returns the all-zero rectangle. getRectI does the
    // same with integers.
    RectF getRect() const {
        RectF r(0, 0, 0, 0);
        Fns::GetRect::call(this->handle(), &r);
        return r;
    }
    Rect getRectI() const {
        Rect r(0, 0, 0, 0);
        Fns::GetRectI::call(this->handle(), &r);
        return r;
    }
    // Any nonzero flag becomes TRUE, so 2 and -1 both turn gamma correction on.
    int setGammaCorrection(int flag) { return gdip::ok(Fns::SetGammaCorrection::call(this->handle(), flag ? TRUE : FALSE)); }
    int getGammaCorrection() const {
        // Zero-initialized, so a failed read reports 0, meaning off.
        BOOL v{};
        Fns::GetGammaCorrection::call(this->handle(), &v);
        return v;
    }
    // gradient::writeBlend receives both lists and a callback that takes their arrays and one
    // count. The native set happens inside that callback.
    int setBlend(const FloatList& factors, const FloatList& positions) {
        return gradient::writeBlend(factors, positions, [&](const Gdiplus::REAL* f, const Gdiplus::REAL* p, INT n) {
            return Fns::SetBlend::call(this->handle(), f, p, n);
        });
    }
    // readBlend gets two callbacks: one reads the count, the other fills arrays of that length.
    // Sizing the lists between the two calls is left to readBlend.
    int getBlend(FloatList& factors, FloatList& positions) const {
        return gradient::readBlend(
            factors, positions, [&](INT* n) { return Fns::GetBlendCount::call(this->handle(), n); },
            [&](Gdiplus::REAL* f, Gdiplus::REAL* p, INT n) { return Fns::GetBlend::call(this->handle(), f, p, n); });
    }
    int getBlendCount() const {
        INT v{};
        Fns::GetBlendCount::call(this->handle(), &v);
        return v;
    }
    int setPresetBlend(const ColorList& colors, const FloatList& positions) {
        return gradient::writeBlend(colors, positions, [&](const ArgbColor* c, const Gdiplus::REAL* p, INT n) {
            // The colour array is reinterpreted as GDI+ ARGB values, which relies on ArgbColor
            // having the same size and layout. getPresetBlend relies on the same.
            return Fns::SetPresetBlend::call(this->handle(), reinterpret_cast<const Gdiplus::ARGB*>(c), p, n);
        });
    }
    int getPresetBlend(ColorList& colors, FloatList& positions) const {
        return gradient::readBlend(
            colors, positions, [&](INT* n) { return Fns::GetPresetBlendCount::call(this->handle(), n); },
            [&](ArgbColor* c, Gdiplus::REAL* p, INT n) {
                return Fns::GetPresetBlend::call(this->handle(), reinterpret_cast<Gdiplus::ARGB*>(c), p, n);
            });
    }
    // focus and scale are passed through unchecked, here and in setLinearBlend.
    int setSigmaBlend(float focus, float scale) { return gdip::ok(Fns::SetSigmaBlend::call(this->handle(), focus, scale)); }
    int setLinearBlend(float focus, float scale) {
        return gdip::ok(Fns::SetLinearBlend::call(this->handle(), focus, scale));
    }
};

}  // namespace kx
