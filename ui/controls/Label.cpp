/*
 * Draws the static text. labelTextLayout turns the text and the two flags into a string and format
 * settings, and paint fills the background and skin face before drawing the caption through
 * drawFontCaption, clipped to the skin's inner area. The alignments are plain fields read on each
 * paint, and setting one repaints.
 */
#include "ui/controls/Label.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/FacePainter.h"
#include "ui/core/WindowProperties.h"

namespace {

// GDI+ values: TextRenderingHintAntiAliasGridFit, StringTrimmingEllipsisCharacter, and the
// StringFormatFlags NoWrap, LineLimit and MeasureTrailingSpaces.
constexpr int kTextHintAntiAliasGridFit = 3;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kFormatNoWrap = 0x1000;
constexpr int kFormatLineLimit = 0x2000;
constexpr int kFormatMeasureTrailingSpaces = 0x800;

Text withoutLineBreakPairs(const Text& text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR is dropped only together with its following LF, so a\r\nb gives ab, while a\rb and
        // a\nb are kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

void clipToSkinInside(kx::Graphics& graphics, const kx::NinePatchSkin& skin, int w, int h) {
    const int s = skin.shadowWidth();
    kx::GraphicsPath path;
    path.create();
    kx::addRoundRectToPath(path, float(s), float(s), float(w - 2 * s), float(h - 2 * s), skin.cornerRadius());
    graphics.setClipPath(path);
}

}  // namespace

LabelTextLayout labelTextLayout(const Text& text, int multiLine, int trimWithEllipsis) {
    LabelTextLayout layout;
    layout.text = text;
    if (trimWithEllipsis == 1) layout.trimming = kTrimmingEllipsisCharacter;
    // One line forces the ellipsis whatever trimWithEllipsis says.
    if (multiLine == 0) {
        layout.formatFlags = kFormatNoWrap | kFormatLineLimit | kFormatMeasureTrailingSpaces;
        layout.trimming = kTrimmingEllipsisCharacter;
        layout.text = withoutLineBreakPairs(text);
    }
    return layout;
}

Label::Label() { setFont("宋体", 0, 12, 0, 0, 0xFFFFFF, 4); }

int Label::create(const LabelCreate& c) {
    if (itemIndex() > 0) return itemIndex();
    if (readProp(c.parent, prop::registryIndex) < 1) return 0;
    horizontalAlignment_ = c.horizontalAlignment;
    multiLine_ = c.multiLine;
    trimWithEllipsis_ = c.trimWithEllipsis;
    // New labels are centred vertically; the create struct has no vertical alignment.
    verticalAlignment_ = 1;
    ControlCreate base = washedControlCreate(c, KIND_LABEL);
    base.text = c.text;
    return Control::create(base);
}

int Label::horizontalAlignment(std::optional<int> value) {
    if (value && *value >= 0 && *value <= 2) {
        horizontalAlignment_ = *value;
        repaint();
    }
    return horizontalAlignment_;
}

int Label::verticalAlignment(std::optional<int> value) {
    if (value && *value >= 0 && *value <= 2) {
        verticalAlignment_ = *value;
        repaint();
    }
    return verticalAlignment_;
}

void Label::paint(int state) {
    if (state != PAINT_NORMAL && state != PAINT_REPAINT) return;
    HDC face = recreateFaceDC(state);
    if (!face) return;
    const int w = width();
    const int h = height();
    kx::Graphics graphics;
    graphics.createFromHdc(face);
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);

    kx::NinePatchSkin skin;
    const bool skinned = Widget::skin(skin) && skin.isLoaded();
    // The background is filled only inside the skin's shadow and corners.
    if (skinned) clipToSkinInside(graphics, skin, w, h);
    if (backgroundColor() >= 0 && currentBackgroundAlpha() >= 1) {
        kx::SolidBrush back;
        back.create(kx::colorToArgb(static_cast<std::uint32_t>(backgroundColor()), currentBackgroundAlpha()));
        graphics.fillRectangleI(back, 0, 0, w, h);
    }
    if (skinned) {
        // The clip is lifted so the skin face draws whole, in state 4 when disabled, 2 when
        // hovered and 1 otherwise, and is then set again so the text stays inside.
        graphics.resetClip();
        skin.setTarget(0, 0, w, h);
        if (disabled())
            skin.drawState4(graphics);
        else if (isHovered())
            skin.drawState2(graphics);
        else
            skin.drawState1(graphics);
        clipToSkinInside(graphics, skin, w, h);
    }

    const LabelTextLayout layout = labelTextLayout(textCopy(), multiLine_, trimWithEllipsis_);
    kx::StringFormat format;
    format.create(0);
    if (layout.trimming) format.setTrimming(*layout.trimming);
    if (layout.formatFlags) format.setFlags(layout.formatFlags);
    // Both alignments take the 0, 1, 2 of GDI+ StringAlignment: near, centre, far.
    format.setAlign(horizontalAlignment_);
    format.setLineAlign(verticalAlignment_);

    const FontSpec font = fontSpec();
    const kx::RectF box(0, 0, static_cast<float>(w), static_cast<float>(h));
    drawFontCaption(graphics, layout.text, box, format, font, font.color);
    graphics.deleteGraphics();
    // Only a refresh composes to the window; a normal paint draws the face alone.
    if (state == PAINT_REPAINT) composeToWindow();
}

void Label::onDestroy() {
    // All four fields are zeroed, so a label created again takes them from its create struct.
    horizontalAlignment_ = verticalAlignment_ = multiLine_ = trimWithEllipsis_ = 0;
    Control::onDestroy();
}
