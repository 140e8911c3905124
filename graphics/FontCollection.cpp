/*
 * Counts and lists the families of the GDI+ font collection in collection_, cloning each listed
 * family so that its wrapper can delete it.
 */
#include "graphics/FontCollection.h"

#include "graphics/FontFamily.h"

namespace kx {

namespace {
using Gdiplus::GpFontFamily;
using Gdiplus::GpStatus;
}  // namespace

int FontCollection::getFamilyCount() const {
    return KX_GDIP_GET(INT, GdipGetFontCollectionFamilyCount, collection_);
}

int FontCollection::getFamilyList(int sought, FontFamilyList& families) const {
    if (sought <= 0) {
        lastStatus = Gdiplus::InvalidParameter;
        return 0;
    }
    std::vector<GpFontFamily*> handles(static_cast<size_t>(sought), nullptr);
    families.clear();
    // The list is replaced before the call. After a failure it holds sought empty wrappers and 0
    // is returned; for example, with sought 5 and 3 found, there are 5 wrappers and 3 of them
    // filled.
    for (int i = 0; i < sought; ++i) families.push_back(std::make_unique<FontFamily>());

    INT found = 0;
    GpStatus s = KX_GDIP(GdipGetFontCollectionFamilyList, collection_, sought, handles.data(), &found);
    if (s == Gdiplus::Ok) {
        // The listed families belong to the collection: each wrapper gets its own clone.
        for (int i = 0; i < sought; ++i) {
            if (!handles[i]) continue;
            GpFontFamily* own = nullptr;
            KX_GDIP(GdipCloneFontFamily, handles[i], &own);
            families[i]->setNative(own);
        }
        // Set after the clones, whose calls overwrote it.
        lastStatus = s;
    }
    return found;
}

}  // namespace kx
