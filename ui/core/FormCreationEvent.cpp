// The part of creating that needs the window, and the modal loop of a modal form.
#include "ui/core/Form.h"

void Form::onCreate(HWND window) {
    const int index = itemIndex();
    setHandle(window);
    formWindowHandle = window;
    kx::NinePatchSkin frameSkin;
    skin(frameSkin);

    writeProp(window, prop::previousProc, static_cast<std::intptr_t>(fallbackProcedure));
    writeProp(window, prop::registryIndex, index);
    writeProp(window, prop::skinnedWindow, 1);
    writeProp(window, prop::savedCursor, static_cast<std::intptr_t>(GetClassLongPtrA(window, GCLP_HCURSOR)));
    if (layered) writeProp(window, prop::layeredMode, 1);
    WindowRecord& record = *windowRegistry.at(index);
    record.window = window;
    record.form = this;

    setCornerProperties(window, frameSkin);
    updateRoundedRegion();
    if (!layered && frameSkin.isLoaded()) createShadowWindow(window, frameSkin);

    RECT r{};
    GetWindowRect(window, &r);
    const int left0 = r.left, top0 = r.top;
    if (ownerWindow && followOwner) {
        // The position create gave is the offset from the owner's top-left corner.
        RECT ownerRect{};
        GetWindowRect(ownerWindow, &ownerRect);
        followOwnerOnAttach(window, left0, top0);
        if (readProp(ownerWindow, prop::skinnedWindow) == 1 && windowRegistry.recordOf(ownerWindow))
            MoveWindow(window, ownerRect.left + left0, ownerRect.top + top0, width(), height(), FALSE);
    }

    GetWindowRect(window, &r);
    GeometryUpdate g;
    g.absoluteX = r.left;
    g.absoluteY = r.top;
    setGeometry(g);
    applyDefaultTitleFont();
    emptyOverlaysAndThunkCache();
    if (layered && border && roundedCorners) writeProp(window, prop::clipCorner, 8);
    layoutTitle();
    repaintNeeded = 1;
    if (!layered) deferredFirstPaint = 0;
    renderBackground();
}

void Form::runModalLoop() {
    MSG msg;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit belongs to the outer loop, which ends the program; hand it on.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (msg.message == WM_NULL) PostMessageA(msg.hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (!formWindowHandle) break;
        WaitMessage();
    }
    // Whatever ended the loop, the windows this form disabled take input again.
    restoreDisabledWindows();
}
