#pragma once
// The base of every skinned form and windowless control: the window it belongs to, its
// registry or item index, container, geometry, flags, text, skin, a user value, its
// child items and seventeen event routines.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "graphics/NinePatchSkin.h"
#include "ui/core/CallbackThunk.h"
#include "ui/core/ItemMessages.h"
#include "ui/core/RoutineCall.h"

// Numbers of the event routines.
enum EventNumber : int {
    EVENT_LEFT_BUTTON_DOWN = 0,
    EVENT_LEFT_BUTTON_UP = 1,
    EVENT_RIGHT_BUTTON_DOWN = 2,
    EVENT_RIGHT_BUTTON_UP = 3,
    EVENT_CLICK = 4,
    EVENT_DOUBLE_CLICK = 5,
    EVENT_RIGHT_DOUBLE_CLICK = 6,
    EVENT_RESERVED = 7,
    EVENT_MOUSE_ENTER = 8,
    EVENT_MOUSE_LEAVE = 9,
    EVENT_KEY_DOWN = 10,
    EVENT_KEY_UP = 11,
    EVENT_RESIZED = 12,
    EVENT_MOVED = 13,
    EVENT_FOCUS_GAINED = 14,
    EVENT_FOCUS_LOST = 15,
    EVENT_DESTROYED = 16,
    EVENT_COUNT = 17
};

// Places in the table of operations that thunks bind: the two object-model operations
// come first, then the widget's own in their fixed order.
namespace WidgetOperation {
constexpr int releaseMembers = 1;
constexpr int copy = 2;
constexpr int handleMessage = 3;
constexpr int paint = 4;
constexpr int eventRoutine = 5;
constexpr int onTimer = 6;
constexpr int onTransitionTick = 7;
constexpr int spareHook = 8;
constexpr int filterMessage = 9;
}  // namespace WidgetOperation

enum PaintState : int { PAINT_NORMAL = 0, PAINT_HOVER = 1, PAINT_AFTER_LEAVE = 2, PAINT_PRESSED = 3, PAINT_REPAINT = 9 };

// The arguments of setGeometry; each one given replaces its field. A given skin is
// copied.
struct GeometryUpdate {
    std::optional<int> absoluteX, absoluteY, relativeX, relativeY, width, height;
    std::optional<int> skinLoaded;
    const kx::NinePatchSkin* skin = nullptr;
    std::optional<int> visible, disabled, layoutA, layoutB;
};

class Widget : public ThunkTarget {
public:
    Widget();
    ~Widget() override = default;
    Widget(const Widget&) = default;
    Widget& operator=(const Widget&) = default;

    ThunkOperation thunkOperation(int n) const override;

    // The operations that thunks reach, in table order.
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void paint(int state);
    virtual RoutineAddress eventRoutine(int event) const;
    virtual void onTimer(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c, std::uintptr_t d);
    virtual void onTransitionTick(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c, std::uintptr_t d);
    virtual void spareHook(std::uintptr_t a);
    virtual LRESULT filterMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void setUserValue(int value) { userValue_ = value; }
    int userValue() const { return userValue_; }

    virtual int left(std::optional<int> value = {});
    virtual int top(std::optional<int> value = {});
    virtual int width(std::optional<int> value = {});
    virtual int height(std::optional<int> value = {});
    virtual int disabled(std::optional<int> flag = {});
    virtual int visible(std::optional<int> flag = {}, std::optional<int> repaint = {});
    int setItemVisible(std::optional<int> visible = {}, bool repaint = true, bool fromContainer = false);

    RECT absoluteRect() const;
    RECT relativeRect() const;
    void setHandle(HWND window) { window_ = window; }
    HWND handle() const { return window_; }
    void setGeometry(const GeometryUpdate& g);
    int containerIndex() const { return containerIndex_; }
    void setContainerIndex(int index) { containerIndex_ = index; }
    // `out` receives a copy of the skin; the result is the skin-loaded flag.
    int skin(kx::NinePatchSkin& out) const {
        out = skin_.copy();
        return skinLoaded_;
    }
    virtual Text text(std::optional<Text> value = {}, bool updateWindow = true);
    void storeText(const Text& value) { text_ = value; }
    void setItemIndex(int index) { itemIndex_ = index; }
    int itemIndex() const { return itemIndex_; }

    void setLeftButtonDownRoutine(RoutineAddress r) { routines_[EVENT_LEFT_BUTTON_DOWN] = r; }
    void setLeftButtonUpRoutine(RoutineAddress r) { routines_[EVENT_LEFT_BUTTON_UP] = r; }
    void setRightButtonDownRoutine(RoutineAddress r) { routines_[EVENT_RIGHT_BUTTON_DOWN] = r; }
    void setRightButtonUpRoutine(RoutineAddress r) { routines_[EVENT_RIGHT_BUTTON_UP] = r; }
    void setDoubleClickRoutine(RoutineAddress r) { routines_[EVENT_DOUBLE_CLICK] = r; }
    void setClickRoutine(RoutineAddress r) { routines_[EVENT_CLICK] = r; }
    void setRightDoubleClickRoutine(RoutineAddress r) { routines_[EVENT_RIGHT_DOUBLE_CLICK] = r; }
    void setDestroyRoutine(RoutineAddress r) { routines_[EVENT_DESTROYED] = r; }
    void setMouseEnterRoutine(RoutineAddress r) { routines_[EVENT_MOUSE_ENTER] = r; }
    void setMouseLeaveRoutine(RoutineAddress r) { routines_[EVENT_MOUSE_LEAVE] = r; }
    void setFocusGainedRoutine(RoutineAddress r) { routines_[EVENT_FOCUS_GAINED] = r; }
    void setFocusLostRoutine(RoutineAddress r) { routines_[EVENT_FOCUS_LOST] = r; }
    void setKeyDownRoutine(RoutineAddress r) { routines_[EVENT_KEY_DOWN] = r; }
    void setKeyUpRoutine(RoutineAddress r) { routines_[EVENT_KEY_UP] = r; }

    // Each call builds a new thunk bound to this object for its owner.
    unique_thunk filterMessageThunk() { return buildMethodThunk(WidgetOperation::filterMessage, 4); }
    unique_thunk handleMessageThunk() { return buildMethodThunk(WidgetOperation::handleMessage, 4); }
    unique_thunk onTimerThunk() { return buildMethodThunk(WidgetOperation::onTimer, 4); }
    unique_thunk onTransitionTickThunk() { return buildMethodThunk(WidgetOperation::onTransitionTick, 4); }
    unique_thunk spareHookThunk() { return buildMethodThunk(WidgetOperation::spareHook, 1); }

    int childIndexes(std::vector<int>& out) const;
    void addChildIndex(int index) { children_.push_back(index); }
    void removeChildIndex(int index);
    int absoluteX() const { return absoluteX_; }
    int absoluteY() const { return absoluteY_; }
    void setMovedRoutine(RoutineAddress r) { routines_[EVENT_MOVED] = r; }
    void setResizedRoutine(RoutineAddress r) { routines_[EVENT_RESIZED] = r; }
    int hasHandle() const { return window_ ? 1 : 0; }
    void reset();
    unique_thunk paintThunk() { return buildMethodThunk(WidgetOperation::paint, 3); }
    unique_thunk eventRoutineThunk() { return buildMethodThunk(WidgetOperation::eventRoutine, 1); }
    Text textCopy() const { return text_; }
    int visibleFlag() const { return visible_; }
    void setVisibleFlag(int flag) { visible_ = flag; }
    int disabledFlag() const { return disabled_; }
    void setDisabledFlag(int flag) { disabled_ = flag; }
    int overlappingItems(int itemIndex, std::vector<int>& out);
    int auxValue(std::optional<int> value = {});
    void setAuxPair(int a, int b) {
        auxA_ = a;
        auxB_ = b;
    }
    Widget* self() { return this; }
    void unloadSkin() { skin_.clear(); }
    int layoutA() const { return layoutA_; }
    int layoutB() const { return layoutB_; }

protected:
    // Moves or sizes the widget's window with the values given, the others from its
    // current rectangle, then takes the whole geometry from the result.
    virtual void applyGeometry(std::optional<int> x, std::optional<int> y, std::optional<int> w, std::optional<int> h);
    // The window the form operations act on.
    virtual HWND formWindow() const { return window_; }
    // 1 for an embedded child form: hiding it is flagged on its window.
    virtual int isEmbeddedForm() const { return 0; }

private:
    std::vector<int> children_;
    HWND window_ = nullptr;
    int auxA_ = 0, auxB_ = 0;
    int userValue_ = 0;
    int containerIndex_ = 0;
    int itemIndex_ = 0;
    int absoluteX_ = 0, absoluteY_ = 0;
    int relativeX_ = 0, relativeY_ = 0;
    int width_ = 0, height_ = 0;
    int layoutA_ = 0, layoutB_ = 0;
    int disabled_ = 0;
    int visible_ = 0;
    Text text_;
    int skinLoaded_ = 0;
    kx::NinePatchSkin skin_;
    int auxValue_ = 0;
    RoutineAddress routines_[EVENT_COUNT] = {};
};
