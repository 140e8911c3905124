/*
 * Carries the worker's reports to the user-interface thread as three private messages sent to a
 * message-only window. Its procedure forwards them to the one static relay, which calls the
 * current target, or drops them after close.
 */
#include "install/ReportRelay.h"

namespace {

enum : UINT {
    kProgressMessage = WM_APP + 0x140,
    kFailureMessage,
    kResetMessage,
};

const char kRelayClass[] = "KxReportRelay";

// Holds pointers, not copies, so it is valid only while the sender waits in SendMessage.
struct MessageReport {
    int kind;
    const Text* title;
    const Text* text;
};

ReportRelay relay;

}  // namespace

ReportRelay& reportRelay() { return relay; }

void ReportRelay::open(InstallReporter& target) {
    target_ = &target;
    // A second open only changes the target; the window and its class are made once.
    if (window_ && IsWindow(window_)) return;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    if (!GetClassInfoA(instance, kRelayClass, &wc)) {
        wc.lpfnWndProc = &ReportRelay::windowProc;
        wc.hInstance = instance;
        wc.lpszClassName = kRelayClass;
        RegisterClassA(&wc);
    }
    // The window belongs to the calling thread, and sent messages run there, so open must be
    // called on the user-interface thread.
    window_ = CreateWindowExA(0, kRelayClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
}

void ReportRelay::close() { target_ = nullptr; }

void ReportRelay::setProgress(int value) { SendMessageA(window_, kProgressMessage, static_cast<WPARAM>(value), 0); }

void ReportRelay::showMessage(int kind, const Text& title, const Text& text) {
    // The report lives on the worker's stack; SendMessage returns only after it was used.
    MessageReport report{kind, &title, &text};
    SendMessageA(window_, kFailureMessage, 0, reinterpret_cast<LPARAM>(&report));
}

void ReportRelay::resetStartPage() { SendMessageA(window_, kResetMessage, 0, 0); }

LRESULT CALLBACK ReportRelay::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case kProgressMessage:
    case kFailureMessage:
    case kResetMessage:
        return relay.deliver(message, wparam, lparam);
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

LRESULT ReportRelay::deliver(UINT message, WPARAM wparam, LPARAM lparam) {
    // Checked on the user-interface thread, the same thread close runs on, so nothing reaches a
    // target after close.
    if (!target_) return 0;
    switch (message) {
    case kProgressMessage:
        target_->setProgress(static_cast<int>(wparam));
        break;
    case kFailureMessage: {
        const MessageReport& r = *reinterpret_cast<const MessageReport*>(lparam);
        target_->showMessage(r.kind, *r.title, *r.text);
        break;
    }
    case kResetMessage:
        target_->resetStartPage();
        break;
    }
    return 0;
}
