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

namespace {

constexpr int kTextHintAntiAliasGridFit = 3;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kInterpolationHighQualityBicubic = 7;
constexpr int kCompositingHighSpeed = 1;
constexpr int kPixelOffsetNone = 3;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kFormatNoWrap = 0x1000;

}  // namespace

int measureTextWidth(const Text& text, const Text& fontName, int size, int style,
                     const kx::StringFormat& stringFormat) {
    win::unique_hdc dc(CreateCompatibleDC(nullptr));
    kx::Graphics graphics;
    graphics.createFromHdc(dc.get());
    graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
    kx::Font font;
    font.createFromName(fontName, static_cast<float>(size), style, 0);
    // An empty layout rectangle: nothing wraps.
    kx::RectF box(0, 0, 0, 0);
    graphics.measureString(text, font, kx::RectF(0, 0, 0, 0), stringFormat, box);
    return static_cast<int>(std::floor(box.Width)) + 1;
}

void drawTextInRect(kx::Graphics& graphics, const Text& text, const kx::RectF& layoutRect,
                    int textColor, int glowColor, const GlowTextOptions& options) {
    const Text& face = options.fontName.empty() ? Text("宋体") : options.fontName;
    const int w = static_cast<int>(layoutRect.Width);
    const int h = static_cast<int>(layoutRect.Height);
    const float sw = static_cast<float>(w) / static_cast<float>(options.glowScale);
    const float sh = static_cast<float>(h) / static_cast<float>(options.glowScale);

    kx::StringFormat built;
    built.genericTypographic();
    if (options.ellipsis) built.setTrimming(kTrimmingEllipsisCharacter);
    if (!options.wrap) built.setFlags(kFormatNoWrap);  // replaces the typographic flags
    built.setAlign(options.horizontalAlignment);
    built.setLineAlign(options.verticalAlignment);
    const kx::StringFormat& format = options.stringFormat ? *options.stringFormat : built;

    kx::Font font;
    font.createFromName(face, options.size, options.style, 0);
    kx::SolidBrush brush;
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
        sharp.dispose();
        glow.createBlank(w, h);
        kx::Graphics g;
        g.fromImage(glow);
        g.setInterpolationMode(kInterpolationHighQualityBicubic);
        g.setPixelOffsetMode(kPixelOffsetNone);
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
    const kx::PointF outline[] = {{x, y + 1}, {x + 2, y + 1}, {x + 1, y}, {x + 1, y + 2}};
    for (const kx::PointF& at : outline)
        graphics.drawString(text, font, brush, kx::RectF(at.X, at.Y, fw, fh), format);

    brush.setColor(kx::colorToArgb(static_cast<std::uint32_t>(textColor), 254));
    graphics.drawString(text, font, brush, kx::RectF(x + 1, y + 1, fw, fh), format);
}

void Form::setTitleFont(std::optional<Text> face, std::optional<int> color, std::optional<int> size,
                        std::optional<int> style, std::optional<bool> glow, std::optional<int> glowColor,
                        bool) {
    if (face) titleFont.face = kx::isFontInstalled(*face) ? *face : Text("宋体");
    if (color) titleFont.color = *color;
    if (size) titleFont.size = *size;
    if (style) titleFont.style = *style;
    if (glow) titleFont.glow = *glow;
    if (glowColor) titleFont.glowColor = *glowColor;
}

void Form::layoutTitle() {}

void Form::drawTitle(bool) {}
