/*
 * Pins down the pure frame plans behind the window animations, using the main window's rectangle:
 * the show and close rows (position, size, alpha, pause, whether presented, streak fields), the
 * edge tracer, the blend record, the 3D point projection and the flip frames. Each valid show or
 * close number yields ten rows; other numbers yield none. Rows are checked by their 1-based frame
 * number through expectRows, and pauses by their sum through totalSleep. The flip tests check that
 * a backward run reproduces the forward geometry in reverse, and that each flip frame's strips use
 * up its squeezed width exactly.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "ui/paint/AnimationPlans.h"

namespace {

// The main window: 588 x 438 at (50, 50).
constexpr RECT kMainWindow{50, 50, 638, 488};

// One expected plan row. frame is 1-based so the rows read like the frame numbers in the test
// names; expectRows subtracts one to index the plan.
struct Row {
    int frame;  // 1-based
    int x, y, w, h, alpha, sleepMs;
};

// Checks only the listed rows, but first requires exactly ten rows in the plan. Each listed row
// must also be presented and carry no streak, so the TV-off streak rows are checked separately.
void expectRows(const std::vector<AnimationFrame>& plan, std::initializer_list<Row> rows,
                const char* name) {
    ASSERT_EQ(plan.size(), 10u) << name;
    for (const Row& r : rows) {
        const AnimationFrame& f = plan[r.frame - 1];
        EXPECT_EQ(f.x, r.x) << name << " frame " << r.frame;
        EXPECT_EQ(f.y, r.y) << name << " frame " << r.frame;
        EXPECT_EQ(f.w, r.w) << name << " frame " << r.frame;
        EXPECT_EQ(f.h, r.h) << name << " frame " << r.frame;
        EXPECT_EQ(f.alpha, r.alpha) << name << " frame " << r.frame;
        EXPECT_EQ(f.sleepMs, r.sleepMs) << name << " frame " << r.frame;
        EXPECT_TRUE(f.presented) << name << " frame " << r.frame;
        EXPECT_EQ(f.streakWidth, 0) << name << " frame " << r.frame;
    }
}

// Sums the pauses of all rows. Zoom's pauses are 2, 4, ..., 20 ms, so its total is 2 × 55 = 110.
int totalSleep(const std::vector<AnimationFrame>& plan) {
    return std::accumulate(plan.begin(), plan.end(), 0,
                           [](int sum, const AnimationFrame& f) { return sum + f.sleepMs; });
}

// Frame 1 is 217 x 161, centred in the window. x = 50 + (588 - 217) / 2 = 235.5, truncated to 235.
// y = 50 + (438 - 161) / 2 = 188.5, truncated to 188. Pauses grow by 2 ms a frame.
TEST(ShowFramePlan, ZoomGrowsFromThirtyPercentCentred) {
    expectRows(showFramePlan(1, kMainWindow),
               {{1, 235, 188, 217, 161, 25, 2},
                {2, 214, 173, 258, 191, 50, 4},
                {5, 151, 128, 381, 281, 125, 10},
                {9, 67, 68, 545, 401, 225, 18},
                {10, 50, 50, 588, 438, 255, 20}},
               "zoom");
}

// Bounce frame 6 overshoots to 587 x 437 at (52, 47), above the window's top. Frames 7 to 9 each
// move 3 pixels right and down and lose 6 in each size, then frame 10 snaps to the full rectangle.
// Pauses grow by 5 ms a frame.
TEST(ShowFramePlan, BounceOvershootsThenDipsThreePixelsAFrame) {
    expectRows(showFramePlan(3, kMainWindow),
               {{1, 222, 177, 244, 182, 25, 5},
                {5, 86, 73, 516, 386, 125, 25},
                {6, 52, 47, 587, 437, 150, 30},
                {7, 55, 50, 581, 431, 175, 35},
                {8, 58, 53, 575, 425, 200, 40},
                {9, 61, 56, 569, 419, 225, 45},
                {10, 50, 50, 588, 438, 255, 50}},
               "bounce");
}

// The edge plans step 58 of width (588 / 10 truncated) or 43 of height (438 / 10 truncated) a
// frame. From right keeps the right edge at 638, so frame 1 has x = 638 - 58 = 580. From bottom
// keeps the bottom at 488, so frame 9 has y = 488 - 387 = 101.
TEST(ShowFramePlan, SlidesAndOpeningsGrowFromTheirEdge) {
    expectRows(showFramePlan(2, kMainWindow),
               {{1, 50, 50, 588, 438, 25, 4}, {9, 50, 50, 588, 438, 225, 36}}, "fade");
    expectRows(showFramePlan(4, kMainWindow),
               {{1, 50, 50, 58, 438, 25, 2}, {9, 50, 50, 522, 438, 225, 18}}, "from left");
    expectRows(showFramePlan(5, kMainWindow),
               {{1, 580, 50, 58, 438, 25, 2}, {9, 116, 50, 522, 438, 225, 18}}, "from right");
    expectRows(showFramePlan(6, kMainWindow),
               {{1, 50, 445, 588, 43, 25, 2}, {9, 50, 101, 588, 387, 225, 18}}, "from bottom");
    expectRows(showFramePlan(7, kMainWindow),
               {{1, 50, 50, 588, 43, 25, 2}, {9, 50, 50, 588, 387, 225, 18}}, "from top");
    // Half steps truncate: 269 - 21.5 -> 247, then 225.5 -> 225, ...
    expectRows(showFramePlan(8, kMainWindow),
               {{1, 50, 247, 588, 43, 25, 2}, {2, 50, 225, 588, 86, 50, 4}}, "open vertical");
    // Opening horizontally grows about the centre column 344: frame 1 spans 58 from 344 - 29 =
    // 315, and frame 2 spans 116 from 286.
    expectRows(showFramePlan(9, kMainWindow),
               {{1, 315, 50, 58, 438, 25, 2}, {2, 286, 50, 116, 438, 50, 4}}, "open horizontal");
    // Every plan ends on the exact window rectangle at full alpha. Only the final pause differs:
    // 40 for fade, 50 for bounce, 20 for the rest.
    for (int n = 1; n <= 9; ++n)
        expectRows(showFramePlan(n, kMainWindow), {{10, 50, 50, 588, 438, 255, n == 2 ? 40 : n == 3 ? 50 : 20}},
                   "last frame");
}

TEST(ShowFramePlan, SleepsAndAlphas) {
    for (int n = 1; n <= 9; ++n) {
        const auto plan = showFramePlan(n, kMainWindow);
        // Fade pauses 4i ms (220 in all), bounce 5i ms (275), and the others 2i ms (110).
        EXPECT_EQ(totalSleep(plan), n == 2 ? 220 : n == 3 ? 275 : 110) << n;
        // Alpha rises by 25 through frame 9, then jumps from 225 to 255 on frame 10 rather than to
        // 250.
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(plan[i - 1].alpha, 25 * i) << n << ' ' << i;
        EXPECT_EQ(plan[9].alpha, 255) << n;
    }
    // Numbers outside 1 to 9 give an empty plan rather than falling back to a default.
    EXPECT_TRUE(showFramePlan(0, kMainWindow).empty());
    EXPECT_TRUE(showFramePlan(10, kMainWindow).empty());
    EXPECT_TRUE(showFramePlan(11, kMainWindow).empty());
}

// Height drops 43 a frame while the top stays at 50: 438 - 43 = 395, down to 8 at frame 10. Pauses
// shrink from 19 to 10 ms, which sum to 145.
TEST(CloseFramePlan, ToTopShrinksHeightWhileFading) {
    const auto plan = closeFramePlan(5, kMainWindow);
    ASSERT_EQ(plan.size(), 10u);
    const int heights[] = {395, 352, 309, 266, 223, 180, 137, 94, 51, 8};
    for (int i = 1; i <= 10; ++i) {
        const AnimationFrame& f = plan[i - 1];
        EXPECT_EQ(f.x, 50);
        EXPECT_EQ(f.y, 50);
        EXPECT_EQ(f.w, 588);
        EXPECT_EQ(f.h, heights[i - 1]) << i;
        EXPECT_EQ(f.alpha, 255 - 25 * i) << i;
        EXPECT_EQ(f.sleepMs, 20 - i) << i;
        EXPECT_TRUE(f.presented);
    }
    EXPECT_EQ(totalSleep(plan), 145);
}

TEST(CloseFramePlan, ZoomOutPulseAndEdges) {
    // Zoom out's frame 1 takes 58 off the width and 43 off the height, then recentres: x = 50 + 29
    // = 79, and y = 50 + 21.5, truncated to 71.
    expectRows(closeFramePlan(1, kMainWindow),
               {{1, 79, 71, 530, 395, 230, 19}, {10, 340, 260, 8, 8, 5, 10}}, "zoom out");
    // The truncated half steps leave the pulse's last frame 5 pixels left of its start.
    const auto pulse = closeFramePlan(2, kMainWindow);
    expectRows(pulse,
               {{1, 55, 54, 577, 430, 230, 28},
                {5, 75, 70, 533, 398, 130, 20},
                {6, 69, 66, 544, 406, 105, 18},
                {10, 45, 50, 588, 438, 5, 10}},
               "pulse");
    EXPECT_EQ(totalSleep(pulse), 190);
    // The edge closes reuse the 43 and 58 steps. To bottom moves the top down 43 to 93. To right
    // leaves an 8-wide strip at 638 - 8 = 630.
    expectRows(closeFramePlan(4, kMainWindow), {{1, 50, 71, 588, 395, 230, 19}}, "collapse vertical");
    expectRows(closeFramePlan(6, kMainWindow), {{1, 50, 93, 588, 395, 230, 19}}, "to bottom");
    expectRows(closeFramePlan(7, kMainWindow), {{10, 50, 50, 8, 438, 5, 10}}, "to left");
    expectRows(closeFramePlan(8, kMainWindow), {{10, 630, 50, 8, 438, 5, 10}}, "to right");
    expectRows(closeFramePlan(9, kMainWindow), {{1, 79, 50, 530, 438, 230, 19}}, "collapse horizontal");
}

TEST(CloseFramePlan, FadeSlowsFirstAndEndsInvisible) {
    const auto plan = closeFramePlan(3, kMainWindow);
    ASSERT_EQ(plan.size(), 10u);
    // The fade's pauses fall from 77 ms to 1, slowly at first, then quickly, totalling 316. Alpha
    // falls 25 a frame, but the last row goes to 0 rather than 5.
    const int sleeps[] = {77, 71, 62, 50, 35, 17, 1, 1, 1, 1};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(plan[i - 1].sleepMs, sleeps[i - 1]) << i;
        EXPECT_EQ(plan[i - 1].alpha, i == 10 ? 0 : 255 - 25 * i) << i;
        EXPECT_EQ(plan[i - 1].x, 50);
        EXPECT_EQ(plan[i - 1].h, 438);
    }
    EXPECT_EQ(totalSleep(plan), 316);
}

TEST(CloseFramePlan, TvOffCollapsesThenShowsAShorteningStreak) {
    const auto plan = closeFramePlan(11, kMainWindow);
    ASSERT_EQ(plan.size(), 10u);
    // Frames 1 to 7 collapse toward the centre line: height loses 43 a frame and the top moves
    // down 21, about half of that. So frame 1 is at y = 71 with h = 395, and frame 7 at y = 197.
    for (int i = 1; i <= 7; ++i) {
        const AnimationFrame& f = plan[i - 1];
        EXPECT_EQ(f.x, 50);
        EXPECT_EQ(f.y, 71 + 21 * (i - 1)) << i;
        EXPECT_EQ(f.w, 588);
        EXPECT_EQ(f.h, 438 - 43 * i) << i;
        EXPECT_EQ(f.alpha, 255 - 25 * i) << i;
        EXPECT_EQ(f.sleepMs, 20 - i) << i;
        EXPECT_EQ(f.streakWidth, 0) << i;
        EXPECT_TRUE(f.presented);
    }
    // Expected fields of the two streak rows, frames 8 and 9. The streak halves from 588 to 294
    // wide and the white layer's alpha drops from 50 to 30, while the row itself is drawn at full
    // alpha.
    struct Streak {
        int y, h, width;
        float sx, sy;
        int white, sleepMs;
    };
    const Streak streaks[] = {{218, 62, 588, 0, 31, 50, 42}, {239, 12, 294, 147, 6, 30, 41}};
    for (int k = 0; k < 2; ++k) {
        const AnimationFrame& f = plan[7 + k];
        const Streak& s = streaks[k];
        EXPECT_EQ(f.x, 50);
        EXPECT_EQ(f.y, s.y) << k;
        EXPECT_EQ(f.w, 588);
        EXPECT_EQ(f.h, s.h) << k;
        EXPECT_EQ(f.alpha, 255);
        EXPECT_EQ(f.streakWidth, s.width) << k;
        EXPECT_FLOAT_EQ(f.streakX, s.sx) << k;
        EXPECT_FLOAT_EQ(f.streakY, s.sy) << k;
        EXPECT_EQ(f.whiteAlpha, s.white) << k;
        EXPECT_EQ(f.sleepMs, s.sleepMs) << k;
        EXPECT_TRUE(f.presented);
    }
    // The last frame's height falls below zero: it is not presented, the streak at half
    // width stays on the screen through its pause.
    EXPECT_EQ(plan[9].h, -20);
    EXPECT_FALSE(plan[9].presented);
    EXPECT_EQ(plan[9].sleepMs, 40);
}

TEST(CloseFramePlan, NumbersWithoutTenFramesHaveNoPlan) {
    // Close numbers run 1 to 11 but skip 10; 10, 0, 12 and negatives all give no plan.
    for (int n : {0, 10, 12, -1}) EXPECT_TRUE(closeFramePlan(n, kMainWindow).empty()) << n;
}

// traceEdge keeps both endpoints plus one point where the minor coordinate steps. For (0, 0)-(10,
// 3), y steps at x = 2, 5 and 9. Straight horizontal or vertical edges and a zero-length edge give
// just the two endpoints, even when they coincide.
TEST(TraceEdge, KeepsTheStepsOfTheMinorCoordinate) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<POINT> points;
    };
    const Case cases[] = {
        {0, 0, 10, 0, {{0, 0}, {10, 0}}},
        {0, 0, 10, 3, {{0, 0}, {2, 1}, {5, 2}, {9, 3}, {10, 3}}},
        {0, 0, 3, 9, {{0, 0}, {1, 2}, {2, 5}, {3, 8}, {3, 9}}},
        {5, 5, 5, 5, {{5, 5}, {5, 5}}},
        {5, 0, 5, 4, {{5, 0}, {5, 4}}},
        {0, 3, 10, 0, {{0, 3}, {2, 2}, {5, 1}, {9, 0}, {10, 0}}},
    };
    std::vector<POINT> list{{99, 99}};  // replaced, not appended to
    for (const Case& c : cases) {
        // Every case reuses the same list, so stale points from an earlier case would show up as a
        // size mismatch.
        traceEdge(c.x1, c.y1, c.x2, c.y2, list);
        ASSERT_EQ(list.size(), c.points.size()) << c.x1 << ',' << c.y1 << " - " << c.x2 << ',' << c.y2;
        for (size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k].x, c.points[k].x) << k;
            EXPECT_EQ(list[k].y, c.points[k].y) << k;
        }
    }
}

// Omitting the argument gives a constant alpha of 255. The Win32 record uses source-over with
// per-pixel alpha (AC_SRC_ALPHA), so the constant scales pixels that already carry their own
// alpha.
TEST(BlendRecord, PerPixelAlphaWithTheGivenConstant) {
    const BlendRecord omitted = makeBlendFunction();
    EXPECT_EQ(omitted.alpha, 255);
    const BLENDFUNCTION b = makeBlendFunction(84).toBlendFunction();
    EXPECT_EQ(b.BlendOp, AC_SRC_OVER);
    EXPECT_EQ(b.BlendFlags, 0);
    EXPECT_EQ(b.SourceConstantAlpha, 84);
    EXPECT_EQ(b.AlphaFormat, AC_SRC_ALPHA);
    EXPECT_EQ(makeBlendFunction(0).alpha, 0);
}

TEST(RotateProjectPoint, FlatAndQuarterTurns) {
    // 588 x 438: the image shown at 470 x 350 seen from 1230.
    const FlipCorner topLeft{-235, -175, 0};
    // With no rotation, the projection leaves the point where it is. A turn of about 2π (6.283184)
    // rounds back to the same integers.
    const POINT flat = rotateProjectPoint(topLeft, 0, 0, 1230);
    EXPECT_EQ(flat.x, -235);
    EXPECT_EQ(flat.y, -175);
    const POINT fullTurn = rotateProjectPoint(topLeft, 6.283184, 0, 1230);
    EXPECT_EQ(fullTurn.x, -235);
    EXPECT_EQ(fullTurn.y, -175);
    // A quarter turn about the horizontal axis folds y onto z.
    const POINT folded = rotateProjectPoint({0, -175, 0}, 0, 3.14159265358979 / 2, 1230);
    EXPECT_EQ(folded.y, 0);
    // Behind the viewer: (0, 0).
    const POINT behind = rotateProjectPoint({-2000, 100, 0}, 3.14159265358979 / 2, 0, 1230);
    EXPECT_EQ(behind.x, 0);
    EXPECT_EQ(behind.y, 0);
}

// Compares the listed corners, in order, against f.corners. The frame's angle is printed with each
// failure to tell frames apart.
void expectCorners(const FlipFrame& f, std::initializer_list<POINT> corners) {
    int k = 0;
    for (const POINT& c : corners) {
        EXPECT_EQ(f.corners[k].x, c.x) << "corner " << k << " angle " << f.angle;
        EXPECT_EQ(f.corners[k].y, c.y) << "corner " << k << " angle " << f.angle;
        ++k;
    }
}

TEST(FlipFramePlan, ForwardFramesOfTheMainWindow) {
    // Frame i turns 9i degrees, so twenty frames make a half turn. Alpha is 75 + 9i (84 at frame
    // 1, 174 at 11, 255 at 20), and the pause is i ms. Corners run top-left, bottom-left,
    // bottom-right, top-right; at frame 1 the left edge (39 to 399) is taller than the right (50
    // to 388).
    const FlipFrame f1 = flipFramePlan(588, 438, 1, false);
    EXPECT_EQ(f1.angle, 9);
    EXPECT_EQ(f1.alpha, 84);
    EXPECT_EQ(f1.sleepMs, 1);
    expectCorners(f1, {{62, 39}, {62, 399}, {526, 388}, {526, 50}});
    EXPECT_EQ(f1.top.size(), 13u);
    EXPECT_EQ(f1.bottom.size(), 13u);
    // Thirteen points on each edge bound twelve strips. They run from the left corner at 62 to the
    // right corner at 526, with uneven widths (22, 42, ..., 21).
    ASSERT_EQ(f1.strips.size(), 12u);
    EXPECT_EQ(f1.strips.front().x, 62);
    EXPECT_EQ(f1.strips.front().y, 39);
    EXPECT_EQ(f1.strips.front().w, 22);
    EXPECT_EQ(f1.strips.front().h, 359);
    EXPECT_EQ(f1.strips[1].w, 42);
    EXPECT_EQ(f1.strips.back().w, 21);
    EXPECT_EQ(f1.strips.back().x + f1.strips.back().w, 526);

    // Frame 10 is at 90 degrees, so the image is edge-on: every corner sits on the centre column
    // 294, and every strip is empty.
    const FlipFrame f10 = flipFramePlan(588, 438, 10, false);
    for (const POINT& c : f10.corners) EXPECT_EQ(c.x, 294);
    EXPECT_EQ(f10.squeezedWidth, 0);
    for (const FlipStrip& s : f10.strips) EXPECT_EQ(s.w, 0);
    EXPECT_EQ(f10.sleepMs, 10);

    const FlipFrame f11 = flipFramePlan(588, 438, 11, false);
    EXPECT_EQ(f11.alpha, 174);
    expectCorners(f11, {{256, 72}, {256, 366}, {331, 434}, {331, 4}});

    // At frame 20 the image is flat again and drawn as one 470 x 350 strip, centred in the 588 x
    // 438 window: 59 = (588 - 470) / 2 and 44 = (438 - 350) / 2.
    const FlipFrame f20 = flipFramePlan(588, 438, 20, false);
    EXPECT_EQ(f20.alpha, 255);
    EXPECT_EQ(f20.sleepMs, 20);
    ASSERT_EQ(f20.strips.size(), 1u);
    const FlipStrip s = f20.strips[0];
    EXPECT_EQ(s.x, 59);
    EXPECT_EQ(s.y, 44);
    EXPECT_EQ(s.w, 470);
    EXPECT_EQ(s.h, 350);
    EXPECT_EQ(s.srcX, 0);
}

TEST(FlipFramePlan, BackwardRunsTheForwardFramesInReverse) {
    // Backward frame i has the geometry of forward frame 20 - i: b1 matches f19, with angle 180 -
    // 9 = 171 and alpha 246. The pauses, however, run down from 20 ms instead of copying the
    // forward ones.
    const FlipFrame b1 = flipFramePlan(588, 438, 1, true);
    const FlipFrame f19 = flipFramePlan(588, 438, 19, false);
    EXPECT_EQ(b1.angle, 171);
    EXPECT_EQ(b1.alpha, 246);
    EXPECT_EQ(b1.sleepMs, 20);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b1.corners[k].x, f19.corners[k].x);
        EXPECT_EQ(b1.corners[k].y, f19.corners[k].y);
    }
    ASSERT_EQ(b1.strips.size(), f19.strips.size());
    for (size_t j = 0; j < b1.strips.size(); ++j) {
        EXPECT_EQ(b1.strips[j].x, f19.strips[j].x);
        EXPECT_EQ(b1.strips[j].w, f19.strips[j].w);
        EXPECT_EQ(b1.strips[j].h, f19.strips[j].h);
    }
    // Backward frame 20 is like a forward frame 0: flat at 470 x 350, with alpha 75 + 9 × 0 = 75
    // and a 1 ms pause.
    const FlipFrame b20 = flipFramePlan(588, 438, 20, true);
    EXPECT_EQ(b20.alpha, 75);
    EXPECT_EQ(b20.sleepMs, 1);
    ASSERT_EQ(b20.strips.size(), 1u);
    EXPECT_EQ(b20.strips[0].x, 59);
    EXPECT_EQ(b20.strips[0].y, 44);
    EXPECT_EQ(b20.strips[0].w, 470);
    EXPECT_EQ(b20.strips[0].h, 350);
}

// The strips take consecutive slices of the squeezed image and use it up exactly; the
// edges mirror each other, so the strip loop never reads past the bottom list.
TEST(FlipFramePlan, EveryFrameUsesTheSqueezedImageExactly) {
    // The sizes include odd widths and heights, where halving and the strip split leave
    // remainders.
    const SIZE sizes[] = {{588, 438}, {321, 150}, {101, 37}};
    for (const SIZE& size : sizes)
        for (bool reverse : {false, true})
            for (int i = 1; i <= kFlipFrames; ++i) {
                const FlipFrame f = flipFramePlan(size.cx, size.cy, i, reverse);
                ASSERT_EQ(f.top.size(), f.bottom.size()) << size.cx << ' ' << i << ' ' << reverse;
                int srcX = 0;
                for (const FlipStrip& s : f.strips) {
                    EXPECT_EQ(s.srcX, srcX);
                    EXPECT_GE(s.w, 0);
                    EXPECT_GE(s.h, 0);
                    srcX += s.w;
                }
                EXPECT_EQ(srcX, f.squeezedWidth) << size.cx << ' ' << i << ' ' << reverse;
                EXPECT_GE(f.squeezedWidth, 0);
                // Each strip spans two neighbouring edge points, hence one more point than strips.
                EXPECT_EQ(f.strips.size() + 1, f.top.size());
            }
}

}  // namespace
