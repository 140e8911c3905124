/*
 * Declares GraphicsPath, a NativeObject that owns one GpPath handle in path_ and exposes the GDI+
 * path calls as int-returning methods. It also declares PathDataRecord, the plain record that
 * getData fills. The handle arrives through storeHandle, and deletePath is called by both the
 * destructor and deleteNative, so the path is deleted when the object goes away.
 */
#pragma once
// A GDI+ path: figures of lines, curves and shapes to fill, outline or clip to.
#include <vector>

#include "graphics/Graphics.h"

namespace kx {

// count is what GDI+ reported; points and types run in parallel, one type byte per point.
struct PathDataRecord {
    int count = 0;
    std::vector<PointF> points;
    std::vector<unsigned char> types;
};

// Every method works on path_, so create, createFromPoints or a handle passed to storeHandle must
// come first; the add and get calls pass path_ to GDI+ as is.
class GraphicsPath : public NativeObject {
public:
    GraphicsPath() = default;
    // Releases the handle through deletePath, which does nothing when there is none.
    ~GraphicsPath() override { deletePath(); }

    int deletePath();
    // fillMode 0 is FillModeAlternate and 1 is FillModeWinding; other values are cast through
    // unchecked.
    int create(int fillMode = 0);
    int createFromPoints(const PointList& points, const std::vector<unsigned char>& types, int fillMode = 0);
    int createFromPointsI(const PointListI& points, const std::vector<unsigned char>& types, int fillMode = 0);
    int clone(NativeObject& target) const;
    int reset();
    int getFillMode() const;
    int setFillMode(int fillMode);
    // Returns 1 only when GDI+ filled both lists; an empty path returns 0.
    int getData(PathDataRecord& out) const;
    // Without a count, the path's own point count; a path without points leaves the list.
    int getTypes(std::vector<unsigned char>& out, std::optional<int> count = std::nullopt) const;
    int getPoints(PointList& out, std::optional<int> count = std::nullopt) const;
    int getPointsI(PointListI& out, std::optional<int> count = std::nullopt) const;
    int startFigure();
    int closeFigure();
    int closeAllFigures();
    int setMarker();
    int clearMarkers();
    int reverse();
    PointF getLastPoint() const;

    int addLine(float x1, float y1, float x2, float y2);
    int addLineI(int x1, int y1, int x2, int y2);
    int addLines(const PointList& points);
    int addLinesI(const PointListI& points);
    int addArc(float x, float y, float w, float h, float start, float sweep);
    int addArcI(int x, int y, int w, int h, float start, float sweep);
    int addBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    int addBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int addBeziers(const PointList& points);
    int addBeziersI(const PointListI& points);
    int addCurve(const PointList& points);
    int addCurve2(const PointList& points, float tension);
    int addCurve3(const PointList& points, int offset, int segments, float tension);
    int addCurveI(const PointListI& points);
    int addCurve2I(const PointListI& points, float tension);
    int addCurve3I(const PointListI& points, int offset, int segments, float tension);
    int addClosedCurve(const PointList& points);
    int addClosedCurve2(const PointList& points, float tension);
    int addClosedCurveI(const PointListI& points);
    int addClosedCurve2I(const PointListI& points, float tension);
    int addRectangle(float x, float y, float w, float h);
    // Corners of (percent of the size) each; percent clamped to 1..100.
    int addPercentRoundedRectangle(float x, float y, float w, float h, int percent);
    int addRectangles(const RectList& rects);
    int addRectangleI(int x, int y, int w, int h);
    int addRectanglesI(const RectListI& rects);
    int addEllipse(float x, float y, float w, float h);
    int addEllipseI(int x, int y, int w, int h);
    int addPie(float x, float y, float w, float h, float start, float sweep);
    int addPieI(int x, int y, int w, int h, float start, float sweep);
    int addPolygon(const PointList& points);
    int addPolygonI(const PointListI& points);
    int addPath(const NativeObject& path, bool connect = false);
    int addString(const Text& text, const NativeObject& family, int emSize, const RectF& layout, int style,
                  const NativeObject& format);
    int addStringW(const ByteBlock& text, const NativeObject& family, int emSize, const RectF& layout, int style,
                   const NativeObject& format);
    int addStringI(const Text& text, const NativeObject& family, int emSize, const Rect& layout, int style,
                   const NativeObject& format);
    int addStringIW(const ByteBlock& text, const NativeObject& family, int emSize, const Rect& layout, int style,
                    const NativeObject& format);
    int transform(const NativeObject& matrix);
    // 0.25 is the flatness passed to GDI+ unless given; smaller values turn curves into more line
    // segments.
    int flatten(const NativeObject& matrix, float flatness = 0.25f);
    int widen(const NativeObject& pen, const NativeObject& matrix, float flatness = 0.25f);
    int windingModeOutline(const NativeObject& matrix, float flatness = 0.25f);
    // warpMode 0 is WarpModePerspective and 1 is WarpModeBilinear.
    int warp(const PointList& destPoints, const RectF& srcRect, const NativeObject& matrix, int warpMode = 0,
             float flatness = 0.25f);
    int getPointCount() const;
    RectF getWorldBounds(const NativeObject& matrix, const NativeObject& pen) const;
    Rect getWorldBoundsI(const NativeObject& matrix, const NativeObject& pen) const;
    int isVisiblePoint(float x, float y, const NativeObject& graphics) const;
    int isVisiblePointI(int x, int y, const NativeObject& graphics) const;
    int isOutlineVisiblePoint(float x, float y, const NativeObject& pen, const NativeObject& graphics) const;
    int isOutlineVisiblePointI(int x, int y, const NativeObject& pen, const NativeObject& graphics) const;

    // Hands out the raw handle without giving up ownership; this object still deletes it, so
    // callers must not.
    Gdiplus::GpPath* pathHandle() const { return path_; }

protected:
    // The base hands over a new handle here; the old handle is not deleted in this method.
    void storeHandle(void* handle) override { path_ = static_cast<Gdiplus::GpPath*>(handle); }
    // The base class's release route, which has the same effect as calling deletePath.
    int deleteNative() override { return deletePath(); }

private:
    // Null until a handle is created or stored; every GDI+ call uses it directly.
    Gdiplus::GpPath* path_ = nullptr;
};

}  // namespace kx
