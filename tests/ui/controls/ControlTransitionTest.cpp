// Fades of a control's face, ticks called directly, plus one fade on the real timer.
#include <gtest/gtest.h>

#include "graphics/Graphics.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"

using namespace controltest;
using painttest::surfacePixel;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

// A surface of the given size cleared to one premultiplied colour, used as the picture a fade
// moves towards.
kx::MemorySurface solid(int width, int height, std::uint32_t argb) {
    kx::MemorySurface s = kx::createBlankDCForRect(RECT{0, 0, width, height});
    kx::Graphics g;
    g.createFromHdc(s.dc());
    g.clear(argb);
    return s;
}

// Shift 24 reads alpha, 16 red and 8 green.
int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Calls the tick handler directly, so tests step fades without waiting on the timer.
void tick(Control& c, int times = 1) {
    for (int i = 0; i < times; ++i) c.onTransitionTick(0, 0, 0, 0);
}

// A probe with a blank face on a shown layered form.
struct FadeFixture {
    painttest::AttachedForm f{200, 100};
    ProbeControl p;
    explicit FadeFixture(int width = 40, int height = 20) {
        f.show();
        p.createAt(f.window(), 10, 10, width, height);
        // Gives the probe a blank face surface before any fade starts.
        p.recreateFaceDC(0);
    }
    std::uint32_t face(int x = 5, int y = 5) const { return surfacePixel(p.faceDC(), x, y); }
};

TEST(ControlTransition, ADefaultFadeStepsTwentyFiveAndEndsOpaqueAfterEightTicks) {
    FadeFixture x;
    TimerRecorder timers;
    painttest::FrameRecorder frames;
    ASSERT_EQ(x.p.startTransition(solid(40, 20, kRed)), 1);
    // Alpha and red both near 25 show that one step of 25 was already laid over the blank face
    // before startTransition returned.
    EXPECT_NEAR(channel(x.face(), 24), 25, 1);  // the first step is drawn at once
    EXPECT_NEAR(channel(x.face(), 16), 25, 1);
    EXPECT_EQ(frames.count(x.f.window()), 1);
    ASSERT_EQ(timers.started.size(), 1u);
    EXPECT_EQ(timers.started[0].period, 45u);
    // The timer runs the item's transition-tick thunk directly rather than through a window
    // message.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(timers.started[0].proc),
              thunkAddress(x.p.itemOnTransitionTickThunk()));
    EXPECT_EQ(x.p.transitionTimer(), timers.started[0].id);

    tick(x.p, 7);
    EXPECT_NE(x.face(), kRed);  // still blending: each step lays the picture over the last
    EXPECT_NE(x.p.transitionTimer(), 0u);
    tick(x.p);
    EXPECT_EQ(x.face(), kRed);
    EXPECT_EQ(x.face(39, 19), kRed);
    EXPECT_EQ(x.p.transitionTimer(), 0u);
    EXPECT_EQ(timers.killed, std::vector<UINT_PTR>{timers.started[0].id});
    EXPECT_TRUE(x.p.transitions().empty());
    // Nine frames: one at the start plus one for each of the eight ticks.
    EXPECT_EQ(frames.count(x.f.window()), 9);
    tick(x.p);  // a tick after the end changes nothing
    EXPECT_EQ(x.face(), kRed);
}

TEST(ControlTransition, AHighStartAlphaCopiesThePictureAtOnce) {
    FadeFixture x;
    TimerRecorder timers;
    ASSERT_EQ(x.p.startTransition(solid(40, 20, kRed), [] {
        TransitionOptions o;
        o.startAlpha = 210;
        return o;
    }()), 1);
    EXPECT_EQ(x.face(), kRed);
    ASSERT_EQ(x.p.transitions().size(), 1u);
    EXPECT_EQ(x.p.transitions()[0].finished, 1);
    EXPECT_FALSE(x.p.transitions()[0].surface);
    // Because the record was finished at once, the next tick finds nothing to run and leaves no
    // timer.
    tick(x.p);
    EXPECT_EQ(x.p.transitionTimer(), 0u);
}

TEST(ControlTransition, RestartingAKindEndsTheRunningFadeAndReusesItsRecord) {
    FadeFixture x;
    TimerRecorder timers;
    x.p.startTransition(solid(40, 20, kRed));
    tick(x.p, 2);
    x.p.startTransition(solid(40, 20, kGreen));
    // The running red fade ends by copying red fully (red 255), and green then starts at step 25.
    // That gives red about 255 × 230 / 255 = 230 and green about 25, in the same single record and
    // without a second timer start.
    ASSERT_EQ(x.p.transitions().size(), 1u);
    // Red was copied opaque, then green blended over it at 25.
    EXPECT_NEAR(channel(x.face(), 16), 230, 2);
    EXPECT_NEAR(channel(x.face(), 8), 25, 2);
    EXPECT_EQ(channel(x.face(), 24), 255);
    EXPECT_EQ(timers.started.size(), 1u);
}

TEST(ControlTransition, TwoKindsShareOneTimerThatKeepsItsPeriod) {
    FadeFixture x;
    TimerRecorder timers;
    TransitionOptions left;
    left.width = 20;
    x.p.startTransition(solid(20, 20, kRed), left);
    tick(x.p, 3);
    TransitionOptions right;
    right.kind = 2;
    right.offsetX = 20;
    right.width = 20;
    right.period = 100;
    // Kind 2 gets a separate record over the right half. Its period of 100 is not applied because
    // the shared timer already runs at 45 ms.
    x.p.startTransition(solid(20, 20, kGreen), right);
    ASSERT_EQ(timers.started.size(), 1u);
    EXPECT_EQ(timers.started[0].period, 45u);

    // The left fade has now had 3 + 5 = 8 ticks and is finished; the right fade has had 5.
    tick(x.p, 5);  // the first kind has had its eight ticks
    EXPECT_EQ(x.face(5, 5), kRed);
    EXPECT_NE(x.face(30, 5), kGreen);
    EXPECT_NE(x.p.transitionTimer(), 0u);
    EXPECT_TRUE(timers.killed.empty());
    // Three more ticks give the right fade its eighth, and only then is the shared timer killed,
    // once.
    tick(x.p, 3);
    EXPECT_EQ(x.face(30, 5), kGreen);
    EXPECT_EQ(x.p.transitionTimer(), 0u);
    EXPECT_EQ(timers.killed.size(), 1u);
}

TEST(ControlTransition, StoppingWhileIdleComposesNothing) {
    FadeFixture x;
    TimerRecorder timers;
    painttest::FrameRecorder frames;
    x.p.stopTransitions();
    EXPECT_EQ(frames.count(x.f.window()), 0);
    EXPECT_EQ(x.p.transitionTimer(), 0u);
    EXPECT_TRUE(timers.killed.empty());
}

TEST(ControlTransition, ANewTextEndsEveryFade) {
    FadeFixture x;
    TimerRecorder timers;
    x.p.startTransition(solid(40, 20, kRed));
    // Clearing the logs first means the paints from the fade's start are not counted.
    x.p.clearLogs();
    x.p.text(Text("新"));
    EXPECT_TRUE(x.p.transitions().empty());
    EXPECT_EQ(x.p.transitionTimer(), 0u);
    EXPECT_EQ(x.p.paints, std::vector<int>{PAINT_REPAINT});
}

// The host is the form window's parent; for an owned popup that is its owner.
TEST(ControlTransition, AResizedHostEndsTheFadesAndRepaints) {
    painttest::TestWindow owner(0, 0, 400, 300, true);
    FadeFixture x;
    // Setting GWLP_HWNDPARENT on a top-level window sets its owner, and GetParent then returns
    // that owner.
    SetWindowLongPtrA(x.f.window(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.get()));
    ASSERT_EQ(GetParent(x.f.window()), owner.get());
    TimerRecorder timers;
    x.p.startTransition(solid(40, 20, kRed));
    tick(x.p);
    x.p.clearLogs();
    SetWindowPos(owner.get(), nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // One more tick after the resize. Whichever of the two ends the fades, the only paint is a
    // single repaint.
    tick(x.p);
    EXPECT_TRUE(x.p.transitions().empty());
    EXPECT_EQ(x.p.transitionTimer(), 0u);
    EXPECT_EQ(x.p.paints, std::vector<int>{PAINT_REPAINT});
}

LONG faults = 0;
LONG CALLBACK countFault(EXCEPTION_POINTERS* info) {
    // Counts access violations but passes every exception on, so the handler only observes.
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) InterlockedIncrement(&faults);
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(ControlTransition, DestroyedMidFadeItLeavesNoSurfaceAndNoTimerBehind) {
    // The first argument of 1 puts this handler ahead of any others already registered.
    PVOID handler = AddVectoredExceptionHandler(1, countFault);
    faults = 0;
    painttest::AttachedForm f(200, 100);
    f.show();
    painttest::SurfaceCountScope surfaces;
    {
        ProbeControl p;
        p.createAt(f.window(), 10, 10, 40, 20);
        p.recreateFaceDC(0);
        p.startTransition(solid(40, 20, kRed));
        painttest::pumpMessages(60);
        ASSERT_FALSE(p.transitions().empty());
        p.destroy();
        EXPECT_TRUE(p.transitions().empty());
    }
    // Pumping after the object is gone lets any leftover timer fire. A tick reaching freed memory
    // would show up as a fault or a surface left over.
    painttest::pumpMessages(300);
    RemoveVectoredExceptionHandler(handler);
    EXPECT_EQ(surfaces.net(), 0);
    EXPECT_EQ(faults, 0);
}

TEST(ControlTransition, ADefaultFadeRunsOnTheRealTimer) {
    FadeFixture x;
    x.p.startTransition(solid(40, 20, kRed));
    const DWORD end = GetTickCount() + 3000;
    while (!x.p.transitions().empty() && static_cast<LONG>(GetTickCount() - end) < 0) painttest::pumpMessages(20);
    EXPECT_TRUE(x.p.transitions().empty());
    EXPECT_EQ(x.face(), kRed);
    EXPECT_EQ(x.p.transitionTimer(), 0u);
}

}  // namespace
