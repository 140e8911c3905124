/*
 * Makes GDI+ fonts from a family, a face name, the stock GUI font, a device context or a logical
 * font, and reads back their metrics and logical-font records. Making a font from a face name
 * builds a temporary family from the installed fonts, makes the font from it and deletes the
 * family, keeping the font's own status in lastStatus. The ANSI logical-font paths share
 * createFromLogFontOrDc, which falls back to the font selected into the context when no record is
 * given.
 */
#include "graphics/Font.h"

#include "base/ScopedWin.h"
#include "graphics/FontCollection.h"
#include "graphics/FontFamily.h"

namespace kx {

namespace {
using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpStatus;
using Gdiplus::REAL;
using Gdiplus::Unit;
}  // namespace

int Font::deleteFont() {
    if (!font_) return 0;
    GpStatus s = KX_GDIP(GdipDeleteFont, font_);
    setNative(nullptr);
    return gdip::ok(s);
}

// Style and unit are passed to GDI+ unchecked; the unit is cast to the Unit enumeration, where 0
// is UnitWorld.
int Font::create(const FontFamily& family, float size, int style, int unit) {
    prepareCreate();
    GpFont* out = nullptr;
    return created(out, KX_GDIP(GdipCreateFont, family.familyHandle(), size, style, static_cast<Unit>(unit), &out));
}

// The stock font's record is read first. A missing stock object or a failed read returns 0 without
// any GDI+ call. Otherwise the font is made against the screen's device context.
int Font::createDefaultGuiFont() {
    LOGFONTA record{};
    HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
    if (!stock || GetObjectA(stock, sizeof record, &record) == 0) return 0;
    win::WindowDC screen(nullptr);
    prepareCreate();
    GpFont* out = nullptr;
    return created(out, KX_GDIP(GdipCreateFontFromLogfontA, screen.get(), &record, &out));
}

int Font::createFromFamilyName(const ByteBlock& faceName, float size, int style, int unit) {
    FontFamily family;
    {
        FontCollection installed;  // never created: the installed fonts
        family.createFromNameW(faceName, installed);
    }
    // No installed family leaves a null family, which GDI+ refuses with InvalidParameter.
    prepareCreate();
    GpFont* out = nullptr;
    GpStatus s = KX_GDIP(GdipCreateFont, family.familyHandle(), size, style, static_cast<Unit>(unit), &out);
    setNative(out);
    // The temporary family's deletion must not overwrite why the font was refused.
    family.deleteFamily();
    lastStatus = s;
    return gdip::ok(s);
}

int Font::createFromName(const Text& faceName, float size, int style, int unit) {
    return createFromFamilyName(toWideText(faceName), size, style, unit);
}

int Font::createFromNameW(const ByteBlock& faceName, float size, int style, int unit) {
    return createFromFamilyName(faceName, size, style, unit);
}

int Font::createFromDc(HDC dc) {
    prepareCreate();
    GpFont* out = nullptr;
    return created(out, KX_GDIP(GdipCreateFontFromDC, dc, &out));
}

// A null record means the font selected into the context; otherwise GDI+ converts the ANSI record
// against that context.
int Font::createFromLogFontOrDc(HDC dc, const LOGFONTA* record) {
    if (!record) return createFromDc(dc);
    prepareCreate();
    GpFont* out = nullptr;
    return created(out, KX_GDIP(GdipCreateFontFromLogfontA, dc, record, &out));
}

int Font::createFromHfont(HDC dc, HFONT font) {
    LOGFONTA record{};
    // A record counts as read only when it is complete. A null font, or a short or failed read,
    // falls back to the font selected into the context.
    bool read = font && GetObjectA(font, sizeof record, &record) == static_cast<int>(sizeof record);
    return createFromLogFontOrDc(dc, read ? &record : nullptr);
}

int Font::createFromLogFontA(HDC dc, const LOGFONTA* record) { return createFromLogFontOrDc(dc, record); }

int Font::createFromLogFontW(HDC dc, const LOGFONTW* record) {
    if (!record) return createFromDc(dc);
    prepareCreate();
    GpFont* out = nullptr;
    return created(out, KX_GDIP(GdipCreateFontFromLogfontW, dc, record, &out));
}

int Font::clone(NativeObject& target) const {
    GpFont* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneFont, font_, &out));
}

int Font::getLogFontA(const NativeObject& graphics, ByteBlock& record) const {
    if (record.size() < sizeof(LOGFONTA)) record.resize(sizeof(LOGFONTA), 0);
    return gdip::ok(KX_GDIP(GdipGetLogFontA, font_, nativeOf<GpGraphics>(graphics),
                            reinterpret_cast<LOGFONTA*>(record.data())));
}

int Font::getLogFontW(const NativeObject& graphics, LOGFONTW& record) const {
    return gdip::ok(KX_GDIP(GdipGetLogFontW, font_, nativeOf<GpGraphics>(graphics), &record));
}

int Font::getFamily(FontFamily& target) const {
    GpFontFamily* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipGetFamily, font_, &out));
}

int Font::getStyle() const {
    return KX_GDIP_GET(INT, GdipGetFontStyle, font_);
}

float Font::getSize() const {
    return KX_GDIP_GET(REAL, GdipGetFontSize, font_);
}

int Font::getUnit() const {
    // UnitWorld is returned if the query fails, because GDI+ leaves the output untouched.
    Unit v = Gdiplus::UnitWorld;
    KX_GDIP(GdipGetFontUnit, font_, &v);
    return v;
}

float Font::getHeight(const NativeObject& graphics) const {
    return KX_GDIP_GET(REAL, GdipGetFontHeight, font_, nativeOf<GpGraphics>(graphics));
}

float Font::getHeightGivenDpi(float dpi) const {
    return KX_GDIP_GET(REAL, GdipGetFontHeightGivenDPI, font_, dpi);
}

// Uses size 12 with the default style and unit; the probe font is deleted when it leaves scope.
bool isFontInstalled(const Text& faceName) {
    Font probe;
    return probe.createFromName(faceName, 12) == 1;
}

}  // namespace kx
