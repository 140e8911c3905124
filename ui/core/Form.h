#pragma once
// A skinned top-level window: a window the library creates itself or an existing window it
// attaches to, drawn and driven through the window record that the form claims.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "base/ScopedWin.h"
#include "graphics/MemorySurface.h"
#include "graphics/NinePatchSkin.h"
#include "ui/core/ItemMessages.h"
#include "ui/core/ShadowWindow.h"
#include "ui/core/Widget.h"
#include "ui/core/WindowLibrary.h"
#include "ui/core/WindowProperties.h"
#include "ui/core/WindowRegistry.h"

// The background cross-fade's window timer.
constexpr UINT_PTR kCrossFadeTimerId = 768;

// What attaching to a window and creating one take alike; every member not set keeps its
// default.
struct FormOptions {
    ByteBlock backgroundImage;
    int backgroundLayout = 0;
    int backgroundColor = -1;  // 0x00BBGGRR, -1 none
    int backgroundAlpha = 255;
    bool draggable = true;
    bool resizable = false;
    bool clickThrough = false;
    bool followOwner = false;
    bool layered = true;
    kx::NinePatchSkin skin;
    bool border = false;
    int borderColor = 0;
    bool roundedCorners = false;
    int showAnimation = 0;
    int closeAnimation = 0;
    bool showTitle = true;
    ByteBlock icon;
    int captionButtons = 0;  // 1 close, 2 maximize, 4 minimize, 8 menu, 16 skin
    int captionButtonStyle = 0;
    bool thinBorder = false;
};

// Arguments of Form::attachToWindow.
struct AttachOptions : FormOptions {
    HWND ownerWindow = nullptr;
};

// Arguments of Form::attachToChildWindow; an embedded form is never layered, follows no
// owner, plays no animations and has no drop shadow.
struct AttachChildOptions {
    HWND hostWindow = nullptr;  // needed for a popup, which moves into it
    ByteBlock backgroundImage;
    int backgroundLayout = 0;
    int backgroundColor = -1;
    int backgroundAlpha = 0;
    bool draggable = false;
    bool resizable = false;
    kx::NinePatchSkin skin;
    bool border = false;
    int borderColor = 0;
    int captionButtons = 0;
    int captionButtonStyle = 0;
    bool thinBorder = false;
    bool roundedCorners = false;
};

// Arguments of Form::create; a position left out centres the window.
struct CreateOptions : FormOptions {
    HWND ownerWindow = nullptr;
    std::optional<int> x, y;
    int width = 420;
    int height = 300;
    bool visible = true;
    Text title;
    bool modal = false;
    RoutineAddress createdRoutine = 0;
    bool topmost = false;
    bool showInTaskbar = true;
};

struct OverlayImage {
    kx::NinePatchSkin skin;
    int x = 0, y = 0, width = 0, height = 0;
    int sourceKind = 0;  // 0 picture, 1 device context
    HDC sourceDC = nullptr;
    int sourceWidth = 0, sourceHeight = 0;
    int alpha = 255;
};

class CaptionButtonBar;
namespace kx {
class Graphics;
}

// The caption bar is a control, a layer above the window core: the form holds it through
// this owner, which copies the bar with the form.
class CaptionBarHolder {
public:
    CaptionBarHolder();
    ~CaptionBarHolder();
    CaptionBarHolder(const CaptionBarHolder& other);
    CaptionBarHolder& operator=(const CaptionBarHolder& other);
    CaptionButtonBar* operator->() const { return bar_.get(); }
    CaptionButtonBar& operator*() const { return *bar_; }

private:
    std::unique_ptr<CaptionButtonBar> bar_;
};

// A surface the form keeps. Surfaces are never shared: a copy of the form starts without
// one, and assigning a form releases the one held.
class FormSurface : public kx::MemorySurface {
public:
    FormSurface() = default;
    FormSurface(const FormSurface&) : kx::MemorySurface() {}
    FormSurface& operator=(const FormSurface&) {
        reset();
        return *this;
    }
    FormSurface& operator=(kx::MemorySurface&& s) {
        kx::MemorySurface::operator=(std::move(s));
        return *this;
    }
};

struct TitleFont {
    Text face = "宋体";
    int color = 0xFFFFFF;
    int size = 14;
    int style = 0;
    bool glow = true;
    int glowColor = 0;
};

class Form : public Widget {
public:
    Form();
    ~Form() override;
    Form(const Form& other);
    Form& operator=(const Form& other);

    // Object-model operations kept by their names for the callers that use them.
    void releaseMembers();
    Form* copy() const { return new Form(*this); }

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    // Lifecycle.
    HWND create(const CreateOptions& options = {});
    HWND attachToWindow(HWND window, const AttachOptions& options = {});
    HWND attachToChildWindow(HWND window, const AttachChildOptions& options = {});
    void onCreate(HWND window);
    void runModalLoop();
    void onShowWindow(HWND window, WPARAM show, LPARAM lParam);
    void onNcDestroy();
    // One tick of the background cross-fade timer.
    void onFadeTimer(WPARAM timerId);

    // State, cursors and settings.
    void setResizingRoutine(RoutineAddress r) { resizingRoutine = r; }
    void setMovingRoutine(RoutineAddress r) { movingRoutine = r; }
    void setClosingQueryRoutine(RoutineAddress r) { closingQueryRoutine = r; }
    void setMenuAndSkinRoutines(RoutineAddress menu = 0, RoutineAddress skinR = 0) {
        menuRoutine = menu;
        skinRoutine = skinR;
    }
    // Moves the window to the values given, the others from its current rectangle;
    // non-zero when the window was moved, 0 without a window.
    int moveToGeometry(std::optional<int> x = {}, std::optional<int> y = {},
                       std::optional<int> width = {}, std::optional<int> height = {});
    void applyGeometry(std::optional<int> x, std::optional<int> y, std::optional<int> w,
                       std::optional<int> h) override {
        moveToGeometry(x, y, w, h);
    }
    HWND formWindow() const override { return formWindowHandle; }
    ThunkOperation thunkOperation(int n) const override;
    // Places of the form's own operations start after the widget's.
    static constexpr int kFormOperationBase = WidgetOperation::filterMessage;
    int isEmbeddedForm() const override { return embedded; }
    void close();
    int setCursor(int number = 0, const Text& cursorFile = Text());
    int topmost() const;
    int topmost(bool on);
    void setMaximizedBounds(int minWidth, int minHeight, std::optional<int> maxWidth = {},
                            std::optional<int> maxHeight = {});
    int firstFlaggedAttachedWindow(HWND owner) const;
    int isTransparentAt(int x, int y) const;
    int isWindowVisible(HWND window) const { return IsWindowVisible(window) ? 1 : 0; }
    static int openModalCount();
    // The form that owns a skinned window, null for any other window.
    static Form* fromWindow(HWND window);

    // Hit-testing, border zones, drag-move and resize.
    int itemAt(int x, int y) const;
    int borderZoneAt(HWND window, LPARAM lParam) const;
    void dragMoveOrSize(HWND window, LPARAM lParam);
    void updateSizingCursor(HWND window, LPARAM lParam);

    // Mouse, keyboard and focus routing to the windowless items.
    void onMouseMove(HWND window, LPARAM lParam);
    void onMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onLeftButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onLeftButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onRightButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onRightButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onRightDoubleClick(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onMouseEnter(HWND window);
    void onMouseLeave(HWND window);
    void onResized(HWND window, LPARAM lParam);
    void onMoved(HWND window, LPARAM lParam);
    RoutineAddress itemEventRoutine(int item, int event) const;
    int setFocusedItem(int item);
    int focusedItemIndex() const { return focusedItem; }
    int isFocusedItem(int item) const { return item == focusedItem ? 1 : 0; }
    void focusNextItem();
    void forwardMessageToItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    int mouseX() const;
    int mouseY() const;

    // Caption commands and caption bar.
    void buildCaptionBar(int registryIndex, int captionFlags);
    // The form's cached thunk for its m-th own operation (1: onCaptionButton).
    CallbackThunk* methodThunk(int method, int argumentCount);
    int onCaptionButton(int barItem, int position);
    void postClose();
    void maximize();
    void minimize();
    void restore();
    int isMaximized() const { return maximized; }
    int isMinimized() const { return minimized; }
    // Overlay pictures over the background, numbered from 1; a size left out is the form's.
    int addOverlayImage(const ByteBlock& picture, int x = 0, int y = 0,
                        std::optional<int> width = {}, std::optional<int> height = {},
                        int alpha = 255, int repaint = 0);
    int addOverlayFromDC(HDC sourceDC, int sourceWidth, int sourceHeight, int x = 0, int y = 0,
                         std::optional<int> width = {}, std::optional<int> height = {},
                         int alpha = 255, int repaint = 0);
    int moveOverlayImage(int index = 1, std::optional<int> x = {}, std::optional<int> y = {},
                         std::optional<int> width = {}, std::optional<int> height = {},
                         int repaint = 1);
    // The caption bar's rectangle in the window's client coordinates; all zero without one.
    RECT captionBarRect();

    // Painting services.
    void renderBackground(bool present = false, bool repaintItems = false);
    void paintFrame(kx::Graphics& graphics);
    RECT innerRect() const;
    void setBackgroundLayout(int mode = 0, int redraw = 0);
    void setLayeredMode(bool on = false);
    void setTitleFont(std::optional<Text> face, std::optional<int> color, std::optional<int> size,
                      std::optional<int> style, std::optional<bool> glow,
                      std::optional<int> glowColor, bool redraw);
    void layoutTitle();
    // fromRender: graphics is made on the background surface by the render; otherwise the
    // title alone changed, graphics may be null, and the window is presented afterwards.
    void drawTitle(kx::Graphics* graphics = nullptr, bool fromRender = false);
    void drawIcon(kx::Graphics& graphics);
    // Each value given replaces the stored one; with crossFade the new background fades in
    // over the old one in ten ticks of timer 768.
    void setBackgroundImage(std::optional<int> color = {}, std::optional<int> alpha = {},
                            const std::optional<ByteBlock>& image = {}, std::optional<int> layout = {},
                            bool crossFade = false, int crossFadePeriod = 60);
    void setBackgroundBitmap(const ByteBlock& picture);
    // The background surface the window holds in Fcsx_bjcj.
    HDC backgroundDC() const;
    int onClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void startCrossFade(int periodMs = 60);
    void crossFadeStep(int alpha);
    void updateRoundedRegion();
    void playShowAnimation(int number = 2);

    // Composing and presenting: the first frame, later frames, the image cache.
    void present(HWND window);
    // paintDC is not used: a first frame is always composed afresh.
    void presentFirstFrame(HWND window, HDC paintDC = nullptr, int flag = 1);
    void redraw(int rerender = 1);
    void cacheWindowImage(HDC dc);
    void excludeItemRects(HDC dc);
    void intersectItemRects(HDC dc);

    // Pixels read back: the colour (0x00BBGGRR) at a point of the window, and an encoded
    // picture of the whole window. snapshot's format is a GDI+ format id in braces (BMP
    // when none or an empty one is given; the variable then receives it).
    int colorAt(int x, int y);
    ByteBlock snapshot(Text* format = nullptr, std::optional<int> width = {}, std::optional<int> height = {});

    // Fields, in declaration order of the form's record.
    MethodThunkCache methodThunkCache;
    std::vector<OverlayImage> overlayImages;
    HWND ownerWindow = nullptr;
    HWND formWindowHandle = nullptr;
    RoutineAddress fallbackProcedure = 0;
    ByteBlock backgroundImage;
    int backgroundLayout = 0;
    int backgroundIsNinePatch = 0;
    kx::NinePatchSkin backgroundSkin;
    int backgroundColor = 0;
    int backgroundAlpha = 0;
    int resizable = 0;
    int borderColor = 0;
    int draggable = 0;
    int borderWidth = 0;
    int followOwner = 0;
    int ownerListIndex = 0;
    int repaintNeeded = 0;
    int embedded = 0;
    int embeddedFromPopup = 0;
    int modal = 0;
    RoutineAddress createdRoutine = 0;
    int showAnimation = 0;
    int closeAnimation = 0;
    int layered = 0;
    int border = 0;
    int roundedCorners = 0;
    int thinBorder = 0;
    int formWidth = 0, formHeight = 0;
    int firstPaintPending = 0;
    Text className;
    int showTitle = 0;
    ByteBlock iconImage;
    int disabledWindowsRestored = 0;
    int captionButtonStyle = 0;
    std::vector<HWND> disabledWindows;
    int deferredFirstPaint = 0;

    CaptionBarHolder captionBar;
    int maximizeButtonItem = 0;
    int maximized = 0, minimized = 0, maximizedBeforeMinimize = 0;
    int restoredFromMinimized = 0;

    RoutineAddress resizingRoutine = 0, movingRoutine = 0, closingQueryRoutine = 0;
    RoutineAddress menuRoutine = 0, skinRoutine = 0;
    HCURSOR cursor = nullptr;
    int sizeLimitsSet = 0;
    int minTrackWidth = 0, minTrackHeight = 0, maxTrackWidth = 0, maxTrackHeight = 0;

    int hoveredItem = 0, lastHoveredItem = 0, focusedItem = 0;
    int mouseTracking = 0, dragPending = 0, dragMoving = 0, pressZone = 0;

    UINT_PTR fadeTimerId = 0;
    int fadeAlpha = 0;
    FormSurface fadePreviousDC;  // the old background of a running cross-fade

    TitleFont titleFont;
    RECT titleRect{};
    FormSurface pictureSurface;  // the decoded background picture
    int pictureWidth = 0, pictureHeight = 0;
    // The background under the title's band: every row the text reaches, from the title's
    // left to the client's right edge, and where that band lies.
    FormSurface titleBackground;
    RECT titleBand{};

private:
    int claimWindowRecord();
    int frameSkinLoaded = 0;  // the skin given to create or attach was loaded
    // An embedded form keeps its layout even without a picture.
    // False for a window that is already a form, or when this form has a window; else the
    // class of an earlier create is given up.
    bool prepareAttach(HWND window);
    // The size and the options that attaching and creating take alike.
    void takeOptions(const FormOptions& o, int width, int height);
    void prepareBackground(const ByteBlock& picture, int layout, int color, int alpha,
                           bool embedding = false);
    int bindWindowRecord(HWND window);
    void setAttachedGeometry(int left, int top, int w, int h, const kx::NinePatchSkin& frameSkin);
    void takeOverProcedure(HWND window, const WindowRecord& record);
    void fadePlainBackground(bool fadeLeft);
    void setBorderWidth(const kx::NinePatchSkin& frameSkin, bool attaching);
    void setCornerProperties(HWND window, const kx::NinePatchSkin& frameSkin);
    void applyDefaultTitleFont();
    void emptyOverlaysAndThunkCache();
    int appendOverlay(OverlayImage entry, std::optional<int> width, std::optional<int> height,
                      int repaint);
    void followOwnerOnAttach(HWND window, int left, int top);
    void resetFormFields();
    void restoreDisabledWindows();
    void releaseUnusedRecord(int index);

    int zoneBand() const;
    int zoneAt(HWND window, LPARAM lParam) const;
    bool mayDragMove(bool ignoreResizable) const;
    void startDragMove();
    const ItemRecord* itemRecord(int item) const;
    LRESULT otherButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int event);
    std::uintptr_t callButtonRoutine(RoutineAddress routine, std::uintptr_t target, LPARAM lParam);

    LRESULT defaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onCloseMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void destroyItems(HWND window);
    void onShowWindowMessage(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT onPaintMessage(HWND window, LPARAM lParam);
    LRESULT onEraseBackground(HWND window, WPARAM wParam);
    void onGetMinMaxInfo(LPARAM lParam);
    void onWindowPosChanging(HWND window, LPARAM lParam);
    void onWindowPosChanged(HWND window, LPARAM lParam);
    void onMoveMessage(HWND window, LPARAM lParam);
    void onSizeMessage(HWND window, LPARAM lParam);
    void onMouseMoveMessage(HWND window, LPARAM lParam);
    void onMouseHoverMessage(HWND window);
    void onMouseLeaveMessage(HWND window, LPARAM lParam);
    void onActivate(HWND window, WPARAM wParam, LPARAM lParam);
    LRESULT onKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool down);
    void showMaximizeGlyph(bool restoreGlyph);
    void onSysCommand(HWND window, WPARAM command);
    void onQueryOpen(HWND window);
    LRESULT onButtonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT sendToFocusedItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Calls the form's routine for the event when it has one; 1 when it has none.
    std::uintptr_t raiseEvent(int event, std::initializer_list<std::uintptr_t> args);
};

// Window utilities of attaching and creating.
RECT windowRectInParent(HWND window);
void addLayeredStyle(HWND window, bool clickThrough = false);
Text windowText(HWND window);
void stripFrameStyles(HWND window);
void reparentAttachedWindow(HWND window, HWND parent);
HWND createShadowWindow(HWND ownerWindow, const kx::NinePatchSkin& skin);
void unregisterWindowClass(const Text& className);
int workAreaWidth();
int workAreaHeight();
int threadTopLevelWindows(std::vector<HWND>& list);
int isWindowDisabled(HWND window);
// Width of the caption bar for a set of caption flags in a strip style; 0 = no bar.
int captionBarWidth(int flags, int style);
