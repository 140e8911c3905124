// The control base: creation and registration of the item, geometry, state, binding and
// destruction.
#include "ui/controls/Control.h"

#include <utility>

#include "graphics/LayeredDrawing.h"
#include "ui/core/Form.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"
#include "ui/paint/SurfaceHelpers.h"

namespace {

// Passes the RECT's address, so the RECT must stay alive until the send returns.
LPARAM rectParam(RECT& r) { return reinterpret_cast<LPARAM>(&r); }

// Width in the low 16 bits and height in the high 16, as WM_SIZE packs them: 100 by 60 gives
// 0x003C0064.
LPARAM sizeParam(int width, int height) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(width & 0xFFFF) | (static_cast<std::uint32_t>(height) << 16));
}

}  // namespace

// Set in the constructor, so every control has a font before create.
Control::Control() {
    setFont(Text("宋体"), 0, 12, 0, 0, 0xFFFFFF, 4);
}

Control::~Control() {
    // Tears the item down only while its record still points at this object. A copy, or a control
    // whose slot has been reused, leaves the item alone.
    if (itemIndex() <= 0 || !IsWindow(handle())) return;
    const ItemRecord* item = itemRecord();
    if (item && item->object == self()) destroy();
}

Control::Control(const Control& other) : Widget(other) { *this = other; }

// Running transitions and their timer are not copied, so the copy starts with none.
// cursorFromFile_ is cleared, so only the original is marked as holding a file cursor.
Control& Control::operator=(const Control& other) {
    if (this == &other) return *this;
    Widget::operator=(other);
    transitions_.clear();
    transitionTimer_ = 0;
    tag_ = other.tag_;
    font_ = other.font_;
    backgroundColor_ = other.backgroundColor_;
    backgroundAlpha_ = other.backgroundAlpha_;
    savedParentProcedure_ = other.savedParentProcedure_;
    tabStop_ = other.tabStop_;
    cursor_ = other.cursor_;
    cursorFromFile_ = false;
    storedFlag_ = other.storedFlag_;
    toolTip_ = other.toolTip_;
    return *this;
}

// Looked up by window handle on every call; null when the window is not registered.
WindowRecord* Control::windowRecord() const { return windowRegistry.recordOf(handle()); }

ItemRecord* Control::itemRecord() const {
    WindowRecord* record = windowRecord();
    return record ? record->item(itemIndex()) : nullptr;
}

CallbackThunk* Control::itemThunk(ItemThunkList list) const {
    WindowRecord* record = windowRecord();
    return record ? record->itemThunk(list, itemIndex()) : nullptr;
}

// Asks an item for one of its rectangles and copies the answer at once: the record it
// points to is shared by every such answer.
RECT Control::askRect(int item, UINT message) const {
    const std::intptr_t answer = sendItemMessage(item, handle(), message, 0, 0);
    if (answer == 0 || answer == 1) return RECT{};  // no such item or no handler
    return *reinterpret_cast<const RECT*>(answer);
}

int Control::create(const ControlCreate& c) {
    // A second create returns the existing index and changes nothing.
    if (itemIndex() > 0) return itemIndex();
    WindowRecord* record = windowRegistry.recordOf(c.parent);
    if (!record) return 0;
    // A container index outside the record's item range falls back to 0, which means top level.
    const int container = (c.container < 0 || c.container > record->itemCount()) ? 0 : c.container;
    setHandle(c.parent);
    // Without a given size, a control is 100 by 60.
    const int width = c.width.value_or(100), height = c.height.value_or(60);
    const int visible = c.visible.value_or(1);
    auxValue(0);

    // The absolute position is the relative one plus the container's origin: x = 10 in a container
    // at 50 gives 60.
    int absX = c.x, absY = c.y;
    if (container > 0) {
        const RECT origin = askRect(container, MSG_CONTAINER_ORIGIN);
        absX += origin.left;
        absY += origin.top;
    }
    GeometryUpdate g;
    g.absoluteX = absX;
    g.absoluteY = absY;
    g.relativeX = c.x;
    g.relativeY = c.y;
    g.width = width;
    g.height = height;
    kx::NinePatchSkin none;
    const kx::NinePatchSkin& skin = c.skin ? *c.skin : none;
    g.skinLoaded = skin.isLoaded() ? 1 : 0;
    g.skin = &skin;
    g.visible = visible;
    g.disabled = c.disabled;
    g.layoutA = c.layoutValue1;
    g.layoutB = c.layoutValue2;
    setGeometry(g);
    storeText(c.text);
    // With no colour given, the background colour is stored as -1.
    setBackground(c.backgroundColor.value_or(-1), c.backgroundAlpha);

    const int index = registerItem(c.parent, c.kind, RECT{absX, absY, absX + width, absY + height}, container,
                                   c.tabStop, c.layoutValue1, c.layoutValue2);
    if (!index) return 0;
    ItemRecord* item = itemRecord();
    item->visible = visible;
    item->disabled = c.disabled;
    tabStop_ = c.tabStop;
    // An item created invisible is marked hidden by itself, unlike one hidden through its
    // container.
    if (!visible) {
        item->hidden = 1;
    } else if (container > 0) {
        const ItemRecord* holder = record->item(container);
        if (holder && holder->visible != 1) {
            // Hidden by its container, not by itself: it shows when the container does.
            item->visible = 0;
            setVisibleFlag(0);
        }
    }
    // The container is told the new child's index so it can later move, show and destroy it.
    if (container > 0) sendItemMessage(container, c.parent, MSG_ADD_CHILD_INDEX, static_cast<WPARAM>(index), 0);
    // The form's own fallback, not whatever the window's property holds now: while another
    // control has the focus it holds the focus procedure, which this control's next focus
    // loss would otherwise install for good.
    const Form* form = record->form;
    savedParentProcedure_ = form && form->fallbackProcedure
                                ? form->fallbackProcedure
                                : static_cast<RoutineAddress>(readProp(c.parent, prop::previousProc));
    return index;
}

int Control::registerItem(HWND parent, int kind, const RECT& rect, int container, int tabStop, int layoutValue1,
                          int layoutValue2) {
    WindowRecord* record = windowRegistry.recordOf(parent);
    if (!record) return 0;
    // writeItem returns the slot index, which then identifies this control in every item message.
    const int index = record->writeItem(kind, container, tabStop, rect, self(), layoutValue1, layoutValue2);
    setContainerIndex(container);
    setItemIndex(index);
    // A reused entry gives back the thunks of the control that had it.
    record->setItemThunk(paintThunkList, index, paintThunk());
    record->setItemThunk(eventRoutineThunkList, index, eventRoutineThunk());
    record->setItemThunk(handleMessageThunkList, index, handleMessageThunk());
    record->setItemThunk(onTimerThunkList, index, onTimerThunk());
    record->setItemThunk(onTransitionTickThunkList, index, onTransitionTickThunk());
    record->setItemThunk(spareHookThunkList, index, spareHookThunk());
    record->setItemThunk(filterMessageThunkList, index, filterMessageThunk());
    const ItemRecord* holder = record->item(container);
    // Only an item of container kind receives the child-added message, with the child's relative
    // rectangle.
    if (container > 0 && holder && holder->kind == KIND_CONTAINER) {
        RECT relative = relativeRect();
        sendItemMessage(container, parent, MSG_CONTAINER_CHILD_ADDED, static_cast<WPARAM>(index), rectParam(relative));
    }
    return index;
}

// The base face is just a fresh blank face DC; subclasses paint over it.
void Control::paint(int state) { recreateFaceDC(state); }

// Sized to the control with its origin at 0,0, so drawing uses control-local coordinates.
kx::MemorySurface Control::createFaceDC() const {
    RECT r = relativeRect();
    return kx::createBlankDCForRect(RECT{0, 0, r.right - r.left, r.bottom - r.top});
}

HDC Control::faceDC() const {
    const ItemRecord* item = itemRecord();
    return item ? item->faceDC : nullptr;
}

// The old face DC is always deleted first. A visible control gets the blank DC back to draw on. A
// hidden one may push the blank face to the window, then drops the DC and returns null.
HDC Control::recreateFaceDC(int composeWhenHidden) {
    ItemRecord* item = itemRecord();
    if (!item) return nullptr;
    deleteMemoryDC(item->faceDC);
    item->faceDC = createFaceDC().detach();
    if (visibleFlag()) return item->faceDC;
    if (composeWhenHidden) composeToWindow();  // the blank face takes the old one off the screen
    if ((item = itemRecord())) {
        deleteMemoryDC(item->faceDC);
        item->faceDC = nullptr;
    }
    return nullptr;
}

// Geometry.

int Control::left(std::optional<int> value) {
    // The getter works without an item; the setter needs one. The item's WM_MOVE handler does the
    // actual move with the same-size rectangle.
    if (!value) return relativeRect().left;
    if (itemIndex() <= 0) return 0;
    RECT r = relativeRect();
    RECT moved{*value, r.top, *value + (r.right - r.left), r.bottom};
    sendItemMessage(itemIndex(), handle(), WM_MOVE, 1, rectParam(moved));
    return *value;
}

int Control::top(std::optional<int> value) {
    if (!value) return relativeRect().top;
    if (itemIndex() <= 0) return 0;
    RECT r = relativeRect();
    RECT moved{r.left, *value, r.right, *value + (r.bottom - r.top)};
    sendItemMessage(itemIndex(), handle(), WM_MOVE, 1, rectParam(moved));
    // Returns the top read back after the move, whereas left returns the requested value.
    return relativeRect().top;
}

int Control::width(std::optional<int> value) {
    const RECT r = relativeRect();
    const int current = r.right - r.left;
    if (!value) return current;
    if (itemIndex() <= 0) return 0;
    // An unchanged width returns early: no geometry update, message or present.
    if (*value == current) return current;
    GeometryUpdate g;
    g.width = *value;
    setGeometry(g);
    // The item's absolute rectangle is widened from its absolute left: left 60 and width 120 give
    // right 180.
    if (ItemRecord* item = itemRecord()) item->rect.right = item->rect.left + *value;
    sendItemMessage(itemIndex(), handle(), WM_SIZE, 1, sizeParam(*value, r.bottom - r.top));
    presentWindow();
    return *value;
}

int Control::height(std::optional<int> value) {
    const RECT r = relativeRect();
    const int current = r.bottom - r.top;
    if (!value) return current;
    if (itemIndex() <= 0) return 0;
    if (*value == current) return current;
    GeometryUpdate g;
    g.height = *value;
    setGeometry(g);
    if (ItemRecord* item = itemRecord()) item->rect.bottom = item->rect.top + *value;
    sendItemMessage(itemIndex(), handle(), WM_SIZE, 1, sizeParam(r.right - r.left, *value));
    presentWindow();
    return *value;
}

void Control::presentWindow() {
    // A control inside a container asks the container to recompose. A top-level one tells the form
    // its background changed, then has the window paint.
    if (containerIndex() > 0) {
        sendItemMessage(containerIndex(), handle(), MSG_RECOMPOSE, 0, 0);
        return;
    }
    callFormProc(handle(), MSG_BACKGROUND_CHANGED, 0, 0);
    SendMessageA(handle(), WM_PAINT, 0, 5);
}

void Control::move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                   std::optional<int> height, int present, int repaint) {
    const RECT r = relativeRect();
    const int nx = x.value_or(r.left), ny = y.value_or(r.top);
    const int nw = width.value_or(r.right - r.left), nh = height.value_or(r.bottom - r.top);
    // Presenting always implies repainting. The WM_MOVE that follows carries the final rectangle.
    applyBounds(nx, ny, nw, nh, present, present ? 1 : repaint);
    RECT moved{nx, ny, nx + nw, ny + nh};
    sendItemMessage(itemIndex(), handle(), WM_MOVE, 3, rectParam(moved));
}

void Control::applyBounds(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                          std::optional<int> height, std::optional<int> present, std::optional<int> repaint) {
    if (itemIndex() <= 0) return;
    const int doPresent = present.value_or(1);
    // With present omitted, presenting is on, and presenting forces a repaint.
    const int doRepaint = doPresent ? 1 : repaint.value_or(1);
    const RECT r = relativeRect();
    const int oldWidth = r.right - r.left, oldHeight = r.bottom - r.top;
    const int nx = x.value_or(r.left), ny = y.value_or(r.top);
    const int nw = width.value_or(oldWidth), nh = height.value_or(oldHeight);
    int absX = nx, absY = ny;
    if (containerIndex() > 0) {
        const RECT origin = askRect(containerIndex(), MSG_CONTAINER_ORIGIN);
        absX += origin.left;
        absY += origin.top;
    }
    if (ItemRecord* item = itemRecord()) item->rect = RECT{absX, absY, absX + nw, absY + nh};
    GeometryUpdate g;
    g.absoluteX = absX;
    g.absoluteY = absY;
    g.relativeX = nx;
    g.relativeY = ny;
    g.width = nw;
    g.height = nh;
    setGeometry(g);
    // WM_SIZE is sent only when the size actually changed.
    if (nw != oldWidth || nh != oldHeight) sendItemMessage(itemIndex(), handle(), WM_SIZE, 0, sizeParam(nw, nh));
    // Children keep their place inside the moved control without repainting themselves.
    std::vector<int> children;
    childIndexes(children);
    for (int child : children) {
        RECT place = askRect(child, MSG_ITEM_RELATIVE_RECT);
        sendItemMessage(child, handle(), WM_MOVE, 0, rectParam(place));
    }
    // A hidden control keeps its new geometry but neither paints nor presents.
    if (!visibleFlag()) return;
    if (doRepaint) paint(PAINT_NORMAL);
    if (doPresent) presentWindow();
}

// State.

int Control::visible(std::optional<int> value, std::optional<int> repaint) {
    if (itemIndex() <= 0) return 0;
    if (!value) return visibleFlag();
    LPARAM lParam = repaint.value_or(1) ? 1 : 0;
    int show = *value ? 1 : 0;
    if (show) {
        WindowRecord* record = windowRecord();
        // Walks up the container chain. The first ancestor that is not visible cancels the show,
        // clears the item's own hidden mark and sets 0x10000 in lParam, so the call returns 0
        // until that container shows.
        for (int c = containerIndex(); record && c > 0;) {
            const ItemRecord* holder = record->item(c);
            if (!holder) break;
            if (holder->visible != 1) {
                if (ItemRecord* item = itemRecord()) item->hidden = 0;  // hidden by the container
                lParam |= 0x10000;
                show = 0;
                break;
            }
            c = holder->container;
        }
    }
    sendItemMessage(itemIndex(), handle(), WM_SHOWWINDOW, static_cast<WPARAM>(show), lParam);
    return visibleFlag();
}

int Control::disabled(std::optional<int> value) {
    if (itemIndex() <= 0) return 0;
    if (!value) return disabledFlag();
    // The flag and the item record are kept in step before the repaint.
    setDisabledFlag(*value);
    if (ItemRecord* item = itemRecord()) item->disabled = *value;
    repaint();
    return disabledFlag();
}

Text Control::text(std::optional<Text> value, bool repaint) {
    if (value) {
        storeText(*value);
        // Running transitions are stopped before repainting with the new text. Without repaint,
        // the text is only stored.
        if (repaint) {
            sendItemMessage(itemIndex(), handle(), MSG_STOP_TRANSITIONS, 0, 0);
            this->repaint();
        }
    }
    return textCopy();
}

int Control::setBackground(std::optional<int> color, std::optional<int> alpha) {
    if (color) backgroundColor_ = *color;
    if (alpha) backgroundAlpha_ = *alpha;
    return backgroundAlpha_;
}

int Control::backgroundColor(std::optional<int> color, int repaint) {
    // Omitted returns the current colour; setting one returns 0, not the colour.
    if (!color) return backgroundColor_;
    setBackground(color, {});
    if (repaint) this->repaint();
    return 0;
}

int Control::backgroundAlpha(std::optional<int> alpha, int repaint) {
    if (!alpha) return backgroundAlpha_;
    setBackground({}, alpha);
    if (repaint) this->repaint();
    return 0;
}

void Control::setSkin(const kx::NinePatchSkin& skin, int repaint) {
    // The old skin is unloaded before the new one is set. The repaint argument picks the paint
    // mode.
    unloadSkin();
    GeometryUpdate g;
    g.skinLoaded = skin.isLoaded() ? 1 : 0;
    g.skin = &skin;
    setGeometry(g);
    paint(repaint ? PAINT_REPAINT : PAINT_NORMAL);
}

int Control::isFocused() const {
    // True only when the form's focused item is this control's index; false before create.
    return itemIndex() > 0 && callFormProc(handle(), MSG_GET_FOCUSED_ITEM, 0, 0) == itemIndex() ? 1 : 0;
}

int Control::takeFocus() {
    // Returns 1 only when the form procedure answers 1.
    return itemIndex() > 0 &&
                   callFormProc(handle(), MSG_SET_FOCUSED_ITEM, static_cast<WPARAM>(itemIndex()), 0) == 1
               ? 1
               : 0;
}

int Control::isHovered() const {
    return itemIndex() > 0 && callFormProc(handle(), MSG_GET_HOVERED_ITEM, 0, 0) == itemIndex() ? 1 : 0;
}

// Nonzero while the window has a pending update region.
int Control::windowNeedsPaint() const { return GetUpdateRect(handle(), nullptr, FALSE) ? 1 : 0; }

// Binding.

Control* Control::bindToItem(Control*& variable, HWND window, int n) {
    // Returns the variable's previous pointer. The variable becomes null when slot n holds no
    // item, but stays untouched when the window is not registered.
    WindowRecord* record = windowRegistry.recordOf(window);
    if (!record) return nullptr;
    Control* before = variable;
    const ItemRecord* item = record->item(n);
    variable = item ? static_cast<Control*>(item->object) : nullptr;
    return before;
}

int Control::bindToObject(Control*& variable, Control* object) {
    // A null object leaves the variable unchanged and returns 0.
    if (!object) return 0;
    variable = object;
    return 1;
}

// Destruction.

void Control::destroy() { sendItemMessage(itemIndex(), handle(), WM_DESTROY, 0, 0); }

void Control::onDestroy() {
    if (!hasHandle()) return;
    toolTip_.destroy();
    releaseCursor(std::exchange(cursor_, nullptr), std::exchange(cursorFromFile_, false));
    const int own = itemIndex();
    const int container = containerIndex();
    // A window being destroyed has already been hidden: recomposing it would only put one
    // more frame on a window that is going (after its close animation, a flash).
    if (container == 0)
        visible(0, IsWindowVisible(handle()) ? 1 : 0);
    else
        sendItemMessage(container, handle(), MSG_REMOVE_CHILD_INDEX, static_cast<WPARAM>(own), 0);
    std::vector<int> children;
    childIndexes(children);
    // Children are destroyed by message, each running its own onDestroy.
    for (int child : children) sendItemMessage(child, handle(), WM_DESTROY, 0, 0);
    // With the fades' timer, whatever timer the class left running: their procedures are
    // this item's thunks, which go below.
    timers_.killAll();
    transitionTimer_ = 0;
    transitions_.clear();
    WindowRecord* record = windowRecord();
    if (ItemRecord* item = record ? record->item(own) : nullptr) {
        // The face DC is freed before the slot is released, so a reused slot starts without one.
        deleteMemoryDC(item->faceDC);
        item->faceDC = nullptr;
    }
    const ItemRecord* holder = record ? record->item(container) : nullptr;
    if (container > 0 && holder && holder->kind == KIND_CONTAINER)
        sendItemMessage(container, handle(), MSG_CONTAINER_CHILD_REMOVED, static_cast<WPARAM>(own), 0);
    if (ItemRecord* item = record ? record->item(own) : nullptr) {
        // The slot is marked free and unlinked, so a later writeItem can reuse it.
        item->free = 1;
        item->container = 0;
        item->index = 0;
        item->methodThunks.clear();
        // A stale index (the form's last hovered or focused item) then reaches nobody.
        record->releaseItemThunks(own);
    }
    // The method thunks go with the fields; a thunk freed while its own call runs is safe.
    resetFields();
}

void Control::resetFields() {
    transitions_.clear();
    methodThunks_.clear();
    transitionTimer_ = 0;
    tag_ = 0;
    backgroundColor_ = 0;
    backgroundAlpha_ = 0;
    savedParentProcedure_ = 0;
    tabStop_ = 0;
    cursor_ = nullptr;
    cursorFromFile_ = false;
    // The font goes back to an empty FontSpec, not to the constructor's default font.
    font_ = FontSpec{};
    reset();
}
