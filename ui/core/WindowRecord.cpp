/*
 * Implements lookups and upkeep for a window's 1-based item table and its seven parallel thunk
 * lists. writeItem reuses a free entry or appends one, growing every list in step. The release
 * methods give back thunks by index, or all of them when the record is freed for reuse.
 */
#include "ui/core/WindowRecord.h"

ItemRecord* WindowRecord::item(int index) {
    if (index < 1 || index > itemCount()) return nullptr;
    return &items[index - 1];
}

CallbackThunk* WindowRecord::itemThunk(ItemThunkList list, int index) const {
    const auto& thunks = itemThunks[list];
    if (index < 1 || index > static_cast<int>(thunks.size())) return nullptr;
    // Also gives nullptr for an empty slot.
    return thunks[index - 1].get();
}

void WindowRecord::setItemThunk(ItemThunkList list, int index, unique_thunk thunk) {
    auto& thunks = itemThunks[list];
    if (index < 1) return;
    // Grows the list with empty slots: index 5 on a 3-slot list gives 5 slots, with slot 4 empty.
    // The assignment frees any thunk already there.
    if (index > static_cast<int>(thunks.size())) thunks.resize(index);
    thunks[index - 1] = std::move(thunk);
}

void WindowRecord::releaseItemThunks(int index) {
    for (auto& thunks : itemThunks)
        if (index >= 1 && index <= static_cast<int>(thunks.size())) thunks[index - 1].reset();
}

int WindowRecord::writeItem(int kind, int container, int tabStop, const RECT& rect, Widget* object, int layoutA,
                            int layoutB) {
    int index = 0;
    for (int i = 1; i <= itemCount(); ++i) {
        if (items[i - 1].free == 1) {
            index = i;
            break;
        }
    }
    if (!index) {
        items.emplace_back();
        // Each list gains one empty slot, keeping one entry per item.
        for (auto& thunks : itemThunks) thunks.emplace_back();
        index = itemCount();
    }
    ItemRecord& e = items[index - 1];
    // Rewrites every field except faceDC, and empties methodThunks.
    e.free = 0;
    e.kind = kind;
    e.container = container;
    e.index = index;
    e.tabStop = tabStop;
    e.hidden = 0;
    e.visible = 1;
    e.disabled = 0;
    e.rect = rect;
    e.object = object;
    e.layoutA = layoutA;
    e.layoutB = layoutB;
    e.methodThunks.clear();
    return index;
}

int WindowRecord::firstFreeAttachedWindow() const {
    for (size_t i = 0; i < attachedWindows.size(); ++i)
        if (attachedWindows[i].free == 1) return static_cast<int>(i) + 1;
    return 0;
}

void WindowRecord::releaseLists() {
    attachedWindows.clear();
    items.clear();
    for (auto& thunks : itemThunks) thunks.clear();
    embeddedWindows.clear();
}

void WindowRecord::releaseForReuse() {
    // The lists are emptied first, so the item thunks are given back before the record is marked
    // free.
    releaseLists();
    captureItem = 0;
    free = 1;
    window = nullptr;
    procedureThunk.reset();
    modal = 0;
}
