// The caption button bar of a form and the window-state commands its buttons carry out.
#include "ui/core/Form.h"

#include "graphics/ImageStrip.h"
#include "ui/controls/CaptionButtonBar.h"
#include "payload/PayloadTable.h"

namespace {

// flag is the button's bit in the caption flags. frames0 holds the button's four strip frames for
// style 0 and frames1 its three for style 1. tooltip is the text that onCaptionButton compares to
// choose the command.
struct CaptionButtonSpec {
    int flag;
    int frames0[4];
    int frames1[3];
    const char* tooltip;
};

// Passed as the separator when the style-0 strip loads; the style-1 strip loads without one.
constexpr std::uint32_t kCaptionStrip0Separator = 0x7F007F;

// Appended left to right in this order.
const CaptionButtonSpec kCaptionButtons[] = {
    {16, {6, 7, 8, 9}, {16, 17, 18}, "换肤"},
    {8, {11, 12, 13, 14}, {13, 14, 15}, "菜单"},
    {4, {15, 16, 17, 18}, {10, 11, 12}, "最小化"},
    {2, {19, 20, 21, 22}, {4, 5, 6}, "最大化"},
    {1, {27, 28, 29, 30}, {1, 2, 3}, "关闭"},
};

}  // namespace

// Each set button adds 28, except close (flag 1), which adds 42 in style 0, 39 in style 1 and 0 in
// any other style. For example, flags 5 (close and minimize) in style 0 give 28 + 42 = 70.
int captionBarWidth(int flags, int style) {
    int w = 0;
    for (const CaptionButtonSpec& b : kCaptionButtons) {
        if (!(flags & b.flag)) continue;
        if (b.flag == 1)
            w += style == 0 ? 42 : style == 1 ? 39 : 0;
        else
            w += 28;
    }
    return w;
}

namespace {
// Reads exactly the two argument words that the thunk built by methodThunk(1, 2) passes.
std::uintptr_t KX_THUNK_CDECL callOnCaptionButton(ThunkTarget* t, const std::uintptr_t* a) {
    return static_cast<std::uintptr_t>(
        static_cast<Form*>(t)->onCaptionButton(static_cast<int>(a[0]), static_cast<int>(a[1])));
}
}  // namespace

// The form's own operations follow the widget's in its table.
ThunkOperation Form::thunkOperation(int n) const {
    // Own operation 1 sits at kFormOperationBase + 1, the place methodThunk(1, ...) asks for.
    if (n == kFormOperationBase + 1) return &callOnCaptionButton;
    return Widget::thunkOperation(n);
}

CallbackThunk* Form::methodThunk(int method, int argumentCount) {
    // The first call builds the thunk and later calls return the cached one, so argumentCount
    // counts only on that first call.
    if (CallbackThunk* cached = methodThunkCache.find(method)) return cached;
    unique_thunk thunk = buildMethodThunk(kFormOperationBase + method, argumentCount);
    // A failed build caches nothing, so the next call tries again.
    return thunk ? methodThunkCache.add(method, std::move(thunk)) : nullptr;
}

void Form::buildCaptionBar(int, int flags) {
    const int w = captionBarWidth(flags, captionButtonStyle);
    if (w == 0) return;
    RECT r{};
    GetClientRect(formWindowHandle, &r);
    // Other styles build no bar, yet a non-zero width still sets the maximized bounds below.
    if (captionButtonStyle == 0 || captionButtonStyle == 1) {
        const int style = captionButtonStyle;
        // The bar keeps its own copy; this one goes when the bar is built.
        kx::ImageStrip strip;
        if (style == 0)
            strip.load(payloadBytes(PayloadId::captionStrip0), kCaptionStrip0Separator);
        else
            strip.load(payloadBytes(PayloadId::captionStrip1));
        const int y = style == 0 ? borderWidth - 2 : borderWidth - 3;
        // The bar is right-aligned: its x is the client's right edge minus w minus borderWidth
        // plus 2, and it is 21 pixels high.
        captionBar->create(formWindowHandle, 0, r.right - w - borderWidth + 2, y, w, 21, strip);
        for (const CaptionButtonSpec& b : kCaptionButtons) {
            if (!(flags & b.flag)) continue;
            int position;
            if (style == 0)
                position = captionBar->insertItem(b.frames0[0], b.frames0[1], b.frames0[2],
                                                 b.frames0[3], Text(), b.tooltip);
            else
                // Style 1 has no disabled frame: left out, the normal one stands in.
                position = captionBar->insertItem(b.frames1[0], b.frames1[1], b.frames1[2], std::nullopt,
                                                 Text(), b.tooltip);
            if (b.flag == 2) maximizeButtonItem = position;
        }
        // A click on an item calls onCaptionButton through the thunk with two words.
        captionBar->setItemClickRoutine(thunkAddress(methodThunk(1, 2)));
    }
    setMaximizedBounds(w + 2 * borderWidth, 30);
}

int Form::onCaptionButton(int, int position) {
    // Without a positive registry index property, nothing is done and 0 is returned.
    if (readProp(formWindowHandle, prop::registryIndex) <= 0) return 0;
    const Text t = captionBar->itemTooltip(position);
    if (t == "关闭") {
        postClose();
    } else if (t == "最小化") {
        minimize();
    } else if (t == "最大化") {
        maximizeButtonItem = position;
        maximize();
    } else if (t == "还原") {
        maximizeButtonItem = position;
        restore();
    } else if (t == "换肤") {
        if (skinRoutine) callRoutine(skinRoutine, {reinterpret_cast<std::uintptr_t>(formWindowHandle)});
    } else if (t == "菜单") {
        if (menuRoutine) callRoutine(menuRoutine, {reinterpret_cast<std::uintptr_t>(formWindowHandle)});
    }
    // Any other tooltip also returns 1, with no command.
    return 1;
}

// Posted, so the window closes after the caller has returned; a modal form's loop turns
// the null message into the close command.
void Form::postClose() {
    if (modal)
        PostMessageA(formWindowHandle, WM_NULL, 0, 0);
    else
        PostMessageA(formWindowHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Form::maximize() {
    SendMessageA(formWindowHandle, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // The flag is set after SendMessage returns, once the system command has been handled.
    maximized = 1;
}

void Form::minimize() {
    SendMessageA(formWindowHandle, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    minimized = 1;
}

void Form::restore() {
    // Restoring from minimized keeps maximized, so a window that was maximized before it was
    // minimized stays marked maximized. Restoring a maximized window that is not minimized clears
    // it.
    maximizedBeforeMinimize = 0;
    SendMessageA(formWindowHandle, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (!minimized) maximized = 0;
    minimized = 0;
}
