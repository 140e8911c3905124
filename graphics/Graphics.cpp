/*
 * Implements the non-drawing half of Graphics over the GDI+ flat API. Most methods hand graphics_
 * to one flat call through KX_GDIP, then either turn its status into the int result with gdip::ok
 * or, for getters, return a local that was preset before the call. The creation methods share one
 * order: prepareCreate, then a flat call that writes a local handle, then created with that handle
 * and the status. Scaling and rotating at a point are built by transformAbout from
 * translateWorldTransform plus the scale or rotate call. The file also defines the colour matrix
 * that drawImageWithOpacity fills in.
 */
#include "graphics/Graphics.h"

#include "graphics/FlatNames.h"

namespace kx {

// Zero-initialised here. drawImageWithOpacity writes only its diagonal, and nothing in these files
// writes the other entries, so they stay zero.
Gdiplus::ColorMatrix colorMatrix = {};

namespace {
using namespace flat;

// Reads the GDI+ matrix inside any wrapper, so the transform methods can take the base
// NativeObject.
inline GpMatrix* matrixOf(const NativeObject& o) { return nativeOf<GpMatrix>(o); }
// Cast straight to MatrixOrder: 0 is MatrixOrderPrepend and 1 is MatrixOrderAppend, so the
// header's default of 0 prepends.
inline MatrixOrder orderOf(int order) { return static_cast<MatrixOrder>(order); }
// Cast straight to CombineMode: 0, the default of every setClip method, is CombineModeReplace,
// which discards the old clip.
inline CombineMode combineOf(int mode) { return static_cast<CombineMode>(mode); }
}  // namespace

// ---- creation, deletion, device context

int Graphics::deleteGraphics() {
    // With no surface held there is nothing to delete, so the result is 0 and GDI+ is not called;
    // the destructor relies on this after an earlier delete.
    if (!graphics_) return 0;
    GpStatus s = KX_GDIP(GdipDeleteGraphics, graphics_);
    // Runs whatever status the delete returned, so the deleted handle is not kept as the surface.
    setNative(nullptr);
    return gdip::ok(s);
}

// The flush's own status is discarded: lastStatus is saved first and put back afterwards, so a
// caller's error check still sees the status from before. Intention 0 is FlushIntentionFlush,
// which does not wait for rendering to finish.
void Graphics::flush(int intention) {
    int kept = lastStatus;
    KX_GDIP(GdipFlush, graphics_, static_cast<FlushIntention>(intention));
    lastStatus = kept;
}

// colorManaged picks the ICM form of window creation. Either way prepareCreate runs first, and
// created receives the new handle together with the status.
int Graphics::createFromHwnd(HWND window, bool colorManaged) {
    prepareCreate();
    GpGraphics* out = nullptr;
    GpStatus s = colorManaged ? KX_GDIP(GdipCreateFromHWNDICM, window, &out) : KX_GDIP(GdipCreateFromHWND, window, &out);
    return created(out, s);
}

int Graphics::createFromHdc(HDC dc, std::optional<HANDLE> device) {
    prepareCreate();
    GpGraphics* out = nullptr;
    GpStatus s = device ? KX_GDIP(GdipCreateFromHDC2, dc, *device, &out) : KX_GDIP(GdipCreateFromHDC, dc, &out);
    return created(out, s);
}

// The GDI+ image inside the wrapper becomes the target that this surface draws into.
int Graphics::fromImage(const NativeObject& image) {
    prepareCreate();
    GpGraphics* out = nullptr;
    return created(out, KX_GDIP(GdipGetImageGraphicsContext, nativeOf<GpImage>(image), &out));
}

// Pairs with releaseDc below, which must get back the same device context.
HDC Graphics::getDc() {
    return KX_GDIP_GET(HDC, GdipGetDC, graphics_);
}

int Graphics::releaseDc(HDC dc) { return gdip::ok(KX_GDIP(GdipReleaseDC, graphics_, dc)); }

// ---- rendering modes

int Graphics::getCompositingMode() const {
    // Preset to SourceOver, which is what comes back if the call leaves v unwritten. The result is
    // the mode alone, with no error status.
    CompositingMode v = Gdiplus::CompositingModeSourceOver;
    KX_GDIP(GdipGetCompositingMode, graphics_, &v);
    return v;
}
int Graphics::setCompositingMode(int mode) {
    return gdip::ok(KX_GDIP(GdipSetCompositingMode, graphics_, static_cast<CompositingMode>(mode)));
}
// x and y are written only on Ok, so on failure the caller's variables keep their old values; the
// int result is the status.
int Graphics::getRenderingOrigin(int& x, int& y) const {
    INT ox = 0, oy = 0;
    GpStatus s = KX_GDIP(GdipGetRenderingOrigin, graphics_, &ox, &oy);
    if (s == Ok) x = ox, y = oy;
    return gdip::ok(s);
}
int Graphics::setRenderingOrigin(int x, int y) { return gdip::ok(KX_GDIP(GdipSetRenderingOrigin, graphics_, x, y)); }
int Graphics::getCompositingQuality() const {
    // Same pattern as getCompositingMode: a preset default is returned, and the status is not.
    CompositingQuality v = Gdiplus::CompositingQualityDefault;
    KX_GDIP(GdipGetCompositingQuality, graphics_, &v);
    return v;
}
int Graphics::setCompositingQuality(int quality) {
    return gdip::ok(KX_GDIP(GdipSetCompositingQuality, graphics_, static_cast<CompositingQuality>(quality)));
}
int Graphics::setSmoothingMode(int mode) {
    return gdip::ok(KX_GDIP(GdipSetSmoothingMode, graphics_, static_cast<SmoothingMode>(mode)));
}
int Graphics::getSmoothingMode() const {
    // Falls back to SmoothingModeDefault if the call leaves v unwritten.
    SmoothingMode v = Gdiplus::SmoothingModeDefault;
    KX_GDIP(GdipGetSmoothingMode, graphics_, &v);
    return v;
}
int Graphics::setTextRenderingHint(int hint) {
    return gdip::ok(KX_GDIP(GdipSetTextRenderingHint, graphics_, static_cast<TextRenderingHint>(hint)));
}
int Graphics::getTextRenderingHint() const {
    // Falls back to the system-default hint if the call leaves v unwritten.
    TextRenderingHint v = Gdiplus::TextRenderingHintSystemDefault;
    KX_GDIP(GdipGetTextRenderingHint, graphics_, &v);
    return v;
}
int Graphics::setInterpolationMode(int mode) {
    return gdip::ok(KX_GDIP(GdipSetInterpolationMode, graphics_, static_cast<InterpolationMode>(mode)));
}
int Graphics::getInterpolationMode() const {
    // Falls back to InterpolationModeDefault if the call leaves v unwritten.
    InterpolationMode v = Gdiplus::InterpolationModeDefault;
    KX_GDIP(GdipGetInterpolationMode, graphics_, &v);
    return v;
}
int Graphics::setPixelOffsetMode(int mode) {
    return gdip::ok(KX_GDIP(GdipSetPixelOffsetMode, graphics_, static_cast<PixelOffsetMode>(mode)));
}
int Graphics::getPixelOffsetMode() const {
    // Falls back to PixelOffsetModeDefault if the call leaves v unwritten.
    PixelOffsetMode v = Gdiplus::PixelOffsetModeDefault;
    KX_GDIP(GdipGetPixelOffsetMode, graphics_, &v);
    return v;
}
int Graphics::setTextContrast(unsigned contrast) { return gdip::ok(KX_GDIP(GdipSetTextContrast, graphics_, contrast)); }
unsigned Graphics::getTextContrast() const {
    return KX_GDIP_GET(UINT, GdipGetTextContrast, graphics_);
}

// ---- transforms and coordinates

int Graphics::setWorldTransform(const NativeObject& matrix) {
    return gdip::ok(KX_GDIP(GdipSetWorldTransform, graphics_, matrixOf(matrix)));
}
int Graphics::getWorldTransform(const NativeObject& matrix) const {
    // GDI+ copies the surface's transform into the matrix the wrapper already holds, so the
    // wrapper itself is not replaced and can be taken by const reference.
    return gdip::ok(KX_GDIP(GdipGetWorldTransform, graphics_, matrixOf(matrix)));
}
int Graphics::resetWorldTransform() { return gdip::ok(KX_GDIP(GdipResetWorldTransform, graphics_)); }
int Graphics::multiplyWorldTransform(const NativeObject& matrix, int order) {
    return gdip::ok(KX_GDIP(GdipMultiplyWorldTransform, graphics_, matrixOf(matrix), orderOf(order)));
}
int Graphics::translateWorldTransform(float dx, float dy, int order) {
    return gdip::ok(KX_GDIP(GdipTranslateWorldTransform, graphics_, dx, dy, orderOf(order)));
}
int Graphics::scaleWorldTransform(float sx, float sy, int order) {
    return gdip::ok(KX_GDIP(GdipScaleWorldTransform, graphics_, sx, sy, orderOf(order)));
}
int Graphics::rotateWorldTransform(float angle, int order) {
    return gdip::ok(KX_GDIP(GdipRotateWorldTransform, graphics_, angle, orderOf(order)));
}
// transformAbout receives a translate step and the scale step, each called with a MatrixOrder int.
// Both lambdas drop their own results, so the int returned comes from transformAbout.
int Graphics::scaleTransformAt(float sx, float sy, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateWorldTransform(dx, dy, o); },
        [&](int o) { scaleWorldTransform(sx, sy, o); });
}
// Same composition as scaleTransformAt, with the rotation, in degrees as GDI+ takes it, in place
// of the scale.
int Graphics::rotateTransformAt(float angle, const PointF& centre, int order) {
    return transformAbout(
        centre, order, [&](float dx, float dy, int o) { translateWorldTransform(dx, dy, o); },
        [&](int o) { rotateWorldTransform(angle, o); });
}
int Graphics::setPageUnit(int unit) { return gdip::ok(KX_GDIP(GdipSetPageUnit, graphics_, static_cast<Unit>(unit))); }
int Graphics::getPageUnit() const {
    // Preset to UnitWorld (0) in case the call leaves v unwritten.
    Unit v = Gdiplus::UnitWorld;
    KX_GDIP(GdipGetPageUnit, graphics_, &v);
    return v;
}
int Graphics::setPageScale(float scale) { return gdip::ok(KX_GDIP(GdipSetPageScale, graphics_, scale)); }
float Graphics::getPageScale() const {
    return KX_GDIP_GET(REAL, GdipGetPageScale, graphics_);
}
float Graphics::getDpiX() const {
    return KX_GDIP_GET(REAL, GdipGetDpiX, graphics_);
}
float Graphics::getDpiY() const {
    return KX_GDIP_GET(REAL, GdipGetDpiY, graphics_);
}
// Converts the points in place from srcSpace to destSpace (CoordinateSpace 0 is world, 1 page, 2
// device). An empty list is passed as nullptr with count 0.
int Graphics::transformPoints(int destSpace, int srcSpace, PointList& points) const {
    return gdip::ok(KX_GDIP(GdipTransformPoints, graphics_, static_cast<CoordinateSpace>(destSpace),
                            static_cast<CoordinateSpace>(srcSpace), points.empty() ? nullptr : points.data(),
                            static_cast<INT>(points.size())));
}
// Integer form of the same in-place conversion.
int Graphics::transformPointsI(int destSpace, int srcSpace, PointListI& points) const {
    return gdip::ok(KX_GDIP(GdipTransformPointsI, graphics_, static_cast<CoordinateSpace>(destSpace),
                            static_cast<CoordinateSpace>(srcSpace), points.empty() ? nullptr : points.data(),
                            static_cast<INT>(points.size())));
}
// v starts as the requested colour and GDI+ overwrites it with the nearest colour the surface can
// show, so the input comes back if the call leaves v untouched.
ArgbColor Graphics::getNearestColor(ArgbColor color) const {
    ARGB v = color;
    KX_GDIP(GdipGetNearestColor, graphics_, &v);
    return v;
}

// ---- clipping

int Graphics::setClipGraphics(const Graphics& other, int combineMode) {
    // Takes other's clip and combines it into this surface's clip using combineMode; other must
    // hold a surface.
    return gdip::ok(KX_GDIP(GdipSetClipGraphics, graphics_, other.graphics_, combineOf(combineMode)));
}
int Graphics::setClipPath(const NativeObject& path, int combineMode) {
    return gdip::ok(KX_GDIP(GdipSetClipPath, graphics_, nativeOf<GpPath>(path), combineOf(combineMode)));
}
int Graphics::setClipRect(float x, float y, float w, float h, int combineMode) {
    return gdip::ok(KX_GDIP(GdipSetClipRect, graphics_, x, y, w, h, combineOf(combineMode)));
}
int Graphics::setClipRectI(int x, int y, int w, int h, int combineMode) {
    return gdip::ok(KX_GDIP(GdipSetClipRectI, graphics_, x, y, w, h, combineOf(combineMode)));
}
int Graphics::setClipRegion(const NativeObject& region, int combineMode) {
    return gdip::ok(KX_GDIP(GdipSetClipRegion, graphics_, nativeOf<GpRegion>(region), combineOf(combineMode)));
}
int Graphics::setClipHrgn(HRGN region, int combineMode) {
    return gdip::ok(KX_GDIP(GdipSetClipHrgn, graphics_, region, combineOf(combineMode)));
}
// Makes the clip infinite again, undoing whatever the setClip calls have combined so far.
int Graphics::resetClip() { return gdip::ok(KX_GDIP(GdipResetClip, graphics_)); }
int Graphics::translateClip(float dx, float dy) { return gdip::ok(KX_GDIP(GdipTranslateClip, graphics_, dx, dy)); }
int Graphics::translateClipI(int dx, int dy) { return gdip::ok(KX_GDIP(GdipTranslateClipI, graphics_, dx, dy)); }
int Graphics::getClip(const NativeObject& region) const {
    return gdip::ok(KX_GDIP(GdipGetClip, graphics_, nativeOf<GpRegion>(region)));
}
RectF Graphics::getClipBounds() const {
    // A zero rectangle is the answer if the call writes nothing.
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetClipBounds, graphics_, &r);
    return r;
}
Rect Graphics::getClipBoundsI() const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetClipBoundsI, graphics_, &r);
    return r;
}
RectF Graphics::getVisibleClipBounds() const {
    // The visible bounds are the clip intersected with the surface's visible area.
    RectF r(0, 0, 0, 0);
    KX_GDIP(GdipGetVisibleClipBounds, graphics_, &r);
    return r;
}
Rect Graphics::getVisibleClipBoundsI() const {
    Rect r(0, 0, 0, 0);
    KX_GDIP(GdipGetVisibleClipBoundsI, graphics_, &r);
    return r;
}
int Graphics::isClipEmpty() const {
    // BOOL is narrowed to 1 or 0. If the call does not write v, FALSE stays, so a failed test
    // reads as "not empty".
    BOOL v = FALSE;
    KX_GDIP(GdipIsClipEmpty, graphics_, &v);
    return v ? 1 : 0;
}
int Graphics::isVisibleClipEmpty() const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleClipEmpty, graphics_, &v);
    return v ? 1 : 0;
}
int Graphics::isVisiblePoint(float x, float y) const {
    // Tests a point in world coordinates against the visible clip; the result is 1 when the point
    // is visible.
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisiblePoint, graphics_, x, y, &v);
    return v ? 1 : 0;
}
int Graphics::isVisiblePointI(int x, int y) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisiblePointI, graphics_, x, y, &v);
    return v ? 1 : 0;
}
int Graphics::isVisibleRect(float x, float y, float w, float h) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRect, graphics_, x, y, w, h, &v);
    return v ? 1 : 0;
}
int Graphics::isVisibleRectI(int x, int y, int w, int h) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsVisibleRectI, graphics_, x, y, w, h, &v);
    return v ? 1 : 0;
}

// ---- saved states, containers, comments

unsigned Graphics::save() {
    // The state number returned goes to restore. Restoring it also drops any states saved after
    // it.
    return KX_GDIP_GET(GraphicsState, GdipSaveGraphics, graphics_);
}
int Graphics::restore(unsigned state) { return gdip::ok(KX_GDIP(GdipRestoreGraphics, graphics_, state)); }
// Opens a container that maps src onto dest in the given unit. The number returned is what
// endContainer closes.
unsigned Graphics::beginContainer(const RectF& dest, const RectF& src, int unit) {
    return KX_GDIP_GET(GraphicsContainer, GdipBeginContainer, graphics_, &dest, &src, static_cast<Unit>(unit));
}
unsigned Graphics::beginContainerI(const Rect& dest, const Rect& src, int unit) {
    return KX_GDIP_GET(GraphicsContainer, GdipBeginContainerI, graphics_, &dest, &src, static_cast<Unit>(unit));
}
// A container with no mapping; settings changed inside it are undone by endContainer.
unsigned Graphics::beginContainer2() {
    return KX_GDIP_GET(GraphicsContainer, GdipBeginContainer2, graphics_);
}
int Graphics::endContainer(unsigned state) { return gdip::ok(KX_GDIP(GdipEndContainer, graphics_, state)); }
int Graphics::comment(const ByteBlock& data) {
    // An empty block is passed as nullptr with size 0.
    return gdip::ok(KX_GDIP(GdipComment, graphics_, static_cast<UINT>(data.size()), data.empty() ? nullptr : data.data()));
}

}  // namespace kx
