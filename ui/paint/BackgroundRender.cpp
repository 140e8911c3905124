// The form's background surface: colour, picture, frame skin, caption images, border,
// icon and title, rendered behind the items and presented on request; the rounded window
// region of a plain window and the mode and layout setters.
#include "ui/paint/BackgroundRender.h"

#include <algorithm>

#include "graphics/GraphicsPath.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "graphics/TextureBrush.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/FrameGeometry.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/TitleAndText.h"
#include "ui/paint/WindowCompositor.h"

namespace {

// Values handed to the graphics layer's text-hint, smoothing, interpolation and clip-combine
// setters. paintFrame uses replace to clip drawing to the frame path and exclude to clear
// everything outside it.
constexpr int kTextHintAntiAliasGridFit = 3;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kInterpolationHighQualityBicubic = 7;
constexpr int kClipReplace = 0;
constexpr int kClipExclude = 4;

// A window counts as layered only when its layeredMode property reads exactly 1, which
// setLayeredMode writes.
bool isLayered(HWND window) { return readProp(window, prop::layeredMode) == 1; }

// The form's surface size: the client area, or the size the window core keeps.
RECT surfaceRect(HWND window, int formWidth, int formHeight) {
    RECT r{};
    GetClientRect(window, &r);
    // Only when both kept sizes are nonzero do they replace the client size, at the client origin.
    // For example, a client of {0,0,300,200} with a form size of 400x250 gives {0,0,400,250}; a
    // width of 0 leaves the client rectangle as it is.
    if (formWidth && formHeight) {
        r.right = r.left + formWidth;
        r.bottom = r.top + formHeight;
    }
    return r;
}

void addBox(kx::GraphicsPath& path, const RoundBox& b, bool integerArcs) {
    // paintFrame passes skinLoaded for the frame path and true for every border stroke, so only a
    // frame skin's path uses the float arcs.
    if (integerArcs)
        addRoundRectToPathI(path, b.x, b.y, b.width, b.height, b.corner);
    else
        kx::addRoundRectToPath(path, b.x, b.y, b.width, b.height, b.corner);
}

}  // namespace

void removeLayeredStyle(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    SetWindowLongA(window, GWL_EXSTYLE, style & ~static_cast<LONG>(WS_EX_LAYERED));
}

// The caption image records onto target: a record with a prepared surface is blended from
// it, any other one drawn from its skin through one scratch surface of the form's size.
static void drawOverlayImages(std::vector<OverlayImage>& overlays, HDC target, int W, int H) {
    // An empty list returns before any scratch surface is made.
    if (overlays.empty()) return;
    kx::MemorySurface scratch;
    kx::Graphics scratchGraphics;
    for (OverlayImage& o : overlays) {
        // Kind 1 blends from its own sourceDC, taking no more of the source than the record's
        // rectangle. A 120x40 source in a 100x50 record takes the source's top-left 100x40.
        if (o.sourceKind == 1) {
            alphaBlendPerPixel(target, o.x, o.y, o.width, o.height, o.sourceDC, 0, 0, std::min(o.sourceWidth, o.width),
                               std::min(o.sourceHeight, o.height), o.alpha);
            continue;
        }
        // The scratch surface is made once, on the first skin-drawn record, at the full W x H so
        // each skin draws at its own form coordinates; it is reused without clearing.
        if (!scratch) {
            scratch = kx::createBlankDCForRect(RECT{0, 0, W, H});
            scratchGraphics.createFromHdc(scratch.dc());
        }
        o.skin.setTarget(o.x, o.y, o.width, o.height);
        o.skin.drawState1(scratchGraphics);
        // Flushed so the GDI blend below reads the pixels the skin drew.
        scratchGraphics.flush();
        alphaBlendPerPixel(target, o.x, o.y, o.width, o.height, scratch.dc(), o.x, o.y, o.width, o.height, o.alpha);
    }
}

void Form::paintFrame(kx::Graphics& g) {
    HWND window = formWindowHandle;
    HDC bg = surfaceProperty(window, prop::backgroundSurface);
    // bg is the surface renderBackground has just published; without it nothing is drawn.
    if (!bg) return;
    const RECT r = surfaceRect(window, formWidth, formHeight);
    const int W = r.right - r.left, H = r.bottom - r.top;
    // Clip regions left on the DC and on g are dropped so the whole surface can be painted.
    SelectClipRgn(bg, nullptr);
    g.resetClip();

    kx::NinePatchSkin frameSkin;
    // The skin counts as loaded only when skin() fills it and it reports loaded; shape then
    // carries all that framePathBox, frameClips and borderStrokes read.
    const bool skinLoaded = skin(frameSkin) && frameSkin.isLoaded();
    FrameShape shape;
    shape.width = W;
    shape.height = H;
    shape.layered = layered != 0;
    shape.border = border != 0;
    shape.roundedCorners = roundedCorners != 0;
    shape.thinBorder = thinBorder != 0;
    shape.maximized = maximized != 0;
    shape.skinLoaded = skinLoaded;
    shape.skinCorner = frameSkin.cornerRadius();
    shape.skinShadow = frameSkin.shadowWidth();
    if (skinLoaded) frameSkin.setTarget(0, 0, W, H);

    // The one frame path serves the clip, the colour fill and, on a layered form, the clear
    // outside it.
    kx::GraphicsPath frame;
    frame.create();
    addBox(frame, framePathBox(shape), skinLoaded);
    if (frameClips(shape)) g.setClipPath(frame, kClipReplace);

    // A negative colour means no fill. Its alpha is backgroundAlpha only for a layered or embedded
    // form, otherwise opaque 255.
    if (backgroundColor >= 0) {
        kx::SolidBrush brush;
        brush.create(kx::colorToArgb(static_cast<std::uint32_t>(backgroundColor),
                                     layered || embedded ? backgroundAlpha : 255));
        g.fillPath(brush, frame);
    }
    // The decoded picture keeps the size of the bytes it came from.
    int iw = pictureWidth, ih = pictureHeight;
    if (!backgroundImage.empty() && backgroundIsNinePatch) backgroundSkin.setTarget(0, 0, W, H);
    // The picture is inset by borderWidth only for a layered form with a frame skin; with
    // borderWidth 6, layout 1 puts the picture at y 6.
    const int inset = skinLoaded && layered ? borderWidth : 0;

    // On a layered form with visible alpha, pictures are blended at the constant backgroundAlpha.
    // The outside is cleared, and the surface is copied so the skin and caption images can be laid
    // on the copy and blended back at the same alpha.
    if (layered && backgroundAlpha > 0) {
        if (!backgroundImage.empty()) {
            kx::MemorySurface skinSurface;
            HDC source = pictureSurface.dc();
            // A nine-patch background is first drawn into a W x H surface clipped to the frame,
            // then treated as a W x H picture. Writing the backgroundLayout member makes layout 0
            // stick for later renders too.
            if (backgroundIsNinePatch) {
                skinSurface = kx::createBlankDCForRect(RECT{0, 0, W, H});
                kx::Graphics sg;
                sg.createFromHdc(skinSurface.dc());
                sg.setClipPath(frame, kClipReplace);
                backgroundSkin.drawState1(sg);
                sg.flush();
                source = skinSurface.dc();
                iw = W;
                ih = H;
                backgroundLayout = 0;
            }
            // Passing layered true sends layout 4 to the default case: one copy at the inset, at
            // picture size.
            const PicturePlacement at = placePicture(backgroundLayout, W, H, iw, ih, inset, inset, true);
            // g is flushed before the GDI blend so the colour fill is already on bg.
            g.flush();
            alphaBlendWithConstant(bg, at.x, at.y, at.width, at.height, source, 0, 0, iw, ih, backgroundAlpha);
        }
        // Outside the frame path the window is fully transparent.
        g.resetClip();
        g.setClipPath(frame, kClipExclude);
        g.clear(0);
        g.resetClip();
        g.flush();
        // The copy gets the frame skin and caption images, then replaces bg through a blend at
        // backgroundAlpha, so these share the form's alpha.
        kx::MemorySurface copy = kx::createBlankDCForRect(RECT{0, 0, W, H});
        BitBlt(copy.dc(), 0, 0, W, H, bg, 0, 0, SRCCOPY);
        if (skinLoaded) {
            kx::Graphics cg;
            cg.createFromHdc(copy.dc());
            frameSkin.drawState1(cg);
            cg.flush();
        }
        drawOverlayImages(overlayImages, copy.dc(), W, H);
        alphaBlendWithConstant(bg, 0, 0, W, H, copy.dc(), 0, 0, W, H, backgroundAlpha);
    } else {
        // This branch also runs for a layered form at alpha 0. The nine-patch is drawn clipped to
        // the frame; otherwise a decoded surface with layout 0 to 3 is blended per pixel, or
        // layout 4 tiles the bytes; any other layout draws no picture.
        if (backgroundIsNinePatch && !backgroundImage.empty()) {
            g.setClipPath(frame, kClipReplace);
            backgroundSkin.drawState1(g);
        } else if (pictureSurface && backgroundLayout >= 0 && backgroundLayout <= 3) {
            const PicturePlacement at =
                placePicture(backgroundLayout, W, H, pictureWidth, pictureHeight, inset, inset, layered != 0);
            g.flush();
            alphaBlendPerPixel(bg, at.x, at.y, at.width, at.height, pictureSurface.dc(), 0, 0, pictureWidth,
                               pictureHeight, backgroundAlpha);
        } else if (backgroundLayout == 4 && !backgroundImage.empty()) {
            kx::Image picture;
            // Layout 4 decodes the bytes again on every render. The brush is shifted by the inset
            // so the tiling starts at the inset corner.
            picture.loadFromBytes(backgroundImage);
            kx::TextureBrush tile;
            tile.create(picture, 0);
            tile.translateTransform(static_cast<float>(inset), static_cast<float>(inset));
            // With layered false, layout 4 returns the inner rectangle, W - 2*inset by H -
            // 2*inset; at W 400 and inset 0 that is the full width.
            const PicturePlacement at = placePicture(4, W, H, 0, 0, inset, inset, false);
            g.fillRectangle(tile, static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.width),
                            static_cast<float>(at.height));
        }
        g.resetClip();
        g.flush();
        // A layered form draws its caption images only through its frame copy above, so
        // at background alpha 0 it shows none.
        if (!layered) drawOverlayImages(overlayImages, bg, W, H);
    }
    g.resetClip();

    // Border lines go on last, unclipped, over the background and caption images; no border
    // returns an empty list.
    const std::vector<BorderStroke> strokes = borderStrokes(shape, borderColor);
    if (strokes.empty()) return;
    kx::GraphicsPath line;
    line.create();
    kx::Pen pen;
    // One width-1 pen is reused, its colour switched per stroke.
    pen.create(strokes.front().color, 1);
    for (const BorderStroke& s : strokes) {
        // Each stroke sets its own smoothing; both modes go back to 0 afterwards so later drawing
        // on g starts unsmoothed.
        g.setSmoothingMode(s.smoothed ? kSmoothingAntiAlias : 0);
        g.setInterpolationMode(s.smoothed ? kInterpolationHighQualityBicubic : 0);
        line.reset();
        addBox(line, s.box, true);
        pen.setColor(s.color);
        g.drawPath(pen, line);
    }
    g.setSmoothingMode(0);
    g.setInterpolationMode(0);
}

// The staleness flag is left to the window procedure, which clears it as each paint
// begins: attaching sets it and then renders, and a render that cleared it would leave the
// first paint nothing to present.
void Form::renderBackground(bool present, bool repaintItems) {
    HWND window = formWindowHandle;
    WindowRecord* record = windowRegistry.recordOf(window);
    // A window with no registry record gets no render.
    if (!record) return;
    const RECT r = surfaceRect(window, formWidth, formHeight);
    // Each render starts from a fresh blank surface of the surfaceRect size.
    kx::MemorySurface surface = kx::createBlankDCForRect(r);
    // For an embedded form whose owner has a positive foreignRegistryIndex, the form's offset
    // inside the owner picks where the copy is read from the owner's surface.
    if (embedded && readProp(ownerWindow, prop::foreignRegistryIndex) > 0) {
        // A host managed outside the library publishes the picture the form starts from.
        const RECT at = windowRectRelativeTo(window, ownerWindow);
        BitBlt(surface.dc(), 0, 0, r.right, r.bottom, surfaceProperty(ownerWindow, prop::foreignBackground), at.left,
               at.top, SRCCOPY);
    }
    // The new surface is published before the old one goes, so the two never share a handle.
    replaceSurfaceProperty(window, prop::backgroundSurface, std::move(surface));
    // The handle is read again because surface was moved into the property.
    HDC bg = surfaceProperty(window, prop::backgroundSurface);
    {
        // The graphics object is scoped so it is gone before the items paint onto bg.
        kx::Graphics graphics;
        graphics.createFromHdc(bg);
        graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
        paintFrame(graphics);
        drawIcon(graphics);
        // The band a later title change restores.
        graphics.flush();
        // The band is copied after the frame and icon but before drawTitle, so it holds the
        // background without title text.
        titleBand = titleBandRect(titleRect, titleTextRect(titleRect, 0, r.right, titleFont.size, isYaHei(titleFont.face)),
                                  r.right, r.bottom);
        const int bw = titleBand.right - titleBand.left, bh = titleBand.bottom - titleBand.top;
        titleBackground = createBlankOrImageDC(bw, bh, ByteBlock(), 0);
        BitBlt(titleBackground.dc(), 0, 0, bw, bh, bg, titleBand.left, titleBand.top, SRCCOPY);
        drawTitle(&graphics, true);
    }

    if (repaintItems) {
        // Item slots run from 1 to itemCount inclusive; free, hidden or objectless slots are
        // skipped.
        for (int i = 1; i <= record->itemCount(); ++i) {
            const ItemRecord& item = *record->item(i);
            if (!item.free && item.visible == 1 && item.object) item.object->paint(PAINT_NORMAL);
        }
    }
    // While crossFading is 1, composition is given the previous fade surface and crossFadeAlpha;
    // otherwise no source at 255.
    const bool fading = readProp(window, prop::crossFading) == 1;
    HDC fadeSource = fading ? fadePreviousDC.dc() : nullptr;
    const int fadeAlpha = fading ? static_cast<int>(readProp(window, prop::crossFadeAlpha)) : 255;
    // A layered window is updated at alpha 255; another gets a blit into its DC with children
    // excluded, released by the borrowed wrapper. No DC means nothing is shown.
    if (present) {
        HDC composed = composeWindowIntoCache(window, fadeSource, fadeAlpha);
        if (isLayered(window)) {
            kx::updateLayeredWindow(window, composed, 255);
        } else if (HDC target = windowDCExcludingChildren(window)) {
            win::WindowDC borrowed(window, target);
            BitBlt(target, 0, 0, r.right, r.bottom, composed, 0, 0, SRCCOPY);
        }
    } else if (embedded && !embeddedFromPopup && firstPaintPending && !isLayered(ownerWindow)) {
        composeWindow(window);  // fills the image cache
    }
}

void Form::updateRoundedRegion() {
    HWND window = formWindowHandle;
    // A layered window gets no region; its shape comes from per-pixel alpha.
    if (!window || layered) return;
    RECT r{};
    GetClientRect(window, &r);
    kx::NinePatchSkin frameSkin;
    win::unique_hrgn region;
    if (skin(frameSkin) && frameSkin.isLoaded()) {
        // The ellipse size is the skin's corner radius minus 1, so radius 9 gives 8. The region
        // spans one pixel past the client width and height.
        const int c = frameSkin.cornerRadius() - 1;
        region.reset(CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, c, c));
    } else if (border && roundedCorners) {
        // A bordered, rounded plain window uses a fixed 5x5 corner. Any other window returns with
        // its region unchanged.
        region.reset(CreateRoundRectRgn(0, 0, r.right - r.left + 1, r.bottom - r.top + 1, 5, 5));
    } else {
        return;
    }
    // The region now belongs to the window.
    if (SetWindowRgn(window, region.get(), TRUE)) region.release();
}

RECT Form::innerRect() const {
    RECT r{};
    GetClientRect(formWindowHandle, &r);
    // The client rectangle inset by borderWidth on every side: a 300x200 client with border 4
    // gives {4,4,296,196}.
    return RECT{borderWidth, borderWidth, r.right - borderWidth, r.bottom - borderWidth};
}

void Form::setBackgroundLayout(int mode, int redrawNow) {
    // Only the stored mode changes; paintFrame reads it on the next render, which happens now only
    // when redrawNow is nonzero.
    backgroundLayout = mode;
    if (redrawNow) redraw(1);
}

// The style, the property and the member are kept in step: isLayered reads the property,
// paintFrame the member.
void Form::setLayeredMode(bool on) {
    HWND window = formWindowHandle;
    if (on)
        addLayeredStyle(window, false);
    else
        removeLayeredStyle(window);
    writeProp(window, prop::layeredMode, on ? 1 : 0);
    layered = on ? 1 : 0;
}
