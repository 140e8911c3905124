#include "graphics/TextureBrush.h"

#include "graphics/FlatNames.h"

namespace kx {

namespace {
using namespace flat;
inline GpImage* imageOf(const NativeObject& o) { return nativeOf<GpImage>(o); }
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
inline MatrixOrder orderOf(int order) { return static_cast<MatrixOrder>(order); }
inline WrapMode wrapOf(int mode) { return static_cast<WrapMode>(mode); }
}  // namespace

int TextureBrush::create(const NativeObject& image, int wrapMode) {
    prepareCreate();
    GpTexture* out = nullptr;
    return created(out, KX_GDIP(GdipCreateTexture, imageOf(image), wrapOf(wrapMode), &out));
}

int TextureBrush::createFromRect(const NativeObject& image, float x, float y, float w, float h, int wrapMode) {
    prepareCreate();
    GpTexture* out = nullptr;
    return created(out, KX_GDIP(GdipCreateTexture2, imageOf(image), wrapOf(wrapMode), x, y, w, h, &out));
}

int TextureBrush::createFromRectI(const NativeObject& image, int x, int y, int w, int h, int wrapMode) {
    prepareCreate();
    GpTexture* out = nullptr;
    return created(out, KX_GDIP(GdipCreateTexture2I, imageOf(image), wrapOf(wrapMode), x, y, w, h, &out));
}

int TextureBrush::createWithAttributes(const NativeObject& image, float x, float y, float w, float h,
                                       const NativeObject& attributes) {
    prepareCreate();
    GpTexture* out = nullptr;
    return created(out, KX_GDIP(GdipCreateTextureIA, imageOf(image), nativeOf<GpImageAttributes>(attributes), x, y,
                                w, h, &out));
}

int TextureBrush::createWithAttributesI(const NativeObject& image, int x, int y, int w, int h,
                                        const NativeObject& attributes) {
    prepareCreate();
    GpTexture* out = nullptr;
    return created(out, KX_GDIP(GdipCreateTextureIAI, imageOf(image), nativeOf<GpImageAttributes>(attributes), x, y,
                                w, h, &out));
}

int TextureBrush::getTransform(const NativeObject& matrix) const {
    return gdip::ok(KX_GDIP(GdipGetTextureTransform, texture_, matrixOf(matrix)));
}
int TextureBrush::setTransform(const NativeObject& matrix) {
    return gdip::ok(KX_GDIP(GdipSetTextureTransform, texture_, matrixOf(matrix)));
}
int TextureBrush::resetTransform() { return gdip::ok(KX_GDIP(GdipResetTextureTransform, texture_)); }
int TextureBrush::multiplyTransform(const NativeObject& matrix, int order) {
    return gdip::ok(KX_GDIP(GdipMultiplyTextureTransform, texture_, matrixOf(matrix), orderOf(order)));
}
int TextureBrush::translateTransform(float dx, float dy, int order) {
    return gdip::ok(KX_GDIP(GdipTranslateTextureTransform, texture_, dx, dy, orderOf(order)));
}
int TextureBrush::scaleTransform(float sx, float sy, int order) {
    return gdip::ok(KX_GDIP(GdipScaleTextureTransform, texture_, sx, sy, orderOf(order)));
}
int TextureBrush::scaleTransformAt(float sx, float sy, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { scaleTransform(sx, sy, o); });
}
int TextureBrush::rotateTransform(float angle, int order) {
    return gdip::ok(KX_GDIP(GdipRotateTextureTransform, texture_, angle, orderOf(order)));
}
int TextureBrush::rotateTransformAt(float angle, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateTransform(dx, dy, o); },
        [&](int o) { rotateTransform(angle, o); });
}
int TextureBrush::getWrapMode() const {
    WrapMode v = Gdiplus::WrapModeTile;
    KX_GDIP(GdipGetTextureWrapMode, texture_, &v);
    return v;
}
int TextureBrush::setWrapMode(int wrapMode) { return gdip::ok(KX_GDIP(GdipSetTextureWrapMode, texture_, wrapOf(wrapMode))); }
int TextureBrush::getImage(NativeObject& target) const {
    GpImage* out = nullptr;
    GpStatus s = KX_GDIP(GdipGetTextureImage, texture_, &out);
    target.adoptNative(out);
    return gdip::ok(s);
}

}  // namespace kx
