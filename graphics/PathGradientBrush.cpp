/*
 * Wraps the GDI+ flat path-gradient calls. Each create variant calls prepareCreate, builds a
 * GpPathGradient into a local pointer and passes it with the status to created. The other methods
 * act on handle(): they either return gdip::ok of the status or fetch a value through KX_GDIP_GET.
 * Colour lists reach GDI+ as their own storage seen as ARGB, and wrap modes arrive as ints cast to
 * Gdiplus::WrapMode.
 */
#include "graphics/PathGradientBrush.h"

namespace kx {

namespace {
using Gdiplus::ARGB;
using Gdiplus::GpPath;
using Gdiplus::GpPathGradient;
using Gdiplus::GpStatus;

// Views the ArgbColor array as ARGB, so the list's own storage is handed to GDI+ without a copy; a
// null pointer stays null.
inline const ARGB* argb(const ArgbColor* c) { return reinterpret_cast<const ARGB*>(c); }
inline ARGB* argb(ArgbColor* c) { return reinterpret_cast<ARGB*>(c); }
// No range check is made: any int becomes a WrapMode.
inline Gdiplus::WrapMode wrapOf(int mode) { return static_cast<Gdiplus::WrapMode>(mode); }
}  // namespace

int PathGradientBrush::create(const std::vector<PointF>& boundary, int wrapMode) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    // An empty boundary passes a null pointer with count 0 rather than data() of an empty vector.
    return created(out, KX_GDIP(GdipCreatePathGradient, boundary.empty() ? nullptr : boundary.data(),
                                static_cast<INT>(boundary.size()), wrapOf(wrapMode), &out));
}

int PathGradientBrush::createI(const std::vector<Point>& boundary, int wrapMode) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePathGradientI, boundary.empty() ? nullptr : boundary.data(),
                                static_cast<INT>(boundary.size()), wrapOf(wrapMode), &out));
}

int PathGradientBrush::fromPath(const NativeObject& path) {
    prepareCreate();
    GpPathGradient* out = nullptr;
    return created(out, KX_GDIP(GdipCreatePathGradientFromPath, nativeOf<GpPath>(path), &out));
}

ArgbColor PathGradientBrush::getCenterColor() const {
    return KX_GDIP_GET(ARGB, GdipGetPathGradientCenterColor, handle());
}

int PathGradientBrush::setCenterColor(ArgbColor color) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterColor, handle(), color));
}

int PathGradientBrush::getPointCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientPointCount, handle());
}

int PathGradientBrush::getSurroundColorCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientSurroundColorCount, handle());
}

int PathGradientBrush::getSurroundColors(ColorList& colors, int& count) const {
    // Example: count 4 with a two-entry list grows it to four zero entries before the call; a
    // count of 0 or below, or a list already long enough, leaves it as it is.
    if (count > 0 && colors.size() < static_cast<size_t>(count)) colors.resize(static_cast<size_t>(count), 0);
    INT n = count;
    GpStatus s = KX_GDIP(GdipGetPathGradientSurroundColorsWithCount, handle(), argb(colors.empty() ? nullptr : colors.data()), &n);
    // The n that GDI+ wrote back goes to the caller whether or not the status is a success.
    count = n;
    return gdip::ok(s);
}

int PathGradientBrush::setSurroundColors(const ColorList& colors, int* count) {
    INT n = count ? *count : static_cast<INT>(colors.size());
    // Example: five colours with count 7 or count -1 set lastStatus to InvalidParameter and return
    // 0 without calling GDI+; a null count uses all five.
    if (n < 0 || static_cast<size_t>(n) > colors.size()) {
        lastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    GpStatus s = KX_GDIP(GdipSetPathGradientSurroundColorsWithCount, handle(), argb(colors.empty() ? nullptr : colors.data()), &n);
    if (count) *count = n;
    return gdip::ok(s);
}

int PathGradientBrush::getPath(const NativeObject& path) const {
    return gdip::ok(KX_GDIP(GdipGetPathGradientPath, handle(), nativeOf<GpPath>(path)));
}
int PathGradientBrush::getPathInto(const NativeObject& path) const { return getPath(path); }

PointF PathGradientBrush::getCenterPoint() const {
    // Preset to (0, 0) and returned as the call left it; the status is not checked, here and in
    // getCenterPointI.
    PointF p(0, 0);
    KX_GDIP(GdipGetPathGradientCenterPoint, handle(), &p);
    return p;
}

Point PathGradientBrush::getCenterPointI() const {
    Point p(0, 0);
    KX_GDIP(GdipGetPathGradientCenterPointI, handle(), &p);
    return p;
}

int PathGradientBrush::setCenterPoint(const PointF& centre) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterPoint, handle(), &centre));
}
int PathGradientBrush::setCenterPointI(const Point& centre) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientCenterPointI, handle(), &centre));
}

int PathGradientBrush::getPresetBlendCount() const {
    return KX_GDIP_GET(INT, GdipGetPathGradientPresetBlendCount, handle());
}

int PathGradientBrush::getFocusScales(float& xScale, float& yScale) const {
    return gdip::ok(KX_GDIP(GdipGetPathGradientFocusScales, handle(), &xScale, &yScale));
}

int PathGradientBrush::setFocusScales(float xScale, float yScale) {
    return gdip::ok(KX_GDIP(GdipSetPathGradientFocusScales, handle(), xScale, yScale));
}

}  // namespace kx
