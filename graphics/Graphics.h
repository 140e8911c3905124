/*
 * Declares Graphics, which owns one GpGraphics handle in graphics_ and exposes the flat GDI+
 * surface calls as methods returning an int status or a plain value. The handle arrives through
 * the storeHandle override and is released by deleteGraphics, which both the destructor and
 * deleteNative call. Pens, brushes, paths, regions and matrices are passed as any NativeObject and
 * unwrapped in the source files, while images and text take their own classes. The definitions are
 * split by topic across several source files, and the header also declares the shared colorMatrix.
 */
#pragma once
// A GDI+ drawing surface on a window, a device context or an image: rendering modes,
// transforms, clipping, saved states, and the drawing of shapes, text and images.
#include <memory>
#include <optional>
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

// Only forward-declared: they are used here by reference, so including this header does not pull
// in theirs.
class Image;
class Font;
class StringFormat;
class Region;

using PointList = std::vector<PointF>;
using PointListI = std::vector<Point>;
using RectList = std::vector<RectF>;
using RectListI = std::vector<Rect>;

// The colour matrix of drawImageWithOpacity, shared by every surface (all zero at start).
extern Gdiplus::ColorMatrix colorMatrix;

// Holds one GDI+ surface handle and, only while drawImageWithOpacity runs, one image-attributes
// handle. Every create method goes through prepareCreate before storing a new surface.
class Graphics : public NativeObject {
public:
    Graphics() = default;
    // Destruction goes through deleteGraphics, which does nothing when no surface is held.
    ~Graphics() override { deleteGraphics(); }

    // ---- creation, deletion, device context
    int deleteGraphics();
    // 0 is FlushIntentionFlush. The call leaves lastStatus as it was before.
    void flush(int intention = 0);
    int createFromHwnd(HWND window, bool colorManaged = false);
    // With a device handle given at all (also 0), GdipCreateFromHDC2 is used.
    int createFromHdc(HDC dc, std::optional<HANDLE> device = std::nullopt);
    int fromImage(const NativeObject& image);
    // Each device context taken here pairs with releaseDc on the same surface.
    HDC getDc();
    int releaseDc(HDC dc);

    // ---- rendering modes
    int getCompositingMode() const;
    int setCompositingMode(int mode);
    // Writes x and y only when GDI+ reports Ok.
    int getRenderingOrigin(int& x, int& y) const;
    int setRenderingOrigin(int x, int y);
    int getCompositingQuality() const;
    int setCompositingQuality(int quality);
    int setSmoothingMode(int mode);
    int getSmoothingMode() const;
    int setTextRenderingHint(int hint);
    int getTextRenderingHint() const;
    int setInterpolationMode(int mode);
    int getInterpolationMode() const;
    int setPixelOffsetMode(int mode);
    int getPixelOffsetMode() const;
    int setTextContrast(unsigned contrast);
    unsigned getTextContrast() const;

    // ---- transforms and coordinates (a matrix is any wrapper holding a GDI+ matrix)
    int setWorldTransform(const NativeObject& matrix);
    // The wrapper receives a copy of the transform and must already hold a matrix.
    int getWorldTransform(const NativeObject& matrix) const;
    int resetWorldTransform();
    // order 0 prepends the given matrix, and 1 appends it.
    int multiplyWorldTransform(const NativeObject& matrix, int order = 0);
    int translateWorldTransform(float dx, float dy, int order = 0);
    int scaleWorldTransform(float sx, float sy, int order = 0);
    // Built from translateWorldTransform and scaleWorldTransform through transformAbout, with
    // centre and order passed along.
    int scaleTransformAt(float sx, float sy, const PointF& centre, int order = 0);
    int rotateWorldTransform(float angle, int order = 0);
    // Built the same way from translateWorldTransform and rotateWorldTransform.
    int rotateTransformAt(float angle, const PointF& centre, int order = 0);
    int setPageUnit(int unit);
    int getPageUnit() const;
    int setPageScale(float scale);
    float getPageScale() const;
    float getDpiX() const;
    float getDpiY() const;
    // The points are rewritten in place.
    int transformPoints(int destSpace, int srcSpace, PointList& points) const;
    int transformPointsI(int destSpace, int srcSpace, PointListI& points) const;
    ArgbColor getNearestColor(ArgbColor color) const;

    // ---- drawing with a pen
    int drawLine(const NativeObject& pen, float x1, float y1, float x2, float y2);
    int drawLineI(const NativeObject& pen, int x1, int y1, int x2, int y2);
    int drawLines(const NativeObject& pen, const PointList& points);
    int drawLinesI(const NativeObject& pen, const PointListI& points);
    int drawArc(const NativeObject& pen, float x, float y, float w, float h, float start, float sweep);
    int drawArcI(const NativeObject& pen, int x, int y, int w, int h, float start, float sweep);
    int drawBezier(const NativeObject& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                   float x4, float y4);
    int drawBezierI(const NativeObject& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int drawBeziers(const NativeObject& pen, const PointList& points);
    int drawBeziersI(const NativeObject& pen, const PointListI& points);
    int drawRectangle(const NativeObject& pen, float x, float y, float w, float h);
    int drawRectangleI(const NativeObject& pen, int x, int y, int w, int h);
    int drawRectangles(const NativeObject& pen, const RectList& rects);
    int drawRectanglesI(const NativeObject& pen, const RectListI& rects);
    int drawEllipse(const NativeObject& pen, float x, float y, float w, float h);
    int drawEllipseI(const NativeObject& pen, int x, int y, int w, int h);
    int drawPie(const NativeObject& pen, float x, float y, float w, float h, float start, float sweep);
    int drawPieI(const NativeObject& pen, int x, int y, int w, int h, float start, float sweep);
    int drawPolygon(const NativeObject& pen, const PointList& points);
    int drawPolygonI(const NativeObject& pen, const PointListI& points);
    int drawPath(const NativeObject& pen, const NativeObject& path);
    int drawCurve(const NativeObject& pen, const PointList& points);
    int drawCurveI(const NativeObject& pen, const PointListI& points);
    int drawCurve2(const NativeObject& pen, const PointList& points, float tension);
    int drawCurve2I(const NativeObject& pen, const PointListI& points, float tension);
    // offset is the index of the first point drawn from and segments is how many segments are
    // drawn, while all points still shape the curve.
    int drawCurve3(const NativeObject& pen, const PointList& points, int offset, int segments, float tension);
    int drawCurve3I(const NativeObject& pen, const PointListI& points, int offset, int segments, float tension);
    int drawClosedCurve(const NativeObject& pen, const PointList& points);
    int drawClosedCurveI(const NativeObject& pen, const PointListI& points);
    int drawClosedCurve2(const NativeObject& pen, const PointList& points, float tension);
    int drawClosedCurve2I(const NativeObject& pen, const PointListI& points, float tension);

    // ---- filling with a brush
    int clear(ArgbColor color = 0);
    int fillRectangle(const NativeObject& brush, float x, float y, float w, float h);
    int fillRectangleFromRect(const NativeObject& brush, const RectF& rect);
    int fillRectangleI(const NativeObject& brush, int x, int y, int w, int h);
    int fillRectangles(const NativeObject& brush, const RectList& rects);
    int fillRectanglesI(const NativeObject& brush, const RectListI& rects);
    // fillMode 0 is FillModeAlternate and 1 is FillModeWinding.
    int fillPolygon(const NativeObject& brush, const PointList& points, int fillMode = 0);
    int fillPolygonI(const NativeObject& brush, const PointListI& points, int fillMode = 0);
    int fillEllipse(const NativeObject& brush, float x, float y, float w, float h);
    int fillEllipseI(const NativeObject& brush, int x, int y, int w, int h);
    int fillPie(const NativeObject& brush, float x, float y, float w, float h, float start, float sweep);
    int fillPieI(const NativeObject& brush, int x, int y, int w, int h, float start, float sweep);
    int fillPath(const NativeObject& brush, const NativeObject& path);
    int fillClosedCurve(const NativeObject& brush, const PointList& points);
    // Tension comes before fillMode, matching the order the flat call takes them.
    int fillClosedCurve2(const NativeObject& brush, const PointList& points, float tension, int fillMode = 0);
    int fillClosedCurveI(const NativeObject& brush, const PointListI& points);
    int fillClosedCurve2I(const NativeObject& brush, const PointListI& points, float tension, int fillMode = 0);
    int fillRegion(const NativeObject& brush, const NativeObject& region);

    // ---- text (defined in GraphicsText.cpp, beside Font and StringFormat)
    // A string format or matrix wrapper that was never created stands for the default.
    int drawString(const Text& text, const Font& font, const NativeObject& brush, const RectF& layout,
                   const StringFormat& format);
    int drawStringW(const ByteBlock& text, const Font& font, const NativeObject& brush, const RectF& layout,
                    const StringFormat& format);
    int measureString(const Text& text, const Font& font, const RectF& layout, const StringFormat& format,
                      RectF& boundingBox);
    int measureStringW(const ByteBlock& text, const Font& font, const RectF& layout, const StringFormat& format,
                       RectF& boundingBox);
    int measureCharacterRanges(const Text& text, const Font& font, const RectF& layout,
                               const StringFormat& format, int regionCount,
                               std::vector<std::unique_ptr<Region>>& regions);
    int measureCharacterRangesW(const ByteBlock& text, const Font& font, const RectF& layout,
                                const StringFormat& format, int regionCount,
                                std::vector<std::unique_ptr<Region>>& regions);
    int drawDriverString(const Text& text, const Font& font, const NativeObject& brush,
                         const PointList& positions, int flags, const NativeObject& matrix);
    int drawDriverStringW(const ByteBlock& text, const Font& font, const NativeObject& brush,
                          const PointList& positions, int flags, const NativeObject& matrix);
    // The flags omitted: 1.
    int drawDriverString(const Text& text, const Font& font, const NativeObject& brush,
                         const PointList& positions, const NativeObject& matrix) {
        // Flags value 1 is DriverStringOptionsCmapLookup, so the text is mapped through the font's
        // character map.
        return drawDriverString(text, font, brush, positions, 1, matrix);
    }
    int drawDriverStringW(const ByteBlock& text, const Font& font, const NativeObject& brush,
                          const PointList& positions, const NativeObject& matrix) {
        return drawDriverStringW(text, font, brush, positions, 1, matrix);
    }
    // ---- end of text

    // ---- images (an Image or a Bitmap; image attributes: none when omitted or never created)
    int drawImageAt(const Image& image, float x, float y);
    int drawImageAtI(const Image& image, int x, int y);
    int drawCachedBitmap(const NativeObject& cachedBitmap, float x, float y);
    // unit 2 is UnitPixel. The source is the whole image, sized from the image's own width and
    // height.
    int drawImageRect(const Image& image, float x, float y, float w, float h, int unit = 2);
    int drawImageRectI(const Image& image, int x, int y, int w, int h, int unit = 2);
    int drawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3);
    int drawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3);
    int drawImagePointRect(const Image& image, float x, float y, float sx, float sy, float sw, float sh,
                           int unit = 2);
    int drawImagePointRectI(const Image& image, int x, int y, int sx, int sy, int sw, int sh, int unit = 2);
    // Multiplies the image's alpha by the opacity; reports nothing.
    void drawImageWithOpacity(const Image& image, float dx, float dy, float dw, float dh, float sx, float sy,
                              float sw, float sh, float opacity = 0);
    int drawImageRectRect(const Image& image, float dx, float dy, float dw, float dh, float sx, float sy,
                          float sw, float sh, int unit = 2, const NativeObject* attributes = nullptr);
    int drawImageRectRectI(const Image& image, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh,
                           int unit = 2, const NativeObject* attributes = nullptr);
    int drawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3,
                            float sx, float sy, float sw, float sh, int unit = 2,
                            const NativeObject* attributes = nullptr);
    int drawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int sx, int sy,
                             int sw, int sh, int unit = 2, const NativeObject* attributes = nullptr);

    // ---- clipping
    int setClipGraphics(const Graphics& other, int combineMode = 0);
    // combineMode 0 replaces the current clip.
    int setClipPath(const NativeObject& path, int combineMode = 0);
    int setClipRect(float x, float y, float w, float h, int combineMode = 0);
    int setClipRectI(int x, int y, int w, int h, int combineMode = 0);
    int setClipRegion(const NativeObject& region, int combineMode = 0);
    int setClipHrgn(HRGN region, int combineMode = 0);
    int resetClip();
    int translateClip(float dx, float dy);
    int translateClipI(int dx, int dy);
    // region must already hold a GDI+ region; it receives a copy of the clip.
    int getClip(const NativeObject& region) const;
    RectF getClipBounds() const;
    Rect getClipBoundsI() const;
    RectF getVisibleClipBounds() const;
    Rect getVisibleClipBoundsI() const;
    int isClipEmpty() const;
    int isVisibleClipEmpty() const;
    int isVisiblePoint(float x, float y) const;
    int isVisiblePointI(int x, int y) const;
    int isVisibleRect(float x, float y, float w, float h) const;
    int isVisibleRectI(int x, int y, int w, int h) const;

    // ---- saved states, containers, comments
    unsigned save();
    int restore(unsigned state);
    // unit 0 is UnitWorld.
    unsigned beginContainer(const RectF& dest, const RectF& src, int unit = 0);
    unsigned beginContainerI(const Rect& dest, const Rect& src, int unit = 0);
    unsigned beginContainer2();
    // Takes the number returned by any of the beginContainer forms.
    int endContainer(unsigned state);
    int comment(const ByteBlock& data);

    // The raw handle, used by the other source files; ownership does not pass.
    Gdiplus::GpGraphics* graphicsHandle() const { return graphics_; }
    // Held only during drawImageWithOpacity.
    Gdiplus::GpImageAttributes* imageAttributesHandle() const { return imageAttributes_; }

protected:
    // The handle is kept in graphics_ first and then passed to storeDerivedHandle for subclasses.
    void storeHandle(void* handle) override {
        graphics_ = static_cast<Gdiplus::GpGraphics*>(handle);
        storeDerivedHandle(handle);
    }
    // Hook for subclasses; it is empty in Graphics.
    virtual void storeDerivedHandle(void*) {}
    // Routes the base class's delete to deleteGraphics, so both paths share its null check.
    int deleteNative() override { return deleteGraphics(); }

private:
    // The surface every method passes to GDI+; null until a handle is stored.
    Gdiplus::GpGraphics* graphics_ = nullptr;
    // Non-null only between creation and disposal inside drawImageWithOpacity.
    Gdiplus::GpImageAttributes* imageAttributes_ = nullptr;
};

}  // namespace kx
