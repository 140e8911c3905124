#pragma once
// The base of the windowless controls. A control is no window: it lives as one item of
// its parent form's item table, paints into a face surface of its own size and reaches
// the screen by recomposing its rectangle of the form. The form talks to it only through
// item messages, which arrive at handleMessage through the item's call thunks.
#include <windows.h>

#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "graphics/MemorySurface.h"
#include "graphics/NinePatchSkin.h"
#include "ui/controls/ControlTimers.h"
#include "ui/controls/FontSpec.h"
#include "ui/controls/ToolTip.h"
#include "ui/controls/Transition.h"
#include "ui/core/ItemMessages.h"
#include "ui/core/Widget.h"
#include "ui/core/WindowRecord.h"

namespace kx {
class Graphics;
}

// What every class's create ends in. The optional members tell an omitted value from a
// given one; the others take what arrives.
struct ControlCreate {
    HWND parent = nullptr;
    int container = 0;
    int x = 0, y = 0;
    std::optional<int> width, height;      // 100 x 60
    Text text;
    std::optional<int> backgroundColor;    // -1: none
    int backgroundAlpha = 0;
    int tabStop = 0;
    std::optional<int> visible;            // 1
    int disabled = 0;
    const kx::NinePatchSkin* skin = nullptr;
    int kind = 0;
    int layoutValue1 = 0, layoutValue2 = 0;
};

// A create at the given place; the rest as omitted.
inline ControlCreate controlCreateAt(HWND parent, int container, int x, int y, std::optional<int> width,
                                     std::optional<int> height, int kind) {
    ControlCreate c;
    c.parent = parent;
    c.container = container;
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
    c.kind = kind;
    return c;
}

// From a class's create arguments: its place, background wash and skin, created visible.
template <typename Args>
ControlCreate washedControlCreate(const Args& a, int kind) {
    ControlCreate c = controlCreateAt(a.parent, a.container, a.x, a.y, a.width, a.height, kind);
    c.backgroundColor = a.backColour;
    c.backgroundAlpha = a.backAlpha;
    c.visible = 1;
    c.skin = a.skin;
    return c;
}

// The window procedure a form passes its unhandled messages to while a control holds the
// focus: the default one.
LRESULT CALLBACK focusWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class Control : public Widget {
public:
    // A class's own operations are numbered from 1 after these, for methodThunk.
    static constexpr int kClassOperationBase = WidgetOperation::filterMessage;

    Control();
    // A control that dies while its item lives ends the item first (as destroy does), so
    // that nothing the window keeps (its thunks, the timers, the tooltip) reaches a dead
    // object. A copy that never registered leaves alone the item it names.
    ~Control() override;
    // A copy holds the same values but none of what runs: no fades, no timer, no thunks of
    // its own yet, and a cursor it does not own.
    Control(const Control& other);
    Control& operator=(const Control& other);

    // Creation and registration.
    // The new item index; the existing one when already created; 0 when the parent is not
    // a skinned window.
    int create(const ControlCreate& c);
    int registerItem(HWND parent, int kind, const RECT& rect, int container, int tabStop, int layoutValue1,
                     int layoutValue2);
    // A blank face of the control's size.
    kx::MemorySurface createFaceDC() const;
    // The item's new blank face, or null while hidden (then, with composeWhenHidden, the
    // window is composed first so that the old face leaves the screen).
    HDC recreateFaceDC(int composeWhenHidden);
    // The item's current face, null when none.
    HDC faceDC() const;

    // Geometry, relative to the container.
    int left(std::optional<int> value = {}) override;
    int top(std::optional<int> value = {}) override;
    int width(std::optional<int> value = {}) override;
    int height(std::optional<int> value = {}) override;
    // Moves silently unless asked to repaint or present; a container is told of the move.
    void move(std::optional<int> x = {}, std::optional<int> y = {}, std::optional<int> width = {},
              std::optional<int> height = {}, int present = 0, int repaint = 0);
    // Omitted present and repaint are 1; present implies repaint.
    void applyBounds(std::optional<int> x = {}, std::optional<int> y = {}, std::optional<int> width = {},
                     std::optional<int> height = {}, std::optional<int> present = {},
                     std::optional<int> repaint = {});
    // The control's own size, from its rectangle (readable on a const control).
    int faceWidth() const {
        const RECT r = absoluteRect();
        return r.right - r.left;
    }
    int faceHeight() const {
        const RECT r = absoluteRect();
        return r.bottom - r.top;
    }
    int windowToControlX(int x) const { return x - absoluteX(); }
    int windowToControlY(int y) const { return y - absoluteY(); }

    // State.
    int visible(std::optional<int> value = {}, std::optional<int> repaint = {}) override;
    int disabled(std::optional<int> value = {}) override;
    // With repaint, a new text ends every fade and repaints.
    Text text(std::optional<Text> value = {}, bool repaint = true) override;
    int setBackground(std::optional<int> color = {}, std::optional<int> alpha = {});
    int backgroundColor(std::optional<int> color = {}, int repaint = 1);
    int backgroundAlpha(std::optional<int> alpha = {}, int repaint = 1);
    int currentBackgroundAlpha() const { return backgroundAlpha_; }
    // Without a face of its own a control paints a blank one; hidden, it takes its old face
    // off the screen, which is all the end run by the destructor (the class's paint gone
    // by then) needs.
    void paint(int state) override;
    void repaint() { paint(PAINT_REPAINT); }
    void paintNormal() { paint(PAINT_NORMAL); }
    void setSkin(const kx::NinePatchSkin& skin, int repaint = 0);
    int isFocused() const;
    int takeFocus();
    int isHovered() const;
    int windowNeedsPaint() const;

    // Accessors and binding.
    int tagValue() const { return tag_; }
    void setTagValue(int value) { tag_ = value; }
    void setStoredFlag(int value) { storedFlag_ = value; }
    void clearStoredFlag() { storedFlag_ = 0; }
    int storedFlag() const { return storedFlag_; }
    int tabStop() const { return tabStop_; }
    HCURSOR cursor() const { return cursor_; }
    RoutineAddress savedParentProcedure() const { return savedParentProcedure_; }
    // The object registered as item n of the window, into the variable; the object it named
    // before, or null (variable unchanged) when the window is not skinned.
    static Control* bindToItem(Control*& variable, HWND window, int n);
    static int bindToObject(Control*& variable, Control* object);

    // Destruction.
    void destroy();
    virtual void onDestroy();
    void resetFields();

    // Messages, focus and cursor.
    LRESULT handleCommonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT defaultMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return handleCommonMessage(window, message, wParam, lParam);
    }
    // The chain of every class handler: the item's filter (an answer of 1 swallows the
    // message), then the class's own cases, then the common handling.
    template <typename ClassCases>
    LRESULT runMessageChain(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ClassCases&& classCases);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        return runMessageChain(window, message, wParam, lParam, [](LRESULT&) { return false; });
    }
    CallbackThunk* itemHandleMessageThunk() const { return itemThunk(handleMessageThunkList); }
    CallbackThunk* itemFilterMessageThunk() const { return itemThunk(filterMessageThunkList); }
    CallbackThunk* itemOnTimerThunk() const { return itemThunk(onTimerThunkList); }
    CallbackThunk* itemOnTransitionTickThunk() const { return itemThunk(onTransitionTickThunkList); }
    CallbackThunk* itemSpareHookThunk() const { return itemThunk(spareHookThunkList); }
    CallbackThunk* itemPaintThunk() const { return itemThunk(paintThunkList); }
    // Number 1..12 a system cursor (any other: the arrow), or a cursor file; 0 when the file
    // cannot be loaded (the old cursor stays).
    int setCursor(int number = 0, const std::optional<Text>& file = {});
    // The cached thunk of this object's n-th own class operation.
    CallbackThunk* methodThunk(int n, int argumentCount);

    // Fonts.
    void setFont(std::optional<Text> face = {}, std::optional<COLORREF> color = {}, std::optional<int> size = {},
                 std::optional<int> style = {}, std::optional<int> glow = {},
                 std::optional<COLORREF> glowColor = {}, std::optional<int> glowScale = {});
    // As setFont, but an omitted glow scale becomes 2.
    void redefineFont(std::optional<Text> face = {}, std::optional<COLORREF> color = {},
                      std::optional<int> size = {}, std::optional<int> style = {}, std::optional<int> glow = {},
                      std::optional<COLORREF> glowColor = {}, std::optional<int> glowScale = {});
    FontSpec fontSpec() const { return font_; }

    // Composition onto the window.
    void composeToWindow();
    void excludeChildrenFromClip(kx::Graphics& graphics) const;
    void excludeChildrenFromDC(HDC dc) const;
    // The control as composed, encoded in the image format named (BMP unless given), at
    // the size given (its own unless given).
    ByteBlock snapshot(std::optional<Text> format = {}, std::optional<int> width = {},
                       std::optional<int> height = {});

    // Timers and transitions.
    // A thread timer whose ticks reach the class's onTimer; 0 when not created.
    UINT_PTR setTimer(int period);
    BOOL killTimer(UINT_PTR id);
    // 1 when started; the transition owns the picture either way.
    int startTransition(kx::MemorySurface picture, const TransitionOptions& options = {});
    int drawTransition(int n);
    void stopTransitions(std::optional<int> kind = {});
    int findTransition(int kind) const;
    int findFinishedTransition() const;
    void onTransitionTick(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) override;
    const std::vector<Transition>& transitions() const { return transitions_; }
    UINT_PTR transitionTimer() const { return transitionTimer_; }
    const ToolTip& toolTip() const { return toolTip_; }

protected:
    ItemRecord* itemRecord() const;
    // Keeps the control's tool of tip on it through WM_SHOWWINDOW (emptied while hidden)
    // and, when it has a tip, WM_MOVE; true when the move is answered into result.
    bool toolTipFollows(ToolTip& tip, bool hasTip, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT& result);
    WindowRecord* windowRecord() const;

    // Button, check box and caption bar show their tips over it; the control's end
    // destroys it.
    ToolTip toolTip_;

private:
    CallbackThunk* itemThunk(ItemThunkList list) const;
    // Calls exclude with the rectangle of each shown child item.
    template <typename Exclude>
    void forEachShownChildRect(Exclude&& exclude) const;
    // Stores the font values given, an omitted one kept.
    void storeFont(std::optional<Text> face, std::optional<COLORREF> color, std::optional<int> size,
                   std::optional<int> style, std::optional<int> glow, std::optional<COLORREF> glowColor,
                   std::optional<int> glowScale);
    // The window shows the new geometry: the container recomposes, or the form presents.
    void presentWindow();
    RECT askRect(int item, UINT message) const;
    LRESULT raise(int event, std::initializer_list<std::uintptr_t> args, LRESULT without);
    void onSetFocus(HWND window);
    void onKillFocus(HWND window);
    void onMoveMessage(WPARAM wParam, LPARAM lParam);
    // Gives a cursor up; a file cursor is destroyed, after the class gets the window's own
    // cursor back if it still shows this one.
    void releaseCursor(HCURSOR cursor, bool fromFile);
    void blitToWindow();

    std::vector<Transition> transitions_;
    MethodThunkCache methodThunks_;
    ControlTimers timers_;
    UINT_PTR transitionTimer_ = 0;
    int tag_ = 0;
    FontSpec font_;
    int backgroundColor_ = -1;
    int backgroundAlpha_ = 0;
    RoutineAddress savedParentProcedure_ = 0;
    int tabStop_ = 0;
    HCURSOR cursor_ = nullptr;
    bool cursorFromFile_ = false;
    int storedFlag_ = 0;
};

template <typename ClassCases>
LRESULT Control::runMessageChain(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ClassCases&& classCases) {
    if (CallbackThunk* filter = itemFilterMessageThunk()) {
        auto proc = reinterpret_cast<WNDPROC>(thunkAddress(filter));
        if (CallWindowProcA(proc, window, message, wParam, lParam) == 1) return 0;
    }
    LRESULT result = 1;
    if (classCases(result)) return result;
    return defaultMessage(window, message, wParam, lParam);
}
