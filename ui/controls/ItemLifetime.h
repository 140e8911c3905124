#pragma once
// A control object that goes away while its item still lives takes the item with it, so
// the form never calls into a freed object. A copy that never registered leaves alone the
// item it names.
#include "ui/controls/Control.h"
#include "ui/core/WindowRegistry.h"

inline void destroyOwnItem(Control& control) {
    if (control.itemIndex() <= 0 || !IsWindow(control.handle())) return;
    WindowRecord* record = windowRegistry.recordOf(control.handle());
    const ItemRecord* item = record ? record->item(control.itemIndex()) : nullptr;
    if (item && item->object == &control) control.destroy();
}
