/*
 * Shared test helpers. They look up the temporary, system and Windows folders with a trailing
 * backslash, make a scoped temporary folder that is deleted recursively, and set an environment
 * variable that is restored on scope exit. They also read and write files, run a process hidden
 * with an optional output file and a timeout, pump messages for a set time, and map Unix paths for
 * Wine. ScopedTempDir reads the temporary folder when it is built, so a folder made before TMP
 * changes stays under the earlier one.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdio>

#include "base/ScopedWin.h"

namespace kxtest {

namespace {
// An empty string stays empty instead of becoming "\".
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '\\') s += '\\';
    return s;
}
}  // namespace

std::string tempFolder() {
    char buf[MAX_PATH];
    DWORD n = GetTempPathA(sizeof buf, buf);
    return withSlash(std::string(buf, n));
}
std::string systemFolder() {
    char buf[MAX_PATH];
    UINT n = GetSystemDirectoryA(buf, sizeof buf);
    return withSlash(std::string(buf, n));
}
std::string windowsFolder() {
    char buf[MAX_PATH];
    UINT n = GetWindowsDirectoryA(buf, sizeof buf);
    return withSlash(std::string(buf, n));
}

// Names look like kxt-<tag>-<pid>-<n>. The atomic counter gives each construction a new n, even
// across threads, and the loop tries the next n only while the name already exists.
ScopedTempDir::ScopedTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    for (;;) {
        char name[96];
        std::snprintf(name, sizeof name, "kxt-%s-%lu-%d", tag.c_str(), GetCurrentProcessId(), counter++);
        path_ = tempFolder() + name + "\\";
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
}

ScopedTempDir::~ScopedTempDir() { removeTree(path_); }

// Goes depth first: subfolders are emptied through recursion, files are deleted, then the folder
// itself is removed. Nothing reports a failed deletion.
void removeTree(const std::string& path) {
    std::string dir = withSlash(path);
    WIN32_FIND_DATAA fd;
    win::unique_hfind h(FindFirstFileA((dir + "*").c_str(), &fd));
    if (h) {
        do {
            std::string n = fd.cFileName;
            if (n == "." || n == "..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(dir + n);
            else DeleteFileA((dir + n).c_str());
        } while (FindNextFileA(h.get(), &fd));
    }
    RemoveDirectoryA(dir.c_str());
}

// Sized to the largest value an environment variable can hold. A result of 0 (unset or empty) or
// one too large counts as no old value, so the destructor then deletes the variable.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    char buf[32768];
    DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf);
    hadOld_ = n > 0 && n < sizeof buf;
    if (hadOld_) old_.assign(buf, n);
    SetEnvironmentVariableA(name, value.c_str());
}
// With no saved value, a null pointer removes the variable instead of leaving an empty one.
ScopedEnv::~ScopedEnv() { SetEnvironmentVariableA(name_.c_str(), hadOld_ ? old_.c_str() : nullptr); }

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

Text readText(const std::string& path) {
    Text out;
    // A file that cannot be opened reads as empty. Binary mode keeps CR LF pairs as written.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
    }
    return out;
}

void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, ByteBlock(text.begin(), text.end()));
}

void writeBytes(const std::string& path, const ByteBlock& bytes) {
    // "wb" truncates, so each write replaces the file, and empty bytes leave a zero-length file.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

int runAndWait(const std::string& commandLine, const std::string& outFile, DWORD timeoutMs) {
    // The output handle is made inheritable, and CreateProcessA is told to pass inherited handles
    // on, so the child can write to it.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    win::unique_hfile out;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    if (!outFile.empty()) {
        // CREATE_ALWAYS truncates any earlier output file.
        out.reset(CreateFileA(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr));
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdOutput = out.get();
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION pi{};
    // CreateProcessA may write into its command line buffer, so it gets a mutable copy.
    std::string cl = commandLine;
    // Under a heavily loaded wineserver a start has been seen to fail once; one retry, said aloud.
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        started = CreateProcessA(nullptr, cl.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        if (!started) {
            std::fprintf(stderr, "runAndWait: CreateProcess failed (%lu): %s\n", GetLastError(), commandLine.c_str());
            Sleep(200);
        }
    }
    if (!started) return -1;
    win::unique_handle process(pi.hProcess), thread(pi.hThread);
    // When the wait does not end with the process exiting, the process is terminated with code 255
    // and -1 is returned, the same value as a failed start.
    if (DWORD w = WaitForSingleObject(process.get(), timeoutMs); w != WAIT_OBJECT_0) {
        std::fprintf(stderr, "runAndWait: wait ended with %lu (%lu): %s\n", w, GetLastError(), commandLine.c_str());
        TerminateProcess(process.get(), 255);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

// Swaps every slash for a backslash and adds the drive letter: "/tmp/a" becomes "Z:\tmp\a".
std::string winePath(std::string unixPath) {
    for (char& c : unixPath)
        if (c == '/') c = '\\';
    return "Z:" + unixPath;
}

// Dispatches all queued messages, translating key messages too, then sleeps 10 ms between sweeps
// until ms has passed.
void pumpFor(DWORD ms) {
    for (DWORD end = GetTickCount() + ms; GetTickCount() < end; Sleep(10)) {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
}

}  // namespace kxtest
