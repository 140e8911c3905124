#pragma once
// A GDI+ string format: alignment, trimming, wrapping flags, hot-key prefixes, tab stops,
// digit substitution and the character ranges that a measurement reports on.
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

using CharacterRange = Gdiplus::CharacterRange;  // {First, Length}
using CharacterRangeList = std::vector<CharacterRange>;
using FloatList = std::vector<float>;

class StringFormat : public NativeObject {
public:
    StringFormat() = default;
    ~StringFormat() override { deleteFormat(); }

    int deleteFormat();
    int create(int flags = 0, int language = 0);
    int genericDefault();
    int genericTypographic();
    // The target receives the new format (none after a failure).
    int clone(NativeObject& target) const;

    int setFlags(int flags);
    int getFlags() const;
    int setAlign(int alignment);
    int getAlign() const;
    int setLineAlign(int alignment);
    int getLineAlign() const;
    int setTrimming(int trimming);
    int getTrimming() const;
    int setHotkeyPrefix(int mode);
    int getHotkeyPrefix() const;
    int setTabStops(float firstTabOffset, const FloatList& tabStops);
    // Replaces the list by the format's tab stops and returns their number; changes nothing
    // when the count cannot be read.
    int getTabStops(float& firstTabOffset, FloatList& tabStops) const;
    int setDigitSubstitution(int method, int language = 0);
    int getDigitSubstitution(int& method, int& language) const;
    int setMeasurableCharacterRanges(CharacterRangeList& ranges);
    int getMeasurableCharacterRangeCount() const;

    Gdiplus::GpStringFormat* formatHandle() const { return format_; }

protected:
    void storeHandle(void* handle) override { format_ = static_cast<Gdiplus::GpStringFormat*>(handle); }
    int deleteNative() override { return deleteFormat(); }

private:
    Gdiplus::GpStringFormat* format_ = nullptr;
};

}  // namespace kx
