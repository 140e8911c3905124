#include "ui/controls/Control.h"

#include "ui/core/ItemMessages.h"
#include "ui/core/WindowRegistry.h"

namespace {
constexpr UINT MSG_CONTAINER_CHILD_ADDED = 1181;
}

int Control::registerItem(HWND parent, int kind, int container, int tabStop, const RECT& rect) {
    WindowRecord* record = windowRegistry.recordOf(parent);
    if (!record) return 0;
    int index = record->writeItem(kind, container, tabStop, rect, self(), layoutA(), layoutB());
    setContainerIndex(container);
    setItemIndex(index);
    record->setItemThunk(paintThunkList, index, paintThunk());
    record->setItemThunk(eventRoutineThunkList, index, eventRoutineThunk());
    record->setItemThunk(handleMessageThunkList, index, handleMessageThunk());
    record->setItemThunk(onTimerThunkList, index, onTimerThunk());
    record->setItemThunk(onTransitionTickThunkList, index, onTransitionTickThunk());
    record->setItemThunk(spareHookThunkList, index, spareHookThunk());
    record->setItemThunk(filterMessageThunkList, index, filterMessageThunk());
    ItemRecord* holder = record->item(container);
    if (holder && holder->kind == KIND_CONTAINER) sendItemMessage(container, parent, MSG_CONTAINER_CHILD_ADDED, index, 0);
    return index;
}

LRESULT Control::handleCommonMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SHOWWINDOW:
            setItemVisible(wParam == 1 ? 1 : 0, LOWORD(lParam) == 1, HIWORD(lParam) == 1);
            return 1;
        default:
            return 1;
    }
}
