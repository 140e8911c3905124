// The set-up steps that attaching, creating and the creation event share.
#include "ui/core/Form.h"
#include "graphics/Font.h"
#include "ui/paint/BackgroundPictures.h"

int Form::claimWindowRecord() { return windowRegistry.claimRecord(*this); }

void Form::prepareBackground(const ByteBlock& picture, int layout, int color, int alpha,
                             bool embedding) {
    backgroundImage = picture;
    backgroundIsNinePatch = 0;
    if (!picture.empty()) {
        backgroundIsNinePatch = pngIsNinePatch(picture);
        if (backgroundIsNinePatch) backgroundSkin.load(picture);
        backgroundLayout = layout;
    } else {
        backgroundLayout = embedding ? layout : 0;
    }
    backgroundColor = color;
    backgroundAlpha = alpha;
}

// A plain picture of a non-layered form blends into its average colour at the bottom and
// one side, so the frame around it does not show a hard edge.
void Form::fadePlainBackground(bool fadeLeft) {
    if (backgroundImage.empty() || backgroundLayout > 1 || backgroundIsNinePatch || layered) return;
    backgroundColor = sampleImageColor(backgroundImage);
    backgroundAlpha = 255;
    backgroundImage = fadeImageEdges(backgroundImage, std::nullopt, backgroundColor, fadeLeft ? 0 : 1);
}

void Form::setBorderWidth(const kx::NinePatchSkin& frameSkin, bool attaching) {
    if (frameSkin.isLoaded())
        borderWidth = frameSkin.shadowWidth();
    else if (border)
        borderWidth = (thinBorder || !attaching || !layered) ? 2 : 3;
    else
        borderWidth = 0;
}

// The compositor clips to a rounded region inset by these values.
void Form::setCornerProperties(HWND window, const kx::NinePatchSkin& frameSkin) {
    if (borderWidth <= 0) return;
    if (border) {
        writeProp(window, prop::clipInset, borderWidth - 1);
        if (roundedCorners) writeProp(window, prop::clipCorner, 5);
    } else {
        writeProp(window, prop::clipInset, borderWidth);
        writeProp(window, prop::clipCorner, frameSkin.cornerRadius());
    }
}

void Form::applyDefaultTitleFont() {
    if (kx::isFontInstalled("微软雅黑"))
        setTitleFont(Text("微软雅黑"), 0xFFFFFF, 13, 0, true, 0x808080, false);
    else
        setTitleFont(Text("宋体"), 0xFFFFFF, 13, 1, true, 0x808080, false);
}

void Form::emptyOverlaysAndThunkCache() {
    overlayImages.clear();
    methodThunkCache.clear();
}
