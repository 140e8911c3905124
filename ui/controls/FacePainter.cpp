/*
 * Paints a control's face through the kx graphics wrappers: controlFace copies a control's size,
 * caption, font, disabled flag and skin into a SkinnedFace, and paintSkinnedFace clips to the face
 * and draws it. A picture face draws one state's picture, or a nine-patch skin state, with an
 * optional caption on top. A drawn face stacks a normal layer, then a pressed or a hover layer,
 * then either an icon with its caption or the caption alone. drawFontCaption draws plain or
 * glowing text for every caption, and measureTextSize sizes text on a memory DC. The face's skin
 * pointer aims at the caller's skin copy, so that copy must outlive the face.
 */
#include "ui/controls/FacePainter.h"

#include "base/ScopedWin.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/NinePatchSkin.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/Control.h"
#include "ui/paint/TitleAndText.h"

namespace {

constexpr int kClipIntersect = 1;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kPixelOffsetHighQuality = 2;
constexpr int kPixelOffsetDefault = 0;
constexpr int kFormatNoWrap = 0x1000;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kHotkeyPrefixShow = 1;
constexpr int kAlignNear = 0, kAlignCentre = 1, kAlignFar = 2;
constexpr int kFontUnderline = 4;
constexpr int kWhite = 0xFFFFFF, kBlack = 0;
// Colours are COLORREF values with blue in the high byte, so this one is pure blue.
constexpr int kHoverCaptionBlue = 0xFF0000;
constexpr int kDisabledCaption = 0x808080;

// captionAlignment: 0 left, 1 centre, 2 right, anything else left.
int captionAlign(int a) { return a == 1 ? kAlignCentre : a == 2 ? kAlignFar : kAlignNear; }
// textAlignment: 0 centre, 1 left, 2 right, anything else centre.
int textAlign(int a) { return a == 1 ? kAlignNear : a == 2 ? kAlignFar : kAlignCentre; }

// Truncates toward zero, so -3.7 gives -3, not -4.
int trunc(float v) { return static_cast<int>(v); }

// The drawing primitives of the drawn looks: a rounded path filled or outlined.
class Looks {
public:
    explicit Looks(kx::Graphics& g) : g_(g) {}

    // Each call drops the previous path, and fill, fillGradient and line all act on the last path
    // set, so a look sets one path and then stacks several strokes on it.
    void path(float x, float y, float w, float h, int corner) {
        path_.deletePath();
        path_.create();
        kx::addRoundRectToPath(path_, x, y, w, h, corner);
    }
    void fill(int color, int alpha) {
        kx::SolidBrush brush;
        brush.create(kx::colorToArgb(static_cast<std::uint32_t>(color), alpha));
        g_.fillPath(brush, path_);
    }
    // A vertical gradient between two points, the first colour at the first point.
    void fillGradient(float x, float y1, float y2, int c1, int a1, int c2, int a2) {
        kx::LinearGradientBrush brush;
        brush.create(kx::PointF(x, y1), kx::PointF(x, y2), kx::colorToArgb(static_cast<std::uint32_t>(c1), a1),
                     kx::colorToArgb(static_cast<std::uint32_t>(c2), a2));
        g_.fillPath(brush, path_);
    }
    void line(int color, int alpha) {
        kx::Pen pen;
        pen.create(kx::colorToArgb(static_cast<std::uint32_t>(color), alpha), 1.0f);
        g_.drawPath(pen, path_);
    }

private:
    kx::Graphics& g_;
    kx::GraphicsPath path_;
};

struct Box {
    float x, y, w, h;
};

// r5 is the outer outline, one pixel short on the right and bottom so a 1-pixel pen stays inside
// the box; r3 is the inner edge one pixel in. Example: box 0,0,80,24 gives an outer path 0,0,79,23
// with radius 5 and an inner path 1,1,77,21 with radius 3.
void r5(Looks& l, const Box& b) { l.path(b.x, b.y, b.w - 1, b.h - 1, 5); }
void r3(Looks& l, const Box& b) { l.path(b.x + 1, b.y + 1, b.w - 3, b.h - 3, 3); }

// Stacked fills blend: white at 200 and then the face colour at 50 tint an almost opaque base,
// then a sheen fades to grey when disabled, otherwise to light black.
void normalPlainLook(Looks& l, const Box& b, const SkinnedFace& f) {
    l.path(b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    l.fill(kWhite, 200);
    l.fill(f.faceColor, 50);
    if (f.disabled)
        l.fillGradient(b.x, b.y - 1, b.y + b.h, kWhite, 80, 0x606060, 60);
    else
        l.fillGradient(b.x, b.y - 1, b.y + b.h, kWhite, 80, kBlack, 20);
    r5(l, b);
    l.line(kBlack, 100);
    if (f.highlighted) l.line(f.faceColor, 100);
    r3(l, b);
    l.line(kWhite, 120);
}

// Used for icon faces; the face colour outlines the frame on hover or highlight, and the fill
// turns grey when disabled.
void normalFrameLook(Looks& l, const Box& b, const SkinnedFace& f) {
    r5(l, b);
    l.line(kBlack, 80);
    if (f.hover || f.highlighted) l.line(f.faceColor, 100);
    r3(l, b);
    l.fill(kWhite, 100);
    if (f.disabled)
        l.fillGradient(b.x, b.y - 1, b.y + b.h, 0x808080, 80, 0x606060, 60);
    else
        l.fillGradient(b.x, b.y - 1, b.y + b.h, f.faceColor, 60, f.faceColor, 60);
    l.line(kWhite, 100);
}

// The gradient runs dark at the top to white at the bottom; the accent line is skipped when the
// accent is white.
void pressedPlainLook(Looks& l, const Box& b, const SkinnedFace& f, int accent) {
    r5(l, b);
    l.fill(kWhite, 100);
    l.fill(f.faceColor, 60);
    l.fillGradient(b.x, b.y, b.y + b.h, kBlack, 30, kWhite, 100);
    l.line(kBlack, 100);
    l.path(b.x + 1, b.y + 1, b.w - 3, b.h - 3, 4);
    l.line(kBlack, 30);
    if (accent != kWhite) l.line(accent, 30);
}

void pressedFrameLook(Looks& l, const Box& b) {
    r5(l, b);
    l.fill(kWhite, 100);
    l.fillGradient(b.x, b.y, b.y + b.h, kBlack, 50, kWhite, 0);
    l.line(kBlack, 60);
    r3(l, b);
    l.line(kWhite, 100);
}

// Three outlines with radii 8, 5 and 6 are drawn over a fill tinted by the accent, not the face
// colour.
void hoverPlainLook(Looks& l, const Box& b, int accent) {
    l.path(b.x + 2, b.y + 2, b.w - 4, b.h - 4, 2);
    l.fill(kWhite, 200);
    l.fill(accent, 60);
    l.fillGradient(b.x, b.y, b.y + b.h - 1, kWhite, 100, kBlack, 40);
    l.path(b.x, b.y, b.w - 1, b.h - 1, 8);
    l.line(kBlack, 20);
    if (accent != kWhite) l.line(accent, 20);
    l.path(b.x + 1, b.y + 1, b.w - 3, b.h - 3, 5);
    l.line(kBlack, 120);
    l.path(b.x + 2, b.y + 2, b.w - 5, b.h - 5, 6);
    l.line(kWhite, 100);
}

void hoverFrameLook(Looks& l, const Box& b, const SkinnedFace& f) {
    l.path(b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    l.fill(kWhite, 100);
    l.fillGradient(b.x, b.y, b.y + b.h, f.faceColor, 30, f.faceColor, 60);
    r5(l, b);
    l.line(kBlack, 80);
    r3(l, b);
    l.line(kWhite, 120);
}

// The skin is only pointed at the face rectangle here, so each path that draws a skin state calls
// this first.
void pointSkin(const SkinnedFace& f) { f.skin->setTarget(f.x, f.y, f.width, f.height); }

// A glowing caption keeps the caption colour and the face's style whatever the state.
void drawCaption(kx::Graphics& g, const SkinnedFace& f, const kx::RectF& rect, kx::StringFormat& format,
                 int color, int style) {
    FontSpec font;
    font.face = f.faceName;
    font.size = f.size;
    font.style = f.glow ? f.style : style;
    font.glow = f.glow;
    font.glowColor = static_cast<COLORREF>(f.glowColor);
    font.glowScale = f.glowScale;
    drawFontCaption(g, f.caption, rect, format, font, static_cast<COLORREF>(f.glow ? f.captionColor : color));
}

// Disabled wins over pressed, and pressed (or highlighted while pushed) wins over hover. Example:
// a disabled, hovered face gets state 4 and disabledPicture.
void paintPictureFace(kx::Graphics& g, SkinnedFace& f) {
    const bool withSkin = f.skinLoaded && f.skin;
    if (withSkin) pointSkin(f);
    const ByteBlock* picture = &f.normalPicture;
    int state = 1;
    if (f.disabled) {
        state = 4;
        picture = &f.disabledPicture;
    } else if (f.pressed || (f.highlighted && f.pushed)) {
        state = 3;
        picture = &f.pressedPicture;
    } else if (f.hover || f.highlighted) {
        state = 2;
        picture = &f.hoverPicture;
    }
    if (withSkin) {
        switch (state) {
        case 4: f.skin->drawState4(g); break;
        case 3: f.skin->drawState3(g); break;
        case 2: f.skin->drawState2(g); break;
        default: f.skin->drawState1(g); break;
        }
    } else {
        kx::Image image;
        image.loadFromBytes(*picture);
        int iw = static_cast<int>(image.getWidth()), ih = static_cast<int>(image.getHeight());
        // Never enlarged, never centred: a square stays square, other sides shrink alone.
        if (iw == ih) {
            if (ih > f.height) iw = ih = f.height;
            if (iw > f.width) iw = ih = f.width;
        } else {
            if (ih > f.height) ih = f.height;
            if (iw > f.width) iw = f.width;
        }
        if (iw > 0 && ih > 0)
            g.drawImageRect(image, static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(iw),
                            static_cast<float>(ih));
    }
    // The caption sits 3 pixels in from each side, vertically centred, in the picture's caption
    // colour and style.
    if (f.captionOnPicture) {
        kx::StringFormat format;
        format.create();
        format.setAlign(captionAlign(f.captionAlignment));
        format.setLineAlign(kAlignCentre);
        format.setTrimming(kTrimmingEllipsisCharacter);
        format.setHotkeyPrefix(kHotkeyPrefixShow);
        const kx::RectF rect(static_cast<float>(f.x + 3), static_cast<float>(f.y), static_cast<float>(f.width - 6),
                             static_cast<float>(f.height));
        drawCaption(g, f, rect, format, f.captionColor, f.style);
    }
}

// With a caption, the icon goes above it or to its left; without one, the icon is centred. Example
// of the left layout: face 0,0,100x30, icon 16x16, text width 50: 68 fits within 96, so ix = (100
// - 69) / 2 = 15, iy = 7, and the text starts at x 33.
void paintIconContent(kx::Graphics& g, SkinnedFace& f, const Box& b) {
    kx::Image icon;
    icon.loadFromBytes(f.disabled ? f.disabledIcon : f.icon);
    float u = static_cast<float>(icon.getWidth()), v = static_cast<float>(icon.getHeight());
    int ix = 0, iy = 0;
    float drawU = u, drawV = v;
    if (!f.caption.empty()) {
        kx::StringFormat format;
        kx::RectF rect;
        if (f.iconAbove) {
            kx::StringFormat none;
            const float th = static_cast<float>(
                measureTextSize(f.caption, f.faceName, f.size, f.style, f.width, f.height, none).height);
            // The icon is made square and shrunk so the icon, the text height and 12 pixels of
            // margin fit the face height.
            if (v > b.h - 12 - th) u = v = static_cast<float>(trunc(b.h - 12 - th));
            if (u >= b.w) u = v = static_cast<float>(trunc(b.w - 8));
            ix = trunc(b.x + (b.w - u) / 2);
            iy = trunc(b.y + (b.h - v - th - 4) / 2);
            rect = kx::RectF(b.x + 2, static_cast<float>(iy) + v + 4, b.w - 4, b.h - v - 8);
            format.create();
            format.setAlign(kAlignCentre);
            format.setLineAlign(kAlignNear);
        } else {
            if (v > b.h - 8) u = v = static_cast<float>(trunc(b.h - 8));
            if (u >= b.w) u = v = static_cast<float>(trunc(b.w - 8));
            kx::StringFormat none;
            const float tw = static_cast<float>(measureTextWidth(f.caption, f.faceName, f.size, f.style, none));
            // When icon and text overflow the face, the icon goes 3 pixels in from the left edge
            // instead of being centred.
            ix = tw + u + 2 > b.w - 4 ? trunc(b.x + 3) : trunc(b.x + (b.w - (tw + u + 3)) / 2);
            iy = trunc(b.y + (b.h - v) / 2);
            rect = kx::RectF(static_cast<float>(ix) + u + 2, b.y, b.w - u - 4, b.h + 4);
            format.create(kFormatNoWrap);
            format.setAlign(kAlignNear);
            format.setLineAlign(kAlignCentre);
        }
        format.setTrimming(kTrimmingEllipsisCharacter);
        format.setHotkeyPrefix(kHotkeyPrefixShow);
        drawCaption(g, f, rect, format, f.captionColor, f.style);
        drawU = u;
        drawV = v;
    } else {
        if (u == v) {
            if (v >= b.h) u = v = static_cast<float>(trunc(b.h - 4));
            if (u >= b.w) u = v = static_cast<float>(trunc(b.w - 4));
        } else {
            if (v >= b.h) v = static_cast<float>(trunc(b.h - 4));
            if (u >= b.w) u = static_cast<float>(trunc(b.w - 4));
        }
        ix = trunc(b.x + (b.w - u) / 2);
        iy = trunc(b.y + (b.h - v) / 2);
        // Without a caption the icon is drawn one pixel wider and taller than its computed size.
        drawU = u + 1;
        drawV = v + 1;
    }
    // A face too small for its icon draws none: a negative size would mirror it.
    if (u > 0 && v > 0)
        g.drawImageRect(icon, static_cast<float>(ix), static_cast<float>(iy), drawU, drawV);
}

// Disabled faces use disabledCaptionColor. Other non-plain faces take textAlignment, and on hover
// or highlight draw blue, underlined only with highlightOnHover and otherwise with style 0.
// drawCaption ignores both choices while the font glows.
void paintCaptionOnly(kx::Graphics& g, SkinnedFace& f, const Box& b) {
    kx::StringFormat format;
    format.create(kFormatNoWrap);
    format.setTrimming(kTrimmingEllipsisCharacter);
    format.setAlign(captionAlign(f.captionAlignment));
    format.setLineAlign(kAlignCentre);
    format.setHotkeyPrefix(kHotkeyPrefixShow);
    const kx::RectF rect(b.x + 2, b.y - 1, b.w - 4, b.h + 4);
    int color = f.captionColor, style = f.style;
    if (f.disabled) {
        color = f.disabledCaptionColor;
    } else if (f.faceStyle != FACE_PLAIN) {
        format.setAlign(textAlign(f.textAlignment));
        if (f.hover || f.highlighted) {
            color = kHoverCaptionBlue;
            style = f.highlightOnHover ? kFontUnderline : 0;
        }
    }
    drawCaption(g, f, rect, format, color, style);
}

// The normal layer is drawn for plain faces and for icon faces with alwaysFramed. Pressed or hover
// frames are drawn only for plain faces or for icon faces with highlightOnHover. A non-plain face
// without an icon draws only its caption.
void paintDrawnFace(kx::Graphics& g, SkinnedFace& f) {
    const bool withSkin = f.skinLoaded && f.skin;
    const bool plain = f.faceStyle == FACE_PLAIN;
    const bool framed = !f.icon.empty();
    // With no accent colour set, the face colour is used.
    const int accent = f.accentColor.value_or(f.faceColor);
    const Box b{static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.width),
                static_cast<float>(f.height)};
    Looks looks(g);
    if (withSkin) {
        g.setSmoothingMode(kSmoothingAntiAlias);
        g.setPixelOffsetMode(kPixelOffsetHighQuality);
    }

    // Normal layer.
    if (plain || (f.alwaysFramed && framed)) {
        if (withSkin) {
            pointSkin(f);
            if (f.disabled)
                f.skin->drawState4(g);
            else if (!f.hover && !f.pressed)
                f.skin->drawState1(g);
        } else if (plain) {
            // Skipped while hovered, since the hover layer draws this face instead.
            if (!f.hover) normalPlainLook(looks, b, f);
        } else {
            normalFrameLook(looks, b, f);
        }
    }
    // Pressed layer, else hover layer.
    const bool framesOnHover = plain || (f.highlightOnHover && framed);
    // Pressed takes precedence over hover; a highlighted, pushed face counts as pressed even when
    // disabled.
    if ((f.pressed && !f.disabled) || (f.highlighted && f.pushed)) {
        if (framesOnHover) {
            if (withSkin) {
                pointSkin(f);
                f.skin->drawState3(g);
            } else if (plain) {
                pressedPlainLook(looks, b, f, accent);
            } else {
                pressedFrameLook(looks, b);
            }
        }
    } else if ((f.hover || f.highlighted) && !f.disabled) {
        if (framesOnHover) {
            if (withSkin) {
                pointSkin(f);
                f.skin->drawState2(g);
            } else if (plain) {
                hoverPlainLook(looks, b, accent);
            } else {
                hoverFrameLook(looks, b, f);
            }
        }
    }

    if (framed)
        paintIconContent(g, f, b);
    else
        paintCaptionOnly(g, f, b);
    // Leaves the graphics with antialiasing on and the default pixel offset, whatever they were
    // before.
    g.setSmoothingMode(kSmoothingAntiAlias);
    g.setPixelOffsetMode(kPixelOffsetDefault);
}

}  // namespace

// skinLoaded records whether control.skin filled the copy; drawing uses the skin only when it did.
SkinnedFace controlFace(const Control& control, kx::NinePatchSkin& skinCopy) {
    SkinnedFace f;
    f.skinLoaded = control.skin(skinCopy);
    f.skin = &skinCopy;
    f.width = control.faceWidth();
    f.height = control.faceHeight();
    f.caption = control.textCopy();
    f.disabled = control.disabledFlag();
    f.disabledCaptionColor = kDisabledCaption;
    f.setFont(control.fontSpec());
    return f;
}

void drawFontCaption(kx::Graphics& graphics, const Text& text, const kx::RectF& rect, const kx::StringFormat& format,
                     const FontSpec& font, COLORREF color) {
    // Glowing text goes through drawTextInRect with the glow colour and scale; plain text uses a
    // solid brush at alpha 254.
    if (font.glow) {
        GlowTextOptions options;
        options.glowScale = font.glowScale;
        options.fontName = font.face;
        options.style = font.style;
        options.size = static_cast<float>(font.size);
        options.stringFormat = &format;
        drawTextInRect(graphics, text, rect, static_cast<int>(color), static_cast<int>(font.glowColor), options);
        return;
    }
    kx::Font drawFont;
    drawFont.createFromName(font.face, static_cast<float>(font.size), font.style);
    kx::SolidBrush brush;
    brush.create(kx::colorToArgb(color, 254));
    graphics.drawString(text, drawFont, brush, rect, format);
}

void paintSkinnedFace(kx::Graphics& graphics, SkinnedFace& face) {
    // keepClip leaves the caller's clip untouched. Otherwise a missing clipRect becomes the face
    // rectangle plus one pixel each way, intersected with the current clip and reset at the end.
    // Example: a face at 10,5 sized 80x24 clips to 10,5 with width 81 and height 25.
    if (!face.keepClip) {
        if (!face.clipRect) face.clipRect = RECT{face.x, face.y, face.x + face.width + 1, face.y + face.height + 1};
        const RECT& c = *face.clipRect;
        graphics.setClipRect(static_cast<float>(c.left), static_cast<float>(c.top),
                             static_cast<float>(c.right - c.left), static_cast<float>(c.bottom - c.top),
                             kClipIntersect);
    }
    if (face.faceStyle == FACE_PICTURE)
        paintPictureFace(graphics, face);
    else
        paintDrawnFace(graphics, face);
    if (!face.keepClip) graphics.resetClip();
}

// Measures on a throwaway memory DC, so the result depends on no window; the layout box bounds
// wrapping, and both sizes are truncated to ints.
TextSize measureTextSize(const Text& text, const Text& faceName, int size, int style, int layoutWidth,
                         int layoutHeight, const kx::StringFormat& format) {
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    kx::Graphics graphics;
    graphics.createFromHdc(dc.get());
    kx::Font font;
    font.createFromName(faceName, static_cast<float>(size), style);
    kx::RectF box(0, 0, 0, 0);
    graphics.measureString(text, font,
                           kx::RectF(0, 0, static_cast<float>(layoutWidth), static_cast<float>(layoutHeight)),
                           format, box);
    return {static_cast<int>(box.Width), static_cast<int>(box.Height)};
}
