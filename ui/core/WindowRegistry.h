#pragma once
// The process-wide, 1-based table of window records. A skinned window finds its record
// through its `Fc_lbID` property; records are never removed, only freed and reused.
#include <windows.h>

#include <memory>
#include <vector>

#include "ui/core/WindowRecord.h"

class WindowRegistry {
public:
    int count() const { return static_cast<int>(records_.size()); }
    // The record at a 1-based index; nullptr outside 1..count.
    WindowRecord* at(int index);

    // Index of the first free record, lowest first; 0 when none is free.
    int findFreeWindowRecord() const;

    // Claims a record for `form`'s window: a free one, else a new one appended. Builds
    // the procedure thunk over the form's message handler, empties every list and stores
    // the index as the form's item index. Returns the index.
    int claimRecord(Widget& form);

    // The record named by the window's `Fc_lbID`; nullptr when it reads 0 or less or
    // lies beyond the table.
    WindowRecord* recordOf(HWND window);

    // Releases every record with the lists it owns. The thunks are left in place: the exit
    // clean-up runs while windows may still exist, and the system may call them.
    void clear();

private:
    std::vector<std::unique_ptr<WindowRecord>> records_;
};

extern WindowRegistry windowRegistry;

// The value of the window's `Fc_lbID` property (0 when absent).
int registryIndexOf(HWND window);
