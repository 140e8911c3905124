// Fades of a control's face and its thread timers. All of a control's fades share one
// timer whose procedure is the item's own transition-tick thunk.
#include "base/ScopedWin.h"
#include "ui/controls/Control.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

constexpr int kAlphaStep = 25;
constexpr int kDefaultPeriod = 45;

// The size of the window that hosts the control's form: its parent, or its owner for an
// owned popup; 0 x 0 for a form with neither.
SIZE hostSize(HWND window) {
    SIZE size{};
    if (HWND parent = window ? GetParent(window) : nullptr) {
        RECT r{};
        GetWindowRect(parent, &r);
        size = {r.right - r.left, r.bottom - r.top};
    }
    return size;
}

TIMERPROC asTimerProc(CallbackThunk* thunk) { return reinterpret_cast<TIMERPROC>(thunkAddress(thunk)); }

}  // namespace

UINT_PTR Control::setTimer(int period) {
    CallbackThunk* thunk = itemOnTimerThunk();
    if (!thunk) return 0;
    return timers_.start(static_cast<UINT>(period), asTimerProc(thunk));
}

BOOL Control::killTimer(UINT_PTR id) { return timers_.kill(id); }

int Control::findTransition(int kind) const {
    for (size_t i = 0; i < transitions_.size(); ++i)
        if (!transitions_[i].finished && transitions_[i].kind == kind) return static_cast<int>(i) + 1;
    return 0;
}

int Control::findFinishedTransition() const {
    for (size_t i = 0; i < transitions_.size(); ++i)
        if (transitions_[i].finished) return static_cast<int>(i) + 1;
    return 0;
}

int Control::startTransition(kx::MemorySurface picture, const TransitionOptions& o) {
    const int kind = o.kind.value_or(1);
    const SIZE host = hostSize(handle());
    stopTransitions(kind);
    int n = findFinishedTransition();
    if (!n) {
        transitions_.emplace_back();
        n = static_cast<int>(transitions_.size());
    }
    const RECT own = relativeRect();
    Transition& t = transitions_[static_cast<size_t>(n - 1)];
    t.kind = kind;
    t.finished = 0;
    t.offsetX = o.offsetX;
    t.offsetY = o.offsetY;
    t.width = o.width.value_or(own.right - own.left);
    t.height = o.height.value_or(own.bottom - own.top);
    t.hostWidth = host.cx;
    t.hostHeight = host.cy;
    t.alpha = o.startAlpha.value_or(kAlphaStep);
    t.surface = std::move(picture);
    t.cornerSize = o.cornerSize;

    CallbackThunk* tick = itemOnTransitionTickThunk();
    if (!tick) {
        transitions_.erase(transitions_.begin() + (n - 1));  // the picture goes with it
        return 0;
    }
    drawTransition(n);
    composeToWindow();
    // A running timer keeps its period.
    if (!transitionTimer_)
        transitionTimer_ = timers_.start(static_cast<UINT>(o.period.value_or(kDefaultPeriod)), asTimerProc(tick));
    return 1;
}

int Control::drawTransition(int n) {
    if (n < 1 || n > static_cast<int>(transitions_.size())) return 0;
    Transition& t = transitions_[static_cast<size_t>(n - 1)];
    if (t.finished) return 0;
    HDC face = faceDC();
    const RECT own = relativeRect();
    if (t.cornerSize > 0 && face) {
        win::unique_hrgn corners(
            CreateRoundRectRgn(0, 0, own.right - own.left + 1, own.bottom - own.top + 1, t.cornerSize, t.cornerSize));
        SelectClipRgn(face, corners.get());
    }
    if (t.alpha > 200) t.alpha = 255;
    bool drawn;
    if (t.alpha == 255) {
        t.finished = 1;
        drawn = BitBlt(face, t.offsetX, t.offsetY, t.width, t.height, t.surface.dc(), 0, 0, SRCCOPY) != FALSE;
        t.surface.reset();
    } else {
        drawn = alphaBlendWithConstant(face, t.offsetX, t.offsetY, t.width, t.height, t.surface.dc(), 0, 0, t.width,
                                       t.height, t.alpha) != 0;
    }
    if (t.cornerSize > 0 && face) SelectClipRgn(face, nullptr);
    if (!drawn) {
        // The full picture, at once, while it is still held.
        t.alpha = 255;
        t.finished = 1;
        if (t.surface) BitBlt(face, t.offsetX, t.offsetY, t.width, t.height, t.surface.dc(), 0, 0, SRCCOPY);
        t.surface.reset();
        return 0;
    }
    t.alpha += kAlphaStep;
    // A host resized during the fade would leave a half-blended face: end every fade. A
    // step that finished its fade leaves none.
    const SIZE host = hostSize(handle());
    if (!t.finished && (host.cx != t.hostWidth || host.cy != t.hostHeight)) {
        stopTransitions();
        repaint();
    }
    return 1;
}

void Control::onTransitionTick(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {
    bool allFinished = true;
    for (size_t i = 0; i < transitions_.size(); ++i) {
        const size_t before = transitions_.size();
        drawTransition(static_cast<int>(i) + 1);
        if (transitions_.size() < before) {  // a step ended them all
            allFinished = true;
            break;
        }
        if (!transitions_[i].finished) allFinished = false;
    }
    if (allFinished) {
        killTimer(transitionTimer_);
        transitionTimer_ = 0;
        transitions_.clear();
    }
    composeToWindow();
}

void Control::stopTransitions(std::optional<int> kind) {
    if (kind) {
        if (const int n = findTransition(*kind)) {
            transitions_[static_cast<size_t>(n - 1)].alpha = 255;
            drawTransition(n);
        }
        return;
    }
    const UINT_PTR timer = transitionTimer_;
    killTimer(timer);
    for (size_t i = 0; i < transitions_.size(); ++i) {
        transitions_[i].alpha = 255;
        drawTransition(static_cast<int>(i) + 1);
    }
    transitions_.clear();
    if (timer) composeToWindow();
    transitionTimer_ = 0;
}
