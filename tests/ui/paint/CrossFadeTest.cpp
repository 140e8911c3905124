// Background changes and their cross-fade on real layered forms: ticks are sent as
// WM_TIMER 768 (Wine's timers fire loosely), frames are read at the presenter.
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace painttest;

namespace {

constexpr int kOld = 0x0000FF;  // red, 0x00BBGGRR
constexpr int kNew = 0xFF8000;  // a blue with some green
constexpr int kThird = 0x00FF00;

std::uint32_t argbOf(int color) { return kx::colorToArgb(static_cast<std::uint32_t>(color), 255); }

// The new colour at alpha a over the old one, channel by channel.
std::uint32_t mix(int newColor, int oldColor, int a) {
    const std::uint32_t n = argbOf(newColor), o = argbOf(oldColor);
    std::uint32_t out = 0xFF000000;
    for (int shift : {0, 8, 16}) {
        const int nc = (n >> shift) & 0xFF, oc = (o >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(nc * a / 255 + oc * (255 - a) / 255) << shift;
    }
    return out;
}

void expectNear(std::uint32_t got, std::uint32_t want, const std::string& what) {
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
            << what << std::hex << " got " << got << " want " << want;
}

AttachOptions solid(int color) {
    AttachOptions o;
    o.layered = true;
    o.backgroundColor = color;
    o.showTitle = false;
    return o;
}

struct FadingForm {
    AttachedForm f{200, 100, solid(kOld)};
    FadingForm() { f.show(); }
    HWND window() const { return f.window(); }
    void tick(WPARAM id = kCrossFadeTimerId) { SendMessageA(window(), WM_TIMER, id, 0); }
    std::intptr_t prop(const char* name) const { return readProp(window(), name); }
};

}  // namespace

TEST(CrossFade, TenTicksFromTheOldBackgroundToTheNew) {
    FadingForm ff;
    FrameRecorder frames;
    SurfaceCountScope surfaces;
    const int headroom = gdiHandleHeadroom();
    ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true);
    EXPECT_EQ(frames.count(ff.window()), 0) << "nothing is drawn at the start";
    EXPECT_EQ(ff.prop(prop::crossFading), 1);
    EXPECT_EQ(ff.prop(prop::crossFadeAlpha), 25);
    EXPECT_NE(ff.prop(prop::crossFadeSource), 0);
    for (int k = 1; k <= 10; ++k) {
        ff.tick();
        ASSERT_EQ(frames.count(ff.window()), k);
        const std::uint32_t got = frames.last(ff.window()).pixel(100, 50);
        if (k < 10)
            expectNear(got, mix(kNew, kOld, 25 * k), "tick " + std::to_string(k));
        else
            EXPECT_EQ(got, argbOf(kNew)) << "the last tick shows the new background plainly";
    }
    EXPECT_EQ(ff.prop(prop::crossFading), 0);
    EXPECT_EQ(ff.prop(prop::crossFadeSource), 0);
    EXPECT_EQ(ff.prop(prop::crossFadeAlpha), 0);
    EXPECT_FALSE(ff.f.form.fadePreviousDC);
    // A tick after the end (one already queued) presents nothing.
    ff.tick();
    EXPECT_EQ(frames.count(ff.window()), 10);
    EXPECT_EQ(surfaces.net(), 0);
    EXPECT_EQ(gdiHandleHeadroom(), headroom);
}

TEST(CrossFade, OnlyTheFadeTimerTicks) {
    FadingForm ff;
    FrameRecorder frames;
    ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true);
    ff.tick(769);
    EXPECT_EQ(frames.count(ff.window()), 0);
    ff.tick();
    EXPECT_EQ(frames.count(ff.window()), 1);
}

TEST(CrossFade, ARestartFadesFromTheLastRenderedBackground) {
    FadingForm ff;
    FrameRecorder frames;
    SurfaceCountScope surfaces;
    const int headroom = gdiHandleHeadroom();
    ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true);
    for (int k = 0; k < 3; ++k) ff.tick();
    ff.f.form.setBackgroundImage(kThird, {}, {}, {}, true);
    EXPECT_EQ(ff.prop(prop::crossFadeAlpha), 25);
    EXPECT_EQ(ff.f.form.fadeAlpha, 25);
    HDC source = reinterpret_cast<HDC>(ff.prop(prop::crossFadeSource));
    ASSERT_EQ(source, ff.f.form.fadePreviousDC.dc());
    EXPECT_EQ(surfacePixel(source, 100, 50), argbOf(kNew)) << "the source is the first fade's target";
    frames.clear();
    ff.tick();
    expectNear(frames.last(ff.window()).pixel(100, 50), mix(kThird, kNew, 25), "first tick of the restart");
    for (int k = 2; k <= 10; ++k) ff.tick();
    EXPECT_EQ(frames.count(ff.window()), 10);
    EXPECT_EQ(frames.last(ff.window()).pixel(100, 50), argbOf(kThird));
    EXPECT_EQ(surfaces.net(), 0);
    EXPECT_EQ(gdiHandleHeadroom(), headroom);
}

TEST(CrossFade, WithoutCrossFadeTheChangeShowsAtOnce) {
    FadingForm ff;
    FrameRecorder frames;
    ff.f.form.setBackgroundImage(kNew);
    ASSERT_EQ(frames.count(ff.window()), 1);
    EXPECT_EQ(frames.last(ff.window()).pixel(100, 50), argbOf(kNew));
    EXPECT_EQ(ff.prop(prop::crossFading), 0);
}

TEST(CrossFade, RealTimersTakeAtLeastNinePeriods) {
    for (int period : {60, 30}) {
        FadingForm ff;
        FrameRecorder frames;
        const DWORD start = GetTickCount();
        ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true, period);
        while (ff.prop(prop::crossFading) == 1 && GetTickCount() - start < 5000) pumpMessages(5);
        const DWORD elapsed = GetTickCount() - start;
        EXPECT_EQ(ff.prop(prop::crossFading), 0) << period;
        EXPECT_GE(elapsed, static_cast<DWORD>(9 * period)) << period;
        EXPECT_EQ(frames.count(ff.window()), 10) << period;
    }
}

TEST(BackgroundChange, APlainWindowTakesThePictureColour) {
    AttachOptions o = solid(kOld);
    o.layered = false;
    AttachedForm f(200, 100, o);
    f.form.setBackgroundImage(0x123456, {}, kxtest::makePicture(40, 30, [](int, int) { return 0xFF00FF00u; }));
    EXPECT_EQ(f.form.backgroundColor, 0x00FF00) << "the sampled colour, not the one given";
    EXPECT_EQ(f.form.pictureWidth, 40);
    EXPECT_EQ(f.form.pictureHeight, 30);
}

TEST(BackgroundChange, ALayeredWindowKeepsTheColourGiven) {
    FadingForm ff;
    ff.f.form.setBackgroundImage(0x123456, {}, kxtest::makePicture(40, 30, [](int, int) { return 0xFF00FF00u; }));
    EXPECT_EQ(ff.f.form.backgroundColor, 0x123456);
    EXPECT_EQ(surfacePixel(ff.f.form.backgroundDC(), 10, 10), 0xFF00FF00u);
    EXPECT_EQ(surfacePixel(ff.f.form.backgroundDC(), 100, 50), argbOf(0x123456));
}

TEST(BackgroundChange, AnEmbeddedFormChangesNothingUntilItPaints) {
    AttachOptions hostOptions = solid(kOld);
    hostOptions.layered = false;
    AttachedForm host(300, 200, hostOptions);
    host.show();
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 20, 100, 60, host.window(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    Form embedded;
    AttachChildOptions o;
    o.hostWindow = host.window();
    o.backgroundColor = kOld;
    o.backgroundAlpha = 255;
    ASSERT_EQ(embedded.attachToChildWindow(child, o), child);
    embedded.renderBackground();
    const std::uint32_t before = surfacePixel(embedded.backgroundDC(), 50, 30);
    FrameRecorder frames;
    embedded.repaintNeeded = 0;
    embedded.setBackgroundImage(kNew, {}, {}, {}, true);
    EXPECT_EQ(surfacePixel(embedded.backgroundDC(), 50, 30), before);
    EXPECT_EQ(embedded.repaintNeeded, 1);
    EXPECT_EQ(readProp(child, prop::crossFading), 0) << "an embedded form does not fade";
    EXPECT_EQ(frames.count(host.window()), 0);
    DestroyWindow(child);
}
