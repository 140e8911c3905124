#pragma once
// A brush that fills with an image or one rectangle of it, tiled or clamped.
#include "graphics/Brush.h"

namespace kx {

class TextureBrush : public Brush {
public:
    int create(const NativeObject& image, int wrapMode = 0);
    int createFromRect(const NativeObject& image, float x, float y, float w, float h, int wrapMode = 0);
    int createFromRectI(const NativeObject& image, int x, int y, int w, int h, int wrapMode = 0);
    int createWithAttributes(const NativeObject& image, float x, float y, float w, float h,
                             const NativeObject& attributes);
    int createWithAttributesI(const NativeObject& image, int x, int y, int w, int h, const NativeObject& attributes);

    int getTransform(const NativeObject& matrix) const;
    int setTransform(const NativeObject& matrix);
    int resetTransform();
    int multiplyTransform(const NativeObject& matrix, int order = 0);
    int translateTransform(float dx, float dy, int order = 0);
    int scaleTransform(float sx, float sy, int order = 0);
    int scaleTransformAt(float sx, float sy, const PointF& centre, int order = 0);
    int rotateTransform(float angle, int order = 0);
    int rotateTransformAt(float angle, const PointF& centre, int order = 0);
    int getWrapMode() const;
    int setWrapMode(int wrapMode);
    // The target image wrapper receives the brush's image (none after a failure).
    int getImage(NativeObject& target) const;

    Gdiplus::GpTexture* textureHandle() const { return texture_; }

protected:
    void storeDerivedHandle(void* handle) override { texture_ = static_cast<Gdiplus::GpTexture*>(handle); }

private:
    Gdiplus::GpTexture* texture_ = nullptr;
};

}  // namespace kx
