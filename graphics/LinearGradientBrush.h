#pragma once
// A brush that fades between two colours along a line (always created tiling).
#include "graphics/TransformBrush.h"

namespace kx {

struct LineGradientFunctions {
    KX_GRADIENT_BRUSH_ENTRIES(Line)
};

class LinearGradientBrush : public GradientBrush<Gdiplus::GpLineGradient, LineGradientFunctions> {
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

    Gdiplus::GpLineGradient* lineHandle() const { return handle(); }
};

}  // namespace kx
