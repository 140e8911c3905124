/*
 * Creates and paints a windowless shape control. create copies the options into the members,
 * filling omitted ones with defaults, then hands the geometry to Control::create. paint wraps the
 * face DC in a Graphics and calls paintShape, which picks the bevel painter for the sunken and
 * raised styles and the outline painter otherwise. Both painters build one path for the figure and
 * call fill to clip to it and lay down picture, background wash and gradient or solid colour; they
 * then stroke their edges. Blur styles add drawBlurred between fill and outline, and gradient
 * settings from setGradient persist until onDestroy zeroes them.
 */
#include "ui/controls/ShapeBox.h"

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/LinearGradientBrush.h"
#include "graphics/Pen.h"
#include "graphics/SolidBrush.h"
#include "ui/controls/ImageDrawing.h"
#include "ui/core/WindowProperties.h"

namespace {

constexpr int kTextHintAntiAliasGridFit = 3;
constexpr int kInterpolationHighQuality = 2;
constexpr int kInterpolationHighQualityBicubic = 7;
constexpr int kSmoothingAntiAlias = 4;
constexpr int kCompositingGammaCorrected = 3;
constexpr int kCombineReplace = 0;
constexpr int kCombineExclude = 4;
constexpr int kOutlineAlpha = 250;
constexpr int kBlurAlpha = 254;

// Lines take no gradient or solid colour in fill.
bool isLine(int shape) { return shape == SHAPE_HORIZONTAL_LINE || shape == SHAPE_VERTICAL_LINE; }

void addRoundRect(kx::GraphicsPath& path, float x, float y, float w, float h, int radius) {
    kx::addRoundRectToPath(path, x, y, w, h, radius);
}

kx::ArgbColor argb(int colour, int alpha) { return kx::colorToArgb(static_cast<std::uint32_t>(colour), alpha); }

}  // namespace

ShapeBox::ShapeBox() { setFont("宋体", 0, 12, 0, 0, 0xFFFFFF, 4); }

int ShapeBox::create(const ShapeBoxCreate& c) {
    // A ShapeBox already created returns its index without taking the new options.
    if (itemIndex() > 0) return itemIndex();
    // A parent whose registry index property is below 1 makes creation fail with 0 before any
    // member changes.
    if (readProp(c.parent, prop::registryIndex) < 1) return 0;
    image_ = c.image;
    imagePlacement_ = c.imagePlacement.value_or(0);
    shape_ = c.shape.value_or(SHAPE_ROUNDED_RECTANGLE);
    lineColour_ = c.lineColour;
    style_ = c.style.value_or(SHAPE_STYLE_SOLID);
    lineWidth_ = c.lineWidth.value_or(1);
    cornerRadius_ = c.cornerRadius.value_or(5);
    // -1 means no solid fill: fill paints solid colour only for a colour of 0 or more and an alpha
    // above 0.
    fillColour_ = c.fillColour.value_or(-1);
    fillAlpha_ = c.fillAlpha;
    blurColour_ = c.blurColour;
    // Blur styles use kBlurDivisor (6) twice: as the pixel margin the figure is inset by and as
    // the factor drawBlurred shrinks its bitmap by; other styles get 0 and no inset.
    blurMargin_ = (style_ == SHAPE_STYLE_INNER_BLUR || style_ == SHAPE_STYLE_OUTER_BLUR) ? kBlurDivisor : 0;
    ControlCreate base = washedControlCreate(c, KIND_SHAPE_BOX);
    base.width = c.width.value_or(200);
    base.height = c.height.value_or(160);
    // This colour returns through backgroundColor() as the wash fill paints inside the figure.
    base.backgroundColor = c.backColour.value_or(-1);
    return Control::create(base);
}

void ShapeBox::setGradient(int direction, int colour1, int alpha1, int colour2, int alpha2, int repaint) {
    gradientDirection_ = direction;
    gradientColour1_ = colour1;
    gradientAlpha1_ = alpha1;
    gradientColour2_ = colour2;
    gradientAlpha2_ = alpha2;
    // Turned on whatever the direction; with a direction outside 1..6 fill makes no brush and
    // paints neither gradient nor solid colour.
    gradientOn_ = 1;
    if (repaint) Control::repaint();
}

void ShapeBox::paint(int state) {
    // Without a face DC nothing is drawn or composed.
    HDC face = recreateFaceDC(state);
    if (!face) return;
    {
        // The Graphics lives only in this block, so it is released before composeToWindow.
        kx::Graphics graphics;
        graphics.createFromHdc(face);
        graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
        paintShape(graphics);
    }
    // Only non-normal states compose the face onto the window here.
    if (state != PAINT_NORMAL) composeToWindow();
}

LRESULT ShapeBox::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Control::handleMessage(window, message, wParam, lParam);
}

void ShapeBox::onDestroy() {
    // Zeroing gradientOn_ here is the only step that turns a gradient off.
    shape_ = lineColour_ = style_ = lineWidth_ = 0;
    image_.clear();
    imagePlacement_ = cornerRadius_ = fillColour_ = fillAlpha_ = blurColour_ = blurMargin_ = 0;
    gradientOn_ = gradientColour1_ = gradientAlpha1_ = gradientColour2_ = gradientAlpha2_ = 0;
    gradientDirection_ = 0;
    Control::onDestroy();
}

void ShapeBox::paintShape(kx::Graphics& graphics) {
    graphics.setInterpolationMode(kInterpolationHighQualityBicubic);
    graphics.setSmoothingMode(kSmoothingAntiAlias);
    kx::NinePatchSkin skin;
    // Filled once and passed to fill by either painter.
    Widget::skin(skin);
    if (style_ == SHAPE_STYLE_SUNKEN || style_ == SHAPE_STYLE_RAISED)
        paintBevel(graphics, skin);
    else
        paintOutlined(graphics, skin);
}

void ShapeBox::paintBevel(kx::Graphics& graphics, const kx::NinePatchSkin& skin) {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    kx::GraphicsPath path;
    path.create();
    // A shape value outside the five leaves the path empty, so nothing is filled or stroked.
    switch (shape_) {
        case SHAPE_RECTANGLE: path.addRectangle(0, 0, w - 1, h - 1); break;
        case SHAPE_ELLIPSE: path.addEllipse(0, 0, w - 2, h - 2); break;
        case SHAPE_HORIZONTAL_LINE: path.addLine(0, 0, w, 0); break;
        case SHAPE_VERTICAL_LINE: path.addLine(0, 0, 0, h); break;
        case SHAPE_ROUNDED_RECTANGLE: addRoundRect(path, 0, 0, w - 1, h - 1, cornerRadius_); break;
        default: break;
    }
    fill(graphics, path, skin);
    // fill leaves the clip set to the figure; it is cleared so the outer pen is drawn in full, not
    // only inside the figure.
    graphics.resetClip();
    const bool sunken = style_ == SHAPE_STYLE_SUNKEN;
    const kx::ArgbColor dark = argb(0x000000, 80);
    const kx::ArgbColor light = argb(0xFFFFFF, 150);
    kx::Pen outer;
    // Sunken puts the dark stroke outside and the light one inside, raised the reverse; dark is
    // black at alpha 80, light is white at 150.
    outer.create(sunken ? dark : light, 2.0f);
    graphics.drawPath(outer, path);
    path.reset();
    switch (shape_) {
        // The inner figure sits one pixel in: a 100 x 50 rectangle is stroked at 0,0,99,49 and
        // again at 1,1,97,47, and the rounded radius shrinks by 3.
        case SHAPE_RECTANGLE: path.addRectangle(1, 1, w - 3, h - 3); break;
        case SHAPE_ELLIPSE: path.addEllipse(1, 1, w - 4, h - 4); break;
        case SHAPE_ROUNDED_RECTANGLE: addRoundRect(path, 1, 1, w - 3, h - 3, cornerRadius_ - 3); break;
        case SHAPE_HORIZONTAL_LINE: path.addLine(0, 1, w, 1); break;
        case SHAPE_VERTICAL_LINE: path.addLine(1, 0, 1, h); break;
        default: break;
    }
    kx::Pen inner;
    inner.create(sunken ? light : dark, 1.0f);
    graphics.drawPath(inner, path);
}

void ShapeBox::paintOutlined(kx::Graphics& graphics, const kx::NinePatchSkin& skin) {
    const int wi = width();
    const int hi = height();
    const float w = static_cast<float>(wi);
    const float h = static_cast<float>(hi);
    const float m = static_cast<float>(blurMargin_);
    kx::Pen pen;
    pen.create(argb(lineColour_, kOutlineAlpha), static_cast<float>(lineWidth_));
    // Dash styles 2..5 map to pen dash styles 1..4 by subtracting 1; other styles keep the pen's
    // default.
    if (style_ >= SHAPE_STYLE_DASH && style_ <= SHAPE_STYLE_DASH_DOT_DOT) pen.setDashStyle(style_ - 1);

    // The figure's box: inset by the margin for the outer halo, short of it for the inner.
    kx::RectF box(0, 0, w - 1, h - 1);
    // Example: a 200 x 160 control with margin 6 gives 6,6,187,147 for the outer halo and
    // 0,0,194,154 for the inner.
    if (style_ == SHAPE_STYLE_OUTER_BLUR)
        box = kx::RectF(m, m, w - 1 - 2 * m, h - 1 - 2 * m);
    else if (style_ == SHAPE_STYLE_INNER_BLUR)
        box = kx::RectF(0, 0, w - m, h - m);
    kx::GraphicsPath path;
    path.create();
    switch (shape_) {
        case SHAPE_RECTANGLE:
            // Outer-halo rectangles use w - 2m by h - 2m, one pixel larger each way than box.
            if (style_ == SHAPE_STYLE_OUTER_BLUR)
                path.addRectangle(m, m, w - 2 * m, h - 2 * m);
            else
                path.addRectangle(box.X, box.Y, box.Width, box.Height);
            break;
        case SHAPE_ELLIPSE: path.addEllipse(box.X, box.Y, box.Width, box.Height); break;
        case SHAPE_ROUNDED_RECTANGLE: addRoundRect(path, box.X, box.Y, box.Width, box.Height, cornerRadius_); break;
        // Lines ignore box and run across the full width or height at offset m, which is 0 without
        // a blur style.
        case SHAPE_HORIZONTAL_LINE: path.addLine(0, m, w, m); break;
        case SHAPE_VERTICAL_LINE: path.addLine(m, 0, m, h); break;
        default: break;
    }
    fill(graphics, path, skin);
    graphics.resetClip();
    // The halo comes after the fill and before the outline, so the outline stays on top; m also
    // serves as the shrink factor.
    if (style_ == SHAPE_STYLE_INNER_BLUR || style_ == SHAPE_STYLE_OUTER_BLUR)
        drawBlurred(graphics, path, blurMargin_, blurColour_, wi, hi, style_ == SHAPE_STYLE_INNER_BLUR);
    graphics.resetClip();
    // Only FILL_ONLY skips the stroke; every other style reaching here, blur styles included, is
    // outlined in the line colour at alpha 250.
    if (style_ != SHAPE_STYLE_FILL_ONLY) graphics.drawPath(pen, path);
}

void ShapeBox::fill(kx::Graphics& graphics, const kx::GraphicsPath& path, const kx::NinePatchSkin& skin) {
    const int wi = width();
    const int hi = height();
    const float w = static_cast<float>(wi);
    const float h = static_cast<float>(hi);
    kx::LinearGradientBrush gradient;
    bool haveGradient = false;
    if (gradientOn_ && !isLine(shape_)) {
        const kx::ArgbColor c1 = argb(gradientColour1_, gradientAlpha1_);
        const kx::ArgbColor c2 = argb(gradientColour2_, gradientAlpha2_);
        const kx::PointF origin(0, 0), down(0, h), right(w, 0);
        // UP and LEFT reuse the down and right axes with the colours swapped; both triangle
        // directions run colour1 to colour2 along one axis, reshaped by setLinearBlend(0.5, 0.5).
        switch (gradientDirection_) {
            case GRADIENT_DOWN: haveGradient = gradient.create(origin, down, c1, c2); break;
            case GRADIENT_UP: haveGradient = gradient.create(origin, down, c2, c1); break;
            case GRADIENT_RIGHT: haveGradient = gradient.create(origin, right, c1, c2); break;
            case GRADIENT_LEFT: haveGradient = gradient.create(origin, right, c2, c1); break;
            case GRADIENT_HORIZONTAL_TRIANGLE:
            case GRADIENT_VERTICAL_TRIANGLE:
                haveGradient = gradient.create(origin, gradientDirection_ == GRADIENT_HORIZONTAL_TRIANGLE ? right : down,
                                               c1, c2);
                gradient.setLinearBlend(0.5f, 0.5f);
                break;
            default: break;
        }
    }
    // Clipping to the figure first confines the picture and background wash, drawn over the whole
    // control rectangle, to its inside.
    graphics.setClipPath(path, kCombineReplace);
    ImageDrawing d;
    d.washColour = backgroundColor();
    d.washAlpha = currentBackgroundAlpha();
    d.picture = &image_;
    d.placement = imagePlacement_;
    d.skin = &skin;
    drawImageInRect(graphics, 0, 0, wi, hi, d);
    // An active gradient takes precedence over the solid colour.
    if (gradientOn_ && !isLine(shape_)) {
        // A direction outside 1..6 made no brush: the figure stays unfilled.
        if (haveGradient) graphics.fillPath(gradient, path);
    } else if (fillColour_ >= 0 && fillAlpha_ > 0 && !isLine(shape_)) {
        graphics.setClipPath(path, kCombineReplace);
        kx::SolidBrush solid;
        solid.create(argb(fillColour_, fillAlpha_));
        graphics.fillPath(solid, path);
    }
}

void drawBlurred(kx::Graphics& graphics, const kx::GraphicsPath& path, int divisor, int colour, int w, int h,
                 bool inner) {
    // Example: a 200 x 160 control with divisor 6 reduces to 33 x 26 by integer division, and
    // enlarging that back spreads the 1-pixel outline into a soft band.
    const int sw = w / divisor;
    const int sh = h / divisor;
    kx::Bitmap sharp;
    // Only the outline goes into this bitmap, in the halo colour at alpha 254.
    sharp.createBlank(w, h);
    {
        kx::Graphics g;
        g.fromImage(sharp);
        g.setInterpolationMode(kInterpolationHighQualityBicubic);
        g.setSmoothingMode(kSmoothingAntiAlias);
        kx::Pen pen;
        pen.create(argb(colour, kBlurAlpha), 1.0f);
        g.drawPath(pen, path);
    }
    kx::Bitmap reduced;
    reduced.createBlank(sw, sh);
    {
        kx::Graphics g;
        g.fromImage(reduced);
        g.setInterpolationMode(kInterpolationHighQualityBicubic);
        g.setSmoothingMode(kSmoothingAntiAlias);
        g.drawImageRect(sharp, 0, 0, float(sw), float(sh));
        g.drawImageRect(sharp, 0, 0, float(sw), float(sh));
    }
    // Each bitmap is disposed as soon as the next step has drawn from it.
    sharp.dispose();
    kx::Bitmap enlarged;
    enlarged.createBlank(w, h);
    {
        kx::Graphics g;
        g.fromImage(enlarged);
        // The enlargement uses a different interpolation mode and gamma-corrected compositing.
        g.setInterpolationMode(kInterpolationHighQuality);
        g.setCompositingQuality(kCompositingGammaCorrected);
        g.drawImageRect(reduced, 0, 0, float(w), float(h));
    }
    reduced.dispose();
    // Replace keeps the halo inside the figure; Exclude keeps only the part outside it.
    graphics.setClipPath(path, inner ? kCombineReplace : kCombineExclude);
    graphics.drawImageRect(enlarged, 0, 0, float(w), float(h));
    graphics.resetClip();
}
