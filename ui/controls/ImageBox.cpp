/*
 * Keeps one picture decoded into a surface of its own and draws it into the control's face through
 * drawImageInRect. It also runs a slideshow with two timers: the slide timer moves a one-based
 * slide index and restarts the fade timer, whose ticks blend the current slide over a saved copy
 * of the face at rising alpha. The saved copy, lastFrame_, is taken whenever the timers restart
 * and after each paint while the show runs, and stopTimers puts it back on the face. painting_
 * keeps paint and the fade frame from running inside each other.
 */
#include "ui/controls/ImageBox.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/GraphicsPath.h"
#include "graphics/Image.h"
#include "graphics/LayeredDrawing.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

// The slideshow interval when none is given, and its floor: startSlideshow turns 500 into 1000.
constexpr int kDefaultInterval = 3000;
constexpr int kShortestInterval = 1000;
// Alpha added on each fade tick below kFadeSteps.
constexpr int kFadeAlphaStep = 21;

// A new surface of width x height holding a copy of the source's top-left corner.
kx::MemorySurface copyOf(HDC source, int width, int height) {
    kx::MemorySurface copy = createBlankOrImageDC(width, height, {}, 0);
    // Copies only when both surfaces exist; a null source leaves the new surface as
    // createBlankOrImageDC made it.
    if (copy && source) BitBlt(copy.dc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    return copy;
}

}  // namespace

ImageBox::ImageBox() { setFont("宋体", 0, 12, 0, 0, 0xFFFFFF, 4); }

ImageBox::ImageBox(const ImageBox& other) : Control(other) { *this = other; }

ImageBox& ImageBox::operator=(const ImageBox& other) {
    if (this == &other) return *this;
    Control::operator=(other);
    picture_ = other.picture_;
    placement_ = other.placement_;
    slides_ = other.slides_;
    slideIndex_ = other.slideIndex_;
    slideInterval_ = other.slideInterval_;
    stretchSlides_ = other.stretchSlides_;
    fadeAlpha_ = fadeStep_ = 0;
    slideTimer_ = fadeTimer_ = 0;
    running_ = painting_ = 0;
    lastFrame_.reset();
    pictureSurface_ = copyOf(other.pictureSurface_.dc(), other.pictureSurface_.width(), other.pictureSurface_.height());
    pictureWidth_ = other.pictureWidth_;
    pictureHeight_ = other.pictureHeight_;
    rotation_ = other.rotation_;
    return *this;
}

int ImageBox::create(const ImageBoxCreate& c) {
    // An object already created returns its index; a parent whose registry index is below 1 gets
    // 0, and nothing is stored.
    if (itemIndex() > 0) return itemIndex();
    if (readProp(c.parent, prop::registryIndex) < 1) return 0;
    placement_ = c.placement;
    picture_ = c.picture;
    // Decoded unrotated before the item exists, so the first paint can blend the prepared surface.
    decodePicture(0);
    return Control::create(washedControlCreate(c, KIND_IMAGE_BOX));
}

void ImageBox::decodePicture(float rotation) {
    // The old surface is released first; for empty bytes decodeImageToDC returns an empty surface
    // and leaves the stored sizes as they were.
    pictureSurface_.reset();
    pictureSurface_ = decodeImageToDC(picture_, pictureWidth_, pictureHeight_, rotation);
}

void ImageBox::setImage(const ByteBlock& picture, std::optional<int> placement, int redraw) {
    picture_ = picture;
    if (placement) placement_ = *placement;
    decodePicture(0);  // the stored rotation waits for the next setRotation
    paint(redraw ? PAINT_REPAINT : PAINT_NORMAL);
}

float ImageBox::setRotation(std::optional<float> degrees) {
    // Without a value this only reports the stored angle.
    if (!degrees) return rotation_;
    rotation_ = *degrees;
    pictureSurface_.reset();
    // With no picture bytes the surface stays released and no picture is drawn.
    if (!picture_.empty()) decodePicture(rotation_);
    repaint();
    return rotation_;
}

int ImageBox::addImage(const ByteBlock& bytes) {
    slides_.push_back(bytes);
    // The new count is also the one-based index of the added slide.
    return static_cast<int>(slides_.size());
}

void ImageBox::clearImages() {
    // Stopped first, so no tick reads a slide after the list is emptied.
    stop();
    slides_.clear();
    fadeStep_ = fadeAlpha_ = slideIndex_ = 0;
}

void ImageBox::startSlideshow(std::optional<int> interval, int stretchSlides) {
    // Without a window no timer can be set, so nothing is stored either.
    if (!hasHandle()) return;
    slideInterval_ = std::max(interval.value_or(kDefaultInterval), kShortestInterval);
    stretchSlides_ = stretchSlides;
    running_ = 1;
    restartTimers();
}

void ImageBox::keepFaceAsLastFrame() {
    lastFrame_.reset();
    lastFrame_ = copyOf(faceDC(), width(), height());
}

void ImageBox::stopTimer(UINT_PTR& id) {
    if (id) killTimer(id);
    id = 0;
}

void ImageBox::restartTimers() {
    const int count = static_cast<int>(slides_.size());
    // Keeps the one-based index in 1..count: with 3 slides an index of 5 becomes 3; with no slides
    // it ends at 1, which paintFadeFrame then refuses.
    if (slideIndex_ > 0 && slideIndex_ > count) slideIndex_ = count;
    if (slideIndex_ <= 0) slideIndex_ = 1;
    // The current face becomes the base that every fade frame is blended from.
    keepFaceAsLastFrame();
    stopTimer(slideTimer_);
    stopTimer(fadeTimer_);
    slideTimer_ = setTimer(slideInterval_);
    fadeTimer_ = setTimer(kFadePeriod);  // the current slide fades in from the first tick
}

void ImageBox::stopTimers(int clearRunning) {
    // Only 1 clears running_; 0 pauses, as for a hidden window, so a later show restarts the
    // timers.
    if (clearRunning == 1) running_ = 0;
    stopTimer(slideTimer_);
    stopTimer(fadeTimer_);
    // Restores the saved face, so a half-done fade is not left on screen.
    if (lastFrame_ && faceDC()) BitBlt(faceDC(), 0, 0, width(), height(), lastFrame_.dc(), 0, 0, SRCCOPY);
    lastFrame_.reset();
    composeToWindow();
}

void ImageBox::onTimer(std::uintptr_t, std::uintptr_t, std::uintptr_t id, std::uintptr_t) {
    if (fadeTimer_ && id == fadeTimer_) {
        // Ticks 1 to 12 raise alpha by 21 each, to 252, which is then set to 255 so the last frame
        // is opaque; tick 13 kills the timer and zeroes the step and alpha.
        if (++fadeStep_ < kFadeSteps) {
            fadeAlpha_ += kFadeAlphaStep;
            if (fadeAlpha_ == 252) fadeAlpha_ = 255;
            paintFadeFrame();
        } else {
            stopTimer(fadeTimer_);
            fadeStep_ = fadeAlpha_ = 0;
        }
    } else if (slideTimer_ && id == slideTimer_) {
        // Wraps past the last slide: with 3 slides, index 3 becomes 1. The fade then starts again
        // from alpha 0 for the new slide.
        if (++slideIndex_ > static_cast<int>(slides_.size())) slideIndex_ = 1;
        stopTimer(fadeTimer_);
        fadeStep_ = fadeAlpha_ = 0;
        fadeTimer_ = setTimer(kFadePeriod);
    }
}

void ImageBox::paintFadeFrame() {
    if (!visibleFlag() || painting_ || slides_.empty() || !faceDC()) return;
    if (slideIndex_ < 1 || slideIndex_ > static_cast<int>(slides_.size())) return;
    painting_ = 1;
    const int w = width();
    const int h = height();
    // Each frame starts from a fresh copy of the saved face, so the slide is drawn over the same
    // base on every tick.
    kx::MemorySurface frame = copyOf(lastFrame_.dc(), w, h);
    kx::NinePatchSkin skin;
    int s = 0;
    {
        kx::Graphics graphics;
        graphics.createFromHdc(frame.dc());
        // With a loaded skin the slide is clipped to the area inside its shadow and rounded
        // corners, and s moves both the drawing and the blend inward by the shadow width.
        if (Widget::skin(skin) && skin.isLoaded()) {
            s = skin.shadowWidth();
            kx::GraphicsPath path;
            path.create();
            addRoundRectToPathI(path, float(s), float(s), float(w - 2 * s), float(h - 2 * s), skin.cornerRadius());
            graphics.setClipPath(path);
        }
        kx::Image slide;
        slide.loadFromBytes(slides_[static_cast<size_t>(slideIndex_ - 1)]);
        // Stretching fills the inset area plus one pixel each way; otherwise the slide keeps its
        // own size at the inset corner.
        if (stretchSlides_)
            graphics.drawImageRect(slide, float(s), float(s), float(w - 2 * s + 1), float(h - 2 * s + 1));
        else
            graphics.drawImageRect(slide, float(s), float(s), float(slide.getWidth()), float(slide.getHeight()));
    }
    // Only the inset area of the face is blended, at this tick's constant alpha.
    alphaBlendWithConstant(faceDC(), s, s, w - 2 * s, h - 2 * s, frame.dc(), s, s, w - 2 * s, h - 2 * s, fadeAlpha_);
    frame.reset();
    composeToWindow();
    painting_ = 0;
}

void ImageBox::paint(int state) {
    if (painting_) return;
    painting_ = 1;
    HDC face = recreateFaceDC(state);
    // With no face to draw on, the saved frame is released as well.
    if (!face) {
        lastFrame_.reset();
        painting_ = 0;
        return;
    }
    {
        kx::NinePatchSkin skin;
        Widget::skin(skin);
        ImageDrawing d;
        d.washColour = backgroundColor();
        d.washAlpha = currentBackgroundAlpha();
        d.picture = &picture_;
        d.placement = placement_;
        d.skin = &skin;
        // Handing over the decoded surface spares decoding the bytes on every paint.
        d.prepared = pictureSurface_.dc();
        d.preparedWidth = pictureWidth_;
        d.preparedHeight = pictureHeight_;
        d.target = face;
        kx::Graphics graphics;
        graphics.createFromHdc(face);
        drawImageInRect(graphics, 0, 0, width(), height(), d);
    }
    // While a show runs, each fresh paint becomes the new fade base.
    if (running_) keepFaceAsLastFrame();
    if (state != PAINT_NORMAL) composeToWindow();
    painting_ = 0;
}

LRESULT ImageBox::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT&) {
        // Hiding pauses the show without clearing running_, so the matching show restarts both
        // timers from the current slide.
        if (message == WM_SHOWWINDOW && running_) {
            if (wParam == 0)
                stopTimers(0);  // paused: the show stays on
            else
                restartTimers();
        }
        return false;
    });
}

void ImageBox::cleanup() {
    lastFrame_.reset();  // with its bitmap: the context alone would leave the section behind
    pictureSurface_.reset();
    stopTimer(slideTimer_);
    stopTimer(fadeTimer_);
    picture_.clear();
    slides_.clear();
    placement_ = slideIndex_ = slideInterval_ = fadeAlpha_ = fadeStep_ = stretchSlides_ = 0;
    running_ = painting_ = 0;
    pictureWidth_ = pictureHeight_ = 0;
}

void ImageBox::onDestroy() {
    // stop composes the saved frame back before cleanup releases everything.
    stop();
    cleanup();
    Control::onDestroy();
}
