/*
 * Makes GDI+ font families from a name in a collection or from the generic families, clones them,
 * and reads their names and design metrics. Every name lookup goes through createFromWide, which
 * makes sure GDI+ receives a terminated wide string. Names are read into a zeroed fixed buffer, so
 * a failed read gives an empty name.
 */
#include "graphics/FontFamily.h"

#include <cstring>

#include "graphics/FontCollection.h"
#include "graphics/Image.h"

namespace kx {

namespace {
using Gdiplus::GpFontCollection;
using Gdiplus::GpFontFamily;
using Gdiplus::GpStatus;

// Room for GDI+'s 32 units and one more zero, so the name is always terminated.
struct FamilyName {
    WCHAR units[LF_FACESIZE + 1] = {};
};

FamilyName readFamilyName(GpFontFamily* family) {
    FamilyName name;
    // Language 0 is the neutral language. The status is ignored: a failed call leaves the buffer
    // all zeros, which reads as an empty name.
    KX_GDIP(GdipGetFamilyName, family, name.units, 0);
    return name;
}
}  // namespace

int FontFamily::deleteFamily() {
    if (!family_) return 0;
    GpStatus s = KX_GDIP(GdipDeleteFontFamily, family_);
    setNative(nullptr);
    return gdip::ok(s);
}

int FontFamily::createFromWide(const ByteBlock& name, const NativeObject* collection) {
    // GDI+ takes the name as a zero-terminated string; an empty block is handed as none.
    WideArg arg = wideArg(name);
    ByteBlock terminated;
    // Copies only when the block has no room for a terminator after arg.length units. A 6-byte
    // block holding 3 units needs 8 bytes, so its 6 bytes are copied and two zero bytes are
    // appended.
    if (arg.text && static_cast<size_t>(arg.length) * 2 + 2 > name.size()) {
        terminated.assign(name.begin(), name.begin() + arg.length * 2);
        terminated.insert(terminated.end(), 2, 0);
        arg.text = reinterpret_cast<const WCHAR*>(terminated.data());
    }
    prepareCreate();
    GpFontFamily* out = nullptr;
    // A null collection pointer gives GDI+ a null collection, which it takes as the installed
    // fonts.
    GpFontCollection* from = collection ? nativeOf<GpFontCollection>(*collection) : nullptr;
    return created(out, KX_GDIP(GdipCreateFontFamilyFromName, arg.text, from, &out));
}

int FontFamily::createFromName(const Text& name, const FontCollection& collection) {
    return createFromWide(toWideText(name), &collection);
}
int FontFamily::createFromName(const Text& name) { return createFromWide(toWideText(name), nullptr); }
int FontFamily::createFromNameW(const ByteBlock& name, const FontCollection& collection) {
    return createFromWide(name, &collection);
}
int FontFamily::createFromNameW(const ByteBlock& name) { return createFromWide(name, nullptr); }

int FontFamily::genericSansSerif() {
    prepareCreate();
    GpFontFamily* out = nullptr;
    return created(out, KX_GDIP(GdipGetGenericFontFamilySansSerif, &out));
}

int FontFamily::genericSerif() {
    prepareCreate();
    GpFontFamily* out = nullptr;
    return created(out, KX_GDIP(GdipGetGenericFontFamilySerif, &out));
}

int FontFamily::genericMonospace() {
    prepareCreate();
    GpFontFamily* out = nullptr;
    return created(out, KX_GDIP(GdipGetGenericFontFamilyMonospace, &out));
}

int FontFamily::clone(NativeObject& target) const {
    GpFontFamily* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneFontFamily, family_, &out));
}

Text FontFamily::getFamilyName() const { return wideToOemText(readFamilyName(family_).units); }

ByteBlock FontFamily::getFamilyNameW() const {
    FamilyName name = readFamilyName(family_);
    // Only the first 32 units are copied; FamilyName's extra terminator unit is left out.
    ByteBlock block(LF_FACESIZE * sizeof(WCHAR), 0);
    std::memcpy(block.data(), name.units, block.size());
    return block;
}

int FontFamily::isStyleAvailable(int style) const {
    BOOL v = FALSE;
    KX_GDIP(GdipIsStyleAvailable, family_, style, &v);
    // A failed query leaves v FALSE, so a failure reads as unavailable.
    return v ? 1 : 0;
}

unsigned FontFamily::getEmHeight(int style) const {
    return KX_GDIP_GET(UINT16, GdipGetEmHeight, family_, style);
}

unsigned FontFamily::getCellAscent(int style) const {
    return KX_GDIP_GET(UINT16, GdipGetCellAscent, family_, style);
}

unsigned FontFamily::getCellDescent(int style) const {
    return KX_GDIP_GET(UINT16, GdipGetCellDescent, family_, style);
}

unsigned FontFamily::getLineSpacing(int style) const {
    return KX_GDIP_GET(UINT16, GdipGetLineSpacing, family_, style);
}

}  // namespace kx
