// Turning an existing top-level window into a skinned form.
#include "ui/core/Form.h"

// The window's own offset becomes its offset from the owner it follows; an owner of a
// foreign window library is told instead, and any other owner is not followed.
void Form::followOwnerOnAttach(HWND window, int left, int top) {
    // An owner that is a skinned form of this library keeps a list of its followers; a slot freed
    // by an earlier follower is reused before the list grows.
    if (readProp(ownerWindow, prop::skinnedWindow) == 1) {
        WindowRecord* ownerRecord = windowRegistry.recordOf(ownerWindow);
        if (!ownerRecord) return;
        // The result is the 1-based position of the first free slot, or 0 when there is none. With
        // three entries where the second is free, it gives 2, and slot 2 is overwritten below.
        int entry = firstFlaggedAttachedWindow(ownerWindow);
        if (entry == 0) {
            // With no free slot, an entry is appended and its position is the new size. A list of
            // three becomes four, so entry is 4.
            ownerRecord->attachedWindows.emplace_back();
            entry = static_cast<int>(ownerRecord->attachedWindows.size());
        }
        // The slot gets this window, a cleared free flag and the offset left/top from the owner.
        // moveToGeometry later rewrites that offset.
        ownerRecord->attachedWindows[static_cast<size_t>(entry - 1)] = {window, 0, left, top};
        // The slot number is kept so moveToGeometry can find this window's entry without searching
        // the owner's list.
        ownerListIndex = entry;
    } else if (readProp(ownerWindow, prop::foreignRegistryIndex) > 0) {
        // The offset travels in wParam, with top in the high bits and left's low 16 bits below it.
        // Left 10 and top 20 give 0x0014000A.
        SendMessageA(ownerWindow, MSG_FOREIGN_FOLLOWER_ADDED,
                     (static_cast<WPARAM>(top) << 16) | static_cast<WORD>(left),
                     reinterpret_cast<LPARAM>(window));
    } else {
        // Without an owner to follow, later moves in moveToGeometry take plain coordinates rather
        // than an offset.
        followOwner = 0;
    }
}

// Claims a record for the attached window and marks the window as skinned; the index.
int Form::bindWindowRecord(HWND window) {
    const int index = claimWindowRecord();
    // These properties let code that holds only the handle find the registry record and see that
    // the window is skinned.
    writeProp(window, prop::registryIndex, index);
    writeProp(window, prop::skinnedWindow, 1);
    // The class cursor is kept as a property, the same one that setCursor rewrites.
    writeProp(window, prop::savedCursor, static_cast<std::intptr_t>(GetClassLongPtrA(window, GCLP_HCURSOR)));
    WindowRecord& record = *windowRegistry.at(index);
    record.window = window;
    // Linking the form into the record is what fromWindow reads back.
    record.form = this;
    return index;
}

// Absolute and relative positions are both set to the window's current position: in its parent for
// a child, on screen otherwise.
void Form::setAttachedGeometry(int left, int top, int w, int h, const kx::NinePatchSkin& frameSkin) {
    GeometryUpdate g;
    g.absoluteX = left;
    g.absoluteY = top;
    g.relativeX = left;
    g.relativeY = top;
    g.width = w;
    g.height = h;
    g.skinLoaded = frameSkin.isLoaded();
    g.skin = &frameSkin;
    setGeometry(g);
}

// The window's own procedure keeps everything the form's procedure does not finish.
void Form::takeOverProcedure(HWND window, const WindowRecord& record) {
    // SetWindowLongPtrA returns the procedure it replaces. It is stored as a property so
    // onNcDestroy can put it back when the window goes.
    fallbackProcedure = static_cast<RoutineAddress>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, static_cast<LONG_PTR>(thunkAddress(record.procedureThunk))));
    writeProp(window, prop::previousProc, static_cast<std::intptr_t>(fallbackProcedure));
}

bool Form::prepareAttach(HWND window) {
    // A window already bound to this registry or a foreign one is refused, and so is a form that
    // already has a window.
    if (readProp(window, prop::foreignRegistryIndex) > 0 || readProp(window, prop::registryIndex) > 0 || formWindowHandle)
        return false;
    // A class that an earlier create registered is dropped; attaching registers none, since the
    // window keeps its own class.
    if (!className.empty()) {
        unregisterWindowClass(className);
        className.clear();
    }
    return true;
}

void Form::takeOptions(const FormOptions& o, int width, int height) {
    // Only copies settings. Its callers then fade the background and choose the border width, and
    // both of those read these fields.
    firstPaintPending = 1;
    formWidth = width;
    formHeight = height;
    showTitle = o.showTitle;
    auxValue(0);
    prepareBackground(o.backgroundImage, o.backgroundLayout, o.backgroundColor, o.backgroundAlpha);
    draggable = o.draggable;
    resizable = o.resizable;
    borderColor = o.borderColor;
    layered = o.layered;
    closeAnimation = o.closeAnimation;
    showAnimation = o.showAnimation;
    border = o.border;
    thinBorder = o.thinBorder;
    iconImage = o.icon;
    captionButtonStyle = o.captionButtonStyle;
}

HWND Form::attachToWindow(HWND window, const AttachOptions& o) {
    if (!prepareAttach(window)) return nullptr;
    embedded = 0;

    // A child's rectangle is in parent coordinates: a child at (30,40) inside its parent gives
    // left 30 and top 40. A top-level window's rectangle is in screen coordinates.
    HWND parent = GetParent(window);
    RECT r{};
    if (parent)
        r = windowRectInParent(window);
    else
        GetWindowRect(window, &r);
    const int left = r.left, top = r.top;
    // The window's own size is the form's size: a size one pixel larger would grow the
    // window by a pixel in each direction when it is moved to follow its owner.
    const int w = r.right - r.left, h = r.bottom - r.top;

    takeOptions(o, w, h);
    ownerWindow = o.ownerWindow;
    // Only a non-layered top-level window defers its first paint.
    if (!layered && !parent) deferredFirstPaint = 1;

    // The left edge is faded only for layout 1. fadePlainBackground itself skips layered forms,
    // nine-patch pictures and layouts above 1.
    fadePlainBackground(backgroundLayout == 1);
    setBackgroundBitmap(backgroundImage);
    // Following needs an owner; without one the flag is 0 whatever the options say.
    followOwner = ownerWindow ? o.followOwner : 0;

    const bool skinLoaded = o.skin.isLoaded();
    frameSkinLoaded = skinLoaded;
    roundedCorners = o.roundedCorners;
    // The border width has to be set before setCornerProperties, which reads it.
    setBorderWidth(o.skin, true);
    setCornerProperties(window, o.skin);
    updateRoundedRegion();

    if (!layered && skinLoaded) createShadowWindow(window, o.skin);
    if (layered) {
        addLayeredStyle(window, o.clickThrough);
        writeProp(window, prop::layeredMode, 1);
    }

    setHandle(window);
    formWindowHandle = window;
    const int index = bindWindowRecord(window);
    WindowRecord& record = *windowRegistry.at(index);

    RECT ownerRect{};
    // GetWindowRect fails for a handle that is not a window, so this also checks that the owner
    // exists. The rectangle it fills is used for the final move.
    const bool moveWithOwner =
        ownerWindow && o.followOwner && GetWindowRect(ownerWindow, &ownerRect);
    if (moveWithOwner)
        followOwnerOnAttach(window, left, top);
    else if (ownerWindow && o.followOwner)
        followOwner = 0;  // an owner that is not a window cannot be followed

    setAttachedGeometry(left, top, w, h, o.skin);

    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    SetWindowLongPtrA(window, GWL_STYLE, (style | WS_SYSMENU) & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    storeText(windowText(window));
    applyDefaultTitleFont();
    emptyOverlaysAndThunkCache();
    repaintNeeded = 1;
    layoutTitle();
    // On a bordered, layered form with rounded corners, this replaces the corner value 5 that
    // setCornerProperties wrote with 8.
    if (layered && border && roundedCorners) writeProp(window, prop::clipCorner, 8);

    // The thunk to install belongs to the record, so this must follow bindWindowRecord.
    takeOverProcedure(window, record);

    buildCaptionBar(index, o.captionButtons);
    if (layered) renderBackground();
    // left/top now act as an offset from the owner's corner. An owner at (100,50) and a window at
    // (20,30) put the window at (120,80).
    if (moveWithOwner) MoveWindow(window, ownerRect.left + left, ownerRect.top + top, w, h, FALSE);
    return window;
}

// A child window, or a popup moved into its host, becomes a form embedded in another window.
HWND Form::attachToChildWindow(HWND window, const AttachChildOptions& o) {
    if (!prepareAttach(window)) return nullptr;
    stripFrameStyles(window);
    // A popup must be given a host to move into; a true child already lives in its root owner's
    // tree.
    if (GetWindowLongPtrA(window, GWL_STYLE) & WS_POPUP) {
        if (!o.hostWindow) return nullptr;
        reparentAttachedWindow(window, o.hostWindow);
        // The root owner is read after reparenting, so a popup takes the root owner it has inside
        // the host.
        ownerWindow = GetAncestor(window, GA_ROOTOWNER);
        embeddedFromPopup = 1;
    } else {
        ownerWindow = GetAncestor(window, GA_ROOTOWNER);
        embeddedFromPopup = 0;
        if (!ownerWindow) return nullptr;
        const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
        if (style & WS_CLIPCHILDREN)
            SetWindowLongPtrA(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    }
    writeProp(window, prop::embeddedHost, reinterpret_cast<std::intptr_t>(ownerWindow));
    firstPaintPending = 1;
    // The host's record lists the window only when the host is a form of this registry;
    // onNcDestroy removes it again.
    if (WindowRecord* host = windowRegistry.recordOf(ownerWindow)) host->embeddedWindows.push_back(window);

    const RECT r = windowRectInParent(window);
    const int left = r.left, top = r.top;
    // The window's own size, as for a top-level attach.
    const int w = r.right - r.left, h = r.bottom - r.top;
    formWidth = w;
    formHeight = h;
    auxValue(0);
    embedded = 1;
    // Passing true keeps the given layout even when there is no picture.
    prepareBackground(o.backgroundImage, o.backgroundLayout, o.backgroundColor, o.backgroundAlpha, true);

    layered = 0;
    draggable = o.draggable;
    resizable = o.resizable;
    borderColor = o.borderColor;
    frameSkinLoaded = o.skin.isLoaded();
    border = o.border;
    thinBorder = o.thinBorder;
    roundedCorners = o.roundedCorners;
    captionButtonStyle = o.captionButtonStyle;
    // The surface takes the picture before its edges are faded.
    setBackgroundBitmap(backgroundImage);
    // With attaching false, a bordered form without a skin gets width 2, as on create.
    setBorderWidth(o.skin, false);
    setCornerProperties(window, o.skin);
    fadePlainBackground(false);

    setHandle(window);
    storeText(windowText(window));
    formWindowHandle = window;
    writeProp(window, prop::embeddedChild, 1);
    applyDefaultTitleFont();
    emptyOverlaysAndThunkCache();
    repaintNeeded = 1;

    const int index = bindWindowRecord(window);
    WindowRecord& record = *windowRegistry.at(index);
    setAttachedGeometry(left, top, w, h, o.skin);
    updateRoundedRegion();
    // A foreign host is told about the embedded child and its background: alpha is shifted up 16
    // bits and or-ed with the colour. Alpha 200 and colour 0x40 give 0xC80040.
    if (readProp(ownerWindow, prop::foreignRegistryIndex) > 0)
        SendMessageA(ownerWindow, MSG_FOREIGN_CHILD_EMBEDDED,
                     static_cast<WPARAM>(static_cast<std::uint32_t>(o.backgroundAlpha << 16 | o.backgroundColor)),
                     reinterpret_cast<LPARAM>(window));
    takeOverProcedure(window, record);
    buildCaptionBar(index, o.captionButtons);
    return window;
}
