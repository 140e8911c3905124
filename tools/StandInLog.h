#pragma once
// What the logging stand-ins share: the folder a test names in KXSIM_DIR, the scenario
// file there, and one log line per run: a time stamp in milliseconds since 1970 (one
// clock for every process, so tests can order and space runs of different programs),
// the program's own path and its command line, tab separated.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/ScopedWin.h"

namespace standin {

// %KXSIM_DIR% with a trailing backslash; empty when the variable is not set.
inline std::string simDir() {
    char buf[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("KXSIM_DIR", buf, sizeof buf);
    if (n == 0 || n >= sizeof buf) return std::string();
    std::string dir(buf, n);
    if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
    return dir;
}

// A key's value in %KXSIM_DIR%\scenario.txt (key=value lines); empty when missing.
inline std::string scenarioValue(const char* key) {
    std::string dir = simDir();
    if (dir.empty()) return std::string();
    FILE* f = std::fopen((dir + "scenario.txt").c_str(), "rb");
    if (!f) return std::string();
    std::string value;
    char line[512];
    size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) != 0 || line[n] != '=') continue;
        value = line + n + 1;
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    }
    std::fclose(f);
    return value;
}

// Appends this run's line to %KXSIM_DIR%\<name>, else to %TEMP%\kxsim-<name>.
inline void appendRunLine(const char* name) {
    std::string path = simDir();
    if (path.empty()) {
        char buf[MAX_PATH];
        DWORD n = GetTempPathA(sizeof buf, buf);
        path = std::string(buf, n) + "kxsim-";
    }
    path += name;
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    unsigned long long ms = ticks / 10000 - 11644473600000ULL;
    char self[MAX_PATH];
    DWORD len = GetModuleFileNameA(nullptr, self, sizeof self);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%llu\t", ms);
    const std::string line = stamp + std::string(self, len) + "\t" + GetCommandLineA() + "\n";
    // Append-only access makes each write land whole at the end: two stand-ins started
    // together (the preset's handler and the control panel) would overwrite each other's
    // line through a seek to the end and a write. A log another process holds open on a
    // loaded machine is tried again: a lost line would read as a program never started.
    win::unique_hfile f;
    for (int attempt = 0; attempt < 50 && !f; ++attempt) {
        if (attempt) Sleep(20);
        f.reset(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    DWORD written = 0;
    if (f) WriteFile(f.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace standin
