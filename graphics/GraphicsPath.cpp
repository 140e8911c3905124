/*
 * Wraps the GDI+ flat path API around the one GpPath handle held in path_. The create calls make a
 * new handle, the add calls append figures to it, the get calls copy its points and types into
 * vectors, and transform, flatten, widen and warp reshape it in place. Every call goes through
 * KX_GDIP, and most fold the returned GpStatus into an int with gdip::ok. The getters that return
 * a point, rectangle, mode or flag instead start from a fixed default and ignore the status.
 * Vectors cross into GDI+ as a pointer and an INT count from arrayOf and countOf.
 */
#include "graphics/GraphicsPath.h"

#include <cstddef>

#include "graphics/FlatNames.h"

namespace kx {

namespace {
using namespace flat;
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
// The int is cast as is, with no range check; in GDI+ 0 is FillModeAlternate and 1 is
// FillModeWinding.
inline Gdiplus::FillMode fillOf(int mode) { return static_cast<Gdiplus::FillMode>(mode); }
// An empty vector passes nullptr rather than whatever data() gives, so GDI+ sees a null array
// together with a count of 0 from countOf.
template <typename T>
inline const T* arrayOf(const std::vector<T>& v) { return v.empty() ? nullptr : v.data(); }
// Narrows the vector's size_t size to the INT count GDI+ takes.
template <typename T>
inline INT countOf(const std::vector<T>& v) { return static_cast<INT>(v.size()); }
// Collapses any nonzero BOOL to 1, so callers only ever see 1 or 0.
inline int answer(BOOL v) { return v ? 1 : 0; }

// Gdiplus::PathData without its destructor, which would free the arrays through GDI+'s
// heap (they are our vectors here) and pull in a statically bound GdipFree.
struct PathDataLayout {
    INT Count;
    // Points and Types point into the caller's vectors; nothing here frees them.
    PointF* Points;
    BYTE* Types;
};
// These asserts are what let getData pass this struct where GDI+ expects PathData. If the
// library's PathData differed in size or field offsets, the build would stop rather than GDI+
// writing to the wrong fields.
static_assert(sizeof(PathDataLayout) == sizeof(Gdiplus::PathData), "PathData layout");
static_assert(offsetof(PathDataLayout, Points) == offsetof(Gdiplus::PathData, Points), "PathData layout");
static_assert(offsetof(PathDataLayout, Types) == offsetof(Gdiplus::PathData, Types), "PathData layout");
}  // namespace

// With no handle it returns 0 and calls nothing. Otherwise setNative(nullptr) runs after the
// delete whatever the delete's status, and the result reflects that status.
int GraphicsPath::deletePath() {
    if (!path_) return 0;
    GpStatus s = KX_GDIP(GdipDeletePath, path_);
    setNative(nullptr);
    return gdip::ok(s);
}

// prepareCreate runs before the new handle exists; created then takes the handle GDI+ wrote into
// out, along with the status, and makes the result.
int GraphicsPath::create(int fillMode) {
    prepareCreate();
    GpPath* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePath, fillOf(fillMode), &out));
}

// Example: 5 points and 3 types build a 3-point path, and the last 2 points are ignored. Empty
// lists reach GDI+ as nullptr with a count of 0.
int GraphicsPath::createFromPoints(const PointList& points, const std::vector<unsigned char>& types, int fillMode) {
    prepareCreate();
    // GDI+ reads one type per point: never more points than types.
    INT n = static_cast<INT>(points.size() < types.size() ? points.size() : types.size());
    GpPath* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePath2, arrayOf(points), arrayOf(types), n, fillOf(fillMode), &out));
}

// Same as createFromPoints but with integer points; n is again the smaller of the two sizes.
int GraphicsPath::createFromPointsI(const PointListI& points, const std::vector<unsigned char>& types, int fillMode) {
    prepareCreate();
    INT n = static_cast<INT>(points.size() < types.size() ? points.size() : types.size());
    GpPath* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePath2I, arrayOf(points), arrayOf(types), n, fillOf(fillMode), &out));
}

// The copy goes to target through handedTo; this object's path_ is only read.
int GraphicsPath::clone(NativeObject& target) const {
    GpPath* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipClonePath, path_, &out));
}

int GraphicsPath::reset() { return gdip::ok(KX_GDIP(GdipResetPath, path_)); }

// v starts at FillModeAlternate and the status is ignored, so a failed query reads as 0.
int GraphicsPath::getFillMode() const {
    Gdiplus::FillMode v = Gdiplus::FillModeAlternate;
    KX_GDIP(GdipGetPathFillMode, path_, &v);
    return v;
}

int GraphicsPath::setFillMode(int fillMode) { return gdip::ok(KX_GDIP(GdipSetPathFillMode, path_, fillOf(fillMode))); }

// Sizes out.points and out.types to the point count, then has GDI+ write straight into them. A
// failed count returns 0 with out untouched. A count of 0 or less returns 0 with both lists
// emptied and out.count left as it was.
int GraphicsPath::getData(PathDataRecord& out) const {
    INT n = 0;
    if (KX_GDIP(GdipGetPointCount, path_, &n) != Ok) return 0;
    out.points.assign(n > 0 ? n : 0, PointF(0, 0));
    out.types.assign(n > 0 ? n : 0, 0);
    if (n <= 0) return 0;
    // Our own buffers, not GDI+'s heap: nothing to fail between the count and the copy.
    PathDataLayout data{n, out.points.data(), out.types.data()};
    GpStatus s = KX_GDIP(GdipGetPathData, path_, reinterpret_cast<Gdiplus::GpPathData*>(&data));
    if (s != Ok) return 0;
    // out.count is set only on success, from what GDI+ left in data.Count.
    out.count = data.Count;
    return 1;
}

namespace {
// The shared shape of getTypes and getPoints: count, size the list, one fetch.
template <typename T, typename Fetch>
int fetchList(GpPath* path, std::vector<T>& out, std::optional<int> count, T zero, Fetch fetch) {
    // A given count is used as is and skips the point-count query. Without one, a failed query or
    // a count of 0 or less returns 0 with out unchanged.
    INT n = 0;
    if (count) {
        n = *count;
    } else if (KX_GDIP(GdipGetPointCount, path, &n) != Ok || n <= 0) {
        return 0;
    }
    // Only a caller-given count can be negative here. It becomes 0, so out is emptied and fetch
    // gets nullptr and 0. Example: a count of 4 sizes out to 4 zero entries and passes 4 to GDI+.
    if (n < 0) n = 0;
    out.assign(n, zero);
    return gdip::ok(fetch(out.empty() ? nullptr : out.data(), n));
}
}  // namespace

// The lambda reaches path_ through the captured this; fetchList's own path argument is used only
// for the count query.
int GraphicsPath::getTypes(std::vector<unsigned char>& out, std::optional<int> count) const {
    return fetchList<unsigned char>(path_, out, count, 0,
                                    [&](BYTE* p, INT n) { return KX_GDIP(GdipGetPathTypes, path_, p, n); });
}
int GraphicsPath::getPoints(PointList& out, std::optional<int> count) const {
    return fetchList<PointF>(path_, out, count, PointF(0, 0),
                             [&](PointF* p, INT n) { return KX_GDIP(GdipGetPathPoints, path_, p, n); });
}
int GraphicsPath::getPointsI(PointListI& out, std::optional<int> count) const {
    return fetchList<Point>(path_, out, count, Point(0, 0),
                            [&](Point* p, INT n) { return KX_GDIP(GdipGetPathPointsI, path_, p, n); });
}

int GraphicsPath::startFigure() { return gdip::ok(KX_GDIP(GdipStartPathFigure, path_)); }
int GraphicsPath::closeFigure() { return gdip::ok(KX_GDIP(GdipClosePathFigure, path_)); }
int GraphicsPath::closeAllFigures() { return gdip::ok(KX_GDIP(GdipClosePathFigures, path_)); }
int GraphicsPath::setMarker() { return gdip::ok(KX_GDIP(GdipSetPathMarker, path_)); }
int GraphicsPath::clearMarkers() { return gdip::ok(KX_GDIP(GdipClearPathMarkers, path_)); }
int GraphicsPath::reverse() { return gdip::ok(KX_GDIP(GdipReversePath, path_)); }
// p starts at (0,0) and the status is ignored, so that is what comes back when GDI+ writes
// nothing.
PointF GraphicsPath::getLastPoint() const {
    PointF p(0, 0);
    KX_GDIP(GdipGetPathLastPoint, path_, &p);
    return p;
}

int GraphicsPath::addLine(float x1, float y1, float x2, float y2) {
    return gdip::ok(KX_GDIP(GdipAddPathLine, path_, x1, y1, x2, y2));
}
int GraphicsPath::addLineI(int x1, int y1, int x2, int y2) {
    return gdip::ok(KX_GDIP(GdipAddPathLineI, path_, x1, y1, x2, y2));
}
// This and the other list-taking adders pass an empty list as nullptr with count 0; the outcome is
// then whatever status GDI+ returns.
int GraphicsPath::addLines(const PointList& p) { return gdip::ok(KX_GDIP(GdipAddPathLine2, path_, arrayOf(p), countOf(p))); }
int GraphicsPath::addLinesI(const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipAddPathLine2I, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addArc(float x, float y, float w, float h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipAddPathArc, path_, x, y, w, h, start, sweep));
}
int GraphicsPath::addArcI(int x, int y, int w, int h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipAddPathArcI, path_, x, y, w, h, start, sweep));
}
int GraphicsPath::addBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return gdip::ok(KX_GDIP(GdipAddPathBezier, path_, x1, y1, x2, y2, x3, y3, x4, y4));
}
int GraphicsPath::addBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return gdip::ok(KX_GDIP(GdipAddPathBezierI, path_, x1, y1, x2, y2, x3, y3, x4, y4));
}
int GraphicsPath::addBeziers(const PointList& p) {
    return gdip::ok(KX_GDIP(GdipAddPathBeziers, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addBeziersI(const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipAddPathBeziersI, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addCurve(const PointList& p) { return gdip::ok(KX_GDIP(GdipAddPathCurve, path_, arrayOf(p), countOf(p))); }
int GraphicsPath::addCurve2(const PointList& p, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathCurve2, path_, arrayOf(p), countOf(p), tension));
}
// offset and segments pick a run within the list, but the whole array and its full count are
// always passed.
int GraphicsPath::addCurve3(const PointList& p, int offset, int segments, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathCurve3, path_, arrayOf(p), countOf(p), offset, segments, tension));
}
int GraphicsPath::addCurveI(const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipAddPathCurveI, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addCurve2I(const PointListI& p, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathCurve2I, path_, arrayOf(p), countOf(p), tension));
}
int GraphicsPath::addCurve3I(const PointListI& p, int offset, int segments, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathCurve3I, path_, arrayOf(p), countOf(p), offset, segments, tension));
}
int GraphicsPath::addClosedCurve(const PointList& p) {
    return gdip::ok(KX_GDIP(GdipAddPathClosedCurve, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addClosedCurve2(const PointList& p, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathClosedCurve2, path_, arrayOf(p), countOf(p), tension));
}
int GraphicsPath::addClosedCurveI(const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipAddPathClosedCurveI, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addClosedCurve2I(const PointListI& p, float tension) {
    return gdip::ok(KX_GDIP(GdipAddPathClosedCurve2I, path_, arrayOf(p), countOf(p), tension));
}
int GraphicsPath::addRectangle(float x, float y, float w, float h) {
    return gdip::ok(KX_GDIP(GdipAddPathRectangle, path_, x, y, w, h));
}
// Each corner ellipse is percent of w and h, truncated toward zero by the int cast. Example: w
// 200, h 50 and percent 25 give cw 50 and ch 12 (12.5 cut down). The four 90-degree arcs run
// clockwise from the top-right corner, and GDI+ joins consecutive arcs with straight edges. The
// arc statuses are not checked, so the result is that of closeFigure.
int GraphicsPath::addPercentRoundedRectangle(float x, float y, float w, float h, int percent) {
    // Example: percent 0 becomes 1 and 250 becomes 100; at 100 each corner ellipse spans the whole
    // rectangle.
    if (percent < 1) percent = 1;
    if (percent > 100) percent = 100;
    float right = x + w, bottom = y + h;
    float cw = static_cast<float>(static_cast<int>(w * percent / 100));
    float ch = static_cast<float>(static_cast<int>(h * percent / 100));
    KX_GDIP(GdipAddPathArc, path_, right - cw, y, cw, ch, 270.0f, 90.0f);
    KX_GDIP(GdipAddPathArc, path_, right - cw, bottom - ch, cw, ch, 0.0f, 90.0f);
    KX_GDIP(GdipAddPathArc, path_, x, bottom - ch, cw, ch, 90.0f, 90.0f);
    KX_GDIP(GdipAddPathArc, path_, x, y, cw, ch, 180.0f, 90.0f);
    return closeFigure();
}
int GraphicsPath::addRectangles(const RectList& r) {
    return gdip::ok(KX_GDIP(GdipAddPathRectangles, path_, arrayOf(r), countOf(r)));
}
int GraphicsPath::addRectangleI(int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipAddPathRectangleI, path_, x, y, w, h));
}
int GraphicsPath::addRectanglesI(const RectListI& r) {
    return gdip::ok(KX_GDIP(GdipAddPathRectanglesI, path_, arrayOf(r), countOf(r)));
}
int GraphicsPath::addEllipse(float x, float y, float w, float h) {
    return gdip::ok(KX_GDIP(GdipAddPathEllipse, path_, x, y, w, h));
}
int GraphicsPath::addEllipseI(int x, int y, int w, int h) {
    return gdip::ok(KX_GDIP(GdipAddPathEllipseI, path_, x, y, w, h));
}
int GraphicsPath::addPie(float x, float y, float w, float h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipAddPathPie, path_, x, y, w, h, start, sweep));
}
int GraphicsPath::addPieI(int x, int y, int w, int h, float start, float sweep) {
    return gdip::ok(KX_GDIP(GdipAddPathPieI, path_, x, y, w, h, start, sweep));
}
int GraphicsPath::addPolygon(const PointList& p) {
    return gdip::ok(KX_GDIP(GdipAddPathPolygon, path_, arrayOf(p), countOf(p)));
}
int GraphicsPath::addPolygonI(const PointListI& p) {
    return gdip::ok(KX_GDIP(GdipAddPathPolygonI, path_, arrayOf(p), countOf(p)));
}
// Appends the other object's path; with connect true, GDI+ joins its first figure to this path's
// last figure.
int GraphicsPath::addPath(const NativeObject& path, bool connect) {
    return gdip::ok(KX_GDIP(GdipAddPathPath, path_, nativeOf<GpPath>(path), connect ? TRUE : FALSE));
}

// Converts text with toWideText and hands off to addStringW, so both entry points reach GDI+ the
// same way.
int GraphicsPath::addString(const Text& text, const NativeObject& family, int emSize, const RectF& layout, int style,
                            const NativeObject& format) {
    return addStringW(toWideText(text), family, emSize, layout, style, format);
}
int GraphicsPath::addStringW(const ByteBlock& text, const NativeObject& family, int emSize, const RectF& layout,
                             int style, const NativeObject& format) {
    // wideArg supplies the pointer and length GDI+ takes. emSize arrives as an int and is
    // converted to REAL, so a fractional size can't be requested.
    WideArg w = wideArg(text);
    return gdip::ok(KX_GDIP(GdipAddPathString, path_, w.text, w.length, nativeOf<Gdiplus::GpFontFamily>(family), style,
                            static_cast<REAL>(emSize), &layout, nativeOf<Gdiplus::GpStringFormat>(format)));
}
int GraphicsPath::addStringI(const Text& text, const NativeObject& family, int emSize, const Rect& layout, int style,
                             const NativeObject& format) {
    return addStringIW(toWideText(text), family, emSize, layout, style, format);
}
int GraphicsPath::addStringIW(const ByteBlock& text, const NativeObject& family, int emSize, const Rect& layout,
                              int style, const NativeObject& format) {
    WideArg w = wideArg(text);
    return gdip::ok(KX_GDIP(GdipAddPathStringI, path_, w.text, w.length, nativeOf<Gdiplus::GpFontFamily>(family), style,
                            static_cast<REAL>(emSize), &layout, nativeOf<Gdiplus::GpStringFormat>(format)));
}

// This and the next three calls reshape path_ in place, using the given matrix as the transform.
int GraphicsPath::transform(const NativeObject& matrix) { return gdip::ok(KX_GDIP(GdipTransformPath, path_, matrixOf(matrix))); }
int GraphicsPath::flatten(const NativeObject& matrix, float flatness) {
    return gdip::ok(KX_GDIP(GdipFlattenPath, path_, matrixOf(matrix), flatness));
}
int GraphicsPath::widen(const NativeObject& pen, const NativeObject& matrix, float flatness) {
    return gdip::ok(KX_GDIP(GdipWidenPath, path_, nativeOf<GpPen>(pen), matrixOf(matrix), flatness));
}
int GraphicsPath::windingModeOutline(const NativeObject& matrix, float flatness) {
    return gdip::ok(KX_GDIP(GdipWindingModeOutline, path_, matrixOf(matrix), flatness));
}
int GraphicsPath::warp(const PointList& dest, const RectF& src, const NativeObject& matrix, int warpMode,
                       float flatness) {
    // src is split into its four fields. The dest points give where the source rectangle's corners
    // go; an empty list passes as nullptr and 0.
    return gdip::ok(KX_GDIP(GdipWarpPath, path_, matrixOf(matrix), arrayOf(dest), countOf(dest), src.X, src.Y,
                            src.Width, src.Height, static_cast<Gdiplus::WarpMode>(warpMode), flatness));
}
int GraphicsPath::getPointCount() const {
    return KX_GDIP_GET(INT, GdipGetPointCount, path_);
}
// r starts all zero and the status is ignored, so a failed call returns an empty rectangle; the
// integer form below works the same way.
RectF GraphicsPath::getWorldBounds(const NativeObject& matrix, const NativeObject& pen) const {
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetPathWorldBounds, path_, &r, matrixOf(matrix), nativeOf<GpPen>(pen));
    return r;
}
Rect GraphicsPath::getWorldBoundsI(const NativeObject& matrix, const NativeObject& pen) const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetPathWorldBoundsI, path_, &r, matrixOf(matrix), nativeOf<GpPen>(pen));
    return r;
}
// v starts FALSE, so a failed call reads as 0; answer maps any TRUE to 1. The three checks below
// behave alike.
int GraphicsPath::isVisiblePoint(float x, float y, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisiblePathPoint, path_, x, y, nativeOf<GpGraphics>(graphics), &v);
    return answer(v);
}
int GraphicsPath::isVisiblePointI(int x, int y, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisiblePathPointI, path_, x, y, nativeOf<GpGraphics>(graphics), &v);
    return answer(v);
}
int GraphicsPath::isOutlineVisiblePoint(float x, float y, const NativeObject& pen, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsOutlineVisiblePathPoint, path_, x, y, nativeOf<GpPen>(pen), nativeOf<GpGraphics>(graphics), &v);
    return answer(v);
}
int GraphicsPath::isOutlineVisiblePointI(int x, int y, const NativeObject& pen, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsOutlineVisiblePathPointI, path_, x, y, nativeOf<GpPen>(pen), nativeOf<GpGraphics>(graphics), &v);
    return answer(v);
}

}  // namespace kx
