#pragma once
// A GDI+ font collection. No operation makes one: a wrapper that was never created stands
// for the installed fonts wherever a collection is taken, and one that is handed a
// collection through setNative only borrows it (the installed collection must never be
// deleted), so releasing the wrapper deletes nothing.
#include <memory>
#include <vector>

#include "graphics/NativeObject.h"

namespace kx {

class FontFamily;

using FontFamilyList = std::vector<std::unique_ptr<FontFamily>>;

class FontCollection : public NativeObject {
public:
    FontCollection() = default;
    ~FontCollection() override { setNative(nullptr); }

    int getFamilyCount() const;
    // Replaces the list by `sought` wrappers and returns how many families GDI+ found;
    // each found family is cloned into its wrapper, which then owns it.
    int getFamilyList(int sought, FontFamilyList& families) const;

    Gdiplus::GpFontCollection* collectionHandle() const { return collection_; }

protected:
    void storeHandle(void* handle) override {
        collection_ = static_cast<Gdiplus::GpFontCollection*>(handle);
        storeDerivedHandle(handle);
    }
    virtual void storeDerivedHandle(void*) {}
    int deleteNative() override {
        setNative(nullptr);
        return 0;
    }

private:
    Gdiplus::GpFontCollection* collection_ = nullptr;
};

}  // namespace kx
