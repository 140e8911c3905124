// Every kind of control ended while its window lives, in the middle of what it runs (a fade,
// an animation, a shimmer, a slideshow, the pointer over it): afterwards nothing the window
// keeps reaches the dead object, no timer of it runs, no tooltip window of it is left, and
// its surfaces, thunks and GDI objects are back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "graphics/Graphics.h"
#include "graphics/ImageStrip.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/controls/CaptionButtonBar.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/LinkLabel.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/ShapeBox.h"
#include "ui/core/ExecutableMemory.h"
#include "ui/core/GlyphStrips.h"
#include "ui/core/WindowRegistry.h"

using namespace controltest;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kGrey = 0xFF808080;
constexpr int kX = 40, kY = 40, kW = 100, kH = 30;
constexpr POINT kCentre{kX + kW / 2, kY + kH / 2};

// Calls that reached an object after its end. A dead object's table of virtual operations
// is one of these in every place: on x64 the caller cleans up, so one routine stands in
// for every operation.
int deadCalls = 0;
std::uintptr_t deadOperation() {
    ++deadCalls;
    return 0;
}
using DeadOperation = std::uintptr_t (*)();
DeadOperation deadTable[512];

// Room for one control. After its end the bytes are overwritten to name the dead table,
// so a call through a thunk or a timer that still names the object is counted instead of
// running on whatever the memory holds.
class Grave {
public:
    Grave() {
        for (DeadOperation& op : deadTable) op = &deadOperation;
    }
    ~Grave() { end(); }
    Grave(const Grave&) = delete;
    Grave& operator=(const Grave&) = delete;

    template <typename T>
    T& make() {
        static_assert(sizeof(T) <= sizeof(bytes_), "room for the control");
        T* control = new (bytes_) T();
        live_ = control;
        return *control;
    }
    Control* live() const { return live_; }
    void end() {
        if (!live_) return;
        live_->~Control();
        live_ = nullptr;
        std::memset(bytes_, 0, sizeof bytes_);
        DeadOperation* table = deadTable;
        std::memcpy(bytes_, &table, sizeof table);
    }

private:
    alignas(std::max_align_t) unsigned char bytes_[4096];
    Control* live_ = nullptr;
};

ByteBlock solidPng(int w, int h, std::uint32_t argb) {
    return kxtest::makePicture(w, h, [argb](int, int) { return argb; });
}

kx::ImageStrip fourFrameStrip() {
    const ByteBlock png = kxtest::makePicture(4 * 21 - 1, 20, [](int x, int) {
        constexpr std::uint32_t frames[] = {kRed, kGreen, kBlue, kGrey};
        return x % 21 == 20 ? 0xFFFF00FF : frames[x / 21];
    });
    kx::ImageStrip strip;
    strip.load(png);
    return strip;
}

// The pointer on the window's point, as the form sees it move there.
void pointAt(HWND window, POINT p) {
    POINT screen = p;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    painttest::pumpMessages(40);
}

BOOL CALLBACK countTooltip(HWND window, LPARAM count) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int tooltipWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countTooltip, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The control's rectangle of the last frame presented.
std::vector<std::uint32_t> presentedPlace(const painttest::FrameRecorder& frames, HWND window) {
    std::vector<std::uint32_t> pixels;
    const painttest::FrameRecorder::Frame& frame = frames.last(window);
    for (int y = kY; y < kY + kH; ++y)
        for (int x = kX; x < kX + kW; ++x) pixels.push_back(frame.pixel(x, y));
    return pixels;
}

struct Kind {
    const char* name;
    int tooltips;  // tooltip windows the control makes
    // Creates the control at (kX, kY, kW, kH) and sets it running; its item index.
    std::function<int(Grave&, HWND)> start;
};

// A fade towards red starts; its item index.
int startFade(Control& c) {
    kx::MemorySurface red = kx::createBlankDCForRect(RECT{0, 0, kW, kH});
    {
        kx::Graphics g;
        g.createFromHdc(red.dc());
        g.clear(kRed);
    }
    c.startTransition(std::move(red));
    return c.itemIndex();
}

const Kind kinds[] = {
    {"label fading", 0,
     [](Grave& g, HWND w) {
         LabelCreate c;
         c.parent = w;
         c.x = kX, c.y = kY, c.width = kW, c.height = kH;
         c.text = "正在安装...";
         c.backColour = 0x0000FF;
         c.backAlpha = 255;
         Label& label = g.make<Label>();
         label.create(c);
         label.repaint();
         return startFade(label);
     }},
    {"link hovered and fading", 0,
     [](Grave& g, HWND w) {
         LinkLabelCreate c;
         c.parent = w;
         c.x = kX, c.y = kY, c.width = kW, c.height = kH;
         c.text = "kX";
         c.url = "https://example.org/kx";
         c.backColour = 0x00FF00;
         c.backAlpha = 255;
         LinkLabel& link = g.make<LinkLabel>();
         link.create(c);
         link.repaint();
         pointAt(w, kCentre);
         return startFade(link);
     }},
    {"image box in a slideshow", 0,
     [](Grave& g, HWND w) {
         ImageBoxCreate c;
         c.parent = w;
         c.x = kX, c.y = kY, c.width = kW, c.height = kH;
         c.picture = solidPng(kW, kH, kRed);
         ImageBox& box = g.make<ImageBox>();
         box.create(c);
         box.repaint();
         box.addImage(solidPng(kW, kH, kBlue));
         box.addImage(solidPng(kW, kH, kGreen));
         box.startSlideshow(1000);
         box.onTimer(0, WM_TIMER, box.fadeTimer(), 0);  // one slide half faded in
         return box.itemIndex();
     }},
    {"shape box fading", 0,
     [](Grave& g, HWND w) {
         ShapeBoxCreate c;
         c.parent = w;
         c.x = kX, c.y = kY, c.width = kW, c.height = kH;
         c.fillColour = 0xFF0000;
         c.fillAlpha = 255;
         ShapeBox& shape = g.make<ShapeBox>();
         shape.create(c);
         shape.repaint();
         return startFade(shape);
     }},
    {"text button hovered, fading, with a tip", 1,
     [](Grave& g, HWND w) {
         Button& b = g.make<Button>();
         b.createTextButton(w, 0, kX, kY, kW, kH, "官方网站", {}, 0x0000FF, {}, {}, nullptr, "提示");
         b.repaint();
         pointAt(w, kCentre);
         return b.itemIndex();
     }},
    {"check box in its check animation", 0,
     [](Grave& g, HWND w) {
         loadGlyphStrips();
         CheckBox& box = g.make<CheckBox>();
         box.create(w, 0, kX, kY, kW, kH, "同意KX驱动", 0, 1);
         box.repaint();
         box.checked(1);
         return box.itemIndex();
     }},
    {"picture check box hovered, with a tip", 1,
     [](Grave& g, HWND w) {
         CheckBox& box = g.make<CheckBox>();
         box.createImageCheckBox(w, 0, kX, kY, kW, kH, Text(), solidPng(kW, kH, kRed), solidPng(kW, kH, kGreen),
                                 {}, {}, nullptr, {}, "提示");
         box.repaint();
         pointAt(w, kCentre);
         return box.itemIndex();
     }},
    {"progress bar shimmering", 0,
     [](Grave& g, HWND w) {
         ProgressBarCreate c;
         c.parent = w;
         c.x = kX, c.y = kY, c.width = kW, c.height = kH;
         c.position = 60;
         c.backColor = 0x0000FF;
         c.backAlpha = 255;
         c.shimmerStyle = 1;
         ProgressBar& bar = g.make<ProgressBar>();
         bar.create(c);
         bar.repaint();
         // The start timer still runs; its first tick has started the sweep.
         bar.onTimer(0, WM_TIMER, bar.shimmerStartTimer(), 0);
         return bar.itemIndex();
     }},
    {"caption bar with an item hovered, fading, with its tip", 1,
     [](Grave& g, HWND w) {
         CaptionButtonBar& bar = g.make<CaptionButtonBar>();
         bar.create(w, 0, kX, kY, kW, kH, fourFrameStrip());
         for (const char* tip : {"最小化", "关闭"}) bar.insertItem(1, 2, 3, 4, Text(), tip);
         pointAt(w, POINT{kX + 5, kY + 10});  // over its first item
         pointAt(w, kCentre);
         return bar.itemIndex();
     }},
};

}  // namespace

TEST(ControlLifetime, EveryKindEndedMidLifeLeavesNothingBehindAndNothingCallsIt) {
    kxtest::startGdiplus();
    painttest::AttachedForm f(300, 200);
    painttest::FrameRecorder frames;
    f.show();
    HWND w = f.window();
    for (const Kind& kind : kinds) {
        // The first pass makes what the process keeps (fonts, pictures, cached thunks).
        for (int pass = 0; pass < 2; ++pass) {
            pointAt(w, POINT{250, 180});
            callFormProc(w, MSG_BACKGROUND_CHANGED, 0, 0);
            SendMessageA(w, WM_PAINT, 0, 5);
            const std::vector<std::uint32_t> before = presentedPlace(frames, w);
            const int tips = tooltipWindows();
            const std::size_t thunks = liveExecutableBlocks();
            const int headroom = painttest::gdiHandleHeadroom();
            painttest::SurfaceCountScope surfaces;
            TimerRecorder timers;
            routineCalls().clear();
            deadCalls = 0;
            {
                Grave grave;
                const int index = kind.start(grave, w);
                ASSERT_GT(index, 0) << kind.name;
                grave.live()->setDestroyRoutine(recordOneWord());
                EXPECT_TRUE(presentedPlace(frames, w) != before) << kind.name << ": the control shows";
                EXPECT_EQ(tooltipWindows(), tips + kind.tooltips) << kind.name;
                EXPECT_FALSE(timers.started.empty()) << kind.name << ": something runs";

                grave.end();
                EXPECT_EQ(windowRegistry.recordOf(w)->item(index)->free, 1) << kind.name;
                EXPECT_EQ(routineCalls(), (std::vector<std::vector<std::uintptr_t>>{{std::uintptr_t(index)}}))
                    << kind.name << ": the destroyed routine, with the item's index";

                // The pointer comes back over where it was, presses and leaves; the timers
                // would have ticked.
                pointAt(w, kCentre);
                PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kCentre.x, kCentre.y));
                PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(kCentre.x, kCentre.y));
                painttest::pumpMessages(150);
                pointAt(w, POINT{250, 180});
                EXPECT_EQ(deadCalls, 0) << kind.name << ": calls reached the dead object";
            }
            for (const TimerRecorder::Started& t : timers.started)
                EXPECT_NE(std::find(timers.killed.begin(), timers.killed.end(), t.id), timers.killed.end())
                    << kind.name << ": timer " << t.id << " (" << t.period << " ms) still runs";
            EXPECT_EQ(tooltipWindows(), tips) << kind.name;
            EXPECT_TRUE(presentedPlace(frames, w) == before) << kind.name << ": its face left the screen";
            if (pass == 0) continue;
            EXPECT_EQ(surfaces.net(), 0) << kind.name;
            EXPECT_EQ(liveExecutableBlocks(), thunks) << kind.name;
            EXPECT_EQ(painttest::gdiHandleHeadroom(), headroom) << kind.name;
        }
    }
}

// A container's end takes its children with it, each raising its own destroyed routine
// after the container's; the child objects live on, built again.
TEST(ControlLifetime, AContainersEndTakesItsChildren) {
    const struct Row {
        const char* name;
        bool objectDies;  // else destroy()
    } rows[] = {{"destroy", false}, {"the object dies", true}};
    kxtest::startGdiplus();
    painttest::AttachedForm f(300, 200);
    f.show();
    HWND w = f.window();
    for (const Row& row : rows) {
        const int tips = tooltipWindows();
        routineCalls().clear();
        Label label;
        Button button;
        int boxIndex = 0, labelIndex = 0, buttonIndex = 0;
        {
            Grave grave;
            ShapeBox& box = grave.make<ShapeBox>();
            ShapeBoxCreate c;
            c.parent = w;
            c.x = 20, c.y = 20, c.width = 200, c.height = 120;
            boxIndex = box.create(c);
            LabelCreate l;
            l.parent = w;
            l.container = boxIndex;
            l.x = 10, l.y = 10;
            l.text = "正在安装...";
            labelIndex = label.create(l);
            buttonIndex = button.createTextButton(w, boxIndex, 10, 50, 80, 25, "完成", {}, {}, {}, {}, nullptr, "提示");
            ASSERT_GT(labelIndex, 0) << row.name;
            ASSERT_GT(buttonIndex, 0) << row.name;
            for (Control* c : {static_cast<Control*>(&box), static_cast<Control*>(&label),
                               static_cast<Control*>(&button)})
                c->setDestroyRoutine(recordOneWord());
            if (row.objectDies)
                grave.end();
            else
                box.destroy();
        }
        const std::vector<std::vector<std::uintptr_t>> expected{
            {std::uintptr_t(boxIndex)}, {std::uintptr_t(labelIndex)}, {std::uintptr_t(buttonIndex)}};
        EXPECT_EQ(routineCalls(), expected) << row.name;
        WindowRecord* record = windowRegistry.recordOf(w);
        for (int index : {boxIndex, labelIndex, buttonIndex})
            EXPECT_EQ(record->item(index)->free, 1) << row.name << ", item " << index;
        EXPECT_EQ(label.itemIndex(), 0) << row.name;
        EXPECT_EQ(button.itemIndex(), 0) << row.name;
        EXPECT_EQ(tooltipWindows(), tips) << row.name << ": the child button's tip went with it";
    }
}
