/*
 * Wraps a GDI+ image-attributes object. Each adjustment has a set method and a clear method that
 * make the same GDI+ call, for one adjustment type taken as an int and cast by typeOf. The set
 * method passes the enable flag TRUE with the caller's values, and the clear method passes FALSE
 * with placeholder values. getAdjustedPalette is the only method that copies data both ways: it
 * packs the caller's PaletteRecord into GDI+'s inline layout and reads the result back.
 */
#include "graphics/ImageAttributes.h"

#include <cstring>

namespace kx {

// setRemapTable reinterprets a ColorMapList's storage as GDI+ ColorMap entries, which this size
// check backs.
static_assert(sizeof(ColorMap) == sizeof(Gdiplus::ColorMap), "remap entries keep GDI+'s layout");

namespace {
using Gdiplus::GpImageAttributes;
using Gdiplus::GpStatus;

// No range check is made: the int reaches GDI+ unchanged.
inline Gdiplus::ColorAdjustType typeOf(int type) { return static_cast<Gdiplus::ColorAdjustType>(type); }
}  // namespace

int ImageAttributes::dispose() {
    // The handle is cleared whatever status GDI+ returns.
    GpStatus s = KX_GDIP(GdipDisposeImageAttributes, attributes_);
    setNative(nullptr);
    return gdip::ok(s);
}

int ImageAttributes::create() {
    prepareCreate();
    GpImageAttributes* out = nullptr;
    // prepareCreate runs first; the new handle and the status then go to created together.
    return created(out, KX_GDIP(GdipCreateImageAttributes, &out));
}

int ImageAttributes::clone(NativeObject& target) const {
    GpImageAttributes* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneImageAttributes, attributes_, &out));
}

int ImageAttributes::setToIdentity(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesToIdentity, attributes_, typeOf(type)));
}

int ImageAttributes::reset(int type) { return gdip::ok(KX_GDIP(GdipResetImageAttributes, attributes_, typeOf(type))); }

int ImageAttributes::setThreshold(float threshold, int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesThreshold, attributes_, typeOf(type), TRUE, threshold));
}
int ImageAttributes::clearThreshold(int type) {
    // Clearing passes FALSE with a placeholder threshold of zero; the same pattern holds for each
    // clear method below.
    return gdip::ok(KX_GDIP(GdipSetImageAttributesThreshold, attributes_, typeOf(type), FALSE, 0.0f));
}

int ImageAttributes::setNoOp(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesNoOp, attributes_, typeOf(type), TRUE));
}
int ImageAttributes::clearNoOp(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesNoOp, attributes_, typeOf(type), FALSE));
}

int ImageAttributes::setGamma(float gamma, int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesGamma, attributes_, typeOf(type), TRUE, gamma));
}
int ImageAttributes::clearGamma(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesGamma, attributes_, typeOf(type), FALSE, 0.0f));
}

int ImageAttributes::setColorKeys(ArgbColor low, ArgbColor high, int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesColorKeys, attributes_, typeOf(type), TRUE, low, high));
}
int ImageAttributes::clearColorKeys(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesColorKeys, attributes_, typeOf(type), FALSE, 0u, 0u));
}

int ImageAttributes::setOutputChannel(int channel, int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesOutputChannel, attributes_, typeOf(type), TRUE,
                            static_cast<Gdiplus::ColorChannelFlags>(channel)));
}
int ImageAttributes::clearOutputChannel(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesOutputChannel, attributes_, typeOf(type), FALSE,
                            static_cast<Gdiplus::ColorChannelFlags>(0)));
}

int ImageAttributes::setOutputChannelColorProfile(const Text& fileName, int type) {
    ByteBlock name = toWideText(fileName);
    return gdip::ok(KX_GDIP(GdipSetImageAttributesOutputChannelColorProfile, attributes_, typeOf(type), TRUE,
                            wideArg(name).text));
}
int ImageAttributes::clearOutputChannelColorProfile(int type) {
    // An empty wide string stands in for the file name when the profile is turned off.
    return gdip::ok(
        KX_GDIP(GdipSetImageAttributesOutputChannelColorProfile, attributes_, typeOf(type), FALSE, L""));
}

int ImageAttributes::setRemapTable(ColorMapList& map, int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesRemapTable, attributes_, typeOf(type), TRUE,
                            static_cast<UINT>(map.size()), map.empty() ? nullptr : reinterpret_cast<const Gdiplus::ColorMap*>(map.data())));
}
int ImageAttributes::clearRemapTable(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesRemapTable, attributes_, typeOf(type), FALSE, 0u,
                            static_cast<const Gdiplus::ColorMap*>(nullptr)));
}

int ImageAttributes::setWrapMode(int wrapMode, ArgbColor color) {
    // The last argument is GDI+'s clamp flag, always passed as FALSE here.
    return gdip::ok(KX_GDIP(GdipSetImageAttributesWrapMode, attributes_, static_cast<Gdiplus::WrapMode>(wrapMode),
                            color, FALSE));
}

int ImageAttributes::getAdjustedPalette(PaletteRecord& palette, int type) {
    // GDI+'s record carries its entries inline: pack, adjust, and unpack into the caller's.
    size_t count = palette.count > 0 ? static_cast<size_t>(palette.count) : 0;
    // entries is grown to count with zeros, so the copies into and out of block stay in bounds.
    if (palette.entries.size() < count) palette.entries.resize(count, 0);
    std::vector<UINT> block(2 + (count ? count : 1), 0);
    block[0] = static_cast<UINT>(palette.flags);
    block[1] = static_cast<UINT>(count);
    if (count) std::memcpy(&block[2], palette.entries.data(), count * sizeof(ArgbColor));
    auto* record = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
    GpStatus s = KX_GDIP(GdipGetImageAttributesAdjustedPalette, attributes_, record, typeOf(type));
    palette.flags = static_cast<int>(block[0]);
    palette.count = static_cast<int>(block[1]);
    // Only the first count entries are written back, and any beyond count are left as they were;
    // flags and count take whatever GDI+ left in the header.
    if (count) std::memcpy(palette.entries.data(), &block[2], count * sizeof(ArgbColor));
    return gdip::ok(s);
}

int ImageAttributes::setColorMatrix(const ColorMatrix& matrix, const ColorMatrix* greyMatrix, int flags, int type) {
    // greyMatrix may be null; flags reach GDI+ cast to its ColorMatrixFlags.
    return gdip::ok(KX_GDIP(GdipSetImageAttributesColorMatrix, attributes_, typeOf(type), TRUE, &matrix, greyMatrix,
                            static_cast<Gdiplus::ColorMatrixFlags>(flags)));
}
int ImageAttributes::clearColorMatrix(int type) {
    return gdip::ok(KX_GDIP(GdipSetImageAttributesColorMatrix, attributes_, typeOf(type), FALSE,
                            static_cast<const ColorMatrix*>(nullptr), static_cast<const ColorMatrix*>(nullptr),
                            Gdiplus::ColorMatrixFlagsDefault));
}

}  // namespace kx
