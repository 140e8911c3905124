#pragma once
// The list handling shared by the two gradient brushes: blends and preset colours handed
// to GDI+ as parallel arrays, and read back into fresh lists of the size GDI+ reports.
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

using FloatList = std::vector<float>;
using ColorList = std::vector<ArgbColor>;

namespace gradient {

// GDI+ reads as many positions as there are values: a shorter positions list is refused
// here instead of being read past its end.
template <typename Values, typename Set>
int writeBlend(const Values& values, const FloatList& positions, Set set) {
    if (positions.size() < values.size()) {
        lastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    return gdip::ok(set(values.empty() ? nullptr : values.data(), positions.empty() ? nullptr : positions.data(),
                        static_cast<INT>(values.size())));
}

// Count first; when that fails neither list changes. Otherwise both become n zero
// entries that GDI+ fills; the result is n.
template <typename Values, typename Count, typename Get>
int readBlend(Values& values, FloatList& positions, Count count, Get get) {
    INT n = 0;
    if (count(&n) != Gdiplus::Ok) return 0;
    size_t size = n > 0 ? static_cast<size_t>(n) : 0;
    values.assign(size, 0);
    positions.assign(size, 0.0f);
    get(values.empty() ? nullptr : values.data(), positions.empty() ? nullptr : positions.data(), n);
    return n;
}

}  // namespace gradient
}  // namespace kx
