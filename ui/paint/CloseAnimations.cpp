// What a form does when it is asked to close: the closing query and the close animation.
#include "ui/core/Form.h"

int Form::onClose(HWND window, UINT, WPARAM, LPARAM) {
    if (closingQueryRoutine &&
        callRoutine(closingQueryRoutine, {reinterpret_cast<std::uintptr_t>(window)}) != 1)
        return 0;
    syncShadowWindow(window, 0, 1);
    return 1;
}
