// Background changes and their cross-fade on real forms: ticks are sent as WM_TIMER 768
// (Wine's timers fire loosely), frames are read at the presenter or from the window.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "PaintTestSupport.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"

using namespace painttest;

namespace {

constexpr int kOld = 0x0000FF;  // red, 0x00BBGGRR
constexpr int kNew = 0xFF8000;  // a blue with some green
constexpr int kThird = 0x00FF00;

// Opaque ARGB of a 0x00BBGGRR colour, as the presented frames hold it.
std::uint32_t argbOf(int color) { return kx::colorToArgb(static_cast<std::uint32_t>(color), 255); }

// The new colour at alpha a over the old one, channel by channel.
std::uint32_t mix(int newColor, int oldColor, int a) {
    const std::uint32_t n = argbOf(newColor), o = argbOf(oldColor);
    std::uint32_t out = 0xFF000000;
    for (int shift : {0, 8, 16}) {
        const int nc = (n >> shift) & 0xFF, oc = (o >> shift) & 0xFF;
        // Each term is divided separately, so the sum can be one below the form's own rounding;
        // expectNear allows 1. With a = 25, a new channel of 255 over an old 0 gives 25.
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

// A shown 200 x 100 layered form, solid red. tick sends WM_TIMER synchronously, so each call runs
// one fade step before returning; prop reads a window property of the form.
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
    // Starting the fade sets the alpha to 25 and keeps a copy of the old background as its source,
    // but presents nothing.
    ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true);
    EXPECT_EQ(frames.count(ff.window()), 0) << "nothing is drawn at the start";
    EXPECT_EQ(ff.prop(prop::crossFading), 1);
    EXPECT_EQ(ff.prop(prop::crossFadeAlpha), 25);
    EXPECT_NE(ff.prop(prop::crossFadeSource), 0);
    for (int k = 1; k <= 10; ++k) {
        ff.tick();
        ASSERT_EQ(frames.count(ff.window()), k);
        const std::uint32_t got = frames.last(ff.window()).pixel(100, 50);
        // Tick k shows the new colour at alpha 25 * k over the old, 225 at tick 9. Tick 10 shows
        // the new background plainly instead of at 250.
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
    // Unchanged surface counts and GDI headroom mean the fade released the previous surface and
    // anything else it created.
    EXPECT_EQ(surfaces.net(), 0);
    EXPECT_EQ(gdiHandleHeadroom(), headroom);
}

TEST(CrossFade, OnlyTheFadeTimerTicks) {
    FadingForm ff;
    FrameRecorder frames;
    ff.f.form.setBackgroundImage(kNew, {}, {}, {}, true);
    // A WM_TIMER with any other id, here 769, is not a fade step.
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
    // Three ticks in, the background is at alpha 75 between red and the first new colour.
    for (int k = 0; k < 3; ++k) ff.tick();
    ff.f.form.setBackgroundImage(kThird, {}, {}, {}, true);
    EXPECT_EQ(ff.prop(prop::crossFadeAlpha), 25);
    EXPECT_EQ(ff.f.form.fadeAlpha, 25);
    HDC source = reinterpret_cast<HDC>(ff.prop(prop::crossFadeSource));
    ASSERT_EQ(source, ff.f.form.fadePreviousDC.dc());
    // The restart's source is the first fade's target at full strength, not the partly blended
    // frame on screen, so the restart begins from 25 of the third colour over that target.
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
    // Without the cross-fade flag the change is presented at once as a single frame and no fade
    // state is set.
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
        // The last argument is the timer period in milliseconds. Ten frames spaced one period
        // apart cannot finish in less than nine periods; the 5000 ms cap only keeps a stalled fade
        // from hanging the test.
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
    // A plain window replaces the colour given with the colour sampled from the picture, here its
    // uniform green 0x00FF00, and records the picture's size.
    f.form.setBackgroundImage(0x123456, {}, kxtest::makePicture(40, 30, [](int, int) { return 0xFF00FF00u; }));
    EXPECT_EQ(f.form.backgroundColor, 0x00FF00) << "the sampled colour, not the one given";
    EXPECT_EQ(f.form.pictureWidth, 40);
    EXPECT_EQ(f.form.pictureHeight, 30);
}

TEST(BackgroundChange, ALayeredWindowKeepsTheColourGiven) {
    FadingForm ff;
    // A layered window keeps the colour given: the 40 x 30 picture covers (10, 10), while (100,
    // 50) outside it shows the colour.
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
    // An embedded form neither renders nor fades on a change: its surface stays as before, the
    // host presents nothing, and it only marks itself for repainting.
    embedded.setBackgroundImage(kNew, {}, {}, {}, true);
    EXPECT_EQ(surfacePixel(embedded.backgroundDC(), 50, 30), before);
    EXPECT_EQ(embedded.repaintNeeded, 1);
    EXPECT_EQ(readProp(child, prop::crossFading), 0) << "an embedded form does not fade";
    EXPECT_EQ(frames.count(host.window()), 0);
    DestroyWindow(child);
}

namespace {

// Counts one message sent to each window of this thread while it lives.
class SentMessageCounter {
public:
    // The hook procedure receives no user data, so the live counter is reached through the static
    // active_; only one instance can count at a time. WH_CALLWNDPROC on this thread sees messages
    // delivered by SendMessage.
    explicit SentMessageCounter(UINT message) : message_(message) {
        active_ = this;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &SentMessageCounter::observe, nullptr, GetCurrentThreadId());
    }
    ~SentMessageCounter() {
        if (hook_) UnhookWindowsHookEx(hook_);
        active_ = nullptr;
    }
    SentMessageCounter(const SentMessageCounter&) = delete;
    SentMessageCounter& operator=(const SentMessageCounter&) = delete;
    bool hooked() const { return hook_ != nullptr; }
    int count(HWND window) const {
        auto it = counts_.find(window);
        return it == counts_.end() ? 0 : it->second;
    }

private:
    static LRESULT CALLBACK observe(int code, WPARAM wParam, LPARAM lParam) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Counts are kept per target window, and the hook always chains on.
        if (code == HC_ACTION && active_ && sent->message == active_->message_) ++active_->counts_[sent->hwnd];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static SentMessageCounter* active_;
    UINT message_;
    HHOOK hook_ = nullptr;
    std::map<HWND, int> counts_;
};
SentMessageCounter* SentMessageCounter::active_ = nullptr;

// The window's pixels as the screen holds them, 0x00RRGGBB.
std::vector<std::uint32_t> windowPixels(HWND window, int w, int h) {
    // GetWindowDC covers the whole window, non-client area included. Its pixels are copied to a
    // memory surface and the alpha byte is masked off, since only colour is compared.
    kx::MemorySurface copy = kx::createBlankDCForRect(RECT{0, 0, w, h});
    {
        win::WindowDC dc(window, GetWindowDC(window));
        BitBlt(copy.dc(), 0, 0, w, h, dc.get(), 0, 0, SRCCOPY);
    }
    std::vector<std::uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(surfacePixel(copy.dc(), x, y) & 0xFFFFFF);
    return out;
}

}  // namespace

// A form that is not layered puts every fade frame into its whole window around its
// embedded forms, and tells each of them once a tick, so that their underlay follows.
TEST(CrossFade, APlainWindowBlitsEachFrameAndTellsItsEmbeddedForms) {
    AttachOptions o = solid(kOld);
    o.layered = false;
    AttachedForm f(200, 100, o);
    const RECT childRects[] = {{20, 20, 80, 60}, {120, 30, 170, 80}};
    // No colour: the host shows through.
    EmbeddedForm first(f.window(), childRects[0]), second(f.window(), childRects[1]);
    const HWND childWindows[] = {first.window(), second.window()};
    for (HWND w : childWindows) ASSERT_EQ(readProp(w, prop::embeddedChild), 1);
    f.show();
    // A plain top-level form shows its first frame at its first resize.
    SendMessageA(f.window(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100));
    pumpMessages(100);
    const std::vector<std::uint32_t> shownBefore = windowPixels(f.window(), 200, 100);
    for (POINT p : {POINT{10, 10}, POINT{50, 40}, POINT{150, 50}})
        ASSERT_EQ(shownBefore[static_cast<size_t>(p.y) * 200 + p.x], argbOf(kOld) & 0xFFFFFF) << p.x << ',' << p.y;
    auto inChild = [&](int x, int y) {
        for (const RECT& r : childRects)
            if (PtInRect(&r, POINT{x, y})) return true;
        return false;
    };

    // The hook is installed before the fade starts so that the start itself is checked to tell
    // nobody.
    SentMessageCounter told(MSG_BACKGROUND_CHANGED);
    ASSERT_TRUE(told.hooked());
    // A period no real tick reaches: the ticks below are sent.
    f.form.setBackgroundImage(kNew, {}, {}, {}, true, 600000);
    for (HWND w : childWindows) EXPECT_EQ(told.count(w), 0) << "the start tells nobody";
    for (int k = 1; k <= 5; ++k) {
        SendMessageA(f.window(), WM_TIMER, kCrossFadeTimerId, 0);
        // Each tick tells every embedded form exactly once and the host not at all.
        for (HWND w : childWindows) ASSERT_EQ(told.count(w), k) << "tick " << k;
    }
    EXPECT_EQ(told.count(f.window()), 0);

    // The middle frame, alpha 125, over the whole window; the forms' rectangles are theirs.
    HDC frame = surfaceProperty(f.window(), prop::imageCache);
    ASSERT_NE(frame, nullptr);
    // Five ticks of 25 give alpha 125.
    expectNear(surfacePixel(frame, 100, 10), mix(kNew, kOld, 125), "the composed middle frame");
    const std::vector<std::uint32_t> shown = windowPixels(f.window(), 200, 100);
    int wrong = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const size_t i = static_cast<size_t>(y) * 200 + x;
            // Before messages are pumped the embedded forms have not repainted, so their
            // rectangles still show what they showed before the fade; everything else is the
            // frame.
            const std::uint32_t want = inChild(x, y) ? shownBefore[i] : surfacePixel(frame, x, y) & 0xFFFFFF;
            if (shown[i] != want && ++wrong <= 5)
                ADD_FAILURE() << "window at " << x << ',' << y << std::hex << ": " << shown[i] << ", not " << want;
        }
    EXPECT_EQ(wrong, 0);

    // Told and repainted, the forms show the host's frame under them.
    pumpMessages(100);
    // After pumping, the embedded forms have repainted from the host's frame, so their corners
    // match it.
    const std::vector<std::uint32_t> repainted = windowPixels(f.window(), 200, 100);
    for (const RECT& r : childRects)
        for (POINT p : {POINT{r.left, r.top}, POINT{r.right - 1, r.bottom - 1}})
            EXPECT_EQ(repainted[static_cast<size_t>(p.y) * 200 + p.x], surfacePixel(frame, p.x, p.y) & 0xFFFFFF)
                << "form at " << p.x << ',' << p.y;

    for (int k = 6; k <= 10; ++k) SendMessageA(f.window(), WM_TIMER, kCrossFadeTimerId, 0);
    for (HWND w : childWindows) EXPECT_EQ(told.count(w), 10);
    EXPECT_EQ(windowPixels(f.window(), 200, 100)[10 * 200 + 100], argbOf(kNew) & 0xFFFFFF);
    // Once the tenth tick has ended the fade, a further tick tells the embedded forms nothing.
    SendMessageA(f.window(), WM_TIMER, kCrossFadeTimerId, 0);
    for (HWND w : childWindows) EXPECT_EQ(told.count(w), 10) << "a tick after the end";
}
