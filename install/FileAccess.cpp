/*
 * Small file helpers: write a whole buffer to a new or truncated file, read a whole file as text,
 * check existence by attributes, and write an embedded payload to a path.
 */
#include "install/FileAccess.h"

#include <windows.h>

#include "base/ScopedWin.h"

bool writeFileBytes(const Text& path, const void* data, size_t size) {
    win::unique_hfile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // WriteFile takes a DWORD count, so large buffers go out in pieces of at most 0x10000000
        // bytes. A write of 0 bytes returns false instead of looping forever.
        DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file.get(), p, chunk, &written, nullptr) || written == 0) return false;
        p += written;
        size -= written;
    }
    return true;
}

Text readFileText(const Text& path) {
    win::unique_hfile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    Text out;
    if (!file) return out;
    char buf[8192];
    DWORD got = 0;
    while (ReadFile(file.get(), buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    return out;
}

bool fileExists(const Text& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool writePayload(PayloadId id, const Text& path) {
    ByteView bytes = payloadView(id);
    return writeFileBytes(path, bytes.data, bytes.size);
}
