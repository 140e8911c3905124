/*
 * Wraps one GDI+ string format handle, format_. Each method calls one flat GDI+ function through
 * KX_GDIP, and setters return its status converted by gdip::ok. The creating methods call
 * prepareCreate first and then pass the new handle with its status to created. deleteFormat
 * releases the handle and is reached from both the destructor and deleteNative. Most getters do
 * not check the status and return the default they were seeded with.
 */
#include "graphics/StringFormat.h"

namespace kx {

namespace {
using Gdiplus::GpStatus;
using Gdiplus::GpStringFormat;
using Gdiplus::REAL;

}  // namespace

// Returns 0 when no handle is held. Otherwise setNative(nullptr) runs before the status is
// examined, so the handle is dropped even when deletion reports a failure.
int StringFormat::deleteFormat() {
    if (!format_) return 0;
    GpStatus s = KX_GDIP(GdipDeleteStringFormat, format_);
    setNative(nullptr);
    return gdip::ok(s);
}

// language is narrowed to a 16-bit LANGID, so only its low 16 bits reach GDI+. The defaults of 0
// and 0 mean no flags and the neutral language.
int StringFormat::create(int flags, int language) {
    prepareCreate();
    GpStringFormat* out = nullptr;
    return created(out, KX_GDIP(GdipCreateStringFormat, flags, static_cast<LANGID>(language), &out));
}

// The generic formats are single objects shared by the whole process; the routines that
// draw text change alignment and flags on the format they get, so each wrapper holds its
// own copy rather than the shared one, and one caller's settings never reach the next.
int StringFormat::genericDefault() {
    prepareCreate();
    GpStringFormat* shared = nullptr;
    GpStringFormat* out = nullptr;
    // When the shared format cannot be fetched, no clone is tried, and created receives no handle
    // together with the status kept in lastStatus.
    if (KX_GDIP(GdipStringFormatGetGenericDefault, &shared) != Gdiplus::Ok) return created(nullptr, GpStatus(lastStatus));
    return created(out, KX_GDIP(GdipCloneStringFormat, shared, &out));
}

int StringFormat::genericTypographic() {
    prepareCreate();
    GpStringFormat* shared = nullptr;
    GpStringFormat* out = nullptr;
    if (KX_GDIP(GdipStringFormatGetGenericTypographic, &shared) != Gdiplus::Ok)
        return created(nullptr, GpStatus(lastStatus));
    return created(out, KX_GDIP(GdipCloneStringFormat, shared, &out));
}

// The copy goes to target through handedTo, so this wrapper keeps its own handle unchanged.
int StringFormat::clone(NativeObject& target) const {
    GpStringFormat* out = nullptr;
    return handedTo(target, out, KX_GDIP(GdipCloneStringFormat, format_, &out));
}

int StringFormat::setFlags(int flags) { return gdip::ok(KX_GDIP(GdipSetStringFormatFlags, format_, flags)); }
int StringFormat::getFlags() const {
    return KX_GDIP_GET(INT, GdipGetStringFormatFlags, format_);
}

int StringFormat::setAlign(int alignment) {
    return gdip::ok(KX_GDIP(GdipSetStringFormatAlign, format_, static_cast<Gdiplus::StringAlignment>(alignment)));
}
int StringFormat::getAlign() const {
    // The status is not examined. If the call fails, v keeps StringAlignmentNear and that value is
    // returned. getLineAlign and getTrimming do the same with their own seeds.
    Gdiplus::StringAlignment v = Gdiplus::StringAlignmentNear;
    KX_GDIP(GdipGetStringFormatAlign, format_, &v);
    return v;
}

int StringFormat::setLineAlign(int alignment) {
    return gdip::ok(
        KX_GDIP(GdipSetStringFormatLineAlign, format_, static_cast<Gdiplus::StringAlignment>(alignment)));
}
int StringFormat::getLineAlign() const {
    Gdiplus::StringAlignment v = Gdiplus::StringAlignmentNear;
    KX_GDIP(GdipGetStringFormatLineAlign, format_, &v);
    return v;
}

int StringFormat::setTrimming(int trimming) {
    return gdip::ok(KX_GDIP(GdipSetStringFormatTrimming, format_, static_cast<Gdiplus::StringTrimming>(trimming)));
}
int StringFormat::getTrimming() const {
    Gdiplus::StringTrimming v = Gdiplus::StringTrimmingNone;
    KX_GDIP(GdipGetStringFormatTrimming, format_, &v);
    return v;
}

int StringFormat::setHotkeyPrefix(int mode) { return gdip::ok(KX_GDIP(GdipSetStringFormatHotkeyPrefix, format_, mode)); }
int StringFormat::getHotkeyPrefix() const {
    return KX_GDIP_GET(INT, GdipGetStringFormatHotkeyPrefix, format_);
}

int StringFormat::setTabStops(float firstTabOffset, const FloatList& tabStops) {
    // An empty list sends a count of 0 and a null array, so no pointer from an empty vector
    // reaches GDI+.
    return gdip::ok(KX_GDIP(GdipSetStringFormatTabStops, format_, firstTabOffset, static_cast<INT>(tabStops.size()),
                            tabStops.empty() ? nullptr : tabStops.data()));
}

int StringFormat::getTabStops(float& firstTabOffset, FloatList& tabStops) const {
    INT n = 0;
    if (KX_GDIP(GdipGetStringFormatTabStopCount, format_, &n) != Gdiplus::Ok) return 0;
    // A negative count sizes the list to zero. The list must be sized before the second call,
    // because GDI+ fills the caller's array.
    tabStops.assign(static_cast<size_t>(n > 0 ? n : 0), 0.0f);
    KX_GDIP(GdipGetStringFormatTabStops, format_, n, &firstTabOffset, tabStops.empty() ? nullptr : tabStops.data());
    return n;
}

int StringFormat::setDigitSubstitution(int method, int language) {
    return gdip::ok(KX_GDIP(GdipSetStringFormatDigitSubstitution, format_, static_cast<LANGID>(language),
                            static_cast<Gdiplus::StringDigitSubstitute>(method)));
}

int StringFormat::getDigitSubstitution(int& method, int& language) const {
    // Both outputs are seeded from the caller's values and written back whatever the status, so
    // only the returned status tells whether they were read.
    LANGID lang = static_cast<LANGID>(language);
    Gdiplus::StringDigitSubstitute m = static_cast<Gdiplus::StringDigitSubstitute>(method);
    GpStatus s = KX_GDIP(GdipGetStringFormatDigitSubstitution, format_, &lang, &m);
    language = lang;
    method = m;
    return gdip::ok(s);
}

int StringFormat::setMeasurableCharacterRanges(CharacterRangeList& ranges) {
    return gdip::ok(KX_GDIP(GdipSetStringFormatMeasurableCharacterRanges, format_, static_cast<INT>(ranges.size()),
                            ranges.empty() ? nullptr : ranges.data()));
}

int StringFormat::getMeasurableCharacterRangeCount() const {
    return KX_GDIP_GET(INT, GdipGetStringFormatMeasurableCharacterRangeCount, format_);
}

}  // namespace kx
