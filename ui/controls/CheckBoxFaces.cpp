/*
 * Draws the check box's two painted faces and builds the tinted tick picture and the capsule
 * outline. Both face routines set the face clip (writing a default into the CheckFace when none is
 * given), then draw the box or state picture first so its width is known. They set the clip again
 * and place the caption, plain or glowing, to the right of that width. The glyph face takes its
 * frames from the check-box glyph strip. The drawn face either paints gradient shapes with the
 * tinted tick or, once state pictures are set, draws the picture for the current hover, pressed,
 * checked or disabled state. The tick is recoloured pixel by pixel from an embedded picture and
 * comes back as PNG bytes.
 */
#include "ui/controls/CheckBoxFaces.h"

#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/PathGradientBrush.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "payload/PayloadTable.h"
#include "ui/core/GlyphStrips.h"
#include "ui/paint/TitleAndText.h"

namespace {

// Named values handed to the graphics wrapper for clip combining, string format, alignment, units
// and dash style.
constexpr int kClipIntersect = 1, kClipXor = 3;
constexpr int kFormatNoWrap = 0x1000;
constexpr int kAlignNear = 0, kAlignCentre = 1;
constexpr int kUnitPixel = 2;
constexpr int kDashDot = 2;
// Fallback caption offset, used when a glyph frame does not decode and for animation frame 0,
// which draws no tick.
constexpr int kGlyphWidth = 21;
constexpr int kWhite = 0xFFFFFF, kBlack = 0;

// Glyph strip frames.
constexpr int kHoverBox = 2, kTick = 3, kSmallTick = 4, kNormalBox = 5, kDisabledBox = 6;

// Joins a face colour, kept as 0x00BBGGRR, with an alpha into the wrapper's ARGB value.
kx::ArgbColor argb(int color, int alpha) { return kx::colorToArgb(static_cast<std::uint32_t>(color), alpha); }

// Writes the default clip into the caller's rectangle when omitted; sets it as the clip.
void setFaceClip(kx::Graphics& g, CheckFace& f) {
    // The default reaches one pixel past width and height: x = 10 and width = 80 give right = 91.
    // It is stored back so every later call for the same face reuses this clip.
    if (!f.clip) f.clip = RECT{f.x, f.y, f.x + f.width + 1, f.y + f.height + 1};
    const RECT& c = *f.clip;
    // The wrapper takes left, top, width and height, so the RECT's corners are turned into a size
    // here.
    g.setClipRect(static_cast<float>(c.left), static_cast<float>(c.top), static_cast<float>(c.right - c.left),
                  static_cast<float>(c.bottom - c.top));
}

// The caption's font and format of both faces: pixel units, one line, near, centred.
struct CaptionTools {
    kx::Font font;
    kx::StringFormat format;
    // Built once per caption, so measuring the focus frame uses exactly the font and format the
    // plain caption was drawn with.
    explicit CaptionTools(const CheckFace& f) {
        font.createFromName(f.fontName, static_cast<float>(f.fontSize), f.fontStyle, kUnitPixel);
        format.create(kFormatNoWrap);
        format.setAlign(kAlignNear);
        format.setLineAlign(kAlignCentre);
    }
};

void drawPlainCaption(kx::Graphics& g, const CheckFace& f, CaptionTools& tools, const kx::RectF& rect) {
    kx::SolidBrush brush;
    brush.create(argb(f.fontColor, 254));
    g.drawString(f.text, tools.font, brush, rect, tools.format);
}

void drawGlowCaption(kx::Graphics& g, const CheckFace& f, const kx::RectF& rect) {
    GlowTextOptions options;
    options.glowScale = f.glowScale;
    options.fontName = f.fontName;
    options.style = f.fontStyle;
    options.size = static_cast<float>(f.fontSize);
    options.horizontalAlignment = kAlignNear;
    options.verticalAlignment = kAlignCentre;
    drawTextInRect(g, f.text, rect, f.fontColor, f.glowColor, options);
}

// Draws a glyph frame at (gx, middle of the face) scaled by scale; returns its own width,
// the glyph width when the frame is out of range or does not decode.
int drawGlyph(kx::Graphics& g, const CheckFace& f, float gx, int frame, float scale = 1.0f) {
    kx::Image image;
    image.loadFromBytes(checkBoxGlyphs.frameBytes(frame));
    const float fw = static_cast<float>(image.getWidth()), fh = static_cast<float>(image.getHeight());
    if (fw <= 0 || fh <= 0) return kGlyphWidth;
    const float w = fw * scale, h = fh * scale;
    // Scaling keeps the frame centred on its unscaled box. With fw = 20 and scale 0.5, w = 10 and
    // the image starts 5 px right of gx. Vertically the image is centred in the face height.
    g.drawImageRect(image, gx + (fw - w) / 2, static_cast<float>(f.y) + (static_cast<float>(f.height) - h) / 2, w,
                    h);
    // Returns the unscaled width, so the caption does not shift while the animated tick shrinks.
    return static_cast<int>(fw);
}

// A state picture at its own size at the face's left, centred vertically; its width, 0 for
// a picture that does not decode.
int drawStatePicture(kx::Graphics& g, const CheckFace& f, const ByteBlock& bytes) {
    kx::Image image;
    // A zero width puts the caption right after the face's left edge.
    if (!image.loadFromBytes(bytes)) return 0;
    const float pw = static_cast<float>(image.getWidth()), ph = static_cast<float>(image.getHeight());
    g.drawImageRect(image, static_cast<float>(f.x), static_cast<float>(f.y) + (static_cast<float>(f.height) - ph) / 2,
                    pw, ph);
    return static_cast<int>(pw);
}

// The centre colour fades to transparent white at the path's edge. A larger focus makes the solid
// middle part bigger.
void fillRadialGlow(kx::Graphics& g, const kx::GraphicsPath& path, int centre, int centreAlpha, float focus) {
    kx::PathGradientBrush brush;
    brush.fromPath(path);
    brush.setCenterColor(argb(centre, centreAlpha));
    brush.setSurroundColors({argb(kWhite, 0)});
    brush.setFocusScales(focus, focus);
    g.fillPath(brush, path);
}

}  // namespace

void drawGlyphCheckBox(kx::Graphics& g, CheckFace& f, int animating, int frame, int focused, int focusFrame) {
    setFaceClip(g, f);
    const float gx = static_cast<float>(f.x - 1);
    int gw = kGlyphWidth;
    // At rest the box frame is chosen by disabled first, then hover. The tick is drawn on top when
    // checked, and its width replaces the box's.
    if (!animating) {
        gw = drawGlyph(g, f, gx, f.disabled ? kDisabledBox : f.hover ? kHoverBox : kNormalBox);
        if (f.checked) gw = drawGlyph(g, f, gx, kTick);
    } else {
        // While animating, the normal box is always drawn. Frame 0 adds no tick, the small tick is
        // shrunk to 0.6 when checked or 0.5 when unchecked, and other frames are drawn as they
        // are.
        gw = drawGlyph(g, f, gx, kNormalBox);
        if (frame == 0)
            gw = kGlyphWidth;
        else if (frame == kSmallTick)
            gw = drawGlyph(g, f, gx, kSmallTick, f.checked ? 0.6f : 0.5f);
        else
            gw = drawGlyph(g, f, gx, frame);
    }
    // Sets the face's stored clip again before the caption is drawn.
    setFaceClip(g, f);

    CaptionTools tools(f);
    // The caption starts 2 px inside the glyph's right edge: with gx = x - 1 and gw = 21, left = x
    // + 18.
    const float left = gx + static_cast<float>(gw) - 2;
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height + 1);
    if (f.glow)
        drawGlowCaption(g, f, kx::RectF(left, static_cast<float>(f.y), w, h));
    else
        drawPlainCaption(g, f, tools, kx::RectF(left, static_cast<float>(f.y + 2), w, h));

    // The dotted frame surrounds the measured text, not the whole face. It is lifted 1 px, and
    // widened by 2 px for glowing text.
    if (focused && focusFrame) {
        kx::RectF box;
        g.measureString(f.text, tools.font, kx::RectF(left, static_cast<float>(f.y + 1), w, h), tools.format, box);
        if (f.glow) box.Width += 2;
        kx::Pen pen;
        pen.create(argb(kBlack, 200), 1.0f);
        pen.setDashStyle(kDashDot);
        g.drawRectangle(pen, box.X, box.Y - 1, box.Width, box.Height);
    }
}

void drawTintedCheckBox(kx::Graphics& g, CheckFace& f, int statePicturesSet, const CheckStatePictures& p) {
    const float x = static_cast<float>(f.x), y = static_cast<float>(f.y);
    // Centres a 12 px box in the face: a height of 20 gives y0 = y + 4.
    const float y0 = y + (static_cast<float>(f.height) - 12) / 2;
    const bool pictures = statePicturesSet != 0;
    setFaceClip(g, f);
    // The drawn box's width for caption placement. When state pictures are set, whichever picture
    // is drawn last supplies the width instead.
    int gw = 13;
    if (!pictures) {
        kx::SolidBrush white;
        white.create(argb(kWhite, 254));
        g.fillRectangle(white, x + 3, y0 + 1, 11, 11);
        kx::LinearGradientBrush shade;
        shade.create(kx::PointF(x, y0), kx::PointF(x, y0 + 12), argb(kBlack, 40), argb(kWhite, 254));
        g.fillRectangle(shade, x + 3, y0 + 1, 11, 11);
    }
    if (f.hover && !f.disabled) {
        if (!pictures) {
            // The glow fills only the ring between the box and a rounded rectangle round it.
            g.setClipRect(x + 2, y0, 12, 12, kClipIntersect);
            kx::GraphicsPath ring;
            ring.create();
            kx::addRoundRectToPath(ring, x - 1, y0 - 3, 18, 18, 6);
            g.setClipPath(ring, kClipXor);
            fillRadialGlow(g, ring, kWhite, 254, 0.4f);
            // Two layers: a broad white glow first, then the tick tint over it with a smaller
            // solid centre.
            fillRadialGlow(g, ring, kCheckTint, 255, 0.3f);
            g.resetClip();
            // The hover tint is centred on an 11 px height, while the box itself is centred on 12.
            const float gy = y + (static_cast<float>(f.height) - 11) / 2;
            kx::LinearGradientBrush tint;
            tint.create(kx::PointF(x, gy), kx::PointF(x + 12, gy + 12), argb(kCheckTint, 90), argb(kWhite, 30));
            g.fillRectangle(tint, x + 2, y0, 12, 12);
        } else {
            gw = drawStatePicture(g, f, f.checked ? p.checkedHover : p.uncheckedHover);
        }
    }
    // A dark outer border and a white inner border drawn over the fill and the hover tint.
    if (!pictures) {
        kx::Pen pen;
        pen.create(argb(kBlack, 100), 1.0f);
        g.drawRectangle(pen, x + 2, y0, 12, 12);
        pen.setColor(argb(kWhite, 254));
        g.drawRectangle(pen, x + 4, y0 + 1, 9, 9);
    }
    // When hovered and pressed together, the pressed picture is drawn over the hover one and its
    // width wins.
    if (f.pressed && pictures) gw = drawStatePicture(g, f, f.checked ? p.checkedPressed : p.uncheckedPressed);
    // Normal and disabled pictures are drawn only when neither hover nor pressed drew one.
    const bool resting = !f.hover && !f.pressed;
    if (f.checked) {
        if (!pictures) {
            kx::Image tick;
            tick.loadFromBytes(makeTintedCheckMark());
            g.drawImageRect(tick, x + 2, y0, 13, 12);
        } else if (resting) {
            gw = drawStatePicture(g, f, f.disabled ? p.checkedDisabled : p.checkedNormal);
        }
    } else if (pictures && resting) {
        gw = drawStatePicture(g, f, f.disabled ? p.uncheckedDisabled : p.uncheckedNormal);
    }
    setFaceClip(g, f);

    const float fgw = static_cast<float>(gw);
    if (f.glow) {
        drawGlowCaption(g, f, kx::RectF(x + fgw + 3, y - 1, static_cast<float>(f.width), static_cast<float>(f.height + 1)));
    } else {
        CaptionTools tools(f);
        drawPlainCaption(g, f, tools,
                         kx::RectF(x + fgw + 2, y + 1, static_cast<float>(f.width) - fgw + 2, static_cast<float>(f.height)));
    }
}

ByteBlock tintCheckMark(const ByteBlock& picture, int color) {
    kx::Bitmap bitmap;
    if (!bitmap.loadFromBytes(picture)) return {};
    // Colours are 0x00BBGGRR, so red is the low byte.
    const double tr = color & 0xFF, tg = (color >> 8) & 0xFF, tb = (color >> 16) & 0xFF;
    const int w = static_cast<int>(bitmap.getWidth()), h = static_cast<int>(bitmap.getHeight());
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const kx::ArgbColor c = bitmap.getPixel(px, py);
            // Only exactly white pixels are skipped; near-white ones are still tinted.
            if ((c & 0xFFFFFF) == 0xFFFFFF) continue;
            const int r = (c >> 16) & 0xFF, gr = (c >> 8) & 0xFF, b = c & 0xFF;
            const int grey = (r + gr + b) / 3;
            const auto share = [](int channel, double tint) {
                // Each channel keeps its own share of the tint: channel 100 with tint 221 gives
                // 100 * 221 / 255 = 86.
                return static_cast<std::uint32_t>(static_cast<double>(channel) * tint / 255.0);
            };
            // Darker pixels become more opaque: black gives alpha 255, and a grey of 128 gives
            // 127.
            const std::uint32_t alpha = static_cast<std::uint32_t>(255 - grey);
            bitmap.setPixel(px, py, (alpha << 24) | (share(r, tr) << 16) | (share(gr, tg) << 8) | share(b, tb));
        }
    return bitmap.saveToBytes(Text(kx::kImageFormatPng));
}

ByteBlock makeTintedCheckMark(std::optional<int> color) {
    return tintCheckMark(payloadBytes(PayloadId::checkMark), color.value_or(kCheckTint));
}

void addCapsulePath(kx::GraphicsPath& path, float x, float y, float width, float height,
                    std::optional<float> diameter) {
    // The diameter is truncated before use: 12.7 becomes 12.
    const float d = static_cast<float>(static_cast<int>(diameter.value_or(height)));
    // The right half circle starts at 270 degrees and sweeps 180, then the left one starts at 90.
    // closeFigure adds the straight edge between their ends.
    path.addArc(x + width - d, y, d, d, 270, 180);
    path.addArc(x, y, d, d, 90, 180);
    path.closeFigure();
}
