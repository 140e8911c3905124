#pragma once
// WOW64 file-system redirection, a per-thread setting of a 32-bit process on 64-bit
// Windows. The installer turns it off while it writes the 64-bit device console tool
// into the system folder and while that tool runs, so both reach the real system folder.
#include <windows.h>

// The three system entries used here. The redirection pair is bound by name from
// kernel32 (absent before XP SP2 / on 32-bit systems that lack it). Tests may swap the
// entries: a 64-bit process cannot observe its own redirection state.
struct Wow64Api {
    UINT(WINAPI* getSystemWow64Directory)(LPSTR buffer, UINT size);
    BOOL(WINAPI* disableRedirection)(PVOID* oldValue);
    BOOL(WINAPI* revertRedirection)(PVOID oldValue);
};
Wow64Api& wow64Api();
// The system entries as bound at start, for restoring after a test.
Wow64Api systemWow64Api();

// True when the system reports a WOW64 system folder.
bool systemIs64Bit();

// Turns redirection off for the calling thread on a 64-bit system and puts the previous
// state back when the scope ends, on every path out of it. Only a disable that succeeded
// is reverted; a 32-bit system is left untouched.
class FsRedirectionOff {
public:
    FsRedirectionOff();
    ~FsRedirectionOff();
    FsRedirectionOff(const FsRedirectionOff&) = delete;
    FsRedirectionOff& operator=(const FsRedirectionOff&) = delete;

private:
    PVOID oldValue_ = nullptr;
    bool disabled_ = false;
};
