/*
 * Implements Region over the GDI+ flat region calls on region_. Creation variants call
 * prepareCreate, build a GpRegion into a local pointer and pass it with the status to created, and
 * clone hands a copy to another wrapper through handedTo. Set operations and transforms return
 * gdip::ok of the status. The queries preset their result to zero or FALSE and return it without
 * checking the status. Wrappers passed as graphics, matrix, path or other region are unwrapped
 * with nativeOf.
 */
#include "graphics/Region.h"

namespace kx {

namespace {
using Gdiplus::GpGraphics;
using Gdiplus::GpMatrix;
using Gdiplus::GpPath;
using Gdiplus::GpRegion;
using Gdiplus::GpStatus;

inline GpGraphics* graphicsOf(const NativeObject& o) { return nativeOf<GpGraphics>(o); }
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
inline Gdiplus::CombineMode modeOf(int mode) { return static_cast<Gdiplus::CombineMode>(mode); }
// Turns a Win32 BOOL, where any nonzero value is true, into 0 or 1; -1 gives 1.
inline int truth(BOOL v) { return v ? 1 : 0; }
}  // namespace

int Region::deleteRegion() {
    // With no region, 0 is returned without a GDI+ call.
    if (!region_) return 0;
    GpStatus s = KX_GDIP(GdipDeleteRegion, region_);
    // The handle is given up whatever the status; the status only decides the return value.
    setNative(nullptr);
    return gdip::ok(s);
}

int Region::create() {
    prepareCreate();
    GpRegion* out = nullptr;
    return created(out, KX_GDIP(GdipCreateRegion, &out));
}

int Region::createFromRect(const RectF& rect) {
    prepareCreate();
    GpRegion* out = nullptr;
    return created(out, KX_GDIP(GdipCreateRegionRect, &rect, &out));
}

int Region::createFromRectI(const Rect& rect) {
    prepareCreate();
    GpRegion* out = nullptr;
    return created(out, KX_GDIP(GdipCreateRegionRectI, &rect, &out));
}

int Region::createFromPath(const NativeObject& path) {
    prepareCreate();
    GpRegion* out = nullptr;
    return created(out, KX_GDIP(GdipCreateRegionPath, nativeOf<GpPath>(path), &out));
}

int Region::createFromHrgn(HRGN region) {
    prepareCreate();
    GpRegion* out = nullptr;
    return created(out, KX_GDIP(GdipCreateRegionHrgn, region, &out));
}

int Region::createFromRgnData(const ByteBlock& data, int size) {
    // GDI+ must not read past the block.
    if (size < 0 || static_cast<size_t>(size) > data.size()) size = static_cast<int>(data.size());
    prepareCreate();
    GpRegion* out = nullptr;
    // An empty block passes a null pointer, and the clamp above has already made its size 0.
    return created(out, KX_GDIP(GdipCreateRegionRgnData, data.empty() ? nullptr : data.data(), size, &out));
}

int Region::clone(NativeObject& target) const {
    GpRegion* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneRegion, region_, &out));
}

int Region::setInfinite() { return gdip::ok(KX_GDIP(GdipSetInfinite, region_)); }
int Region::setEmpty() { return gdip::ok(KX_GDIP(GdipSetEmpty, region_)); }

int Region::combineRect(const RectF& rect, int mode) {
    return gdip::ok(KX_GDIP(GdipCombineRegionRect, region_, &rect, modeOf(mode)));
}
int Region::combineRectI(const Rect& rect, int mode) {
    return gdip::ok(KX_GDIP(GdipCombineRegionRectI, region_, &rect, modeOf(mode)));
}
int Region::combineRegion(const NativeObject& other, int mode) {
    return gdip::ok(KX_GDIP(GdipCombineRegionRegion, region_, nativeOf<GpRegion>(other), modeOf(mode)));
}
int Region::combinePath(const NativeObject& path, int mode) {
    return gdip::ok(KX_GDIP(GdipCombineRegionPath, region_, nativeOf<GpPath>(path), modeOf(mode)));
}

int Region::translate(float dx, float dy) { return gdip::ok(KX_GDIP(GdipTranslateRegion, region_, dx, dy)); }
int Region::translateI(int dx, int dy) { return gdip::ok(KX_GDIP(GdipTranslateRegionI, region_, dx, dy)); }
int Region::transform(const NativeObject& matrix) {
    return gdip::ok(KX_GDIP(GdipTransformRegion, region_, matrixOf(matrix)));
}

RectF Region::getBounds(const NativeObject& graphics) const {
    // Starts at all zero and is returned as the call left it; the status is not checked, here and
    // in getBoundsI.
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetRegionBounds, region_, graphicsOf(graphics), &r);
    return r;
}

Rect Region::getBoundsI(const NativeObject& graphics) const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetRegionBoundsI, region_, graphicsOf(graphics), &r);
    return r;
}

unsigned Region::getDataSize() const {
    return KX_GDIP_GET(UINT, GdipGetRegionDataSize, region_);
}

ByteBlock Region::getData(unsigned bufferSize, unsigned* filled) const {
    // The block is always bufferSize bytes, zero-filled first, however much GDI+ writes; a
    // bufferSize of 0 passes a null pointer.
    ByteBlock block(bufferSize, 0);
    // written is seeded from *filled when a pointer is given, else 0, and GDI+ rewrites it with
    // the number of bytes it filled.
    UINT written = filled ? *filled : 0;
    KX_GDIP(GdipGetRegionData, region_, block.empty() ? nullptr : block.data(), bufferSize, &written);
    if (filled) *filled = written;
    return block;
}

HRGN Region::getHrgn(const NativeObject& graphics) const {
    return KX_GDIP_GET(HRGN, GdipGetRegionHRgn, region_, graphicsOf(graphics));
}

int Region::isEmpty(const NativeObject& graphics) const {
    BOOL v = FALSE;
    // The BOOL queries start at FALSE and return truth of whatever the call left, with the status
    // unchecked.
    KX_GDIP(GdipIsEmptyRegion, region_, graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isInfinite(const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsInfiniteRegion, region_, graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isEqual(const NativeObject& other, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsEqualRegion, region_, nativeOf<GpRegion>(other), graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isVisiblePoint(const PointF& point, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRegionPoint, region_, point.X, point.Y, graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isVisiblePointI(const Point& point, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRegionPointI, region_, point.X, point.Y, graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isVisibleRect(const RectF& rect, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRegionRect, region_, rect.X, rect.Y, rect.Width, rect.Height, graphicsOf(graphics), &v);
    return truth(v);
}

int Region::isVisibleRectI(const Rect& rect, const NativeObject& graphics) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRegionRectI, region_, rect.X, rect.Y, rect.Width, rect.Height, graphicsOf(graphics), &v);
    return truth(v);
}

unsigned Region::getScansCount(const NativeObject& matrix) const {
    UINT v = 0;
    KX_GDIP(GdipGetRegionScansCount, region_, &v, matrixOf(matrix));
    return v;
}

int Region::getScans(const NativeObject& matrix, RegionRects& rects) const {
    UINT n = 0;
    // A failed count read returns 0 with rects unchanged; otherwise rects is replaced by n zero
    // rectangles before the fetch.
    if (KX_GDIP(GdipGetRegionScansCount, region_, &n, matrixOf(matrix)) != Gdiplus::Ok) return 0;
    rects.assign(n, RectF(0, 0, 0, 0));
    INT count = static_cast<INT>(n);
    // GDI+ rewrites count with how many rectangles it delivered, and that value is returned; rects
    // keeps its length n even if fewer were written.
    KX_GDIP(GdipGetRegionScans, region_, rects.empty() ? nullptr : rects.data(), &count, matrixOf(matrix));
    return count;
}

int Region::getScansI(const NativeObject& matrix, RegionRectsI& rects) const {
    UINT n = 0;
    if (KX_GDIP(GdipGetRegionScansCount, region_, &n, matrixOf(matrix)) != Gdiplus::Ok) return 0;
    rects.assign(n, Rect(0, 0, 0, 0));
    INT count = static_cast<INT>(n);
    // Same two-step read as getScans, with integer rectangles.
    KX_GDIP(GdipGetRegionScansI, region_, rects.empty() ? nullptr : rects.data(), &count, matrixOf(matrix));
    return count;
}

}  // namespace kx
