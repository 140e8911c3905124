// Show and close animations on real layered windows: the frames handed to the presenter,
// their rectangles, alphas and pixels, the pauses asked for and the surfaces left behind.
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "ui/paint/AnimationPlans.h"
#include "ui/paint/CloseAnimations.h"
#include "ui/paint/ShowAnimations.h"

using namespace painttest;

namespace {

// Opaque ARGB colours as the recorded frame pixels hold them, with alpha in the top byte.
constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT rowRect(const AnimationFrame& row) { return RECT{row.x, row.y, row.x + row.w, row.y + row.h}; }

// Options for a form with the given show and close animation numbers; the form is layered unless
// the caller asks otherwise.
AttachOptions animatedOptions(int show, int close, bool layered = true) {
    AttachOptions o;
    o.layered = layered;
    o.showAnimation = show;
    o.closeAnimation = close;
    return o;
}

// A form whose whole window is covered by one item of known pixels, so that its
// composition is exactly that face.
struct AnimatedForm {
    // The face spans the whole client rectangle (0, 0, w, h), so every pixel of a full composition
    // comes from fill.
    AnimatedForm(int w, int h, AttachOptions options, FaceItem::Fill fill) : attached(w, h, options) {
        face.create(attached.window(), RECT{0, 0, w, h}, std::move(fill));
    }
    HWND window() const { return attached.window(); }
    AttachedForm attached;
    FaceItem face;
};

// Matches presented rows to recorded frames in order and skips rows whose presented flag is clear,
// so TV off's ten rows match nine frames. Any leftover frame fails the final count check.
void expectFramesFollowPlan(const std::vector<FrameRecorder::Frame>& frames,
                            const std::vector<AnimationFrame>& plan, const char* name) {
    size_t k = 0;
    for (const AnimationFrame& row : plan) {
        if (!row.presented) continue;
        ASSERT_LT(k, frames.size()) << name;
        EXPECT_TRUE(sameRect(frames[k].call.rect, rowRect(row))) << name << " frame " << k + 1;
        EXPECT_EQ(frames[k].call.alpha, row.alpha) << name << " frame " << k + 1;
        ++k;
    }
    EXPECT_EQ(frames.size(), k) << name;
}

// Takes every row's pause, presented or not; the TV-off test relies on this, since its unpresented
// last row still adds a 40 ms pause.
std::vector<int> sleepsOf(const std::vector<AnimationFrame>& plan) {
    std::vector<int> sleeps;
    for (const AnimationFrame& row : plan) sleeps.push_back(row.sleepMs);
    return sleeps;
}

// The main window flips in on its first paint: twenty frames at its own rectangle, then
// the full composition.
TEST(ShowAnimation, MainWindowFlipsInOnItsFirstPaint) {
    // The net count is read after the inner braces close and the form is destroyed, so surfaces
    // the animation allocates must be released by then.
    SurfaceCountScope surfaces;
    {
        AnimatedForm main(588, 438, animatedOptions(10, 5), solidFace(kRed));
        FrameRecorder frames;
        SleepRecorder sleeps;
        // Showing runs the first paint, which plays show animation 10. The 21 frames are the 20
        // flip frames plus the final composition.
        main.attached.show();
        const HWND w = main.window();
        ASSERT_EQ(frames.count(w), 21);
        const RECT r = windowRect(w);
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(sameRect(frames.frames(w)[i].call.rect, r)) << i + 1;
            EXPECT_EQ(frames.frames(w)[i].call.alpha, 255);
        }
        // Flip pauses are i ms for frame i: 1, 2, ..., 20.
        std::vector<int> expected;
        for (int i = 1; i <= 20; ++i) expected.push_back(i);
        EXPECT_EQ(sleeps.sleeps(), expected);

        // Frame 10 is the edge-on 90-degree frame, so every pixel is transparent black.
        const auto& edgeOn = frames.frames(w)[9];
        for (std::uint32_t p : edgeOn.pixels) ASSERT_EQ(p, 0u);

        // Flat at 80 %, centred: (59, 44) sized 470 x 350, nothing outside.
        const auto& flat = frames.frames(w)[19];
        // Sampling every third pixel keeps the loop short while still crossing both borders of the
        // 470 x 350 image.
        for (int y = 0; y < 438; y += 3)
            for (int x = 0; x < 588; x += 3) {
                const bool inside = x >= 59 && x < 529 && y >= 44 && y < 394;
                if (inside)
                    ASSERT_EQ(flat.pixel(x, y), kRed) << x << ',' << y;
                else
                    ASSERT_EQ(flat.pixel(x, y), 0u) << x << ',' << y;
            }
        // The final composition is the plain face at full alpha, from corner to corner.
        const auto& last = frames.last(w);
        EXPECT_EQ(last.call.alpha, 255);
        EXPECT_EQ(last.pixel(0, 0), kRed);
        EXPECT_EQ(last.pixel(587, 437), kRed);
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// The turned image is never mirrored: its left edge stays red, its right edge blue.
TEST(ShowAnimation, FlipNeverMirrorsTheImage) {
    SurfaceCountScope surfaces;
    {
        // Left half red, right half blue, so a mirrored frame would show blue on its left.
        AnimatedForm form(300, 200, animatedOptions(0, 0), [](int x, int) { return x < 150 ? kRed : kBlue; });
        FrameRecorder frames;
        SleepRecorder sleeps;
        showFlip3D(form.window(), 1);
        const auto& list = frames.frames(form.window());
        ASSERT_EQ(list.size(), 21u);
        for (int i = 0; i < 20; ++i) {
            if (i == 9) continue;  // edge-on: empty
            const auto& f = list[i];
            const int y = 100;
            int left = -1, right = -1;
            // Finds the leftmost and rightmost pixels with non-zero alpha on row 100; together
            // they mark the turned image's visible extent.
            for (int x = 0; x < f.width; ++x)
                if (f.pixel(x, y) >> 24) {
                    if (left < 0) left = x;
                    right = x;
                }
            ASSERT_GE(left, 0) << "frame " << i + 1;
            const std::uint32_t l = f.pixel(left, y), r = f.pixel(right, y);
            // Red (bits 16-23) must beat blue (bits 0-7) on the left edge, and the reverse on the
            // right. Comparing channels rather than exact values tolerates blended edge pixels.
            EXPECT_GT((l >> 16) & 0xFF, l & 0xFF) << "frame " << i + 1;
            EXPECT_GT(r & 0xFF, (r >> 16) & 0xFF) << "frame " << i + 1;
        }
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// A real WM_CLOSE on the main window: it shrinks toward its top edge while fading, its
// shadow goes, then the window is destroyed.
TEST(CloseAnimation, MainWindowShrinksToItsTopOnClose) {
    SurfaceCountScope surfaces;
    {
        AnimatedForm main(588, 438, animatedOptions(0, 5), solidFace(kRed));
        main.attached.show();
        // The shadow is linked through the form's shadow property, and the close must hide it.
        TestWindow shadow(0, 0, 10, 10, true);
        writeProp(main.window(), prop::shadowWindow, reinterpret_cast<std::intptr_t>(shadow.get()));
        const RECT r = windowRect(main.window());
        FrameRecorder frames;
        SleepRecorder sleeps;
        const HWND w = main.window();
        SendMessageA(w, WM_CLOSE, 0, 0);
        // The plan comes from the rectangle read after showing, which is where the close starts.
        const auto plan = closeFramePlan(5, r);
        expectFramesFollowPlan(frames.frames(w), plan, "to top");
        EXPECT_EQ(sleeps.sleeps(), sleepsOf(plan));
        // 145 ms: the pauses run from 19 down to 10.
        EXPECT_EQ(sleeps.total(), 145);
        EXPECT_FALSE(IsWindowVisible(shadow.get()));
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// TV off: the image collapses toward its centre line, then white with a glowing streak that
// shortens; the last frame's height is negative, so it is never presented.
TEST(CloseAnimation, TvOffEndsInAShorteningStreak) {
    SurfaceCountScope surfaces;
    {
        AnimatedForm main(588, 438, animatedOptions(0, 11), solidFace(kRed));
        main.attached.show();
        const RECT r = windowRect(main.window());
        FrameRecorder frames;
        SleepRecorder sleeps;
        const HWND w = main.window();
        SendMessageA(w, WM_CLOSE, 0, 0);
        const auto plan = closeFramePlan(11, r);
        const auto& list = frames.frames(w);
        expectFramesFollowPlan(list, plan, "tv off");
        // Ten plan rows but nine frames, because the last row's height is negative.
        ASSERT_EQ(list.size(), 9u);
        EXPECT_EQ(sleeps.sleeps(), sleepsOf(plan));
        // Frame 7 is still the shrinking red image.
        EXPECT_EQ(list[6].pixel(300, 60), kRed);
        // Frame 8: the full-width streak over white at alpha 50; frame 9: half as wide over 30
        // (premultiplied, as the surfaces hold it).
        EXPECT_EQ(list[7].pixel(5, 5), 0x32323232u);
        EXPECT_EQ(list[7].pixel(294, 33), 0xFFFFFFFFu);
        EXPECT_EQ(list[8].pixel(20, 2), 0x1E1E1E1Eu);
        EXPECT_EQ(list[8].pixel(294, 8), 0xFFFFFFFFu);
        // Frame 9's streak starts at x = 147, so (100, 8) lies outside it.
        EXPECT_NE(list[8].pixel(100, 8), 0xFFFFFFFFu);
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// The message dialog's window: it bounces in on its first paint and pulses out on close.
TEST(ShowAnimation, DialogBouncesInAndPulsesOut) {
    SurfaceCountScope surfaces;
    {
        // A bordered, rounded white dialog at (100, 80), sized 321 x 150, that bounces in (3) and
        // pulses out (2).
        Form dialog;
        CreateOptions o;
        o.x = 100;
        o.y = 80;
        o.width = 321;
        o.height = 150;
        o.title = "dialog";
        o.backgroundColor = 0xFFFFFF;
        o.border = true;
        o.borderColor = 0x606060;
        o.roundedCorners = true;
        o.showAnimation = 3;
        o.closeAnimation = 2;
        o.captionButtons = 1;
        FrameRecorder frames;
        SleepRecorder sleeps;
        const HWND w = dialog.create(o);
        ASSERT_TRUE(w);
        // Pumping messages lets the first paint run, and that paint plays the bounce.
        pumpMessages(50);
        const RECT r = windowRect(w);
        // The plan is built from the requested rectangle (100, 80, 421, 230), and its last row
        // must equal the window's actual rectangle.
        const auto show = showFramePlan(3, RECT{100, 80, 421, 230});
        expectFramesFollowPlan(frames.frames(w), show, "bounce");
        EXPECT_EQ(sleeps.sleeps(), sleepsOf(show));
        EXPECT_TRUE(sameRect(rowRect(show.back()), r));

        // Clearing keeps the show frames out of the close check.
        frames.clear();
        SendMessageA(w, WM_CLOSE, 0, 0);
        expectFramesFollowPlan(frames.frames(w), closeFramePlan(2, r), "pulse");
        EXPECT_FALSE(IsWindow(w));
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// Shrinking drops rows: each frame keeps the two colours, never the AND of them (black).
TEST(CloseAnimation, ShrunkFramesKeepTheirColours) {
    // Rows alternate red and green. Shrinking drops whole rows, so any blended or ANDed pixel
    // fails the exact-colour assertion.
    const auto rows = [](int, int y) { return y % 2 ? kRed : kGreen; };
    struct Case {
        const char* name;
        int show, close;
    };
    for (const Case c : {Case{"to top", 0, 5}, Case{"bounce", 3, 0}}) {
        SurfaceCountScope surfaces;
        {
            AnimatedForm form(200, 120, animatedOptions(0, c.close), rows);
            FrameRecorder frames;
            SleepRecorder sleeps;
            // Bounce frame 1 is shrunk, and so is to-top frame 1, which is shorter than the form.
            if (c.show) showZoomBounce(form.window(), 1);
            else closeToTop(form.window());
            ASSERT_FALSE(frames.frames(form.window()).empty()) << c.name;
            const auto& f = frames.frames(form.window()).front();
            const int w = f.call.rect.right - f.call.rect.left, h = f.call.rect.bottom - f.call.rect.top;
            int reds = 0, greens = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::uint32_t p = f.pixel(x, y);
                    ASSERT_TRUE(p == kRed || p == kGreen) << c.name << ' ' << x << ',' << y << ' ' << std::hex << p;
                    (p == kRed ? reds : greens)++;
                }
            EXPECT_GT(reds, 0) << c.name;
            EXPECT_GT(greens, 0) << c.name;
        }
        EXPECT_EQ(surfaces.net(), 0) << c.name;
    }
}

// The answer the closing query routine returns; each case sets it before sending WM_CLOSE.
std::uintptr_t queryAnswer = 1;
std::uintptr_t CALLBACK closingQuery(std::uintptr_t) { return queryAnswer; }

TEST(CloseAnimation, ClosingQueryAndAnimationNumbers) {
    struct Case {
        std::uintptr_t answer;
        int closeAnimation;
        bool closes;
        int frames;
    };
    // Only answer 1 lets the form close; 0 and 2 keep it open, with no frames and its shadow still
    // shown. Close numbers 0 and 12 close without animating.
    const Case cases[] = {
        {0, 5, false, 0}, {2, 5, false, 0}, {1, 5, true, 10}, {1, 0, true, 0}, {1, 12, true, 0},
    };
    for (const Case& c : cases) {
        SurfaceCountScope surfaces;
        {
            AnimatedForm form(160, 100, animatedOptions(0, c.closeAnimation), solidFace(kBlue));
            form.attached.form.setClosingQueryRoutine(reinterpret_cast<RoutineAddress>(&closingQuery));
            form.attached.show();
            TestWindow shadow(0, 0, 10, 10, true);
            writeProp(form.window(), prop::shadowWindow, reinterpret_cast<std::intptr_t>(shadow.get()));
            queryAnswer = c.answer;
            FrameRecorder frames;
            SleepRecorder sleeps;
            const HWND w = form.window();
            SendMessageA(w, WM_CLOSE, 0, 0);
            EXPECT_EQ(frames.count(w), c.frames) << c.answer << ' ' << c.closeAnimation;
            EXPECT_EQ(!IsWindow(w), c.closes) << c.answer << ' ' << c.closeAnimation;
            EXPECT_EQ(IsWindowVisible(shadow.get()) != 0, !c.closes) << c.answer << ' ' << c.closeAnimation;
        }
        EXPECT_EQ(surfaces.net(), 0);
    }
}

TEST(CloseAnimation, FadeAddsTheStyleOnlyToAFormNotLayered) {
    // layered is closeFade's argument, not the form's, since the form is created without the
    // layered style. The style stays absent when the caller says the form is layered, and is added
    // when it says it is not.
    for (int layered : {1, 0}) {
        SurfaceCountScope surfaces;
        {
            AnimatedForm form(160, 100, animatedOptions(0, 0, false), solidFace(kBlue));
            FrameRecorder frames;
            SleepRecorder sleeps;
            closeFade(form.window(), layered);
            EXPECT_EQ(hasLayeredStyle(form.window()), layered ? 0 : 1);
            // 316 ms is the fade plan's pause total, and the last frame reaches alpha 0.
            EXPECT_EQ(sleeps.total(), 316);
            ASSERT_EQ(frames.count(form.window()), 10);
            EXPECT_EQ(frames.last(form.window()).call.alpha, 0);
        }
        EXPECT_EQ(surfaces.net(), 0) << layered;
    }
}

TEST(ShowAnimation, FormNotLayeredEndsPlainAndRepaints) {
    SurfaceCountScope surfaces;
    {
        AnimatedForm form(160, 100, animatedOptions(0, 0, false), solidFace(kBlue));
        form.attached.show();
        // Validating first means any update region left afterwards came from the animation.
        ValidateRect(form.window(), nullptr);
        FrameRecorder frames;
        SleepRecorder sleeps;
        // Ten frames on a form that is not layered. Afterwards the layered style is gone and the
        // whole 160 x 100 client is invalid, so the plain form repaints.
        showZoom(form.window(), 0);
        EXPECT_EQ(frames.count(form.window()), 10);
        EXPECT_EQ(hasLayeredStyle(form.window()), 0);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(form.window(), &update, FALSE));
        EXPECT_TRUE(sameRect(update, RECT{0, 0, 160, 100}));
    }
    EXPECT_EQ(surfaces.net(), 0);
}

TEST(ShowAnimation, PlayShowAnimationNumbers) {
    struct Case {
        std::optional<int> number;
        int frames;
        int sleepTotal;
    };
    // With no argument, ten frames totalling 220 ms are presented, the same total as the fade
    // plan. 0 and 11 present only a final frame at full alpha and never sleep.
    const Case cases[] = {{std::nullopt, 10, 220}, {0, 1, 0}, {11, 1, 0}};
    for (const Case& c : cases) {
        SurfaceCountScope surfaces;
        {
            AnimatedForm form(160, 100, animatedOptions(0, 0), solidFace(kBlue));
            form.attached.show();
            const RECT r = windowRect(form.window());
            FrameRecorder frames;
            SleepRecorder sleeps;
            if (c.number) form.attached.form.playShowAnimation(*c.number);
            else form.attached.form.playShowAnimation();
            ASSERT_EQ(frames.count(form.window()), c.frames);
            EXPECT_EQ(sleeps.total(), c.sleepTotal);
            for (const auto& f : frames.frames(form.window())) EXPECT_TRUE(sameRect(f.call.rect, r));
            EXPECT_EQ(frames.last(form.window()).call.alpha, 255);
        }
        EXPECT_EQ(surfaces.net(), 0);
    }
}

// A window that is not a skinned form is animated from its own pixels.
TEST(CloseAnimation, PlainWindowClosesFromItsSnapshot) {
    SurfaceCountScope surfaces;
    {
        // Not a skinned form, so the close has to work from what the window itself shows.
        TestWindow plain(80, 80, 120, 90, true);
        pumpMessages();
        {
            // GDI colours are 0x00BBGGRR while frame pixels are ARGB, so RGB(0x20, 0x80, 0xC0)
            // reads back as 0x2080C0 once alpha is masked off.
            win::WindowDC dc(plain.get());
            win::unique_hbrush brush(CreateSolidBrush(RGB(0x20, 0x80, 0xC0)));
            RECT all{0, 0, 120, 90};
            FillRect(dc.get(), &all, brush.get());
        }
        FrameRecorder frames;
        SleepRecorder sleeps;
        closeToTop(plain.get());
        // (80, 80) sized 120 x 90 gives a right edge of 200 and a bottom of 170.
        const auto plan = closeFramePlan(5, RECT{80, 80, 200, 170});
        expectFramesFollowPlan(frames.frames(plain.get()), plan, "plain");
        ASSERT_EQ(frames.count(plain.get()), 10);
        EXPECT_EQ(frames.frames(plain.get())[0].pixel(60, 40) & 0xFFFFFF, 0x2080C0u);
    }
    EXPECT_EQ(surfaces.net(), 0);
}

// The bounce and both flips compose the window: one that is not a skinned form is left alone.
TEST(ShowAnimation, ComposingAnimationsLeaveOtherWindowsAlone) {
    TestWindow plain(80, 80, 120, 90, true);
    FrameRecorder frames;
    SleepRecorder sleeps;
    // Each call must return without presenting, sleeping or adding the layered style.
    showZoomBounce(plain.get(), 0);
    showFlip3D(plain.get(), 0);
    closeFlip3D(plain.get());
    EXPECT_EQ(frames.count(plain.get()), 0);
    EXPECT_TRUE(sleeps.sleeps().empty());
    EXPECT_EQ(hasLayeredStyle(plain.get()), 0);
}

}  // namespace
