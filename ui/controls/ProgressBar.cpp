/*
 * Runs the windowless progress bar: create takes its settings and, for shimmer styles 1 to 3,
 * decodes the highlight picture once. paint hands the whole state to renderProgressFace, then
 * draws the shimmer over the fill. Two timers drive the shimmer: a start timer set for
 * kShimmerWait ms, left running, begins a sweep whenever it fires with none in progress, and a
 * step timer moves the highlight kShimmerStride pixels per tick until it has passed the face.
 * Showing the window starts the wait, and hiding it stops both timers.
 */
#include "ui/controls/ProgressBar.h"

#include "graphics/Graphics.h"
#include "payload/PayloadTable.h"
#include "ui/core/WindowRegistry.h"

namespace {
constexpr int kTextHintAntiAliasGridFit = 3, kSmoothingAntiAlias = 4, kInterpolationHighQuality = 2;
constexpr PayloadId kShimmerPictures[] = {PayloadId::shimmerStyle1, PayloadId::shimmerStyle2,
                                          PayloadId::shimmerStyle3};
}  // namespace

int ProgressBar::create(const ProgressBarCreate& a) {
    // Creating twice returns the existing index; a parent not in the registry gets 0 and nothing
    // is stored.
    if (itemIndex() > 0) return itemIndex();
    if (!windowRegistry.recordOf(a.parent)) return 0;
    minimum_ = a.minimum.value_or(0);
    maximum_ = a.maximum.value_or(100);
    barColor_ = a.barColor.value_or(0xDDCA22);
    barAlpha_ = a.barAlpha.value_or(150);
    showText_ = a.showText.value_or(0);
    barShape_ = a.barShape;
    position_ = a.position;
    borderColor_ = a.borderColor.value_or(0);
    ControlCreate c = controlCreateAt(a.parent, a.container, a.x, a.y, a.width.value_or(150), a.height.value_or(16),
                                      KIND_PROGRESS_BAR);
    c.backgroundColor = a.backColor.value_or(0xFFFFFF);
    c.backgroundAlpha = a.backAlpha.value_or(50);
    c.tabStop = 0;  // the bar never takes the focus
    const int index = Control::create(c);
    shimmerStyle_ = a.shimmerStyle;
    shimmerPicture_.reset();
    // Any other style number leaves no picture, so drawShimmer draws nothing.
    if (shimmerStyle_ >= 1 && shimmerStyle_ <= 3) {
        auto picture = std::make_shared<kx::Image>();
        picture->loadFromBytes(payloadBytes(kShimmerPictures[shimmerStyle_ - 1]));
        shimmerWidth_ = static_cast<int>(picture->getWidth());
        shimmerHeight_ = static_cast<int>(picture->getHeight());
        shimmerPicture_ = std::move(picture);
        // The highlight starts wholly left of the face.
        shimmerOffset_ = -shimmerWidth_;
        // For a hidden parent the wait begins on WM_SHOWWINDOW instead.
        if (IsWindowVisible(a.parent)) startShimmerWait();
    }
    return index;
}

void ProgressBar::startShimmerWait() {
    if (!shimmerStartTimer_) shimmerStartTimer_ = setTimer(kShimmerWait);
}

void ProgressBar::stopShimmer() {
    if (shimmerStartTimer_) killTimer(shimmerStartTimer_);
    if (shimmerStepTimer_) killTimer(shimmerStepTimer_);
    shimmerStartTimer_ = shimmerStepTimer_ = 0;
    shimmerOffset_ = -shimmerWidth_;
}

int ProgressBar::position(std::optional<int> value) {
    // No value, or the same value, returns without a repaint or a routine call.
    if (!value || *value == position_) return position_;
    position_ = *value;
    // Repainted before the routine runs; a negative position is sign-extended through intptr_t
    // into the routine's word.
    repaint();
    // Whatever the routine does (hiding the bar, changing pages) is done when this returns.
    if (positionChangedRoutine_)
        callRoutine(positionChangedRoutine_, {static_cast<std::uintptr_t>(itemIndex()),
                                              static_cast<std::uintptr_t>(static_cast<std::intptr_t>(position_))});
    return position_;
}

int ProgressBar::setMaximum(int value) {
    maximum_ = value;
    // Only the upper side is clamped: maximum 50 with position 80 leaves position 50.
    if (position_ > maximum_) position_ = maximum_;
    repaint();
    return maximum_;
}

void ProgressBar::paint(int state) {
    // Only the normal and repaint states draw, and only the repaint state also composes the face
    // onto the window.
    if (state != PAINT_NORMAL && state != PAINT_REPAINT) return;
    // A paint asked for from inside a paint (a routine, a composition) is dropped.
    if (painting_) return;
    painting_ = 1;
    if (HDC face = recreateFaceDC(state)) {
        {
            // The inner block ends graphics before the face is composed.
            kx::Graphics graphics;
            graphics.createFromHdc(face);
            // Capsule bars get anti-aliased edges and high-quality scaling; other shapes keep the
            // defaults.
            if (barShape_ == BAR_CAPSULE) {
                graphics.setSmoothingMode(kSmoothingAntiAlias);
                graphics.setInterpolationMode(kInterpolationHighQuality);
            }
            graphics.setTextRenderingHint(kTextHintAntiAliasGridFit);
            const FontSpec font = fontSpec();
            ProgressFace f;
            f.width = faceWidth();
            f.height = faceHeight();
            f.maximum = maximum_;
            f.position = position_;
            f.showText = showText_;
            f.backColor = backgroundColor();
            f.backAlpha = currentBackgroundAlpha();
            f.barColor = barColor_;
            f.barAlpha = barAlpha_;
            f.fontColor = static_cast<int>(font.color);
            f.barShape = barShape_;
            f.borderColor = borderColor_;
            f.fontName = font.face;
            f.fontSize = font.size;
            f.glow = font.glow;
            f.glowColor = static_cast<int>(font.glowColor);
            f.glowScale = font.glowScale;
            renderProgressFace(graphics, f);
            drawShimmer(graphics);
        }
        if (state == PAINT_REPAINT) composeToWindow();
    }
    painting_ = 0;
}

void ProgressBar::drawShimmer(kx::Graphics& graphics) const {
    if (!shimmerPicture_) return;
    const int h = faceHeight();
    const int fill = shimmerFillWidth(position_, maximum_, faceWidth());
    // Clipped to the filled width, so the highlight shows only over the fill; the whole picture is
    // stretched to the face height.
    graphics.setClipRect(0, 0, static_cast<float>(fill), static_cast<float>(h));
    graphics.drawImageRectRect(*shimmerPicture_, static_cast<float>(shimmerOffset_), 0,
                               static_cast<float>(shimmerWidth_), static_cast<float>(h), 0, 0,
                               static_cast<float>(shimmerPicture_->getWidth()),
                               static_cast<float>(shimmerPicture_->getHeight()));
    graphics.resetClip();
}

void ProgressBar::onTimer(std::uintptr_t, std::uintptr_t, std::uintptr_t id, std::uintptr_t) {
    // A zero id would match the timer fields while they are unset, so it is ignored.
    if (id == 0) return;
    if (id == shimmerStartTimer_) {
        // A start tick during a sweep does nothing; otherwise a new sweep begins from the left.
        if (!shimmerStepTimer_) {
            shimmerStepTimer_ = setTimer(kShimmerStep);
            shimmerOffset_ = -shimmerWidth_;
        }
    } else if (id == shimmerStepTimer_) {
        // Paints at the current offset, then advances. Example: a face 150 wide and a picture 50
        // wide go from -50 past 150 in 41 steps, about 820 ms at 20 ms each.
        repaint();
        shimmerOffset_ += kShimmerStride;
        if (shimmerOffset_ > faceWidth()) {
            killTimer(shimmerStepTimer_);
            shimmerStepTimer_ = 0;
        }
    }
}

LRESULT ProgressBar::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return runMessageChain(window, message, wParam, lParam, [&](LRESULT&) {
        // Shown with a shimmer style, the bar starts the wait; hidden, it stops both timers and
        // rewinds the offset.
        if (message == WM_SHOWWINDOW) {
            if (wParam && shimmerStyle_ >= 1 && shimmerStyle_ <= 3)
                startShimmerWait();
            else if (!wParam)
                stopShimmer();
        }
        return false;
    });
}

void ProgressBar::onDestroy() {
    // The timers are stopped before the fields are zeroed and before the base class tears down.
    stopShimmer();
    maximum_ = minimum_ = barColor_ = barAlpha_ = showText_ = barShape_ = position_ = 0;
    positionChangedRoutine_ = 0;
    borderColor_ = shimmerStyle_ = shimmerOffset_ = shimmerWidth_ = shimmerHeight_ = painting_ = 0;
    shimmerPicture_.reset();
    Control::onDestroy();
}
