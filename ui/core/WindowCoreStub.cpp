/*
 * Supplies the call machinery and registry helpers the window code runs on. buildThunk writes a
 * small executable block that puts a ThunkTarget in front of a callback's four argument words and
 * calls dispatchThunk. dispatchThunk turns that call into Widget::handleMessage, a
 * Widget::eventRoutine lookup or a stored std::function. callRoutine works the other way, calling
 * a routine address with up to four words. Windows reach their WindowRecord through the Fc_lbID
 * property, a 1-based registry index.
 */
#include "ui/core/WindowCoreStub.h"

#include <cstring>

namespace {

// Selects what dispatchThunk does with the four words a thunk passes on.
enum class ThunkOp { handleMessage, eventRoutine, function };

// Stored 64 bytes into the thunk's block. object is read by the two member ops and fn only by
// function.
struct ThunkTarget {
    Widget* object;
    ThunkOp op;
    ThunkTarget4* fn;
};

// Every thunk calls this with its record first. CALLBACK makes it pop its own five arguments,
// which the 32-bit thunk relies on. For eventRoutine, only the first word is read, as the event
// number.
std::uintptr_t CALLBACK dispatchThunk(ThunkTarget* t, std::uintptr_t a, std::uintptr_t b,
                                      std::uintptr_t c, std::uintptr_t d) {
    switch (t->op) {
    case ThunkOp::handleMessage:
        return static_cast<std::uintptr_t>(t->object->handleMessage(
            reinterpret_cast<HWND>(a), static_cast<UINT>(b), static_cast<WPARAM>(c),
            static_cast<LPARAM>(d)));
    case ThunkOp::eventRoutine:
        return t->object->eventRoutine(static_cast<int>(a));
    case ThunkOp::function:
        return (*t->fn)(a, b, c, d);
    }
    return 0;
}

// Code: hand the target in ahead of the caller's four arguments, then call dispatchThunk.
// The target record sits right after the code in the same block.
CallbackThunk buildThunk(Widget* object, ThunkOp op, ThunkTarget4* fn = nullptr) {
    // The code is built here and then copied into the block. 64 bytes holds either sequence and
    // ends where the record begins.
    unsigned char code[64];
    size_t n = 0;
    auto put = [&](std::initializer_list<unsigned char> bytes) {
        for (unsigned char b : bytes) code[n++] = b;
    };
    auto putPtr = [&](const void* p) {
        std::uintptr_t v = reinterpret_cast<std::uintptr_t>(p);
        std::memcpy(code + n, &v, sizeof v);
        n += sizeof v;
    };
    // Code goes in the first 64 bytes and the ThunkTarget in the last 64. On failure this returns
    // 0, which reads as no thunk.
    void* block = VirtualAlloc(nullptr, 128, MEM_COMMIT, PAGE_EXECUTE_READWRITE);
    if (!block) return 0;
    auto* target = reinterpret_cast<ThunkTarget*>(static_cast<unsigned char*>(block) + 64);
    target->object = object;
    target->op = op;
    target->fn = fn;
#if defined(_WIN64)
    // On x64 each incoming word moves one register right, the fourth going to the fifth-argument
    // stack slot, and rcx takes the record. 38h covers the 32-byte home area plus that slot and
    // keeps the stack 16-byte aligned at the call.
    put({0x48, 0x83, 0xEC, 0x38});        // sub rsp, 38h
    put({0x4C, 0x89, 0x4C, 0x24, 0x20});  // mov [rsp+20h], r9
    put({0x4D, 0x89, 0xC1});              // mov r9, r8
    put({0x49, 0x89, 0xD0});              // mov r8, rdx
    put({0x48, 0x89, 0xCA});              // mov rdx, rcx
    put({0x48, 0xB9});                    // mov rcx, target
    putPtr(target);
    put({0x48, 0xB8});  // mov rax, dispatchThunk
    putPtr(reinterpret_cast<const void*>(&dispatchThunk));
    put({0xFF, 0xD0});              // call rax
    put({0x48, 0x83, 0xC4, 0x38});  // add rsp, 38h
    put({0xC3});                    // ret
#else
    // On x86 the record is pushed under the return address, so it becomes the first argument.
    // After the jmp, dispatchThunk returns straight to the caller and pops the record and the four
    // words together.
    put({0x58});  // pop eax (return address)
    put({0x68});  // push target
    putPtr(target);
    put({0x50});  // push eax
    put({0xB8});  // mov eax, dispatchThunk
    putPtr(reinterpret_cast<const void*>(&dispatchThunk));
    put({0xFF, 0xE0});  // jmp eax
#endif
    std::memcpy(block, code, n);
    return reinterpret_cast<CallbackThunk>(block);
}

}  // namespace

// Calls routine as a CALLBACK taking as many words as were given, and passes only the first four
// of a longer list. A null routine gives 0. For example, {hwnd, msg} takes case 2.
std::uintptr_t callRoutine(Routine routine, std::initializer_list<std::uintptr_t> args, int) {
    if (!routine) return 0;
    std::uintptr_t w[4] = {};
    size_t i = 0;
    for (std::uintptr_t a : args)
        if (i < 4) w[i++] = a;
    switch (args.size()) {
    case 0: return reinterpret_cast<std::uintptr_t(CALLBACK*)()>(routine)();
    case 1: return reinterpret_cast<std::uintptr_t(CALLBACK*)(std::uintptr_t)>(routine)(w[0]);
    case 2:
        return reinterpret_cast<std::uintptr_t(CALLBACK*)(std::uintptr_t, std::uintptr_t)>(
            routine)(w[0], w[1]);
    case 3:
        return reinterpret_cast<std::uintptr_t(CALLBACK*)(std::uintptr_t, std::uintptr_t,
                                                          std::uintptr_t)>(routine)(w[0], w[1],
                                                                                    w[2]);
    default:
        return reinterpret_cast<std::uintptr_t(CALLBACK*)(std::uintptr_t, std::uintptr_t,
                                                          std::uintptr_t, std::uintptr_t)>(
            routine)(w[0], w[1], w[2], w[3]);
    }
}

// The stand-in thunks return through their own block, so a thunk freed while it runs (a
// window's procedure freed in its last message) must stay mapped: the block is kept.
void freeThunk(CallbackThunk) {}

CallbackThunk buildFunctionThunk(ThunkTarget4 fn) {
    // fn is moved to the heap so that the record's pointer stays valid after this call returns.
    return buildThunk(nullptr, ThunkOp::function, new ThunkTarget4(std::move(fn)));
}

LRESULT Widget::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

Routine Widget::eventRoutine(int event) const {
    // Accepts 0..16 except 7, matching EventNumber. Any other number reads as no routine.
    if (event < 0 || event > 16 || event == 7) return 0;
    return routines_[event];
}

void Widget::setEventRoutine(int event, Routine routine) {
    if (event >= 0 && event <= 16 && event != 7) routines_[event] = routine;
}

void Widget::setGeometry(const WidgetGeometry& g) {
    if (g.absoluteX) absoluteX_ = *g.absoluteX;
    if (g.absoluteY) absoluteY_ = *g.absoluteY;
    if (g.relativeX) relativeX_ = *g.relativeX;
    if (g.relativeY) relativeY_ = *g.relativeY;
    if (g.width) width_ = *g.width;
    if (g.height) height_ = *g.height;
    if (g.skinLoaded) skinLoaded_ = *g.skinLoaded;
    if (g.skin) skin_ = *g.skin;
    if (g.visible) visible_ = *g.visible;
    if (g.disabled) disabled_ = *g.disabled;
    if (g.layoutA) layoutA_ = *g.layoutA;
    if (g.layoutB) layoutB_ = *g.layoutB;
}

// Clears the handle, the item index, the position and size, visibility, the skin flag, the text
// and the skin.
void Widget::reset() {
    window_ = nullptr;
    itemIndex_ = 0;
    absoluteX_ = absoluteY_ = relativeX_ = relativeY_ = width_ = height_ = 0;
    layoutA_ = 0;
    visible_ = skinLoaded_ = 0;
    text_.clear();
    skin_.clear();
    for (int e = 0; e < 16; ++e) routines_[e] = 0;
}

// Each call builds a new thunk bound to this widget, so the widget must outlive every thunk made
// from it.
CallbackThunk Widget::handleMessageThunk() { return buildThunk(this, ThunkOp::handleMessage); }
CallbackThunk Widget::eventRoutineThunk() { return buildThunk(this, ThunkOp::eventRoutine); }

WindowRegistry& windowRegistry() {
    static WindowRegistry registry;
    return registry;
}

// Gives the lowest 1-based index flagged free, or 0.
int findFreeWindowRecord() {
    WindowRegistry& r = windowRegistry();
    for (int i = 1; i <= r.count(); ++i)
        if (r.at(i).free) return i;
    return 0;
}

std::intptr_t propValue(HWND window, const char* name) {
    return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
}

void setPropValue(HWND window, const char* name, std::intptr_t value) {
    SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

WindowRecord* recordOfWindow(HWND window) {
    // An absent property reads as 0 and fails the range test.
    std::intptr_t index = propValue(window, "Fc_lbID");
    if (index < 1 || index > windowRegistry().count()) return nullptr;
    return &windowRegistry().at(static_cast<int>(index));
}

// item is a 1-based index into handleMessageThunks. If there is no record or item is out of range,
// this returns 1 without calling anything.
std::uintptr_t sendItemMessage(int item, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* rec = recordOfWindow(window);
    if (!rec || item <= 0 || item > static_cast<int>(rec->handleMessageThunks.size())) return 1;
    return callRoutine(rec->handleMessageThunks[static_cast<size_t>(item - 1)],
                       {reinterpret_cast<std::uintptr_t>(window), message, wParam,
                        static_cast<std::uintptr_t>(lParam)});
}

// Gives -1 when the window has no record.
std::intptr_t callFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* rec = recordOfWindow(window);
    if (!rec) return -1;
    return static_cast<std::intptr_t>(
        callRoutine(rec->procedureThunk, {reinterpret_cast<std::uintptr_t>(window), message,
                                          wParam, static_cast<std::uintptr_t>(lParam)}));
}

// Only windows whose CK_Fcck equals 1 have followers. Mode 0 moves each live follower to the
// owner's top-left plus dx, dy and keeps its size: an owner at (200,100) with dx 10, dy 30 puts it
// at (210,130). Any other mode sets each follower to the opposite of the owner's current
// visibility, using SW_SHOWNA so the follower is not activated.
void moveAttachedWindows(HWND window, int visibilityMode) {
    RECT owner{};
    GetWindowRect(window, &owner);
    if (propValue(window, "CK_Fcck") != 1) return;
    WindowRecord* rec = recordOfWindow(window);
    if (!rec) return;
    size_t n = rec->attachedWindows.size();
    for (size_t i = 0; i < n; ++i) {
        AttachedWindow a = rec->attachedWindows[i];
        if (!IsWindow(a.window)) continue;
        if (!visibilityMode) {
            RECT r{};
            GetWindowRect(a.window, &r);
            MoveWindow(a.window, owner.left + a.dx, owner.top + a.dy, r.right - r.left,
                       r.bottom - r.top, TRUE);
        } else {
            int target = !isWindowVisible(window);
            if (isWindowVisible(a.window) != target) ShowWindow(a.window, target ? SW_SHOWNA : SW_HIDE);
        }
    }
}

// With visibilityMode set, the shadow is only shown or hidden. Otherwise it becomes the owner
// grown by its Yyck_yykd width on every side: owner (100,100)-(300,200) with width 10 gives a
// shadow at (90,90), 220 by 120.
void syncShadowWindow(HWND window, int show, int visibilityMode) {
    HWND shadow = reinterpret_cast<HWND>(GetPropA(window, "Yyck_yyWxck"));
    if (!shadow) return;
    if (visibilityMode) {
        ShowWindow(shadow, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    int k = static_cast<int>(propValue(shadow, "Yyck_yykd"));
    RECT r{};
    GetWindowRect(window, &r);
    MoveWindow(shadow, r.left - k, r.top - k, r.right - r.left + 2 * k, r.bottom - r.top + 2 * k,
               FALSE);
}

int isWindowVisible(HWND window) { return IsWindowVisible(window) ? 1 : 0; }

// Recurses depth first, sending WM_NCACTIVATE TRUE and a full invalidate to every visible child.
// skipEmbedded skips only direct children with non-zero Fc_Cjwzj, together with their subtrees.
// The recursive call passes 0.
void activateChildWindows(HWND window, int skipEmbedded) {
    for (HWND c = FindWindowExA(window, nullptr, nullptr, nullptr); c;
         c = FindWindowExA(window, c, nullptr, nullptr)) {
        if (!IsWindowVisible(c)) continue;
        if (skipEmbedded && propValue(c, "Fc_Cjwzj") != 0) continue;
        SendMessageA(c, WM_NCACTIVATE, TRUE, 0);
        InvalidateRect(c, nullptr, TRUE);
        activateChildWindows(c, 0);
    }
}

void clearCaptureItem(HWND window) {
    if (WindowRecord* rec = recordOfWindow(window)) rec->captureItem = 0;
}

void trimWorkingSet() {}
int workingSetTrimDisabled = 1;

// The class gets redraw on resize, double-clicks, an arrow cursor and the button-face background.
// Returns 1 when the system gives an atom.
int registerWindowClass(const Text& className, Routine procedure) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = reinterpret_cast<WNDPROC>(procedure);
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className.c_str();
    return RegisterClassExA(&wc) ? 1 : 0;
}

HWND pendingShadowOwner = nullptr;
int pendingShadowWidth = 0;
int pendingShadowRadius = 0;
NinePatchSkin& shadowImage() {
    static NinePatchSkin skin;
    return skin;
}
