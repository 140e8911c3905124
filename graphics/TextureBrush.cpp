/*
 * Creates texture brushes from an image wrapper. Each variant calls prepareCreate, asks GDI+ for a
 * GpTexture built from the image (optionally a source rectangle of it, or image attributes), and
 * passes the new handle and its status to created. getImage hands the brush's image to another
 * wrapper through handedTo.
 */
#include "graphics/TextureBrush.h"

#include "graphics/FlatNames.h"

namespace kx {

namespace {
using namespace flat;
// Unwraps a wrapper to its native GpImage. wrapOf casts the int directly, so the default of 0 is
// WrapModeTile.
inline GpImage* imageOf(const NativeObject& o) { return nativeOf<GpImage>(o); }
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

// These variants take image attributes in place of a wrap mode. x, y, w and h choose the part of
// the image that is used.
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

int TextureBrush::getImage(NativeObject& target) const {
    GpImage* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipGetTextureImage, handle(), &out));
}

}  // namespace kx
