#pragma once
// A brush that fills with an image or one rectangle of it, tiled or clamped.
#include "graphics/TransformBrush.h"

namespace kx {

struct TextureFunctions {
    KX_TRANSFORM_BRUSH_ENTRIES(Texture)
};

class TextureBrush : public TransformBrush<Gdiplus::GpTexture, TextureFunctions> {
public:
    int create(const NativeObject& image, int wrapMode = 0);
    int createFromRect(const NativeObject& image, float x, float y, float w, float h, int wrapMode = 0);
    int createFromRectI(const NativeObject& image, int x, int y, int w, int h, int wrapMode = 0);
    int createWithAttributes(const NativeObject& image, float x, float y, float w, float h,
                             const NativeObject& attributes);
    int createWithAttributesI(const NativeObject& image, int x, int y, int w, int h, const NativeObject& attributes);

    // The target image wrapper receives the brush's image (none after a failure).
    int getImage(NativeObject& target) const;

    Gdiplus::GpTexture* textureHandle() const { return handle(); }
};

}  // namespace kx
