#pragma once
// Hands the install thread's reports to the user-interface thread. open() creates a
// hidden message-only window on the user-interface thread; every report is sent to it
// with SendMessage, so the worker waits while the user-interface thread applies the
// report, reports arrive in the order made, and a failure's dialog is dismissed before
// the next report (the return to the first page) is even sent. Modal loops on the
// user-interface thread keep the hand-over going, since sent messages are delivered
// inside any message wait.
#include <windows.h>

#include "install/InstallReporter.h"

class ReportRelay final : public InstallReporter {
public:
    // On the user-interface thread: reports are applied to target from here on.
    void open(InstallReporter& target);
    // On the user-interface thread, at program end: later reports are dropped there, so
    // none reaches the window objects being released. A worker sending one then waits
    // until the process ends.
    void close();

    // From any thread.
    void setProgress(int value) override;
    void showMessage(int kind, const Text& title, const Text& text) override;
    void resetStartPage() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT deliver(UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    InstallReporter* target_ = nullptr;
};

// The relay the worker threads report through.
ReportRelay& reportRelay();
