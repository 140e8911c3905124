#pragma once
// What the installation reports to the main window: a progress value and a failure,
// after which the first page returns. The main window fills this in; its operations run
// on the user-interface thread only (the install thread reaches them through ReportRelay).
#include "base/ByteBlock.h"

class InstallReporter {
public:
    // Progress from 0 to 100; a value equal to the current one changes nothing.
    virtual void setProgress(int value) = 0;
    // Kind 1 error style, 2 question style; returns when the user dismissed the dialog.
    virtual void showMessage(int kind, const Text& title, const Text& text) = 0;
    // Back to the first page after a failure.
    virtual void resetStartPage() = 0;

protected:
    // Not deleted through this interface; trivial, so a static reporter outlives workers.
    ~InstallReporter() = default;
};
