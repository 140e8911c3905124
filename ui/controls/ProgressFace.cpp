/*
 * Turns a position and maximum into a fill width and a percentage label, and draws a progress bar
 * face from a ProgressFace. renderProgressFace first clips to the face box and builds one outline
 * path for the chosen shape. It strokes that outline, then narrows the clip to it so the track and
 * fill cannot spill past its corners. The fill is drawn per shape, the border is stroked again
 * over it, and the optional centred text goes last. The clip is reset before returning, so the
 * caller's Graphics comes back with no clip.
 */
#include "ui/controls/ProgressFace.h"

#include <cmath>
#include <cstdio>

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/controls/CheckBoxFaces.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/TitleAndText.h"

namespace {

constexpr int kClipIntersect = 1;
constexpr int kAlignCentre = 1;
constexpr int kWhite = 0xFFFFFF, kBlack = 0;

// The cast keeps the bits of a 0x00BBGGRR int as it reaches colorToArgb with the given alpha.
kx::ArgbColor argb(int color, int alpha) { return kx::colorToArgb(static_cast<std::uint32_t>(color), alpha); }

// Vertical gradient with top at y1 and bottom at y2; when rect is given only that rectangle is
// filled and path is ignored, otherwise the path is filled.
void fillGradient(kx::Graphics& g, const kx::NativeObject& path, float x, float y1, float y2, kx::ArgbColor top,
                  kx::ArgbColor bottom, const kx::RectF* rect = nullptr) {
    kx::LinearGradientBrush brush;
    brush.create(kx::PointF(x, y1), kx::PointF(x, y2), top, bottom);
    if (rect)
        g.fillRectangle(brush, rect->X, rect->Y, rect->Width, rect->Height);
    else
        g.fillPath(brush, path);
}

}  // namespace

int roundHalfAway(double value) {
    const double magnitude = std::fabs(value) + 1e-12;
    double whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5) whole += 1;
    return static_cast<int>(value < 0 ? -whole : whole);
}

int progressFillWidth(int position, int maximum, int width) {
    // A bar with nothing to measure against fills nothing instead of dividing by zero.
    if (maximum == 0 || width == 0) return 0;
    // Stored, so that both builds round the scale to a 32-bit float alike.
    volatile float scale = static_cast<float>(maximum) / static_cast<float>(width);
    // Example: position 1, maximum 3, width 10 makes the float scale slightly above 0.3, so the
    // quotient is just under 3.3334 and the fill is 3 pixels.
    volatile double quotient = static_cast<double>(position) / static_cast<double>(scale);
    return roundHalfAway(quotient);
}

// Same formula with the scale kept in double, so it can differ by a pixel from progressFillWidth
// where the float scale pushes a quotient across a half.
int shimmerFillWidth(int position, int maximum, int width) {
    if (maximum == 0 || width == 0) return 0;
    volatile double scale = static_cast<double>(maximum) / width;
    volatile double quotient = position / scale;
    return roundHalfAway(quotient);
}

Text progressPercentText(int position, int maximum) {
    // A maximum of 0 yields 0 instead of dividing; position 1 of 3 gives 33.33, so "33%", and 2 of
    // 3 gives "67%".
    volatile double share = maximum == 0 ? 0.0 : static_cast<double>(position) / maximum * 100;
    // Sixteen bytes hold any int's digits and sign, the percent sign and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", roundHalfAway(share));
    return text;
}

void renderProgressFace(kx::Graphics& g, const ProgressFace& f) {
    const float x = static_cast<float>(f.x), y = static_cast<float>(f.y);
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    const float fill = static_cast<float>(progressFillWidth(f.position, f.maximum, f.width));
    // The outline spans w - 1 by h - 1 and its 1-pixel pen reaches half a pixel beyond, so the box
    // is widened by one to keep the right and bottom edges.
    g.setClipRect(x, y, w + 1, h + 1, kClipIntersect);

    kx::GraphicsPath outline;
    outline.create();
    // BAR_PLAIN gets a square rectangle, BAR_CAPSULE a capsule, and any other value, BAR_ROUNDED
    // included, a rounded rectangle with radius 3.
    if (f.barShape == BAR_PLAIN)
        outline.addRectangle(x, y, w - 1, h - 1);
    else if (f.barShape == BAR_CAPSULE)
        addCapsulePath(outline, x, y, w - 1, h - 1);
    else
        addRoundRectToPathI(outline, x, y, w - 1, h - 1, 3);
    kx::Pen border;
    border.create(argb(f.borderColor, 100), 1.0f);
    // Stroked before the path clip is applied, so the whole pen width shows; it is stroked again
    // after the fill.
    g.drawPath(border, outline);
    g.setClipPath(outline, kClipIntersect);

    // Only the rounded and capsule shapes paint a track: backColor at backAlpha at the top, fading
    // to translucent white at the bottom.
    if (f.barShape == BAR_ROUNDED || f.barShape == BAR_CAPSULE)
        fillGradient(g, outline, x, y, y + h, argb(f.backColor, f.backAlpha), argb(kWhite, 80));

    // The fill starts at the left edge, one pixel below the top and two shorter than the face; its
    // width is not limited, so an over-full position is cut off by the clip.
    const kx::RectF bar(x, y + 1, fill, h - 2);
    if (f.barShape == BAR_PLAIN) {
        kx::SolidBrush brush;
        brush.create(argb(f.barColor, f.barAlpha));
        g.fillRectangle(brush, bar.X, bar.Y, bar.Width, bar.Height);
    } else if (f.barShape == BAR_CAPSULE) {
        kx::GraphicsPath capsule;
        capsule.create();
        // The capsule fill is layered: a white gradient, a faint barColor wash at alpha 60, a
        // gradient ending in barColor at barAlpha, then a thin dark edge.
        addCapsulePath(capsule, x, y, fill, h - 1, h - 1);
        fillGradient(g, capsule, x, y, y + h, argb(kWhite, 80), argb(kWhite, 180));
        kx::SolidBrush brush;
        brush.create(argb(f.barColor, 60));
        g.fillPath(brush, capsule);
        fillGradient(g, capsule, x, y, y + h, argb(kWhite, 20), argb(f.barColor, f.barAlpha));
        kx::Pen edge;
        edge.create(argb(kBlack, 40), 1.0f);
        g.drawPath(edge, capsule);
    } else {
        // The rounded fill is the bar rectangle painted with a gradient from near-opaque white
        // down to barColor; the outline clip rounds its corners.
        fillGradient(g, outline, x, y, y + h, argb(kWhite, 220), argb(f.barColor, f.barAlpha), &bar);
    }
    // Stroked again so the fill does not cover the border.
    g.drawPath(border, outline);

    if (f.showText) {
        // Built from the raw position, so the label is not limited to 0..100.
        const Text text = progressPercentText(f.position, f.maximum);
        kx::StringFormat format;
        format.create();
        format.setAlign(kAlignCentre);
        format.setLineAlign(kAlignCentre);
        const kx::RectF rect(x, y, w, h);
        // Glowing text goes through drawTextInRect with the font and glow settings and the same
        // centred format; plain text uses a solid brush at alpha 254.
        if (f.glow) {
            GlowTextOptions options;
            options.glowScale = f.glowScale;
            options.fontName = f.fontName;
            options.style = 0;
            options.size = static_cast<float>(f.fontSize);
            options.stringFormat = &format;
            drawTextInRect(g, text, rect, f.fontColor, f.glowColor, options);
        } else {
            kx::Font font;
            font.createFromName(f.fontName, static_cast<float>(f.fontSize), 0, 0);
            kx::SolidBrush brush;
            brush.create(argb(f.fontColor, 254));
            g.drawString(text, font, brush, rect, format);
        }
    }
    g.resetClip();
}
