/*
 * Starts a built program under Wine with redirected standard streams, then reads back its window
 * and output. useSandbox must run before any program starts so that the program inherits its
 * folders. The constructor keeps the process, thread and pipe read handles, and started_ gates the
 * waits in output() and the destructor.
 */
#include "bench/BenchProgram.h"

namespace bench {

std::string winePath(std::string unixPath) {
    // Every slash becomes a backslash before the drive prefix, so "/home/b/x.exe" gives
    // "Z:\home\b\x.exe".
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

void useSandbox(const char* name, const std::string& scenario) {
    char buf[MAX_PATH];
    std::string root(buf, GetTempPathA(sizeof buf, buf));
    // One folder per process id, such as "kxbench-startup-1234\" under the temporary folder, so
    // runs that overlap never share a scenario.
    root += std::string(name) + "-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(root.c_str(), nullptr);
    SetEnvironmentVariableA("TMP", root.c_str());
    SetEnvironmentVariableA("TEMP", root.c_str());
    SetEnvironmentVariableA("KXSIM_DIR", root.c_str());
    win::unique_hfile f(CreateFileA((root + "scenario.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                    nullptr));
    DWORD n = 0;
    WriteFile(f.get(), scenario.data(), static_cast<DWORD>(scenario.size()), &n, nullptr);
}

BenchProgram::BenchProgram(const std::string& exe, bool captureOutput) {
    // The program's standard streams: a pipe for its output if asked, else the null device,
    // so nothing it or its children print mixes with the figures.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::unique_hfile nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr));
    win::unique_handle outputWrite;
    if (captureOutput) {
        HANDLE r = nullptr, w = nullptr;
        // Without a pipe the constructor returns with started_ still false, so output() and the
        // destructor leave the process alone.
        if (!CreatePipe(&r, &w, &inherit, 0)) return;
        outputRead_.reset(r);
        outputWrite.reset(w);
        // The read end stays in this process, so only the write end and the null device reach the
        // child through inheritance.
        SetHandleInformation(r, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdError = nul.get();
    si.hStdOutput = outputWrite ? outputWrite.get() : nul.get();
    // Quoting keeps a path with spaces as one argument, and CreateProcessA gets the writable
    // buffer that line.data() gives.
    std::string line = "\"" + winePath(exe) + "\"";
    started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi_);
    process_.reset(pi_.hProcess);
    thread_.reset(pi_.hThread);
}

BenchProgram::~BenchProgram() {
    // A zero wait tells whether the program has already ended; a running one is killed with code 9
    // and awaited for up to 10 seconds.
    if (started_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), 9);
        WaitForSingleObject(process_.get(), 10000);
    }
}

namespace {
struct WindowFind {
    DWORD process;
    HWND found;
};
}  // namespace

HWND BenchProgram::window(DWORD ms) const {
    WindowFind f{pi_.dwProcessId, nullptr};
    for (DWORD end = GetTickCount() + ms; !f.found && GetTickCount() < end; Sleep(20))
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* f = reinterpret_cast<WindowFind*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                // Returning FALSE stops EnumWindows at the first visible top-level window of the
                // process.
                if (pid != f->process || !IsWindowVisible(w)) return TRUE;
                f->found = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&f));
    return f.found;
}

std::string BenchProgram::output(DWORD ms) {
    if (!started_ || !outputRead_ || WaitForSingleObject(process_.get(), ms) != WAIT_OBJECT_0) return "";
    std::string text;
    char buf[512];
    DWORD n = 0;
    DWORD waiting = 0;
    // PeekNamedPipe reports the unread bytes first, so the loop stops once the pipe is drained
    // instead of waiting in ReadFile.
    while (PeekNamedPipe(outputRead_.get(), nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
           ReadFile(outputRead_.get(), buf, sizeof buf, &n, nullptr) && n > 0)
        text.append(buf, n);
    return text;
}

}  // namespace bench
