// Least bodies of the form's painting operations: the state they keep (properties, flags,
// the fade timer) is real, the pictures are not drawn.
#include "ui/paint/FormPaintStub.h"

#include "base/ScopedWin.h"
#include "ui/core/Form.h"

int deleteMemoryDC(HDC dc) {
    // A null DC returns 0. Otherwise the scoped handle takes ownership and deletes the DC on
    // return, and the result is 1.
    if (!dc) return 0;
    win::unique_hdc owned(dc);
    return 1;
}

// A given DC comes back unchanged; otherwise the window's GetDC result is returned for the caller
// to release.
HDC windowDCExcludingChildren(HWND window, HDC dc) { return dc ? dc : GetDC(window); }

int isNinePatchPicture(const ByteBlock&) { return 0; }

int averageImageColor(const ByteBlock&, int, int, int, const Text&) { return 0; }

ByteBlock fadeImageEdges(const ByteBlock& picture, int, int, int, const Text&) { return picture; }

int isFontInstalled(const Text&) { return 1; }

RenderRequestLog& renderRequestLog() {
    static RenderRequestLog log;
    return log;
}

void Form::renderBackground(bool present, bool repaintItems) {
    RenderRequestLog& log = renderRequestLog();
    ++log.calls;
    log.present = present;
    log.repaintItems = repaintItems;
}

void Form::setTitleFont(std::optional<Text> face, std::optional<int> color,
                        std::optional<int> size, std::optional<int> style,
                        std::optional<bool> glow, std::optional<int> glowColor, bool) {
    // A face is kept when isFontInstalled accepts it, which here it always does, and otherwise the
    // fixed face is used. Each absent option leaves its field as it was.
    if (face) titleFont.face = isFontInstalled(*face) ? *face : Text("宋体");
    if (color) titleFont.color = *color;
    if (size) titleFont.size = *size;
    if (style) titleFont.style = *style;
    if (glow) titleFont.glow = *glow;
    if (glowColor) titleFont.glowColor = *glowColor;
}

void Form::layoutTitle() {}

void Form::drawTitle(bool) {}

void Form::setBackgroundBitmap(const ByteBlock&) {}

int Form::onClose(HWND window, UINT, WPARAM, LPARAM) {
    // When a closing query routine is set, any result other than 1 cancels the close with 0.
    if (closingQueryRoutine &&
        callRoutine(closingQueryRoutine, {reinterpret_cast<std::uintptr_t>(window)}) != 1)
        return 0;
    syncShadowWindow(window, 0, 1);
    return 1;
}

void Form::startCrossFade(int periodMs) {
    // Sets the fade flag and the previous surface's handle and starts the alpha at 25, both in the
    // properties and in fadeAlpha; the timer ticks every periodMs.
    writeProp(formWindowHandle, "Fc_Bjjbz", 1);
    writeProp(formWindowHandle, "Fc_Jbcj", reinterpret_cast<std::intptr_t>(fadePreviousDC));
    writeProp(formWindowHandle, "Fc_Jbtmd", 25);
    fadeTimerId = SetTimer(formWindowHandle, 768, static_cast<UINT>(periodMs), nullptr);
    fadeAlpha = 25;
}

void Form::crossFadeStep(int alpha) {
    // An alpha of 250 ends the fade by clearing the flag; any other value is stored as the current
    // fade alpha.
    if (alpha == 250)
        writeProp(formWindowHandle, "Fc_Bjjbz", 0);
    else
        writeProp(formWindowHandle, "Fc_Jbtmd", alpha);
}

void Form::present(HWND) {}

void Form::presentFirstFrame(HWND window, HDC, int) {
    // This runs once: clearing firstPaintPending makes later calls do nothing.
    if (firstPaintPending) {
        syncShadowWindow(window, 1, 1);
        firstPaintPending = 0;
        writeProp(window, "Fc_Ckscxswc", 1);
    }
}

void Form::updateRoundedRegion() {}
