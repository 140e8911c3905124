#pragma once
// A GDI+ font: made from a face name, a family, a device context or a logical font. The
// drawing routines make one per text and delete it before they return.
#include "graphics/NativeObject.h"

namespace kx {

class FontFamily;

class Font : public NativeObject {
public:
    Font() = default;
    ~Font() override { deleteFont(); }

    int deleteFont();
    int create(const FontFamily& family, float size, int style = 0, int unit = 0);
    int createDefaultGuiFont();
    // 1 exactly when an installed family has the name and GDI+ accepts the font; a face
    // that is not installed leaves InvalidParameter in lastStatus.
    int createFromName(const Text& faceName, float size, int style = 0, int unit = 0);
    int createFromNameW(const ByteBlock& faceName, float size, int style = 0, int unit = 0);
    int createFromDc(HDC dc);
    int createFromHfont(HDC dc, HFONT font);
    // With no record, the font selected into the device context.
    int createFromLogFontA(HDC dc, const LOGFONTA* record = nullptr);
    int createFromLogFontW(HDC dc, const LOGFONTW* record = nullptr);
    // The target receives the new font (none after a failure).
    int clone(NativeObject& target) const;

    // The block is grown to a whole LOGFONTA first, so GDI+ never writes past it.
    int getLogFontA(const NativeObject& graphics, ByteBlock& record) const;
    int getLogFontW(const NativeObject& graphics, LOGFONTW& record) const;
    // The target family wrapper receives (and then owns) the font's family.
    int getFamily(FontFamily& target) const;
    int getStyle() const;
    float getSize() const;
    int getUnit() const;
    float getHeight(const NativeObject& graphics) const;
    float getHeightGivenDpi(float dpi) const;

    Gdiplus::GpFont* fontHandle() const { return font_; }

protected:
    void storeHandle(void* handle) override { font_ = static_cast<Gdiplus::GpFont*>(handle); }
    int deleteNative() override { return deleteFont(); }

private:
    int createFromFamilyName(const ByteBlock& faceName, float size, int style, int unit);
    int createFromLogFontOrDc(HDC dc, const LOGFONTA* record);

    Gdiplus::GpFont* font_ = nullptr;
};

// The installed-face test the controls rely on: a regular 12-unit font of that face can be made.
bool isFontInstalled(const Text& faceName);

}  // namespace kx
