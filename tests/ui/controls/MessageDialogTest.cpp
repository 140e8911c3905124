// The message dialog driven from inside its own modal loop: a thread timer finds the open
// box and answers it with real mouse messages, as a user would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "base/SystemSeams.h"
#include "graphics/Bitmap.h"
#include "graphics/ImageStrip.h"
#include "payload/PayloadTable.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/CaptionButtonBar.h"
#include "ui/controls/MessageDialog.h"
#include "ui/core/WindowRegistry.h"

using painttest::surfacePixel;

namespace {

// Every sound handed to the beep seam is recorded in order, so a test can check that one showing
// beeped exactly once and with which sound; SetUp empties the list.
std::vector<UINT> beeps;
BOOL WINAPI recordBeep(UINT sound) {
    beeps.push_back(sound);
    return TRUE;
}

// Runs one step each time the thread's timer fires while the dialog is open.
struct Driver {
    // The thread timer's callback carries no user data, so it reaches the live Driver through this
    // pointer. Each constructor replaces it and the destructor clears it, so only the newest
    // Driver runs its steps.
    static Driver* current;
    MessageDialog& dialog;
    std::vector<std::function<void(HWND)>> steps;
    size_t next = 0;
    UINT_PTR timer = 0;
    explicit Driver(MessageDialog& d) : dialog(d) { current = this; }
    ~Driver() {
        if (timer) KillTimer(nullptr, timer);
        current = nullptr;
    }
    // Runs at most one step per firing, and only while the dialog is open and steps remain; once
    // the steps are used up, later firings do nothing.
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        Driver* d = current;
        if (!d || !d->dialog.isOpen() || d->next >= d->steps.size()) return;
        d->steps[d->next++](d->dialog.window());
    }
    // A timer with no window is delivered by whatever loop pumps this thread's messages, which
    // here is the dialog's own modal loop, so the steps run inside show(). It fires about every 60
    // ms.
    void start() { timer = SetTimer(nullptr, 0, 60, &Driver::tick); }
};
Driver* Driver::current = nullptr;

// Puts the real cursor over the point and then posts a move, a press and a release in client
// coordinates. Because the messages are posted, the dialog handles them after the step returns to
// its modal loop.
void clickAt(HWND window, POINT p) {
    POINT screen = p;
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// The centre of a button of the bar, in the dialog window.
POINT centreOf(Control& c) {
    const RECT r = c.absoluteRect();
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Scans the window's items, starting at 1, for the first caption bar and aims 12 pixels in from
// its right edge, halfway down. When no caption bar is found it returns (0, 0).
POINT closeButtonOf(HWND window) {
    WindowRecord* record = windowRegistry.recordOf(window);
    for (int i = 1; record && i <= record->itemCount(); ++i) {
        const ItemRecord* item = record->item(i);
        if (item && item->kind == KIND_CAPTION_BAR) return POINT{item->rect.right - 12, (item->rect.top + item->rect.bottom) / 2};
    }
    return POINT{0, 0};
}

constexpr int kQuestionFrame = 1, kInformationFrame = 2, kExclamationFrame = 3;

// The frame of the icon strip that the icon box shows, matched pixel for pixel at the box's
// top-left corner; 0 without an icon box, -1 when its face is none of the frames.
int shownIconFrame(ImageBox& box) {
    // An icon box without an item index was never created, which the rows in this file record as
    // frame 0.
    if (box.itemIndex() <= 0) return 0;
    HDC face = box.faceDC();
    if (!face) return -1;
    kx::ImageStrip strip;
    strip.load(payloadBytes(PayloadId::dialogIconStrip));
    for (int n = 1; n <= strip.frameCount(); ++n) {
        kx::Bitmap frame;
        // Frames that fail to decode are skipped. Frames are numbered from 1, as in the row
        // tables.
        if (frame.loadFromBytes(strip.frameBytes(n)) != 1) continue;
        const int w = static_cast<int>(frame.getWidth()), h = static_cast<int>(frame.getHeight());
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The frame's pixel is premultiplied before it is compared with the surface. A
                // channel counts as wrong when it is off by more than 2, and the first frame with
                // no wrong channel is the answer.
                const std::uint32_t want = painttest::premultiplied(frame.getPixel(x, y));
                const std::uint32_t got = surfacePixel(face, x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    wrong += std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                      static_cast<int>((want >> shift) & 0xFF)) > 2;
            }
        if (wrong == 0) return n;
    }
    return -1;
}

std::string captionOf(HWND w) {
    char buffer[128] = {};
    // Captions longer than the 128-byte buffer are cut short.
    GetWindowTextA(w, buffer, sizeof buffer);
    return std::string(buffer);
}

struct DialogTest : public ::testing::Test {
    painttest::AttachedForm owner{588, 438};
    painttest::SleepRecorder sleeps;  // the show and close animations do not wait
    // For the fixture's lifetime, the dialog's beep goes to recordBeep instead of the system.
    seams::Override<seams::MessageBeepFn> beep{seams::messageBeep, &recordBeep};
    MessageDialog dialog;
    void SetUp() override {
        // The owner is shown before each test, so the dialog has a visible window to centre on and
        // to disable.
        owner.show();
        beeps.clear();
    }
};

TEST_F(DialogTest, StyleSixteenIsCentredOnItsOwnerWhichStaysDisabledWhileItIsOpen) {
    Driver driver(dialog);
    RECT box{};
    BOOL ownerEnabled = TRUE;
    std::string caption;
    driver.steps.push_back([&](HWND w) {
        GetWindowRect(w, &box);
        // Read inside the modal loop, while the box is open. The check after show() returns
        // confirms that the owner is enabled again.
        ownerEnabled = IsWindowEnabled(owner.window());
        caption = dialog.button(1).textCopy();
        clickAt(w, centreOf(dialog.button(1)));
    });
    driver.start();
    MessageDialogShow args;
    args.text = "未找到设备";
    args.style = 16;
    args.title = "出错了";
    EXPECT_EQ(dialog.show(owner.window(), args), DIALOG_OK);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(box.right - box.left, 321);
    EXPECT_EQ(box.bottom - box.top, 150);
    RECT o;
    GetWindowRect(owner.window(), &o);
    // (588 - 321) / 2 = 133 and (438 - 150) / 2 = 144 from the owner's top-left corner.
    EXPECT_EQ(box.left, o.left + (588 - 321) / 2);
    EXPECT_EQ(box.top, o.top + (438 - 150) / 2);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner.window()));
    EXPECT_EQ(caption, "确定");
    // A single showing beeps once, with its style's sound.
    EXPECT_EQ(beeps, std::vector<UINT>{0x30});
}

TEST_F(DialogTest, TheCloseButtonAndWmCloseAnswerMinusOne) {
    for (bool byButton : {true, false}) {
        // Each pass builds a fresh Driver. The previous one's destructor has killed its timer and
        // cleared `current`, so the old step cannot run again.
        Driver driver(dialog);
        driver.steps.push_back([&](HWND w) {
            if (byButton)
                clickAt(w, closeButtonOf(w));
            else
                PostMessageA(w, WM_CLOSE, 0, 0);
        });
        driver.start();
        MessageDialogShow args;
        args.text = "x";
        args.style = 16;
        EXPECT_EQ(dialog.show(owner.window(), args), DIALOG_CLOSED) << byButton;
        EXPECT_TRUE(IsWindowEnabled(owner.window()));
    }
}

TEST_F(DialogTest, EachStyleShowsItsButtonsAndAnswersWithTheirResults) {
    struct Row {
        int style;
        std::vector<Text> custom;
        int click;  // button position
        std::vector<std::string> captions;
        int result;
        UINT sound;
        int iconFrame;  // of the icon strip; 0: no icon
    };
    // For style 4, exactly two custom captions replace the two default ones. One caption or three
    // fall back to the defaults. Clicking the first custom button answers DIALOG_YES.
    const std::vector<Row> rows = {
        {0, {}, 1, {"确定"}, DIALOG_OK, 0x40, 0},
        {0x24, {}, 2, {"是", "否"}, DIALOG_NO, 0x30, kQuestionFrame},
        {0x10, {}, 1, {"确定"}, DIALOG_OK, 0x30, kExclamationFrame},
        {0x30, {}, 1, {"确定"}, DIALOG_OK, 0x30, kExclamationFrame},
        {0x41, {}, 2, {"确定", "取消"}, DIALOG_CANCEL, 0x40, kInformationFrame},
        {3, {}, 1, {"取消", "是", "否"}, DIALOG_CANCEL, 0x40, 0},
        {4, {"好", "不好"}, 1, {"好", "不好"}, DIALOG_YES, 0x40, 0},
        {4, {"好"}, 2, {"是", "否"}, DIALOG_NO, 0x40, 0},
        {4, {"a", "b", "c"}, 2, {"是", "否"}, DIALOG_NO, 0x40, 0},
    };
    for (const Row& row : rows) {
        beeps.clear();
        Driver driver(dialog);
        std::vector<std::string> captions;
        // -1 stays if the step never ran, which fails the comparison even for rows that expect no
        // icon.
        int icon = -1;
        driver.steps.push_back([&](HWND w) {
            // Only buttons with an item index were created, so the number of captions collected is
            // the number of buttons shown.
            for (int i = 1; i <= 3; ++i)
                if (dialog.button(i).itemIndex() > 0) captions.push_back(dialog.button(i).textCopy());
            icon = shownIconFrame(dialog.iconBox());
            clickAt(w, centreOf(dialog.button(row.click)));
        });
        driver.start();
        MessageDialogShow args;
        args.text = "?";
        args.style = row.style;
        args.buttonCaptions = row.custom;
        EXPECT_EQ(dialog.show(owner.window(), args), row.result) << row.style;
        EXPECT_EQ(captions, row.captions) << row.style;
        EXPECT_EQ(beeps, std::vector<UINT>{row.sound}) << row.style;
        EXPECT_EQ(icon, row.iconFrame) << row.style;
    }
}

TEST_F(DialogTest, ALongMessageWidensTheBoxToSixHundredThenGrowsItsHeight) {
    Driver driver(dialog);
    RECT box{};
    driver.steps.push_back([&](HWND w) {
        GetWindowRect(w, &box);
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    driver.start();
    MessageDialogShow args;
    // Thirty copies make the message far wider than 600 pixels. The width stops at 600, and the
    // wrapped text makes the box taller than the 150 minimum.
    for (int i = 0; i < 30; ++i) args.text += "安装失败，请重新启动后再试。";
    dialog.show(owner.window(), args);
    EXPECT_EQ(box.right - box.left, 600);
    EXPECT_GT(box.bottom - box.top, 150);
}

// What an open box presents: its size and caption and, item by item, each control's kind
// and text, marked when the control belongs to neither the dialog being shown nor its form.
std::vector<std::string> presented(HWND w, MessageDialog& dialog) {
    RECT r{};
    GetWindowRect(w, &r);
    char caption[128] = {};
    GetWindowTextA(w, caption, sizeof caption);
    std::vector<std::string> seen{std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + " " +
                                  caption};
    // A control that is a member of the dialog lies inside the dialog object's bytes, so an
    // address-range test tells the dialog's own controls from controls that belong to another
    // object. A copy that still pointed at its source's controls would show up as "(foreign)".
    const char* own = reinterpret_cast<const char*>(&dialog);
    WindowRecord* record = windowRegistry.recordOf(w);
    for (int i = 1; record && i <= record->itemCount(); ++i) {
        const ItemRecord* item = record->item(i);
        if (!item || item->free || !item->object) continue;
        const char* object = reinterpret_cast<const char*>(item->object);
        const bool member = (object >= own && object < own + sizeof dialog) ||
                            item->object == &*dialog.form().captionBar;
        seen.push_back(std::to_string(item->kind) + " " + item->object->textCopy() + (member ? "" : " (foreign)"));
    }
    return seen;
}

struct DialogCopyTest : public DialogTest {
    MessageDialogShow args;
    // These settings switch on every part the copy must carry: the title, a ticked check box and
    // two custom captions.
    DialogCopyTest() {
        args.text = "是否继续安装？";
        args.style = 0x24;
        args.title = "提示";
        args.showCheckBox = 1;
        args.checkCaption = "不再提示";
        args.checkInitial = 1;
        args.buttonCaptions = {"继续", "退出"};
    }
    // Shows the box of `args` through d, looks at it, during which `whileOpen` runs, and
    // answers it with its second button.
    std::vector<std::string> showAndLook(MessageDialog& d, const std::function<void()>& whileOpen = {}) {
        std::vector<std::string> seen;
        Driver driver(d);
        driver.steps.push_back([&](HWND w) {
            seen = presented(w, d);
            if (whileOpen) whileOpen();
            // With style 0x24, the second button answers DIALOG_NO, which showAndLook expects on
            // every showing.
            clickAt(w, centreOf(d.button(2)));
        });
        driver.start();
        EXPECT_EQ(d.show(owner.window(), args), DIALOG_NO);
        return seen;
    }
};

TEST_F(DialogCopyTest, ACopyOfAClosedDialogShowsTheSameBox) {
    const std::vector<std::string> original = showAndLook(dialog);
    // Beyond the size-and-caption entry, at least seven items must be listed, so an empty or
    // partial look cannot pass as equal.
    ASSERT_GE(original.size(), 8u) << "panels, icon, message, two buttons, check box";
    // Both copies are made while the source is closed. Each one must then show exactly the entries
    // the source showed, none of them foreign.
    MessageDialog constructed(dialog);
    MessageDialog assigned;
    assigned = dialog;
    EXPECT_EQ(showAndLook(constructed), original);
    EXPECT_EQ(showAndLook(assigned), original);
    EXPECT_EQ(showAndLook(dialog), original) << "the source is untouched";
}

// The open box's form and controls are items of its window: a copy takes the settings and
// stays closed, and shows the same box with controls of its own.
TEST_F(DialogCopyTest, ACopyOfAnOpenDialogTakesItsSettingsOnly) {
    for (const bool byAssignment : {false, true}) {
        std::unique_ptr<MessageDialog> copy;
        // Here the copy is made inside the modal loop, while the source's window and controls
        // exist.
        const std::vector<std::string> original = showAndLook(dialog, [&] {
            if (byAssignment) {
                copy = std::make_unique<MessageDialog>();
                *copy = dialog;
            } else {
                copy = std::make_unique<MessageDialog>(dialog);
            }
        });
        ASSERT_TRUE(copy) << byAssignment;
        EXPECT_FALSE(copy->isOpen()) << byAssignment;
        EXPECT_EQ(copy->text(), args.text) << byAssignment;
        EXPECT_EQ(copy->title(), args.title) << byAssignment;
        EXPECT_EQ(copy->style(), args.style) << byAssignment;
        EXPECT_EQ(copy->checkCaption(), args.checkCaption) << byAssignment;
        EXPECT_EQ(copy->buttonCaptions(), args.buttonCaptions) << byAssignment;
        // After its showing ends, the source's text reads empty, while the copy taken during the
        // showing kept it.
        EXPECT_EQ(dialog.text(), "") << "closing empties the source's own settings";
        EXPECT_EQ(showAndLook(*copy), original) << byAssignment;
    }
}

TEST_F(DialogTest, ACountdownShowsTheSecondsLeftAndAnswersMinusOne) {
    Driver driver(dialog);
    std::vector<std::string> captions;
    driver.steps.push_back([&](HWND w) {
        captions.push_back(captionOf(w));
        // The ticks are called directly rather than waiting a second each. The caption is read
        // before each tick, and the second tick takes the count from 2 to zero, which closes the
        // box as DIALOG_CLOSED.
        dialog.onCountdownTick();
        captions.push_back(captionOf(w));
        dialog.onCountdownTick();
    });
    driver.start();
    MessageDialogShow args;
    args.text = "x";
    args.title = "T";
    args.countdownSeconds = 2;
    EXPECT_EQ(dialog.show(owner.window(), args), DIALOG_CLOSED);
    EXPECT_EQ(captions, (std::vector<std::string>{"T【倒计时：2】", "T【倒计时：1】"}));
}

// The one-second thread timer, bound through the dialog's own thunk, counts a short
// countdown down in the caption and closes the box by itself.
TEST_F(DialogTest, AShortCountdownEndsByItself) {
    Driver driver(dialog);
    std::vector<std::string> captions;
    const DWORD start = GetTickCount();
    const auto watch = [&](HWND w) {
        const std::string now = captionOf(w);
        if (captions.empty() || captions.back() != now) captions.push_back(now);
        // A countdown that never ticks fails here instead of keeping the box open.
        if (GetTickCount() - start > 6000) PostMessageA(w, WM_CLOSE, 0, 0);
    };
    // Two hundred copies of the same step let `watch` run on every firing for as long as the box
    // stays open. At 60 ms a firing, that outlasts the 6000 ms guard.
    driver.steps.assign(200, watch);
    driver.start();
    MessageDialogShow args;
    args.text = "x";
    args.title = "T";
    args.countdownSeconds = 2;
    EXPECT_EQ(dialog.show(owner.window(), args), DIALOG_CLOSED);
    const DWORD open = GetTickCount() - start;
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[0], "T【倒计时：2】");
    EXPECT_EQ(captions[1], "T【倒计时：1】");
    // The zero caption may or may not be repainted before the box closes, so it is checked only
    // when it was seen.
    if (captions.size() > 2) {
        EXPECT_EQ(captions[2], "T【倒计时：0】");
    }
    EXPECT_LE(captions.size(), 3u);
    EXPECT_GE(open, 1800u) << "two ticks a second apart";
    EXPECT_LT(open, 5000u);
    EXPECT_FALSE(dialog.isOpen());
}

TEST_F(DialogTest, AShowWhileOneIsOpenAnswersMinusOneAtOnce) {
    Driver driver(dialog);
    int inner = 99;
    int state = 7;
    driver.steps.push_back([&](HWND w) {
        MessageDialogShow again;
        again.stateOut = &state;
        // A second show() on a dialog that is already open returns DIALOG_CLOSED at once, without
        // a nested box. It leaves stateOut alone, so `state` keeps its 7.
        inner = dialog.show(owner.window(), again);
        PostMessageA(w, WM_CLOSE, 0, 0);
    });
    driver.start();
    // Called with no arguments, show() still answers DIALOG_CLOSED for a WM_CLOSE.
    EXPECT_EQ(dialog.show(owner.window()), DIALOG_CLOSED);
    EXPECT_EQ(inner, DIALOG_CLOSED);
    EXPECT_EQ(state, 7);  // not written
}

// A box ticked in one showing does not answer for the next showing, which has none; the
// panels are drawn again each time.
TEST_F(DialogTest, TwoShowsInARowStartFresh) {
    for (int round = 0; round < 2; ++round) {
        Driver driver(dialog);
        std::uint32_t body = 0;
        driver.steps.push_back([&](HWND w) {
            // A pixel of the body panel is read while open. It must be non-zero with some alpha in
            // both rounds, which shows the panel is painted on the second showing too.
            body = surfacePixel(dialog.bodyPanel().faceDC(), 20, 2);
            PostMessageA(w, WM_CLOSE, 0, 0);
        });
        driver.start();
        MessageDialogShow args;
        args.text = "x";
        args.showCheckBox = round == 0;
        args.checkCaption = "不再提示";
        args.checkInitial = 1;
        // -5 shows that stateOut is written on each showing. Round 0's ticked box writes 1, and
        // round 1, which has no box, writes 0 rather than keeping 1.
        int state = -5;
        args.stateOut = &state;
        dialog.show(owner.window(), args);
        EXPECT_EQ(state, round == 0 ? 1 : 0) << round;
        EXPECT_NE(body, 0u) << round;
        EXPECT_GT(body >> 24, 0u) << round;
    }
}

}  // namespace
