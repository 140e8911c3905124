// The progress bar on a shown layered form: the position setter and its routine, the maximum,
// the main window's bar's pixels, the shimmer stepped by direct timer calls.
#include <gtest/gtest.h>

#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/ProgressBar.h"

using namespace controltest;
using painttest::surfacePixel;

namespace {

// Each call to the position routine is stored as {index, position}.
std::vector<std::vector<std::uintptr_t>> progressCalls;
// When set, the routine hides this bar, so a test can check that a routine which changes the bar
// during the call leaves the new position in place.
ProgressBar* hideFromRoutine = nullptr;

std::uintptr_t CALLBACK recordProgress(std::uintptr_t index, std::uintptr_t position) {
    progressCalls.push_back({index, position});
    if (hideFromRoutine) hideFromRoutine->visible(0);
    return 0;
}

struct BarFixture {
    painttest::AttachedForm f{588, 438};
    ProgressBar bar;
    int index = 0;
    // Builds a 540 × 16 bar on a shown form. The routine and the call list are reset after
    // create(), so nothing done during creation counts.
    explicit BarFixture(int shimmer = 0, int width = 540) {
        f.show();
        ProgressBarCreate c;
        c.parent = f.window();
        c.x = 24;
        c.y = 380;
        c.width = width;
        c.height = 16;
        c.backColor = 0;
        c.shimmerStyle = shimmer;
        index = bar.create(c);
        bar.setPositionChangedRoutine(reinterpret_cast<RoutineAddress>(&recordProgress));
        progressCalls.clear();
        hideFromRoutine = nullptr;
    }
};

}  // namespace

TEST(ProgressBar, PositionRepaintsThenCallsTheRoutineOnlyOnAChange) {
    BarFixture x;
    painttest::FrameRecorder frames;
    // Setting the position it already has (0) neither repaints nor calls the routine.
    x.bar.position(0);
    EXPECT_TRUE(progressCalls.empty()) << "equal: nothing";
    EXPECT_EQ(frames.count(x.f.window()), 0);
    x.bar.position(50);
    ASSERT_EQ(progressCalls.size(), 1u);
    EXPECT_EQ(progressCalls[0], (std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(x.index), 50}));
    EXPECT_EQ(frames.count(x.f.window()), 1) << "repainted before the routine";
    EXPECT_EQ(x.bar.position(150), 150) << "never clamped";

    hideFromRoutine = &x.bar;
    x.bar.position(60);
    EXPECT_EQ(x.bar.visible(), 0) << "the routine may hide the bar";
    EXPECT_EQ(x.bar.position(), 60);
}

TEST(ProgressBar, SetMaximumLowersThePositionWithoutTheRoutine) {
    BarFixture x;
    x.bar.position(70);
    progressCalls.clear();
    // Lowering the maximum below the position pulls the position down to 40 without calling the
    // routine. Raising the maximum to 100 leaves the position at 40.
    EXPECT_EQ(x.bar.setMaximum(40), 40);
    EXPECT_EQ(x.bar.position(), 40);
    EXPECT_TRUE(progressCalls.empty());
    x.bar.setMaximum(100);
    EXPECT_EQ(x.bar.position(), 40);
    x.bar.setMaximum(0);  // draws an empty bar instead of dividing by zero
    EXPECT_EQ(x.bar.maximum(), 0);
}

TEST(ProgressBar, TheMainWindowsBarAtHalfway) {
    BarFixture x;
    x.bar.position(50);
    HDC face = x.bar.faceDC();
    ASSERT_NE(face, nullptr);
    // At 50 of 100 on 540 pixels, the fill covers 270 pixels, so x 0 to 269 are opaque fill and x
    // 270 onwards is the fainter track.
    const auto alpha = [&](int px) { return static_cast<int>(surfacePixel(face, px, 8) >> 24); };
    EXPECT_GT(alpha(10), 180);
    EXPECT_GT(alpha(269), 180);
    EXPECT_LT(alpha(270), 120);
    EXPECT_GT(alpha(400), 0);
    painttest::FrameRecorder frames;
    x.bar.repaint();
    EXPECT_EQ(frames.count(x.f.window()), 1) << "a repaint composes the bar";
}

TEST(ProgressBar, ShimmerSweepsInFivePixelStepsAndHidingStopsBothTimers) {
    BarFixture x(2, 300);
    x.bar.position(100);
    ASSERT_NE(x.bar.shimmerStartTimer(), 0u) << "waiting on a visible window";
    // With position 100 on a 300-pixel bar, the shimmer band is 161 pixels wide and starts fully
    // to the left of the bar, at -161.
    EXPECT_EQ(x.bar.shimmerWidth(), 161);
    // Calling onTimer with the start timer's id stands in for that timer firing, and it starts the
    // step timer.
    x.bar.onTimer(0, WM_TIMER, x.bar.shimmerStartTimer(), 0);
    const UINT_PTR step = x.bar.shimmerStepTimer();
    ASSERT_NE(step, 0u);
    EXPECT_EQ(x.bar.shimmerOffset(), -161);
    int ticks = 0;
    while (x.bar.shimmerStepTimer() && ticks < 200) {
        x.bar.onTimer(0, WM_TIMER, step, 0);
        ++ticks;
    }
    // Each step moves the band 5 pixels: -161 + 92 × 5 = 299 is still inside the 300 pixels, and
    // the 93rd step reaches 304, which ends the sweep and goes back to the start timer.
    EXPECT_EQ(ticks, 93);
    EXPECT_EQ(x.bar.shimmerOffset(), 304);
    EXPECT_NE(x.bar.shimmerStartTimer(), 0u) << "back to waiting";

    x.bar.onTimer(0, WM_TIMER, x.bar.shimmerStartTimer(), 0);
    ASSERT_NE(x.bar.shimmerStepTimer(), 0u);
    // Hiding kills both timers. Showing again restarts only the start timer, so a sweep never
    // resumes partway.
    x.bar.visible(0);
    EXPECT_EQ(x.bar.shimmerStartTimer(), 0u);
    EXPECT_EQ(x.bar.shimmerStepTimer(), 0u);
    x.bar.visible(1);
    EXPECT_NE(x.bar.shimmerStartTimer(), 0u);
    EXPECT_EQ(x.bar.shimmerStepTimer(), 0u);
}
