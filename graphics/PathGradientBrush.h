#pragma once
// A brush that fades from a centre colour to the colours around a boundary.
#include <vector>

#include "graphics/TransformBrush.h"

namespace kx {

struct PathGradientFunctions {
    KX_GRADIENT_BRUSH_ENTRIES(PathGradient)
};

class PathGradientBrush : public GradientBrush<Gdiplus::GpPathGradient, PathGradientFunctions> {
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
    int getPresetBlendCount() const;
    int getFocusScales(float& xScale, float& yScale) const;
    int setFocusScales(float xScale, float yScale);

    Gdiplus::GpPathGradient* pathGradientHandle() const { return handle(); }
};

}  // namespace kx
