/*
 * Turns each system folder query into a path with a trailing backslash, or into empty text when
 * the call fails.
 */
#include "install/SystemFolders.h"

#include <windows.h>

namespace {
Text withBackslash(const char* buf, UINT length, UINT capacity) {
    // A length at or above capacity is the size the call needed, not a path, so it also gives
    // empty text.
    if (length == 0 || length >= capacity) return Text();
    Text path(buf, length);
    if (path.back() != '\\') path += '\\';
    return path;
}
}  // namespace

Text tempFolder() {
    char buf[MAX_PATH + 1];
    return withBackslash(buf, GetTempPathA(sizeof buf, buf), sizeof buf);
}

Text systemFolder() {
    char buf[MAX_PATH + 1];
    return withBackslash(buf, GetSystemDirectoryA(buf, sizeof buf), sizeof buf);
}

Text windowsFolder() {
    char buf[MAX_PATH + 1];
    return withBackslash(buf, GetWindowsDirectoryA(buf, sizeof buf), sizeof buf);
}

Text quoted(const Text& path) { return "\"" + path + "\""; }
