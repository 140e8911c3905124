/*
 * Measures and draws text with GDI+, and lays out and paints a form's title and icon. Layout is
 * kept in plain functions over a measured width (title rectangle, text rectangle, restore band,
 * icon top), so the Form methods only gather inputs and call them. layoutTitle stores titleRect
 * from the window text's width. drawTitle measures again, places the text with titleTextRect, and
 * draws it plainly or through drawTextInRect's glow. It draws either into the graphics a render
 * passes in, or on its own into the background surface after restoring the band saved in
 * titleBackground, after which it presents the form.
 */
#include "ui/paint/TitleAndText.h"

#include <cmath>

#include "base/ScopedWin.h"
#include "graphics/Bitmap.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/SolidBrush.h"
#include "graphics/StringFormat.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

constexpr int kTextHintAntiAliasGridFit = 3;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kInterpolationHighQualityBicubic = 7;
constexpr int kCompositingHighSpeed = 1;
constexpr int kPixelOffsetNone = 3;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kFormatNoWrap = 0x1000;
const char* const kImageFormatIcon = "{B96B3CB5-0728-11D3-9D7B-0000F81EF32E}";

}  // namespace

int measureTextWidth(const Text& text, const Text& fontName, int size, int style,
                     const kx::StringFormat& stringFormat) {
    // A bare memory context is enough because only font metrics are needed and nothing is drawn.
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    kx::Graphics graphics;
    graphics.createFromHdc(dc.get());
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    kx::Font font;
    font.createFromName(fontName, static_cast<float>(size), style, 0);
    // An empty layout rectangle: nothing wraps.
    kx::RectF box(0, 0, 0, 0);
    graphics.measureString(text, font, kx::RectF(0, 0, 0, 0), stringFormat, box);
    // The measured width is fractional, and flooring then adding 1 always gives at least one pixel
    // more than the whole part. Example: 41.3 gives 42, and 41.0 also gives 42.
    return static_cast<int>(std::floor(box.Width)) + 1;
}

void drawTextInRect(kx::Graphics& graphics, const Text& text, const kx::RectF& layoutRect,
                    int textColor, int glowColor, GlowTextOptions& options) {
    // Only an empty name is replaced; a face that is not installed is passed to GDI+ unchanged.
    if (options.fontName.empty()) options.fontName = "宋体";
    const Text& face = options.fontName;
    // The layout size is truncated to whole pixels. The glow bitmaps use this size, and the final
    // draws use the layout origin with the same truncated width and height.
    const int w = static_cast<int>(layoutRect.Width);
    const int h = static_cast<int>(layoutRect.Height);
    // The blur bitmap is glowScale times smaller on each side. Example: a 120 x 20 layout with the
    // default 4 gives 30 x 5.
    const float sw = static_cast<float>(w) / static_cast<float>(options.glowScale);
    const float sh = static_cast<float>(h) / static_cast<float>(options.glowScale);

    kx::StringFormat built;
    built.genericTypographic();
    if (options.ellipsis) built.setTrimming(kTrimmingEllipsisCharacter);
    if (!options.wrap) built.setFlags(kFormatNoWrap);  // replaces the typographic flags
    built.setAlign(options.horizontalAlignment);
    built.setLineAlign(options.verticalAlignment);
    // A format passed by the caller wins over the one built from the alignments, wrap and
    // ellipsis.
    const kx::StringFormat& format = options.stringFormat ? *options.stringFormat : built;

    kx::Font font;
    font.createFromName(face, options.size, options.style, 0);
    kx::SolidBrush brush;
    // One brush serves all three layers; only its colour and alpha change between them.
    brush.create(kx::colorToArgb(static_cast<std::uint32_t>(glowColor), 254));

    // Glow source: the text in the glow colour, then blurred by scaling down and back up.
    kx::Bitmap glow;
    {
        kx::Bitmap sharp;
        sharp.createBlank(w, h);
        {
            kx::Graphics g;
            g.fromImage(sharp);
            g.setTextRenderingHint(kTextHintAntiAliasGridFit);
            g.drawString(text, font, brush, kx::RectF(0, 0, static_cast<float>(w), static_cast<float>(h)),
                         format);
        }
        // Scaling the sharp text down with bicubic interpolation averages neighbouring pixels, and
        // scaling back up spreads that average out, which gives the blur.
        kx::Bitmap small;
        small.createBlank(static_cast<int>(sw), static_cast<int>(sh));
        {
            kx::Graphics g;
            g.fromImage(small);
            g.setSmoothingMode(kSmoothingAntiAlias);
            g.setInterpolationMode(kInterpolationHighQualityBicubic);
            g.setCompositingQuality(kCompositingHighSpeed);
            g.setPixelOffsetMode(kPixelOffsetNone);
            g.setTextRenderingHint(kTextHintAntiAliasGridFit);
            g.drawImageRect(sharp, 0, 0, sw, sh);
        }
        // The sharp bitmap is released as soon as the small one holds its content and before the
        // full-size glow bitmap is created, so no more than two of the three bitmaps exist at
        // once.
        sharp.dispose();
        glow.createBlank(w, h);
        kx::Graphics g;
        g.fromImage(glow);
        g.setInterpolationMode(kInterpolationHighQualityBicubic);
        g.setPixelOffsetMode(kPixelOffsetNone);
        // The glow is drawn at (1, 1) to line up with the text, which is also drawn at (1, 1).
        g.drawImageRect(small, 1, 1, static_cast<float>(w), static_cast<float>(h));
    }

    const float x = layoutRect.X;
    const float y = layoutRect.Y;
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    graphics.drawImageRect(glow, x, y, fw, fh);
    glow.dispose();

    brush.setColor(kx::colorToArgb(static_cast<std::uint32_t>(glowColor), 100));
    // Four copies, shifted one pixel left, right, up and down from the text's (x + 1, y + 1)
    // position, form the outline.
    const kx::PointF outline[] = {{x, y + 1}, {x + 2, y + 1}, {x + 1, y}, {x + 1, y + 2}};
    for (const kx::PointF& at : outline)
        graphics.drawString(text, font, brush, kx::RectF(at.X, at.Y, fw, fh), format);

    brush.setColor(kx::colorToArgb(static_cast<std::uint32_t>(textColor), 254));
    // The text goes last, on top of the outline, at the centre of the four outline copies.
    graphics.drawString(text, font, brush, kx::RectF(x + 1, y + 1, fw, fh), format);
}

RECT titleLayoutRect(int borderWidth, bool hasIcon, int textWidth, int titleSize, int formWidth) {
    // Example: border 2, icon, text 300, title size 12, form 350. b becomes 3, left 26, top 6; the
    // width 300 exceeds 250, so right is set to 250 rather than 326, and bottom is 21.
    const int b = borderWidth < 3 ? 3 : borderWidth;
    RECT r;
    r.left = hasIcon ? b + 23 : b + 3;
    r.top = b + 3;
    r.right = r.left + textWidth;
    if (r.right - r.left > formWidth - 100 && formWidth > 100) r.right = formWidth - 100;
    r.bottom = r.top + titleSize + 3;
    return r;
}

kx::RectF titleTextRect(const RECT& titleRect, int textWidth, int clientWidth, int titleSize, bool yaHeiFace) {
    int width = textWidth;
    // Unlike titleLayoutRect, this caps the width and not the right edge. Example: text 500 in a
    // 400-wide client gives width 300, starting at titleRect.left.
    if (width > clientWidth - 100 && clientWidth > 100) width = clientWidth - 100;
    const float y = static_cast<float>(titleRect.top) - (yaHeiFace ? 3.0f : 0.0f);
    return kx::RectF(static_cast<float>(titleRect.left), y, static_cast<float>(width),
                     static_cast<float>(titleSize + 6));
}

// Each edge is clamped into the client, and a band that would invert collapses to zero size, so
// drawTitle's BitBlt never gets a negative extent. Example: a text rectangle at Y 3 with height 18
// gives top 3 and bottom 23.
RECT titleBandRect(const RECT& titleRect, const kx::RectF& textRect, int clientWidth, int clientHeight) {
    RECT band;
    band.left = titleRect.left < 0 ? 0 : titleRect.left;
    band.right = clientWidth;
    band.top = static_cast<LONG>(textRect.Y);
    band.bottom = static_cast<LONG>(textRect.Y + textRect.Height) + 2;
    if (band.top < 0) band.top = 0;
    if (band.bottom > clientHeight) band.bottom = clientHeight;
    if (band.right < band.left) band.right = band.left;
    if (band.bottom < band.top) band.bottom = band.top;
    return band;
}

int titleIconTop(const RECT& titleRect, bool glow) {
    // 17 is the icon's side, and half of the rows left over centre it. Example: title rows 6..21
    // give (15 - 17) / 2 = -1, so the top is 4 without glow and 5 with it.
    const float centred = static_cast<float>(titleRect.bottom - titleRect.top - 17) / 2.0f;
    return static_cast<int>(static_cast<float>(titleRect.top) - (glow ? 0.0f : 1.0f) + centred);
}

Text installedTitleFace(const Text& face, const std::function<bool(const Text&)>& isInstalled) {
    // The requested face is checked first, then "微软雅黑"; "宋体" is returned without a check.
    if (isInstalled(face)) return face;
    return isInstalled("微软雅黑") ? Text("微软雅黑") : Text("宋体");
}

void Form::setTitleFont(std::optional<Text> face, std::optional<int> color, std::optional<int> size,
                        std::optional<int> style, std::optional<bool> glow, std::optional<int> glowColor,
                        bool redraw) {
    // Only the given fields change. The face is still checked against the installed fonts on every
    // call, even when no face is given.
    if (face) titleFont.face = *face;
    if (color) titleFont.color = *color;
    if (size) titleFont.size = *size;
    if (style) titleFont.style = *style;
    if (glow) titleFont.glow = *glow;
    if (glowColor) titleFont.glowColor = *glowColor;
    titleFont.face = installedTitleFace(titleFont.face, [](const Text& f) { return kx::isFontInstalled(f); });
    // A null graphics with fromRender false sends drawTitle down its own path into the background
    // surface; this happens only when asked, and only once the form has a positive registry index.
    if (redraw && readProp(formWindowHandle, prop::registryIndex) > 0) drawTitle(nullptr, false);
}

void Form::layoutTitle() {
    // The default format gives the untrimmed one-line width; titleLayoutRect caps it afterwards.
    const int textWidth = measureTextWidth(windowText(formWindowHandle), titleFont.face, titleFont.size,
                                           titleFont.style, kx::StringFormat());
    titleRect = titleLayoutRect(borderWidth, !iconImage.empty(), textWidth, titleFont.size, width());
}

void Form::drawTitle(kx::Graphics* graphics, bool fromRender) {
    if (!showTitle) return;
    const Text text = textCopy();
    // The text is measured with a default format but drawn with this no-wrap, ellipsis format, so
    // a title wider than its layout rectangle ends in an ellipsis.
    kx::StringFormat format;
    format.genericTypographic();
    format.setFlags(kFormatNoWrap);
    format.setTrimming(kTrimmingEllipsisCharacter);
    format.setLineAlign(0);
    format.setAlign(0);
    RECT client{};
    GetClientRect(formWindowHandle, &client);
    const int textWidth =
        measureTextWidth(text, titleFont.face, titleFont.size, titleFont.style, kx::StringFormat());
    const kx::RectF layout =
        titleTextRect(titleRect, textWidth, client.right, titleFont.size, isYaHei(titleFont.face));

    // Declared outside the branch because drawing through it continues below when drawTitle paints
    // on its own.
    kx::Graphics own;
    HDC bg = surfaceProperty(formWindowHandle, prop::backgroundSurface);
    if (!fromRender) {
        // Without a background surface there is nothing to restore into or draw on, so nothing
        // happens.
        if (!bg) return;
        // Every row the old text reached goes back to the background saved by the render
        // (a copy is what clearing and blending it at 255 give): the text spreads beyond
        // titleRect, and a narrower title would leave the old one's pixels behind.
        const RECT& band = titleBand;
        BitBlt(bg, band.left, band.top, band.right - band.left, band.bottom - band.top, titleBackground.dc(), 0, 0,
               SRCCOPY);
        own.createFromHdc(bg);
        own.setTextRenderingHint(kTextHintAntiAliasGridFit);
        graphics = &own;
    }
    // From a render, a null graphics also ends the call without drawing.
    if (!graphics) return;
    if (titleFont.glow) {
        GlowTextOptions o;
        o.fontName = titleFont.face;
        o.style = titleFont.style;
        o.size = static_cast<float>(titleFont.size);
        // Points at this call's local format, which stays alive until drawTextInRect returns;
        // glowScale keeps its default of 4.
        o.stringFormat = &format;
        drawTextInRect(*graphics, text, layout, titleFont.color, titleFont.glowColor, o);
    } else {
        kx::Font font;
        font.createFromName(titleFont.face, static_cast<float>(titleFont.size), titleFont.style, 0);
        kx::SolidBrush brush;
        brush.create(kx::colorToArgb(static_cast<std::uint32_t>(titleFont.color), 254));
        graphics->drawString(text, font, brush, layout, format);
    }
    if (!fromRender) {
        // Deleted before present so that composing the background surface sees the finished title.
        own.deleteGraphics();
        present(formWindowHandle);
    }
}

void Form::drawIcon(kx::Graphics& graphics) {
    if (iconImage.empty()) return;
    const int y = titleIconTop(titleRect, titleFont.glow);
    const int x = borderWidth + 3;
    kx::Bitmap picture;
    if (!picture.loadFromBytes(iconImage)) return;
    // Any other image format is scaled to 17 x 17 through GDI+ on the graphics passed in; icons go
    // through DrawIconEx straight onto the background surface.
    if (picture.getRawFormat() != kImageFormatIcon) {
        graphics.drawImageRect(picture, static_cast<float>(x), static_cast<float>(y), 17, 17);
        return;
    }
    win::unique_hicon icon(picture.toHicon());
    if (!icon) return;
    // Drawing queued by GDI+ is flushed first, so it lands beneath the icon that GDI draws
    // directly.
    graphics.flush();
    DrawIconEx(surfaceProperty(formWindowHandle, prop::backgroundSurface), x, y, icon.get(), 17, 17, 0, nullptr,
               DI_NORMAL);
}
