/*
 * Draws a picture into a rectangle of a Graphics in one of five placements, then a colour wash,
 * both clipped to the inside of a loaded skin whose face is drawn over them. It also decodes
 * picture bytes once into a surface of the picture's own size, turned about its centre. A picture
 * already decoded is blended per pixel straight into the target device context; otherwise the
 * bytes are decoded on each draw.
 */
#include "ui/controls/ImageDrawing.h"

#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/NinePatchSkin.h"
#include "graphics/SolidBrush.h"
#include "graphics/TextureBrush.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

// GDI+ values: CombineModeIntersect and WrapModeTile.
constexpr int kCombineIntersect = 1;
constexpr int kWrapTile = 0;

void drawTiled(kx::Graphics& graphics, const kx::Image& image, int x, int y, int width, int height) {
    kx::TextureBrush brush;
    brush.create(image, kWrapTile);
    // Moving the brush origin to the rectangle's corner makes the first tile start at x, y rather
    // than at the surface origin.
    brush.translateTransform(static_cast<float>(x), static_cast<float>(y));
    graphics.fillRectangleI(brush, x, y, width, height);
}

// Placements 0 to 3: the destination rectangle of an iw x ih picture; false for others.
bool placedRect(int placement, int x, int y, int width, int height, int iw, int ih, kx::RectF& out) {
    switch (placement) {
        case PLACE_TOP_LEFT: out = kx::RectF(float(x), float(y), float(iw), float(ih)); return true;
        case PLACE_TOP_RIGHT: out = kx::RectF(float(x + width - iw), float(y), float(iw), float(ih)); return true;
        // Half the leftover space goes on each side: width 100 and a 60-wide picture start at x +
        // 20, and a picture wider than the box starts left of x.
        case PLACE_CENTRED: {
            const double cx = x + (static_cast<double>(width) - iw) / 2.0;
            const double cy = y + (static_cast<double>(height) - ih) / 2.0;
            out = kx::RectF(static_cast<float>(cx), static_cast<float>(cy), float(iw), float(ih));
            return true;
        }
        // The picture's own size is ignored.
        case PLACE_STRETCHED: out = kx::RectF(float(x), float(y), float(width), float(height)); return true;
        default: return false;
    }
}

void drawPicture(kx::Graphics& graphics, int x, int y, int width, int height, const ImageDrawing& d) {
    const bool prepared = d.prepared != nullptr;
    kx::Image image;
    // Tiling always decodes the bytes, because the texture brush needs an image even when a
    // prepared surface exists.
    if (!prepared || d.placement == PLACE_TILED) image.loadFromBytes(*d.picture);
    if (d.placement == PLACE_TILED) {
        drawTiled(graphics, image, x, y, width, height);
        return;
    }
    const int iw = prepared ? d.preparedWidth : static_cast<int>(image.getWidth());
    const int ih = prepared ? d.preparedHeight : static_cast<int>(image.getHeight());
    kx::RectF dest;
    if (!placedRect(d.placement, x, y, width, height, iw, ih, dest)) return;
    if (!prepared) {
        graphics.drawImageRect(image, dest.X, dest.Y, dest.Width, dest.Height);
        return;
    }
    // The destination is truncated to whole pixels for the blend, at constant alpha 255.
    alphaBlendPerPixel(d.target, static_cast<int>(dest.X), static_cast<int>(dest.Y), static_cast<int>(dest.Width),
                       static_cast<int>(dest.Height), d.prepared, 0, 0, iw, ih, 255);
}

}  // namespace

void drawImageInRect(kx::Graphics& graphics, int x, int y, int width, int height, const ImageDrawing& d) {
    kx::NinePatchSkin skin;
    const bool skinned = d.skin && d.skin->isLoaded();
    if (skinned) {
        skin = d.skin->copy();
        const int s = skin.shadowWidth();
        const int r = skin.cornerRadius();
        // The skin is set to the rectangle less one pixel on the right and bottom, and the clip
        // covers what lies inside its shadow width, rounded only when the corner radius is
        // positive.
        skin.setTarget(x, y, width - 1, height - 1);
        kx::GraphicsPath path;
        path.create();
        const float fx = float(x + s), fy = float(y + s), fw = float(width - 2 * s), fh = float(height - 2 * s);
        if (r > 0)
            kx::addRoundRectToPath(path, fx, fy, fw, fh, r);
        else
            path.addRectangle(fx, fy, fw, fh);
        graphics.setClipPath(path, kCombineIntersect);
    }
    if (d.picture && !d.picture->empty()) drawPicture(graphics, x, y, width, height, d);
    // The wash needs a colour of 0 or more and an alpha of at least 1; it covers the whole
    // rectangle, under the skin clip when there is one.
    if (d.washColour >= 0 && d.washAlpha >= 1) {
        kx::SolidBrush wash;
        wash.create(kx::colorToArgb(static_cast<std::uint32_t>(d.washColour), d.washAlpha));
        graphics.fillRectangleI(wash, x, y, width, height);
    }
    if (skinned) {
        // The clip is lifted before the skin face is drawn, so the shadow and edges outside the
        // inner area show.
        graphics.resetClip();
        skin.drawState1(graphics);
    }
    graphics.resetClip();
}

kx::MemorySurface decodeImageToDC(const ByteBlock& picture, int& width, int& height, float rotation) {
    if (picture.empty()) return {};
    kx::Image image;
    image.loadFromBytes(picture);
    const int w = static_cast<int>(image.getWidth());
    const int h = static_cast<int>(image.getHeight());
    // The sizes are written before any drawing, so they hold the unrotated picture size.
    width = w;
    height = h;
    kx::MemorySurface surface = createBlankOrImageDC(w, h, {}, 0);
    kx::Graphics graphics;
    graphics.createFromHdc(surface.dc());
    // Angles within 1e-7 of zero skip the transform.
    if (std::fabs(rotation) > 1e-7f)
        graphics.rotateTransformAt(rotation, kx::PointF(static_cast<float>(w) / 2.0f, static_cast<float>(h) / 2.0f), 0);
    graphics.drawImageRect(image, 0, 0, static_cast<float>(w), static_cast<float>(h));
    return surface;
}
