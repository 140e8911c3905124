// The text operations of Graphics, kept beside Font, StringFormat and Region.
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/Region.h"
#include "graphics/StringFormat.h"

namespace kx {

namespace {
using Gdiplus::GpBrush;
using Gdiplus::GpMatrix;
using Gdiplus::GpRegion;
using Gdiplus::GpStatus;
using Gdiplus::GpStringFormat;

// The font and string-format handles reach GDI+ through nativeOf, typed as each flat call expects.
inline GpStringFormat* formatOf(const StringFormat& f) { return nativeOf<GpStringFormat>(f); }
inline Gdiplus::GpFont* fontOf(const Font& f) { return nativeOf<Gdiplus::GpFont>(f); }
}  // namespace

// The Text is converted to wide text by toWideText and handed to the W form, so both forms end in
// the same single GDI+ call.
int Graphics::drawString(const Text& text, const Font& font, const NativeObject& brush, const RectF& layout,
                         const StringFormat& format) {
    return drawStringW(toWideText(text), font, brush, layout, format);
}

int Graphics::drawStringW(const ByteBlock& text, const Font& font, const NativeObject& brush, const RectF& layout,
                          const StringFormat& format) {
    WideArg s = wideArg(text);
    return gdip::ok(KX_GDIP(GdipDrawString, graphicsHandle(), s.text, s.length, fontOf(font), &layout,
                            formatOf(format), nativeOf<GpBrush>(brush)));
}

int Graphics::measureString(const Text& text, const Font& font, const RectF& layout, const StringFormat& format,
                            RectF& boundingBox) {
    return measureStringW(toWideText(text), font, layout, format, boundingBox);
}

int Graphics::measureStringW(const ByteBlock& text, const Font& font, const RectF& layout,
                             const StringFormat& format, RectF& boundingBox) {
    WideArg s = wideArg(text);
    // The two null pointers decline GDI+'s counts of characters fitted and lines filled; only the
    // bounding box is written back to the caller.
    return gdip::ok(KX_GDIP(GdipMeasureString, graphicsHandle(), s.text, s.length, fontOf(font), &layout,
                            formatOf(format), &boundingBox, static_cast<INT*>(nullptr), static_cast<INT*>(nullptr)));
}

int Graphics::measureCharacterRanges(const Text& text, const Font& font, const RectF& layout,
                                     const StringFormat& format, int regionCount,
                                     std::vector<std::unique_ptr<Region>>& regions) {
    return measureCharacterRangesW(toWideText(text), font, layout, format, regionCount, regions);
}

int Graphics::measureCharacterRangesW(const ByteBlock& text, const Font& font, const RectF& layout,
                                      const StringFormat& format, int regionCount,
                                      std::vector<std::unique_ptr<Region>>& regions) {
    // With no slot there is nothing to measure into, so the status is set to InvalidParameter and
    // 0 is returned before any region is made, leaving regions as it was.
    if (regionCount < 1) {
        lastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    // The new regions are owned from the start, so a failure part-way deletes those already
    // made; the status that explains the failure is put back after those deletions.
    std::vector<std::unique_ptr<Region>> measured;
    // handles keeps the raw GpRegion pointers in the same order as measured, because GDI+ takes a
    // plain array of region handles while ownership stays with the unique_ptrs.
    std::vector<GpRegion*> handles;
    auto fail = [&](int status) {
        measured.clear();
        lastStatus = status;
        return 0;
    };
    // One region is created per slot, so for regionCount 3 handles ends up with three pointers.
    // The first failing create stops the loop and deletes the regions already made.
    for (int i = 0; i < regionCount; ++i) {
        auto region = std::make_unique<Region>();
        if (!region->create()) return fail(lastStatus);
        handles.push_back(region->regionHandle());
        measured.push_back(std::move(region));
    }
    WideArg s = wideArg(text);
    // GDI+ fills the regions behind handles.data() in place, one per slot.
    GpStatus status = KX_GDIP(GdipMeasureCharacterRanges, graphicsHandle(), s.text, s.length, fontOf(font), layout,
                              formatOf(format), regionCount, handles.data());
    if (status != Gdiplus::Ok) return fail(status);
    // The caller's vector is replaced only on success: any regions it held before are released at
    // this point, and a failure leaves them untouched.
    regions = std::move(measured);
    lastStatus = status;
    return 1;
}

int Graphics::drawDriverString(const Text& text, const Font& font, const NativeObject& brush,
                               const PointList& positions, int flags, const NativeObject& matrix) {
    return drawDriverStringW(toWideText(text), font, brush, positions, flags, matrix);
}

int Graphics::drawDriverStringW(const ByteBlock& text, const Font& font, const NativeObject& brush,
                                const PointList& positions, int flags, const NativeObject& matrix) {
    WideArg s = wideArg(text);
    // WCHAR is reinterpreted as UINT16, both 16-bit units on Windows; an empty position list is
    // passed as a null pointer rather than data() of an empty vector.
    return gdip::ok(KX_GDIP(GdipDrawDriverString, graphicsHandle(), reinterpret_cast<const UINT16*>(s.text),
                            s.length, fontOf(font), nativeOf<GpBrush>(brush),
                            positions.empty() ? nullptr : positions.data(), flags, nativeOf<GpMatrix>(matrix)));
}

}  // namespace kx
