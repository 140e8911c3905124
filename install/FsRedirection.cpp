/*
 * Binds the WOW64 entries once into a process-wide table that tests may overwrite, and uses that
 * table to turn file-system redirection off for a scope and back on when the scope ends.
 */
#include "install/FsRedirection.h"

namespace {
// FARPROC has no arguments; going through void* tells the compiler the cast is meant.
template <typename Fn>
Fn boundByName(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

Wow64Api systemWow64Api() {
    Wow64Api api{};
    api.getSystemWow64Directory = &GetSystemWow64DirectoryA;
    if (HMODULE kernel = GetModuleHandleA("kernel32.dll")) {
        api.disableRedirection = boundByName<BOOL(WINAPI*)(PVOID*)>(kernel, "Wow64DisableWow64FsRedirection");
        api.revertRedirection = boundByName<BOOL(WINAPI*)(PVOID)>(kernel, "Wow64RevertWow64FsRedirection");
    }
    return api;
}

Wow64Api& wow64Api() {
    // Built on first use; tests assign over this same object.
    static Wow64Api api = systemWow64Api();
    return api;
}

bool systemIs64Bit() {
    char buf[255];
    UINT (WINAPI* query)(LPSTR, UINT) = wow64Api().getSystemWow64Directory;
    // A 32-bit system returns zero here. A folder longer than the buffer still returns a nonzero
    // needed size, so it also counts as 64-bit.
    return query && query(buf, sizeof buf) > 0;
}

FsRedirectionOff::FsRedirectionOff() {
    const Wow64Api& api = wow64Api();
    if (!systemIs64Bit() || !api.disableRedirection || !api.revertRedirection) return;
    disabled_ = api.disableRedirection(&oldValue_) != FALSE;
}

FsRedirectionOff::~FsRedirectionOff() {
    if (disabled_) wow64Api().revertRedirection(oldValue_);
}
