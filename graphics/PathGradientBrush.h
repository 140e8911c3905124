#pragma once
// A brush that fades from a centre colour to the colours around a boundary.
#include <vector>

#include "graphics/Brush.h"
#include "graphics/GradientLists.h"

namespace kx {

class PathGradientBrush : public Brush {
public:
    // Wrap mode omitted: clamp (4).
    int create(const std::vector<PointF>& boundary, int wrapMode = 4);
    int createI(const std::vector<Point>& boundary, int wrapMode = 4);
    int fromPath(const NativeObject& path);

    ArgbColor getCenterColor() const;
    int setCenterColor(ArgbColor color);
    int getPointCount() const;
    int getSurroundColorCount() const;
    // Asks for `count` colours; the list is grown to that many first so GDI+ never writes
    // past it, and `count` then holds how many GDI+ delivered.
    int getSurroundColors(ColorList& colors, int& count) const;
    // Count not given: the whole list. A count beyond the list is refused.
    int setSurroundColors(const ColorList& colors, int* count = nullptr);
    int getPath(const NativeObject& path) const;
    int getPathInto(const NativeObject& path) const;
    PointF getCenterPoint() const;
    Point getCenterPointI() const;
    int setCenterPoint(const PointF& centre);
    int setCenterPointI(const Point& centre);
    RectF getRect() const;
    Rect getRectI() const;
    int setGammaCorrection(int flag);
    int getGammaCorrection() const;
    int setBlend(const FloatList& factors, const FloatList& positions);
    int getBlend(FloatList& factors, FloatList& positions) const;
    int getBlendCount() const;
    int getPresetBlendCount() const;
    int getFocusScales(float& xScale, float& yScale) const;
    int setFocusScales(float xScale, float yScale);
    int setPresetBlend(const ColorList& colors, const FloatList& positions);
    int getPresetBlend(ColorList& colors, FloatList& positions) const;
    int setSigmaBlend(float focus, float scale);
    int setLinearBlend(float focus, float scale);
    int getWrapMode() const;
    int setWrapMode(int wrapMode);

    int getTransform(const NativeObject& matrix) const;
    int setTransform(const NativeObject& matrix);
    int resetTransform();
    int multiplyTransform(const NativeObject& matrix, int order = 0);
    int translateTransform(float dx, float dy, int order = 0);
    int scaleTransform(float sx, float sy, int order = 0);
    int scaleTransformAt(float sx, float sy, const PointF& centre, int order = 0);
    int rotateTransform(float angle, int order = 0);
    int rotateTransformAt(float angle, const PointF& centre, int order = 0);

    Gdiplus::GpPathGradient* pathGradientHandle() const { return gradient_; }

protected:
    void storeDerivedHandle(void* handle) override { gradient_ = static_cast<Gdiplus::GpPathGradient*>(handle); }

private:
    Gdiplus::GpPathGradient* gradient_ = nullptr;
};

}  // namespace kx
