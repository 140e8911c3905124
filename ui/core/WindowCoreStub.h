/*
 * Declares routine calls and thunks, the skin holder, the event numbers, the Widget base, the item
 * and window records and the 1-based registry, together with the window helpers. A Widget keeps
 * one routine per EventNumber and can make thunks that reach its virtual handleMessage or its
 * eventRoutine. Records live in the registry and are found from a window through its Fc_lbID
 * property. Item thunks are looked up in a record's lists by 1-based item index.
 */
#pragma once
// Least stand-ins for the window core's foundation (thunks, routine calls, registry,
// widget base, skins) so the form builds and runs before that foundation is merged.
// Everything here is replaced by the real classes; nothing else lives in this file.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "base/ByteBlock.h"

// An event routine or thunk: the address of a callee-cleans routine; 0 = none.
using Routine = std::uintptr_t;
using CallbackThunk = std::uintptr_t;

std::uintptr_t callRoutine(Routine routine, std::initializer_list<std::uintptr_t> args,
                           int callerCleans = 0);
void freeThunk(CallbackThunk thunk);
// A thunk that calls fn with the caller's four argument words.
using ThunkTarget4 = std::function<std::uintptr_t(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t)>;
CallbackThunk buildFunctionThunk(ThunkTarget4 fn);

// A skin counts as loaded exactly when its image is non-empty, so loading an empty block returns
// 0.
class NinePatchSkin {
public:
    bool isLoaded() const { return !image_.empty(); }
    int load(const ByteBlock& image) {
        image_ = image;
        return isLoaded();
    }
    void clear() { image_.clear(); }
    int shadowWidth() const { return shadowWidth_; }
    int cornerRadius() const { return cornerRadius_; }
    // Sets both attributes; until then they are 10 and 3.
    void setAttributes(int shadow, int radius) {
        shadowWidth_ = shadow;
        cornerRadius_ = radius;
    }

private:
    ByteBlock image_;
    int shadowWidth_ = 10;
    int cornerRadius_ = 3;
};

// Each number indexes Widget's routine slots. 7 names no event, and both accessors refuse it.
enum EventNumber {
    EVENT_LEFT_DOWN = 0,
    EVENT_LEFT_UP = 1,
    EVENT_RIGHT_DOWN = 2,
    EVENT_RIGHT_UP = 3,
    EVENT_CLICK = 4,
    EVENT_DOUBLE_CLICK = 5,
    EVENT_RIGHT_DOUBLE_CLICK = 6,
    EVENT_MOUSE_ENTER = 8,
    EVENT_MOUSE_LEAVE = 9,
    EVENT_KEY_DOWN = 10,
    EVENT_KEY_UP = 11,
    EVENT_RESIZED = 12,
    EVENT_MOVED = 13,
    EVENT_FOCUS_GAINED = 14,
    EVENT_FOCUS_LOST = 15,
    EVENT_DESTROYED = 16,
};

// An unset optional leaves the widget's current value, and skin is copied only when it is
// non-null.
struct WidgetGeometry {
    std::optional<int> absoluteX, absoluteY, relativeX, relativeY, width, height;
    std::optional<bool> skinLoaded;
    const NinePatchSkin* skin = nullptr;
    std::optional<bool> visible, disabled;
    std::optional<int> layoutA, layoutB;
};

// Base object of an item. It holds the handle, the item index, geometry, text, a skin and one
// routine per event number.
class Widget {
public:
    Widget() = default;
    virtual ~Widget() = default;

    // Virtual, so thunks from handleMessageThunk reach a derived class's handler.
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void paint(int /*state*/) {}
    Routine eventRoutine(int event) const;
    void setEventRoutine(int event, Routine routine);
    void setClickRoutine(Routine r) { setEventRoutine(EVENT_CLICK, r); }
    void setLeftButtonDownRoutine(Routine r) { setEventRoutine(EVENT_LEFT_DOWN, r); }
    void setLeftButtonUpRoutine(Routine r) { setEventRoutine(EVENT_LEFT_UP, r); }
    void setDestroyRoutine(Routine r) { setEventRoutine(EVENT_DESTROYED, r); }
    void setResizedRoutine(Routine r) { setEventRoutine(EVENT_RESIZED, r); }
    void setMovedRoutine(Routine r) { setEventRoutine(EVENT_MOVED, r); }
    void setKeyDownRoutine(Routine r) { setEventRoutine(EVENT_KEY_DOWN, r); }
    void setKeyUpRoutine(Routine r) { setEventRoutine(EVENT_KEY_UP, r); }
    void setFocusGainedRoutine(Routine r) { setEventRoutine(EVENT_FOCUS_GAINED, r); }
    void setFocusLostRoutine(Routine r) { setEventRoutine(EVENT_FOCUS_LOST, r); }
    void setMouseEnterRoutine(Routine r) { setEventRoutine(EVENT_MOUSE_ENTER, r); }
    void setMouseLeaveRoutine(Routine r) { setEventRoutine(EVENT_MOUSE_LEAVE, r); }
    void setDoubleClickRoutine(Routine r) { setEventRoutine(EVENT_DOUBLE_CLICK, r); }
    void setRightButtonDownRoutine(Routine r) { setEventRoutine(EVENT_RIGHT_DOWN, r); }
    void setRightButtonUpRoutine(Routine r) { setEventRoutine(EVENT_RIGHT_UP, r); }

    void setHandle(HWND window) { window_ = window; }
    HWND handle() const { return window_; }
    int hasHandle() const { return window_ != nullptr; }
    void setItemIndex(int index) { itemIndex_ = index; }
    int itemIndex() const { return itemIndex_; }
    void storeText(const Text& text) { text_ = text; }
    Text textCopy() const { return text_; }
    void auxValue(int value) { auxValue_ = value; }
    int auxValue() const { return auxValue_; }
    void setGeometry(const WidgetGeometry& g);
    int absoluteX() const { return absoluteX_; }
    int absoluteY() const { return absoluteY_; }
    int left() const { return relativeX_; }
    int top() const { return relativeY_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies the skin into out and returns the separate skinLoaded flag set through setGeometry,
    // not out.isLoaded().
    int skin(NinePatchSkin& out) const {
        out = skin_;
        return skinLoaded_;
    }
    int skinLoadedFlag() const { return skinLoaded_; }
    // Clears only the image; the skinLoaded flag is unchanged.
    void unloadSkin() { skin_.clear(); }
    void reset();

    CallbackThunk handleMessageThunk();
    CallbackThunk eventRoutineThunk();

private:
    HWND window_ = nullptr;
    int itemIndex_ = 0;
    int absoluteX_ = 0, absoluteY_ = 0, relativeX_ = 0, relativeY_ = 0, width_ = 0, height_ = 0;
    int layoutA_ = 0, layoutB_ = 0;
    int visible_ = 0, disabled_ = 0, skinLoaded_ = 0, auxValue_ = 0;
    Text text_;
    NinePatchSkin skin_;
    // Indexed by EventNumber; slot 7 always holds 0.
    Routine routines_[17] = {};
};

struct ItemRecord {
    int free = 0;
    int tabStop = 0;
    int kind = 0;
    int container = 0;
    int index = 0;
    HDC faceDC = nullptr;
    int hidden = 0;
    int visible = 0;
    int disabled = 0;
    RECT rect{};
    Widget* object = nullptr;
    int layoutA = 0, layoutB = 0;
    std::vector<std::pair<int, CallbackThunk>> methodThunks;
};

struct AttachedWindow {
    HWND window = nullptr;
    int free = 0;
    int dx = 0, dy = 0;
};

// handleMessageThunks is read by 1-based item index in sendItemMessage. procedureThunk is what
// callFormProc calls.
struct WindowRecord {
    HWND window = nullptr;
    int modal = 0;
    Widget* form = nullptr;
    int free = 0;
    int captureItem = 0;
    std::vector<AttachedWindow> attachedWindows;  // position 1 is element 0
    std::vector<ItemRecord> items;
    std::vector<CallbackThunk> paintThunks, eventRoutineThunks, handleMessageThunks,
        onTimerThunks, onTransitionTickThunks, spareHookThunks, filterMessageThunks;
    std::vector<HWND> embeddedWindows;
    CallbackThunk procedureThunk = 0;
};

// 1-based registry of the skinned windows' records.
class WindowRegistry {
public:
    int count() const { return static_cast<int>(records_.size()); }
    // The index is 1-based and unchecked, so callers keep it within 1..count, as recordOfWindow
    // does.
    WindowRecord& at(int index) { return *records_[static_cast<size_t>(index - 1)]; }
    // Returns the new record's index, which equals the new count.
    int append() {
        records_.push_back(std::make_unique<WindowRecord>());
        return count();
    }

private:
    // Records are held by pointer, so a WindowRecord reference stays valid when the vector grows.
    std::vector<std::unique_ptr<WindowRecord>> records_;
};
WindowRegistry& windowRegistry();
int findFreeWindowRecord();

// Window properties shared through the registry.
std::intptr_t propValue(HWND window, const char* name);
void setPropValue(HWND window, const char* name, std::intptr_t value);
// The window's record, or null when its Fc_lbID does not name one.
WindowRecord* recordOfWindow(HWND window);

std::uintptr_t sendItemMessage(int item, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::intptr_t callFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void moveAttachedWindows(HWND window, int visibilityMode);
void syncShadowWindow(HWND window, int show, int visibilityMode);
int isWindowVisible(HWND window);
void activateChildWindows(HWND window, int skipEmbedded);
void clearCaptureItem(HWND window);
void trimWorkingSet();
extern int workingSetTrimDisabled;

int registerWindowClass(const Text& className, Routine procedure);

extern HWND pendingShadowOwner;
extern int pendingShadowWidth;
extern int pendingShadowRadius;
NinePatchSkin& shadowImage();
