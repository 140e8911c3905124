// The drawing operations of Graphics: shapes with a pen, fills with a brush, images.
#include "graphics/FlatNames.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace kx {

namespace {
using namespace flat;

// Unwraps a pen wrapper into the GpPen the flat draw calls take.
inline GpPen* penOf(const NativeObject& o) { return nativeOf<GpPen>(o); }
// Unwraps a brush wrapper into the GpBrush the flat fill calls take.
inline GpBrush* brushOf(const NativeObject& o) { return nativeOf<GpBrush>(o); }
// Unwraps image arguments into the GpImage the flat draw calls take.
inline GpImage* imageOf(const NativeObject& o) { return nativeOf<GpImage>(o); }
// A null pointer, as from an omitted argument, becomes null attributes; a given wrapper is
// unwrapped as it is.
inline const GpImageAttributes* attributesOf(const NativeObject* o) {
    return o ? nativeOf<GpImageAttributes>(*o) : nullptr;
}
// Passed straight through: 0 is FillModeAlternate and 1 is FillModeWinding.
inline Gdiplus::FillMode fillOf(int mode) { return static_cast<Gdiplus::FillMode>(mode); }
// Cast straight from the int; the image methods default it to 2, which is UnitPixel.
inline Unit unitOf(int unit) { return static_cast<Unit>(unit); }

// A list is handed over as one array and its count; an empty list as no array at all.
template <typename T>
inline const T* arrayOf(const std::vector<T>& v) { return v.empty() ? nullptr : v.data(); }
// The flat calls take the count as INT, so the vector's size_t is narrowed.
template <typename T>
inline INT countOf(const std::vector<T>& v) { return static_cast<INT>(v.size()); }
}  // namespace

// ---- drawing with a pen

int Graphics::drawLine(const NativeObject& pen, float x1, float y1, float x2, float y2) {
    // Each draw method returns gdip::ok of its status, and the pen and coordinates pass through
    // unchanged.
    return gdip::ok(KX_GDIP(GdipDrawLine, graphicsHandle(), penOf(pen), x1, y1, x2, y2));
}
int Graphics::drawLineI(const NativeObject& pen, int x1, int y1, int x2, int y2) {
    return gdip::ok(KX_GDIP(GdipDrawLineI, graphicsHandle(), penOf(pen), x1, y1, x2, y2));
}
int Graphics::drawLines(const NativeObject& pen, const PointList& p) {
    // A list of n points draws n-1 connected segments. An empty list is passed as nullptr with 0.
    return gdip::ok(KX_GDIP(GdipDrawLines, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawLinesI(const NativeObject& pen, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipDrawLinesI, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawArc(const NativeObject& pen, float x, float y, float w, float h, float start, float sweep) {
    // start and sweep are angles in degrees, measured clockwise from the x axis, on the ellipse
    // bounded by x, y, w, h.
    return gdip::ok(KX_GDIP(GdipDrawArc, graphicsHandle(), penOf(pen), x, y, w, h, start, sweep));
}
int Graphics::drawArcI(const NativeObject& pen, int x, int y, int w, int h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipDrawArcI, graphicsHandle(), penOf(pen), x, y, w, h, start, sweep));
}
int Graphics::drawBezier(const NativeObject& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                         float x4, float y4) {
    // Points 1 and 4 are the ends of the curve; points 2 and 3 are the control points.
    return gdip::ok(KX_GDIP(GdipDrawBezier, graphicsHandle(), penOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}
int Graphics::drawBezierI(const NativeObject& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return gdip::ok(KX_GDIP(GdipDrawBezierI, graphicsHandle(), penOf(pen), x1, y1, x2, y2, x3, y3, x4, y4));
}
int Graphics::drawBeziers(const NativeObject& pen, const PointList& p) {
    // GDI+ expects 3k+1 points: the first curve uses four and each further curve three more, so 7
    // points draw two curves.
    return gdip::ok(KX_GDIP(GdipDrawBeziers, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawBeziersI(const NativeObject& pen, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipDrawBeziersI, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawRectangle(const NativeObject& pen, float x, float y, float w, float h) {
    return gdip::ok(KX_GDIP(GdipDrawRectangle, graphicsHandle(), penOf(pen), x, y, w, h));
}
int Graphics::drawRectangleI(const NativeObject& pen, int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipDrawRectangleI, graphicsHandle(), penOf(pen), x, y, w, h));
}
int Graphics::drawRectangles(const NativeObject& pen, const RectList& r) {
    // Each rectangle in the list is outlined; an empty list is passed as nullptr with count 0.
    return gdip::ok(KX_GDIP(GdipDrawRectangles, graphicsHandle(), penOf(pen), arrayOf(r), countOf(r)));
}
int Graphics::drawRectanglesI(const NativeObject& pen, const RectListI& r) {
    return gdip::ok(KX_GDIP(GdipDrawRectanglesI, graphicsHandle(), penOf(pen), arrayOf(r), countOf(r)));
}
int Graphics::drawEllipse(const NativeObject& pen, float x, float y, float w, float h) {
    return gdip::ok(KX_GDIP(GdipDrawEllipse, graphicsHandle(), penOf(pen), x, y, w, h));
}
int Graphics::drawEllipseI(const NativeObject& pen, int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipDrawEllipseI, graphicsHandle(), penOf(pen), x, y, w, h));
}
int Graphics::drawPie(const NativeObject& pen, float x, float y, float w, float h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipDrawPie, graphicsHandle(), penOf(pen), x, y, w, h, start, sweep));
}
int Graphics::drawPieI(const NativeObject& pen, int x, int y, int w, int h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipDrawPieI, graphicsHandle(), penOf(pen), x, y, w, h, start, sweep));
}
int Graphics::drawPolygon(const NativeObject& pen, const PointList& p) {
    // The last point joins back to the first, unlike drawLines.
    return gdip::ok(KX_GDIP(GdipDrawPolygon, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawPolygonI(const NativeObject& pen, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipDrawPolygonI, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawPath(const NativeObject& pen, const NativeObject& path) {
    // The path's GpPath is read at call time, so later changes to the path affect only later
    // draws.
    return gdip::ok(KX_GDIP(GdipDrawPath, graphicsHandle(), penOf(pen), nativeOf<GpPath>(path)));
}
int Graphics::drawCurve(const NativeObject& pen, const PointList& p) {
    // Draws a cardinal spline through the points with GDI+'s default tension; drawCurve2 takes the
    // tension explicitly, and 0 gives straight segments.
    return gdip::ok(KX_GDIP(GdipDrawCurve, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawCurveI(const NativeObject& pen, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipDrawCurveI, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawCurve2(const NativeObject& pen, const PointList& p, float tension) {
    return gdip::ok(KX_GDIP(GdipDrawCurve2, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), tension));
}
int Graphics::drawCurve2I(const NativeObject& pen, const PointListI& p, float tension) {
    return gdip::ok(KX_GDIP(GdipDrawCurve2I, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), tension));
}
int Graphics::drawCurve3(const NativeObject& pen, const PointList& p, int offset, int segments, float tension) {
    // Only segments from offset onwards are drawn, but every point shapes them. With 5 points,
    // offset 1 and segments 2 draw the spline from point 1 to point 3.
    return gdip::ok(
        KX_GDIP(GdipDrawCurve3, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), offset, segments, tension));
}
int Graphics::drawCurve3I(const NativeObject& pen, const PointListI& p, int offset, int segments, float tension) {
    return gdip::ok(
        KX_GDIP(GdipDrawCurve3I, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), offset, segments, tension));
}
int Graphics::drawClosedCurve(const NativeObject& pen, const PointList& p) {
    // Draws a closed curve: the spline wraps from the last point back to the first.
    return gdip::ok(KX_GDIP(GdipDrawClosedCurve, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawClosedCurveI(const NativeObject& pen, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipDrawClosedCurveI, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p)));
}
int Graphics::drawClosedCurve2(const NativeObject& pen, const PointList& p, float tension) {
    return gdip::ok(KX_GDIP(GdipDrawClosedCurve2, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), tension));
}
int Graphics::drawClosedCurve2I(const NativeObject& pen, const PointListI& p, float tension) {
    return gdip::ok(KX_GDIP(GdipDrawClosedCurve2I, graphicsHandle(), penOf(pen), arrayOf(p), countOf(p), tension));
}

// ---- filling with a brush

int Graphics::clear(ArgbColor color) { return gdip::ok(KX_GDIP(GdipGraphicsClear, graphicsHandle(), color)); }
int Graphics::fillRectangle(const NativeObject& brush, float x, float y, float w, float h) {
    // Fills the w by h rectangle at x, y; fillRectangleFromRect forwards here.
    return gdip::ok(KX_GDIP(GdipFillRectangle, graphicsHandle(), brushOf(brush), x, y, w, h));
}
int Graphics::fillRectangleFromRect(const NativeObject& brush, const RectF& r) {
    // Spreads the RectF into the four-float form, so both methods go through the same flat call.
    return fillRectangle(brush, r.X, r.Y, r.Width, r.Height);
}
int Graphics::fillRectangleI(const NativeObject& brush, int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipFillRectangleI, graphicsHandle(), brushOf(brush), x, y, w, h));
}
int Graphics::fillRectangles(const NativeObject& brush, const RectList& r) {
    return gdip::ok(KX_GDIP(GdipFillRectangles, graphicsHandle(), brushOf(brush), arrayOf(r), countOf(r)));
}
int Graphics::fillRectanglesI(const NativeObject& brush, const RectListI& r) {
    return gdip::ok(KX_GDIP(GdipFillRectanglesI, graphicsHandle(), brushOf(brush), arrayOf(r), countOf(r)));
}
int Graphics::fillPolygon(const NativeObject& brush, const PointList& p, int fillMode) {
    // fillMode decides which parts of a self-crossing polygon count as inside.
    return gdip::ok(
        KX_GDIP(GdipFillPolygon, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p), fillOf(fillMode)));
}
int Graphics::fillPolygonI(const NativeObject& brush, const PointListI& p, int fillMode) {
    return gdip::ok(
        KX_GDIP(GdipFillPolygonI, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p), fillOf(fillMode)));
}
int Graphics::fillEllipse(const NativeObject& brush, float x, float y, float w, float h) {
    return gdip::ok(KX_GDIP(GdipFillEllipse, graphicsHandle(), brushOf(brush), x, y, w, h));
}
int Graphics::fillEllipseI(const NativeObject& brush, int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipFillEllipseI, graphicsHandle(), brushOf(brush), x, y, w, h));
}
int Graphics::fillPie(const NativeObject& brush, float x, float y, float w, float h, float start, float sweep) {
    // Fills the wedge between the centre of the bounding ellipse and the arc running from start
    // through sweep degrees.
    return gdip::ok(KX_GDIP(GdipFillPie, graphicsHandle(), brushOf(brush), x, y, w, h, start, sweep));
}
int Graphics::fillPieI(const NativeObject& brush, int x, int y, int w, int h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipFillPieI, graphicsHandle(), brushOf(brush), x, y, w, h, start, sweep));
}
int Graphics::fillPath(const NativeObject& brush, const NativeObject& path) {
    return gdip::ok(KX_GDIP(GdipFillPath, graphicsHandle(), brushOf(brush), nativeOf<GpPath>(path)));
}
int Graphics::fillClosedCurve(const NativeObject& brush, const PointList& p) {
    return gdip::ok(KX_GDIP(GdipFillClosedCurve, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p)));
}
int Graphics::fillClosedCurve2(const NativeObject& brush, const PointList& p, float tension, int fillMode) {
    return gdip::ok(KX_GDIP(GdipFillClosedCurve2, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p), tension,
                            fillOf(fillMode)));
}
int Graphics::fillClosedCurveI(const NativeObject& brush, const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipFillClosedCurveI, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p)));
}
int Graphics::fillClosedCurve2I(const NativeObject& brush, const PointListI& p, float tension, int fillMode) {
    return gdip::ok(KX_GDIP(GdipFillClosedCurve2I, graphicsHandle(), brushOf(brush), arrayOf(p), countOf(p), tension,
                            fillOf(fillMode)));
}
int Graphics::fillRegion(const NativeObject& brush, const NativeObject& region) {
    // The region wrapper is read as its GpRegion.
    return gdip::ok(KX_GDIP(GdipFillRegion, graphicsHandle(), brushOf(brush), nativeOf<GpRegion>(region)));
}

// ---- images

int Graphics::drawImageAt(const Image& image, float x, float y) {
    // Draws the image at its own physical size, with its top-left corner at x, y.
    return gdip::ok(KX_GDIP(GdipDrawImage, graphicsHandle(), imageOf(image), x, y));
}
int Graphics::drawImageAtI(const Image& image, int x, int y) {
    return gdip::ok(KX_GDIP(GdipDrawImageI, graphicsHandle(), imageOf(image), x, y));
}
int Graphics::drawCachedBitmap(const NativeObject& cachedBitmap, float x, float y) {
    // The flat call takes whole-pixel positions, so x and y are truncated toward zero: 10.9
    // becomes 10 and -2.7 becomes -2.
    return gdip::ok(KX_GDIP(GdipDrawCachedBitmap, graphicsHandle(), nativeOf<Gdiplus::GpCachedBitmap>(cachedBitmap),
                            static_cast<INT>(x), static_cast<INT>(y)));
}
int Graphics::drawImageRect(const Image& image, float x, float y, float w, float h, int unit) {
    // The source rectangle is the whole image. For example, a 640 by 480 image drawn with w 320
    // and h 240 maps source 0, 0, 640, 480 to half size.
    float iw = static_cast<float>(image.getWidth()), ih = static_cast<float>(image.getHeight());
    return gdip::ok(KX_GDIP(GdipDrawImageRectRect, graphicsHandle(), imageOf(image), x, y, w, h, 0.0f, 0.0f, iw, ih,
                            unitOf(unit), nullptr, nullptr, nullptr));
}
int Graphics::drawImageRectI(const Image& image, int x, int y, int w, int h, int unit) {
    INT iw = static_cast<INT>(image.getWidth()), ih = static_cast<INT>(image.getHeight());
    // The three trailing nulls are no attributes, no abort callback and no callback data.
    return gdip::ok(KX_GDIP(GdipDrawImageRectRectI, graphicsHandle(), imageOf(image), x, y, w, h, 0, 0, iw, ih,
                            unitOf(unit), nullptr, nullptr, nullptr));
}
int Graphics::drawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3) {
    // The three points are where the image's upper-left, upper-right and lower-left corners land;
    // the fourth corner follows, so the result is a parallelogram.
    const PointF p[3] = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    return gdip::ok(KX_GDIP(GdipDrawImagePoints, graphicsHandle(), imageOf(image), p, 3));
}
int Graphics::drawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3) {
    const Point p[3] = {Point(x1, y1), Point(x2, y2), Point(x3, y3)};
    return gdip::ok(KX_GDIP(GdipDrawImagePointsI, graphicsHandle(), imageOf(image), p, 3));
}
int Graphics::drawImagePointRect(const Image& image, float x, float y, float sx, float sy, float sw, float sh,
                                 int unit) {
    // Draws the sx, sy, sw, sh part of the image unscaled at x, y, with the source measured in
    // unit.
    return gdip::ok(KX_GDIP(GdipDrawImagePointRect, graphicsHandle(), imageOf(image), x, y, sx, sy, sw, sh, unitOf(unit)));
}
int Graphics::drawImagePointRectI(const Image& image, int x, int y, int sx, int sy, int sw, int sh, int unit) {
    return gdip::ok(
        KX_GDIP(GdipDrawImagePointRectI, graphicsHandle(), imageOf(image), x, y, sx, sy, sw, sh, unitOf(unit)));
}

void Graphics::drawImageWithOpacity(const Image& image, float dx, float dy, float dw, float dh, float sx, float sy,
                                    float sw, float sh, float opacity) {
    // Saved so that the method leaves lastStatus as it found it, in keeping with its void result.
    int kept = lastStatus;
    // The diagonal 1s keep red, green, blue and the constant row unchanged, so only alpha is
    // scaled.
    colorMatrix.m[0][0] = colorMatrix.m[1][1] = colorMatrix.m[2][2] = colorMatrix.m[4][4] = 1.0f;
    // This is the alpha factor: opacity 0.5 turns a pixel with alpha 200 into 100, and the default
    // 0 makes every pixel fully transparent.
    colorMatrix.m[3][3] = opacity;
    // Created into the member, so imageAttributesHandle can see it while the draw runs.
    KX_GDIP(GdipCreateImageAttributes, &imageAttributes_);
    // A local copy of the shared matrix, holding the values just set, is what GDI+ receives.
    Gdiplus::ColorMatrix copy = colorMatrix;
    // TRUE enables the matrix for bitmap colour adjustment; no gray matrix is given.
    KX_GDIP(GdipSetImageAttributesColorMatrix, imageAttributes_, Gdiplus::ColorAdjustTypeBitmap, TRUE, &copy,
            nullptr, Gdiplus::ColorMatrixFlagsDefault);
    // The units are always pixels here, unlike drawImageRectRect, where the unit is a parameter.
    KX_GDIP(GdipDrawImageRectRect, graphicsHandle(), imageOf(image), dx, dy, dw, dh, sx, sy, sw, sh, Gdiplus::UnitPixel,
            imageAttributes_, nullptr, nullptr);
    // Disposed only if creation produced a handle, then cleared so the member is null again
    // outside this method.
    if (imageAttributes_) KX_GDIP(GdipDisposeImageAttributes, imageAttributes_);
    imageAttributes_ = nullptr;
    lastStatus = kept;
}

int Graphics::drawImageRectRect(const Image& image, float dx, float dy, float dw, float dh, float sx, float sy,
                                float sw, float sh, int unit, const NativeObject* attributes) {
    // attributesOf turns a null pointer into no attributes and unwraps a given wrapper.
    return gdip::ok(KX_GDIP(GdipDrawImageRectRect, graphicsHandle(), imageOf(image), dx, dy, dw, dh, sx, sy, sw, sh,
                            unitOf(unit), attributesOf(attributes), nullptr, nullptr));
}
int Graphics::drawImageRectRectI(const Image& image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                                 int unit, const NativeObject* attributes) {
    return gdip::ok(KX_GDIP(GdipDrawImageRectRectI, graphicsHandle(), imageOf(image), dx, dy, dw, dh, sx, sy, sw, sh,
                            unitOf(unit), attributesOf(attributes), nullptr, nullptr));
}
int Graphics::drawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3,
                                  float sx, float sy, float sw, float sh, int unit, const NativeObject* attributes) {
    // Three corners give the destination parallelogram, and the source rectangle sx, sy, sw, sh is
    // mapped onto it.
    const PointF p[3] = {PointF(x1, y1), PointF(x2, y2), PointF(x3, y3)};
    return gdip::ok(KX_GDIP(GdipDrawImagePointsRect, graphicsHandle(), imageOf(image), p, 3, sx, sy, sw, sh,
                            unitOf(unit), attributesOf(attributes), nullptr, nullptr));
}
int Graphics::drawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int sx, int sy,
                                   int sw, int sh, int unit, const NativeObject* attributes) {
    // Integer form of the same mapping, with the same corner order.
    const Point p[3] = {Point(x1, y1), Point(x2, y2), Point(x3, y3)};
    return gdip::ok(KX_GDIP(GdipDrawImagePointsRectI, graphicsHandle(), imageOf(image), p, 3, sx, sy, sw, sh,
                            unitOf(unit), attributesOf(attributes), nullptr, nullptr));
}

}  // namespace kx
