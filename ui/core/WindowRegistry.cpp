/*
 * Keeps the process-wide table of window records. A window's registry-index property names its
 * 1-based slot. claimRecord reuses the lowest free slot before appending one, and resets it. clear
 * drops every record after releasing its thunks.
 */
#include "ui/core/WindowRegistry.h"

#include "ui/core/Widget.h"
#include "ui/core/WindowProperties.h"

WindowRegistry windowRegistry;

int registryIndexOf(HWND window) { return window ? static_cast<int>(readProp(window, prop::registryIndex)) : 0; }

WindowRecord* WindowRegistry::at(int index) {
    if (index < 1 || index > count()) return nullptr;
    return records_[index - 1].get();
}

int WindowRegistry::findFreeWindowRecord() const {
    for (int i = 1; i <= count(); ++i)
        if (records_[i - 1]->free == 1) return i;
    return 0;
}

int WindowRegistry::claimRecord(Widget& form) {
    int index = findFreeWindowRecord();
    if (!index) {
        records_.push_back(std::make_unique<WindowRecord>());
        // The appended record is last, so its 1-based index equals the new count.
        index = count();
    }
    WindowRecord& r = *records_[index - 1];
    // Marking the record taken keeps findFreeWindowRecord from handing it out again.
    r.free = 0;
    r.procedureThunk = form.buildMethodThunk(WidgetOperation::handleMessage, 4);
    r.attachedWindows.clear();
    r.items.clear();
    for (auto& thunks : r.itemThunks) thunks.clear();
    r.embeddedWindows.clear();
    form.setItemIndex(index);
    return index;
}

WindowRecord* WindowRegistry::recordOf(HWND window) { return at(registryIndexOf(window)); }

void WindowRegistry::clear() {
    for (auto& r : records_) {
        (void)r->procedureThunk.release();
        for (auto& thunks : r->itemThunks)
            for (unique_thunk& t : thunks) (void)t.release();
    }
    records_.clear();
}
