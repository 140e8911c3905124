#pragma once
// The per-window records of the skinned windows: the item table, the per-item call
// thunks, the windows that follow the window, the embedded windows and the form's own
// procedure thunk. Lists are 1-based in use: an item's index is its position from 1.
#include <windows.h>

#include <vector>

#include "ui/core/CallbackThunk.h"

class Form;
class Widget;

// Codes stored in ItemRecord::kind.
enum ControlKind : int {
    KIND_LABEL = 1,
    KIND_CHECK_BOX = 4,
    KIND_PROGRESS_BAR = 5,
    KIND_SHAPE_BOX = 7,
    KIND_IMAGE_BOX = 8,
    KIND_GROUP = 9,
    KIND_PLAIN_BUTTON = 16,
    KIND_IMAGE_BUTTON = 17,
    KIND_TEXT_BUTTON = 18,
    KIND_CAPTION_BAR = 19,
    KIND_LINK = 24,
    KIND_CONTAINER = 27,
    KIND_KEEPS_TAB = 29,
};

struct AttachedWindow {
    HWND window = nullptr;
    int free = 0;  // 1: the follower is gone and the entry may be reused
    int dx = 0;    // follower's top-left corner from the owner's window rectangle
    int dy = 0;
};

struct ItemRecord {
    int free = 0;
    int tabStop = 0;
    int kind = 0;
    int container = 0;  // containing item, 0 = the window itself
    int index = 0;
    HDC faceDC = nullptr;  // the control's face surface; the control owns it
    int hidden = 0;        // hidden by its own visibility setting
    int visible = 0;       // effective visibility
    int disabled = 0;
    RECT rect{};  // window coordinates
    Widget* object = nullptr;
    int layoutA = 0;
    int layoutB = 0;
    MethodThunkCache methodThunks;  // a snapshot copy of the record holds none
};

// The seven per-item thunk lists, in the order a control's registration fills them.
enum ItemThunkList : int {
    paintThunkList,
    eventRoutineThunkList,
    handleMessageThunkList,
    onTimerThunkList,
    onTransitionTickThunkList,
    spareHookThunkList,
    filterMessageThunkList,
    itemThunkListCount
};

struct WindowRecord {
    HWND window = nullptr;
    int modal = 0;
    Form* form = nullptr;
    int free = 0;
    int captureItem = 0;
    std::vector<AttachedWindow> attachedWindows;
    std::vector<ItemRecord> items;
    std::vector<unique_thunk> itemThunks[itemThunkListCount];
    std::vector<HWND> embeddedWindows;
    unique_thunk procedureThunk;

    WindowRecord() = default;
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    int itemCount() const { return static_cast<int>(items.size()); }
    // The item at a 1-based index; nullptr outside 1..count.
    ItemRecord* item(int index);
    // The thunk of list `list` for item `index`; nullptr outside the list.
    CallbackThunk* itemThunk(ItemThunkList list, int index) const;
    // Stores the item's thunk; the one it replaces (a reused entry's) is given back.
    void setItemThunk(ItemThunkList list, int index, unique_thunk thunk);
    // Gives back the seven thunks of a freed item; its next control builds its own.
    void releaseItemThunks(int index);

    // Writes an item entry: the first free entry, else a new one appended (the seven
    // thunk lists grow with it). Returns the entry's index.
    int writeItem(int kind, int container, int tabStop, const RECT& rect, Widget* object, int layoutA, int layoutB);

    // The first attached-window entry flagged free, else 0.
    int firstFreeAttachedWindow() const;

    // Empties every list; the item thunks and the procedure thunk are given back.
    void releaseLists();
    // What the window's non-client destruction leaves: empty lists, thunks given back,
    // the record free for the next window.
    void releaseForReuse();
};
