#pragma once
// A GDI+ font family: a face name looked up in a collection (the installed fonts unless
// given), or one of the generic families.
#include "graphics/NativeObject.h"

namespace kx {

class FontCollection;

class FontFamily : public NativeObject {
public:
    FontFamily() = default;
    // Every family handed to a wrapper is that wrapper's own (families from a collection are
    // cloned for it), so releasing the wrapper deletes it rather than leaking it.
    ~FontFamily() override { deleteFamily(); }

    int deleteFamily();
    // A collection that was never created stands for the installed fonts.
    int createFromName(const Text& name, const FontCollection& collection);
    int createFromName(const Text& name);
    int createFromNameW(const ByteBlock& name, const FontCollection& collection);
    int createFromNameW(const ByteBlock& name);
    int genericSansSerif();
    int genericSerif();
    int genericMonospace();
    // The target receives the new family (none after a failure).
    int clone(NativeObject& target) const;

    // The name in the OEM code page; empty after a failure.
    Text getFamilyName() const;
    // The name as GDI+ gives it: 64 bytes, 32 UTF-16 units, zero after the name.
    ByteBlock getFamilyNameW() const;
    int isStyleAvailable(int style) const;
    // Design-unit metrics; 0 after a failure.
    unsigned getEmHeight(int style) const;
    unsigned getCellAscent(int style) const;
    unsigned getCellDescent(int style) const;
    unsigned getLineSpacing(int style) const;

    Gdiplus::GpFontFamily* familyHandle() const { return family_; }

protected:
    void storeHandle(void* handle) override { family_ = static_cast<Gdiplus::GpFontFamily*>(handle); }
    int deleteNative() override { return deleteFamily(); }

private:
    int createFromWide(const ByteBlock& name, const NativeObject* collection);

    Gdiplus::GpFontFamily* family_ = nullptr;
};

}  // namespace kx
