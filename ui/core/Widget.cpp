/*
 * Implements the base widget: thunks bound to a widget reach its virtual operations through
 * adapters chosen by operation number, which unpack the argument words. Geometry is cached in
 * fields; the left, top, width and height setters store the new value, move the window, then
 * refresh the fields from the window's actual rectangle. Item visibility is kept both in the
 * widget and in its item record and cascades to child items through item messages, where a group
 * can hold children back. Event routines live in a fixed array indexed by event number.
 */
#include "ui/core/Widget.h"

#include "base/ScopedWin.h"
#include "ui/core/ItemMessages.h"
#include "ui/core/WindowLibrary.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"

namespace {

// Adapters from a thunk's (object, argument words) to the virtual operations, so that a
// subclass's override is what a thunk runs.
using Words = const std::uintptr_t*;
// Valid only for thunks bound to a Widget or a subclass of it.
Widget* asWidget(ThunkTarget* t) { return static_cast<Widget*>(t); }

// The words arrive in messageWords order: window, message, wParam, lParam.
std::uintptr_t KX_THUNK_CDECL callHandleMessage(ThunkTarget* t, Words a) {
    return static_cast<std::uintptr_t>(asWidget(t)->handleMessage(reinterpret_cast<HWND>(a[0]),
                                                                   static_cast<UINT>(a[1]), a[2],
                                                                   static_cast<LPARAM>(a[3])));
}
std::uintptr_t KX_THUNK_CDECL callPaint(ThunkTarget* t, Words a) {
    asWidget(t)->paint(static_cast<int>(a[0]));
    return 0;
}
std::uintptr_t KX_THUNK_CDECL callEventRoutine(ThunkTarget* t, Words a) {
    return asWidget(t)->eventRoutine(static_cast<int>(a[0]));
}
std::uintptr_t KX_THUNK_CDECL callOnTimer(ThunkTarget* t, Words a) {
    asWidget(t)->onTimer(a[0], a[1], a[2], a[3]);
    return 0;
}
std::uintptr_t KX_THUNK_CDECL callOnTransitionTick(ThunkTarget* t, Words a) {
    asWidget(t)->onTransitionTick(a[0], a[1], a[2], a[3]);
    return 0;
}
std::uintptr_t KX_THUNK_CDECL callSpareHook(ThunkTarget* t, Words a) {
    asWidget(t)->spareHook(a[0]);
    return 0;
}
std::uintptr_t KX_THUNK_CDECL callFilterMessage(ThunkTarget* t, Words a) {
    return static_cast<std::uintptr_t>(asWidget(t)->filterMessage(reinterpret_cast<HWND>(a[0]),
                                                                   static_cast<UINT>(a[1]), a[2],
                                                                   static_cast<LPARAM>(a[3])));
}

// Event numbers in the order of the routine fields; 7 has a field but no setter.
bool isStorableEvent(int event) { return event >= 0 && event < EVENT_COUNT && event != EVENT_RESERVED; }

}  // namespace

Widget::Widget() {
    // The first widget built starts GDI+ for the whole process.
    if (!gdiplusToken) gdiplusToken = startGdiplus();
}

// Numbers 1 and 2 and anything outside 3 to 9 give null here.
ThunkOperation Widget::thunkOperation(int n) const {
    switch (n) {
        case WidgetOperation::handleMessage: return &callHandleMessage;
        case WidgetOperation::paint: return &callPaint;
        case WidgetOperation::eventRoutine: return &callEventRoutine;
        case WidgetOperation::onTimer: return &callOnTimer;
        case WidgetOperation::onTransitionTick: return &callOnTransitionTick;
        case WidgetOperation::spareHook: return &callSpareHook;
        case WidgetOperation::filterMessage: return &callFilterMessage;
        default: return nullptr;
    }
}

LRESULT Widget::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The form's own window procedure replaces this; until then a window gets the default.
    return DefWindowProcA(window, message, wParam, lParam);
}

void Widget::paint(int) {}

// Gives 0 for a negative number, for 7 and for 17 or above; otherwise the stored address, which is
// 0 when none was set.
RoutineAddress Widget::eventRoutine(int event) const { return isStorableEvent(event) ? routines_[event] : 0; }

void Widget::onTimer(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {}
void Widget::onTransitionTick(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t) {}
void Widget::spareHook(std::uintptr_t) {}
LRESULT Widget::filterMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

// Without a value this reads the cached relative position, not the window. With one, the value is
// stored first so applyGeometry keeps it as the relative x, and it is returned even if the window
// ends up elsewhere.
int Widget::left(std::optional<int> value) {
    if (!value) return relativeRect().left;
    GeometryUpdate g;
    g.relativeX = value;
    setGeometry(g);
    applyGeometry(value, {}, {}, {});
    return *value;
}

int Widget::top(std::optional<int> value) {
    if (!value) return relativeRect().top;
    GeometryUpdate g;
    g.relativeY = value;
    setGeometry(g);
    applyGeometry({}, value, {}, {});
    return *value;
}

int Widget::width(std::optional<int> value) {
    if (!value) {
        RECT r = relativeRect();
        return r.right - r.left;
    }
    GeometryUpdate g;
    g.width = value;
    setGeometry(g);
    applyGeometry({}, {}, value, {});
    return *value;
}

int Widget::height(std::optional<int> value) {
    if (!value) {
        RECT r = relativeRect();
        return r.bottom - r.top;
    }
    GeometryUpdate g;
    g.height = value;
    setGeometry(g);
    applyGeometry({}, {}, {}, value);
    return *value;
}

void Widget::applyGeometry(std::optional<int> x, std::optional<int> y, std::optional<int> w, std::optional<int> h) {
    HWND window = formWindow();
    if (!window) return;
    RECT r;
    GetWindowRect(window, &r);
    // Screen coordinates from GetWindowRect are mapped to the parent's client coordinates for a
    // child window, as MoveWindow expects. Example: parent client origin at screen (200, 100) and
    // child at screen (250, 130) give (50, 30); left(80) then moves it to (80, 30) keeping its
    // size.
    HWND parent = (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    MoveWindow(window, x.value_or(r.left), y.value_or(r.top), w.value_or(r.right - r.left),
               h.value_or(r.bottom - r.top), TRUE);
    // The rectangle is read again after the move so the absolute position and size hold what the
    // window actually took.
    GetWindowRect(window, &r);
    if (parent) MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    GeometryUpdate g;
    g.absoluteX = r.left;
    g.absoluteY = r.top;
    // The relative position changes only for a coordinate that was given.
    g.relativeX = x ? *x : relativeX_;
    g.relativeY = y ? *y : relativeY_;
    g.width = r.right - r.left;
    g.height = r.bottom - r.top;
    setGeometry(g);
}

int Widget::disabled(std::optional<int> flag) {
    HWND window = formWindow();
    // Without a window even the getter answers 0.
    if (!window) return 0;
    if (!flag) return disabled_;
    disabled_ = *flag;
    EnableWindow(window, *flag ? FALSE : TRUE);
    return *flag;
}

// The second argument is ignored; SW_SHOWNA shows the window without activating it.
int Widget::visible(std::optional<int> flag, std::optional<int>) {
    HWND window = formWindow();
    if (!window) return 0;
    if (!flag) return visible_;
    visible_ = *flag;
    if (isEmbeddedForm()) writeProp(window, prop::embeddedHidden, *flag ? 0 : 1);
    ShowWindow(window, *flag ? SW_SHOWNA : SW_HIDE);
    return *flag;
}

int Widget::setItemVisible(std::optional<int> visible, bool repaint, bool fromContainer) {
    // Index 0 means the widget is not an item; the getter returns the cached flag without touching
    // the record.
    if (itemIndex_ == 0) return 0;
    if (!visible) return visible_;
    WindowRecord* record = windowRegistry.recordOf(window_);
    ItemRecord* entry = record ? record->item(itemIndex_) : nullptr;
    if (!entry) return 0;
    int show = *visible ? 1 : 0;
    // hidden records a direct hide: a container cascade cannot show an item that its own call hid,
    // while a direct call sets or clears it. Example: hidden directly, then shown by its
    // container, the item stays at 0.
    if (fromContainer) {
        if (entry->hidden) {
            visible_ = 0;
            entry->visible = 0;
            return 0;
        }
        visible_ = show;
    } else {
        visible_ = show;
        entry->hidden = show ? 0 : 1;
    }
    entry->visible = show;

    // Tell the children; a group may keep a child out of the cascade. The entry is read
    // again after each message: a handler may grow the item table.
    const int kind = entry->kind;
    // Iterates a copy, so changes to children_ made during a handler cannot disturb the loop.
    for (int child : std::vector<int>(children_)) {
        if (kind == KIND_GROUP && sendItemMessage(itemIndex_, window_, MSG_GROUP_QUERY, child, 0) != 0) continue;
        WPARAM wp = show;
        ItemRecord* self = record->item(itemIndex_);
        // While this item is directly hidden, each child is marked not visible in its record and
        // told to hide, whatever the requested state.
        if (self && self->hidden) {
            if (ItemRecord* c = record->item(child)) c->visible = 0;
            wp = 0;
        }
        sendItemMessage(child, window_, WM_SHOWWINDOW, wp, 0x10000);
    }

    // A hidden item that held focus asks the form to store 0 as its focused index.
    if (visible_ == 0 && callFormProc(window_, MSG_GET_FOCUSED_ITEM_RAW, 0, 0) == itemIndex_)
        callFormProc(window_, MSG_SET_FOCUSED_ITEM_RAW, 0, 0);
    paint(repaint ? PAINT_REPAINT : PAINT_NORMAL);
    return visible_;
}

// Both rectangles share the cached width and height.
RECT Widget::absoluteRect() const { return {absoluteX_, absoluteY_, absoluteX_ + width_, absoluteY_ + height_}; }
RECT Widget::relativeRect() const { return {relativeX_, relativeY_, relativeX_ + width_, relativeY_ + height_}; }

void Widget::setGeometry(const GeometryUpdate& g) {
    auto put = [](int& field, const std::optional<int>& v) {
        if (v) field = *v;
    };
    put(absoluteX_, g.absoluteX);
    put(absoluteY_, g.absoluteY);
    put(relativeX_, g.relativeX);
    put(relativeY_, g.relativeY);
    put(width_, g.width);
    put(height_, g.height);
    put(skinLoaded_, g.skinLoaded);
    // The skin is copied, so the caller keeps the one it passed.
    if (g.skin) skin_ = g.skin->copy();
    put(visible_, g.visible);
    put(disabled_, g.disabled);
    put(layoutA_, g.layoutA);
    put(layoutB_, g.layoutB);
}

Text Widget::text(std::optional<Text> value, bool updateWindow) {
    if (!value) return text_;
    text_ = *value;
    // SendMessageA returns only after the window has handled WM_SETTEXT, so the pointer into text_
    // stays valid for the call.
    if (updateWindow && formWindow())
        SendMessageA(formWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
    return text_;
}

int Widget::childIndexes(std::vector<int>& out) const {
    out = children_;
    return static_cast<int>(out.size());
}

// Removes only the first match; addChildIndex does not prevent duplicates.
void Widget::removeChildIndex(int index) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (*it == index) {
            children_.erase(it);
            return;
        }
    }
}

void Widget::reset() {
    window_ = nullptr;
    children_.clear();
    userValue_ = containerIndex_ = itemIndex_ = 0;
    absoluteX_ = absoluteY_ = relativeX_ = relativeY_ = width_ = height_ = 0;
    layoutA_ = 0;
    visible_ = 0;
    skinLoaded_ = 0;
    text_.clear();
    skin_.clear();
    // Clears routines 0 to 15 only; the destroy routine, the disabled flag, layoutB and the aux
    // values keep their values.
    for (int e = 0; e < EVENT_DESTROYED; ++e) routines_[e] = 0;
}

int Widget::overlappingItems(int itemIndex, std::vector<int>& out) {
    // Without a record, out is left untouched and 0 is returned.
    WindowRecord* record = windowRegistry.recordOf(handle());
    if (!record) return 0;
    out.clear();
    ItemRecord* given = record->item(itemIndex);
    if (!given) return 0;
    const int container = given->container;
    win::unique_hrgn region(CreateRectRgnIndirect(&given->rect));
    // Walks from the highest index down, so out lists later items first; only visible, in-use
    // items of the same container whose rectangles overlap the given one are counted.
    for (int i = record->itemCount(); i >= 1; --i) {
        const ItemRecord& e = *record->item(i);
        if (i == itemIndex || !e.visible || e.free || e.container != container) continue;
        if (RectInRegion(region.get(), &e.rect)) out.push_back(i);
    }
    return static_cast<int>(out.size());
}

int Widget::auxValue(std::optional<int> value) {
    if (value) auxValue_ = *value;
    return auxValue_;
}
