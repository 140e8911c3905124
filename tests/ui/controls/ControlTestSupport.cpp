/*
 * Implements the shared control-test helpers. ProbeControl logs each paint state and message, then
 * fills its face with one colour per state and hands messages on to Control. The record routines
 * append their arguments to one process-wide list that tests clear themselves. TimerRecorder
 * routes the SetTimer and KillTimer seams through recording wrappers that still make the real
 * calls. The newest recorder receives the records, and any recorder's destructor stops recording.
 */
#include "tests/ui/controls/ControlTestSupport.h"

#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"

namespace controltest {

// Opaque colours for four states and 0 after a leave, so a pixel read tells which state painted
// last. Unknown states also give 0.
std::uint32_t probeFace(int state) {
    switch (state) {
        case PAINT_NORMAL: return 0xFF404040;
        case PAINT_HOVER: return 0xFF0000C0;
        case PAINT_AFTER_LEAVE: return 0;
        case PAINT_PRESSED: return 0xFFC00000;
        case PAINT_REPAINT: return 0xFFC0C000;
        default: return 0;
    }
}

int ProbeControl::createAt(HWND parent, int x, int y, int width, int height, int kind, int tabStop,
                           int container) {
    ControlCreate c = controlCreateAt(parent, container, x, y, width, height, kind);
    c.tabStop = tabStop;
    return create(c);
}

namespace {
// Target of the probe's own class operation. It counts the call on the probe and returns the first
// word passed, so a test sees both that the thunk reached this object and which argument arrived.
std::uintptr_t KX_THUNK_CDECL callOwnOperation(ThunkTarget* target, const std::uintptr_t* words) {
    ++static_cast<ProbeControl*>(target)->ownCalls;
    return words[0];
}
}  // namespace

// Only operation kClassOperationBase + 1 belongs to the probe; every other number falls through to
// Control.
ThunkOperation ProbeControl::thunkOperation(int n) const {
    if (n == kClassOperationBase + 1) return &callOwnOperation;
    return Control::thunkOperation(n);
}

void ProbeControl::paint(int state) {
    // Logged before recreateFaceDC, so a paint whose face could not be made is still recorded.
    paints.push_back(state);
    HDC face = recreateFaceDC(state);
    if (!face) return;
    kx::Graphics g;
    g.createFromHdc(face);
    g.clear(probeFace(state));
    g.deleteGraphics();
    // Normal paints leave composing to the caller; every other state pushes the face to the window
    // at once.
    if (state != PAINT_NORMAL) composeToWindow();
}

LRESULT ProbeControl::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back({message, wParam, lParam});
    return Control::handleMessage(window, message, wParam, lParam);
}

int ProbeControl::count(UINT message) const {
    int n = 0;
    for (const Message& m : messages)
        if (m.message == message) ++n;
    return n;
}

std::vector<std::vector<std::uintptr_t>>& routineCalls() {
    static std::vector<std::vector<std::uintptr_t>> calls;
    return calls;
}

namespace {

// The two routines return different fixed values (1 and 7), so a test can tell which one answered.
std::uintptr_t CALLBACK oneWord(std::uintptr_t a) {
    routineCalls().push_back({a});
    return 1;
}
std::uintptr_t CALLBACK threeWords(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) {
    routineCalls().push_back({a, b, c});
    return 7;
}

// Set by the newest TimerRecorder and cleared by any destructor. While it is null the wrappers
// only forward.
TimerRecorder* activeRecorder = nullptr;

UINT_PTR WINAPI recordSetTimer(HWND window, UINT_PTR id, UINT period, TIMERPROC proc) {
    // The real call runs first, so the recorded id is what Windows returned, including 0 on
    // failure.
    const UINT_PTR made = ::SetTimer(window, id, period, proc);
    if (activeRecorder) activeRecorder->started.push_back({period, proc, made});
    return made;
}
BOOL WINAPI recordKillTimer(HWND window, UINT_PTR id) {
    // Recorded before the real call, whether or not the kill succeeds.
    if (activeRecorder) activeRecorder->killed.push_back(id);
    return ::KillTimer(window, id);
}

}  // namespace

RoutineAddress recordOneWord() { return reinterpret_cast<RoutineAddress>(&oneWord); }
RoutineAddress recordThreeWords() { return reinterpret_cast<RoutineAddress>(&threeWords); }

TimerRecorder::TimerRecorder()
    : setTimer_(seams::setTimer, &recordSetTimer), killTimer_(seams::killTimer, &recordKillTimer) {
    activeRecorder = this;
}
TimerRecorder::~TimerRecorder() { activeRecorder = nullptr; }

}  // namespace controltest
