#pragma once
// A brush that fades between two colours along a line (always created tiling).
#include "graphics/Brush.h"
#include "graphics/GradientLists.h"

namespace kx {

class LinearGradientBrush : public Brush {
public:
    // Gradient modes: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
    int create(const PointF& point1, const PointF& point2, ArgbColor color1, ArgbColor color2);
    int createI(const Point& point1, const Point& point2, ArgbColor color1, ArgbColor color2);
    int createFromRect(const RectF& rect, ArgbColor color1, ArgbColor color2, int mode = 0);
    int createFromRectI(const Rect& rect, ArgbColor color1, ArgbColor color2, int mode = 0);
    int createFromRectWithAngle(const RectF& rect, ArgbColor color1, ArgbColor color2, float angle,
                                int angleScalable = 0);
    int createFromRectWithAngleI(const Rect& rect, ArgbColor color1, ArgbColor color2, float angle,
                                 int angleScalable = 0);

    // Both variables read 0 after a failure.
    int getColors(ArgbColor& color1, ArgbColor& color2) const;
    int setColors(ArgbColor color1, ArgbColor color2);
    RectF getRect() const;
    Rect getRectI() const;
    int setGammaCorrection(int flag);
    int getGammaCorrection() const;
    int setBlend(const FloatList& factors, const FloatList& positions);
    int getBlend(FloatList& factors, FloatList& positions) const;
    int getBlendCount() const;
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

    Gdiplus::GpLineGradient* lineHandle() const { return line_; }

protected:
    void storeDerivedHandle(void* handle) override { line_ = static_cast<Gdiplus::GpLineGradient*>(handle); }

private:
    Gdiplus::GpLineGradient* line_ = nullptr;
};

}  // namespace kx
