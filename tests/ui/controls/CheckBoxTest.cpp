// Check boxes on a shown layered form: the checked value, clicks sent to the item, the glyph
// animation stepped by direct timer calls with the real ids, one loose real-time run.
#include <gtest/gtest.h>

#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/core/FormTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/CheckBox.h"
#include "ui/core/GlyphStrips.h"

using namespace controltest;
using formtest::pumpMessages;

namespace {

// Fixture: it loads the glyph strips, shows a form and creates one check box with the given
// checked value. It then paints the box once in the normal state, so each test starts from a drawn
// box and has its item index.
struct BoxFixture {
    painttest::AttachedForm f{588, 438};
    CheckBox box;
    int index = 0;
    explicit BoxFixture(int checked = 0) {
        loadGlyphStrips();
        f.show();
        // The two empty arguments leave width and height unset, and the first test reads them back
        // as 80 and 25; create returns the item index, which that test asserts is above zero.
        index = box.create(f.window(), 0, 40, 300, {}, {}, "同意KX驱动", checked, 1);
        box.paint(PAINT_NORMAL);
    }
    // Messages reach the box through its item index on the form, not by calling the CheckBox
    // object, so the item dispatch is part of what each test covers.
    void send(UINT message, WPARAM w = 0, LPARAM l = 0) { sendItemMessage(index, f.window(), message, w, l); }
    // A click is a press followed by a release at the same point, (45, 310), which every test here
    // uses as a point on the box.
    void click() {
        send(WM_LBUTTONDOWN, 0, MAKELPARAM(45, 310));
        send(WM_LBUTTONUP, 0, MAKELPARAM(45, 310));
    }
    // Calls the timer handler directly with a chosen id, so each animation step can be counted
    // without waiting on a real period; the id must match the box's own timer id for anything to
    // happen.
    void tickWith(UINT_PTR id) { box.onTimer(0, WM_TIMER, id, 0); }
};

}  // namespace

// The box is created checked, yet after destroy the checked value reads 0.
TEST(CheckBox, CreateDefaultsAndTheValueClearedOnDestroy) {
    BoxFixture x(1);
    ASSERT_GT(x.index, 0);
    EXPECT_EQ(x.box.width(), 80);
    EXPECT_EQ(x.box.height(), 25);
    EXPECT_EQ(x.box.drawOption(), 1) << "the glyph box draws its focus frame";
    EXPECT_EQ(x.box.checked(), 1);
    x.box.destroy();
    EXPECT_EQ(x.box.checked(), 0);
}

// A click sets 1 only when the value was 0; every nonzero value, 2 and -1 included, becomes 0.
TEST(CheckBox, ClickSetsTheOppositeOfCheckedForAnyValue) {
    struct Case {
        int before, after;
    } cases[] = {{0, 1}, {1, 0}, {2, 0}, {-1, 0}};
    for (const Case& c : cases) {
        BoxFixture x;
        x.box.checked(c.before);
        x.click();
        EXPECT_EQ(x.box.checked(), c.after) << c.before;
    }
    // The same rule, checked on a switch made with createSwitch: a value of 2 clicked becomes 0.
    painttest::AttachedForm f{300, 200};
    f.show();
    CheckBox sw;
    const int index = sw.createSwitch(f.window(), 0, 10, 10);
    sw.checked(2);
    sendItemMessage(index, f.window(), WM_LBUTTONDOWN, 0, MAKELPARAM(20, 20));
    sendItemMessage(index, f.window(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(sw.checked(), 0) << "the switch as well";
}

// Button down marks the box pressed; the mouse leave before the release cancels the press, so the
// release neither toggles the value nor starts a check timer.
TEST(CheckBox, PressLeaveReleaseDoesNotToggle) {
    BoxFixture x;
    x.send(WM_LBUTTONDOWN, 0, MAKELPARAM(45, 310));
    EXPECT_EQ(x.box.isPressed(), 1);
    x.send(WM_MOUSELEAVE);
    x.send(WM_LBUTTONUP, 0, MAKELPARAM(45, 310));
    EXPECT_EQ(x.box.checked(), 0);
    EXPECT_EQ(x.box.checkTimer(), 0u);
}

TEST(CheckBox, CheckAndUncheckAnimationFrameCodes) {
    BoxFixture x;
    TimerRecorder timers;
    x.box.checked(1);
    EXPECT_EQ(x.box.animationFrame(), 4) << "the first paint at once";
    const UINT_PTR check = x.box.checkTimer();
    ASSERT_NE(check, 0u);
    ASSERT_EQ(timers.started.size(), 1u);
    // The recorder saw exactly one timer start, stepping every 50 ms.
    EXPECT_EQ(timers.started[0].period, 50u);
    x.tickWith(check + 1000);  // a foreign id changes nothing
    EXPECT_EQ(x.box.animationFrame(), 4);
    std::vector<int> frames{x.box.animationFrame()};
    for (int i = 0; i < 3; ++i) {
        x.tickWith(check);
        frames.push_back(x.box.animationFrame());
    }
    // Trace: checked(1) paints code 4 at once, then three ticks paint 3, 1 and 3; after that
    // fourth paint the run stops and the check timer id is back to 0.
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 1, 3}));
    EXPECT_EQ(x.box.checkTimer(), 0u) << "the fourth paint ends the run";

    x.box.checked(0);
    const UINT_PTR uncheck = x.box.uncheckTimer();
    frames = {x.box.animationFrame()};
    for (int i = 0; i < 3; ++i) {
        x.tickWith(uncheck);
        frames.push_back(x.box.animationFrame());
    }
    // Unchecking mirrors it from code 1: the ticks paint 3, then 4, then 0, and the uncheck timer
    // id returns to 0.
    EXPECT_EQ(frames, (std::vector<int>{1, 3, 4, 0}));
    EXPECT_EQ(x.box.uncheckTimer(), 0u);
}

// After one tick the box shows code 3; checked(0) then kills the check timer, starts the uncheck
// timer and paints code 1 at once.
TEST(CheckBox, UncheckingMidRunKillsTheCheckTimer) {
    BoxFixture x;
    TimerRecorder timers;
    x.box.checked(1);
    const UINT_PTR check = x.box.checkTimer();
    x.tickWith(check);
    x.box.checked(0);
    EXPECT_EQ(x.box.checkTimer(), 0u);
    EXPECT_NE(x.box.uncheckTimer(), 0u);
    EXPECT_EQ(x.box.animationFrame(), 1);
    ASSERT_FALSE(timers.killed.empty());
    // The killed id is the last one the recorder saw, so the old run cannot keep ticking.
    EXPECT_EQ(timers.killed.back(), check);
    x.tickWith(check);  // a late tick of the killed timer
    EXPECT_EQ(x.box.animationFrame(), 1);
}

// Pumps messages in 50 ms slices, up to 40 slices (about two seconds), until the check timer id
// clears; the last code, 3, matches the final stepped tick.
TEST(CheckBox, AnimationRunsOnTheRealTimer) {
    BoxFixture x;
    x.box.checked(1);
    for (int i = 0; i < 40 && x.box.checkTimer(); ++i) pumpMessages(50);
    EXPECT_EQ(x.box.checkTimer(), 0u);
    EXPECT_EQ(x.box.animationFrame(), 3);
}

// The switch is 65 x 26 and its track is inset to 5..60 by 4..22.
TEST(CheckBox, SwitchKnobLayout) {
    painttest::AttachedForm f{300, 200};
    f.show();
    CheckBox sw;
    ASSERT_GT(sw.createSwitch(f.window(), 0, 10, 10), 0);
    EXPECT_EQ(sw.width(), 65);
    EXPECT_EQ(sw.height(), 26);
    const RECT t = sw.trackRect();
    EXPECT_EQ(t.left, 5);
    EXPECT_EQ(t.top, 4);
    EXPECT_EQ(t.right, 60);
    EXPECT_EQ(t.bottom, 22);
    // Off, the knob starts at 39, so a knob 26 wide ends at 65, the switch's full width.
    EXPECT_EQ(sw.knobRect().left, 39) << "off: the knob at the right end";
    sw.checked(1);
    EXPECT_EQ(sw.knobRect().left, 0);
    EXPECT_EQ(sw.knobRect().right, 26);
}
