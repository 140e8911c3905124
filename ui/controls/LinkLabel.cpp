/*
 * Draws and drives a link. create fixes an inset and corner from a loaded skin, a plain frame or
 * neither. paint fills the background, draws the caption in the hover, visited or font colour,
 * then draws the skin face or frame on top. The message handler tracks hover and turns a click
 * into open, which marks the link visited and hands the address to the shell.
 */
#include "ui/controls/LinkLabel.h"

#include "base/SystemSeams.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/FacePainter.h"
#include "ui/core/RoutineCall.h"
#include "ui/core/WindowProperties.h"

namespace {

// GDI+ TextRenderingHintSingleBitPerPixelGridFit, StringTrimmingEllipsisCharacter and
// StringFormatFlagsNoWrap; the frame is drawn at alpha 150 of 255.
constexpr int kTextHintSingleBitGridFit = 1;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kFormatNoWrap = 0x1000;
constexpr int kHandCursor = 12;
constexpr int kFrameAlpha = 150;

}  // namespace

int LinkLabel::create(const LinkLabelCreate& c) {
    if (itemIndex() > 0) return itemIndex();
    if (readProp(c.parent, prop::registryIndex) < 1) return 0;
    // Each new link opens its address on click.
    openOnClick_ = 1;
    url_ = c.url;
    hoverColour_ = c.hoverColour;
    visitedColour_ = c.visitedColour;
    // A loaded skin decides the inset and corner; framed alone gives a 2-pixel inset with square
    // corners and the frame colour; otherwise the caption fills the whole box.
    if (c.skin && c.skin->isLoaded()) {
        inset_ = c.skin->shadowWidth();
        cornerValue_ = c.skin->cornerRadius();
    } else if (c.framed) {
        inset_ = 2;
        cornerValue_ = 0;
        frameColour_ = c.frameColour;
    } else {
        inset_ = 0;
        cornerValue_ = 0;
    }
    ControlCreate base = washedControlCreate(c, KIND_LINK);
    base.text = c.text;
    base.tabStop = 1;
    // The inset and corner are passed to the base create as layout values.
    base.layoutValue1 = inset_;
    base.layoutValue2 = cornerValue_;
    const int index = Control::create(base);
    // The hand cursor is set only once the item exists.
    if (index > 0) setCursor(kHandCursor);
    return index;
}

Text LinkLabel::url(std::optional<Text> value) {
    if (value) url_ = *value;
    return url_;
}

Text LinkLabel::extraText(std::optional<Text> value) {
    if (value) extraText_ = *value;
    return extraText_;
}

int LinkLabel::open() {
    // The first call marks the link visited and repaints it in the visited colour; later calls
    // skip the repaint.
    if (!visited_) {
        visited_ = 1;
        repaint();
    }
    // Returns 1 whether or not the shell was asked.
    if (openOnClick_ == 1 && !url_.empty()) seams::shellExecute(nullptr, "open", url_.c_str(), "", "", SW_SHOWNORMAL);
    return 1;
}

void LinkLabel::setColors(std::optional<COLORREF> normal, std::optional<COLORREF> hover,
                          std::optional<COLORREF> visited) {
    // The normal colour is handed to setFont; hover and visited stay in the link's own fields.
    if (normal) setFont({}, *normal);
    if (hover) hoverColour_ = *hover;
    if (visited) visitedColour_ = *visited;
    // Repaints even when no colour is given.
    repaint();
}

// No item filter is asked first: the link takes its messages itself.
LRESULT LinkLabel::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEHOVER:
            hovered_ = 1;
            repaint();
            break;
        case WM_MOUSELEAVE:
            hovered_ = 0;
            repaint();
            break;
        case MSG_ITEM_CLICKED:
            // Without a click routine the link opens; with one, it opens only when the routine
            // returns 1, so any other return cancels.
            if (!linkClickRoutine_ ||
                callRoutine(linkClickRoutine_, {static_cast<std::uintptr_t>(itemIndex())}) == 1)
                open();
            break;
        default: break;
    }
    // Every message, handled or not, still goes to defaultMessage.
    return defaultMessage(window, message, wParam, lParam);
}

void LinkLabel::paint(int state) {
    HDC face = recreateFaceDC(state);
    if (!face) return;
    const int w = width();
    const int h = height();
    const float i = static_cast<float>(inset_);
    // The caption and the background path sit inside the inset: with inset 2 on a 100 x 30 link,
    // the box is 2, 2, 96 x 26.
    const kx::RectF box(i, i, float(w) - 2 * i, float(h) - 2 * i);
    kx::Graphics graphics;
    graphics.createFromHdc(face);

    kx::NinePatchSkin skin;
    const bool skinned = Widget::skin(skin) && skin.isLoaded();
    kx::GraphicsPath path;
    path.create();
    // Rounded only for a loaded skin with a positive corner; a framed link's corner is 0.
    if (skinned && cornerValue_ > 0)
        kx::addRoundRectToPath(path, box.X, box.Y, box.Width, box.Height, cornerValue_);
    else
        path.addRectangle(box.X, box.Y, box.Width, box.Height);
    {
        // The colour is not tested: back alpha 0 is what leaves the link transparent.
        kx::SolidBrush back;
        back.create(kx::colorToArgb(static_cast<std::uint32_t>(backgroundColor()), currentBackgroundAlpha()));
        graphics.fillPath(back, path);
    }

    graphics.setTextRenderingHint(kTextHintSingleBitGridFit);
    kx::StringFormat format;
    format.genericTypographic();
    format.setFlags(kFormatNoWrap);
    format.setTrimming(kTrimmingEllipsisCharacter);
    format.setAlign(0);
    format.setLineAlign(1);
    const FontSpec font = fontSpec();
    // Hover wins over visited, and visited wins over the font's colour.
    const COLORREF colour = hovered_ ? hoverColour_ : visited_ ? visitedColour_ : font.color;
    const Text caption = textCopy();
    drawFontCaption(graphics, caption, box, format, font, colour);

    // The skin face or frame is drawn after the caption, so it lies over the text.
    if (skinned) {
        skin.setTarget(0, 0, w, h);
        skin.drawState1(graphics);
    } else if (inset_ > 0) {
        kx::Pen outer;
        // The outer frame follows the background path in the frame colour; the inner white line
        // sits one pixel inside it.
        outer.create(kx::colorToArgb(frameColour_, kFrameAlpha), 1.0f);
        graphics.drawPath(outer, path);
        kx::Pen inner;
        inner.create(kx::colorToArgb(0xFFFFFF, kFrameAlpha), 1.0f);
        graphics.drawRectangle(inner, i + 1, i + 1, float(w) - 2 * i - 2, float(h) - 2 * i - 2);
    }
    graphics.deleteGraphics();
    // Only a refresh composes to the window.
    if (state == PAINT_REPAINT) composeToWindow();
}

void LinkLabel::onDestroy() {
    // The open flag returns to its create value of 1; everything else is cleared.
    openOnClick_ = 1;
    hoverColour_ = visitedColour_ = 0;
    inset_ = 0;
    frameColour_ = 0;
    cornerValue_ = 0;
    visited_ = 0;
    url_.clear();
    extraText_.clear();
    hovered_ = 0;
    Control::onDestroy();
}
