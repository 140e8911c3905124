#include "tests/app/LaunchStandIns.h"

#include <sstream>

#include "base/ScopedWin.h"

namespace kxtest {

// Whether the file existed, and its old bytes, are read before writing, so the destructor can
// restore it or delete a file the test created.
PlantedFile::PlantedFile(const std::string& path, const std::string& bytes) : path_(path) {
    had_ = fileExists(path);
    if (had_) old_ = readText(path);
    writeText(path, bytes);
}

PlantedFile::~PlantedFile() {
    if (had_) writeText(path_, old_);
    else DeleteFileA(path_.c_str());
}

ScopedClassKey::ScopedClassKey(const std::string& key, const std::string& value, const char* name) : root_(key) {
    HKEY k = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
    win::unique_hkey owner(k);
    // The length counts the terminating NUL, as REG_SZ data needs; a null name sets the key's
    // default value.
    RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

// Removes the key together with every subkey beneath it.
ScopedClassKey::~ScopedClassKey() { RegDeleteTreeA(HKEY_CLASSES_ROOT, root_.c_str()); }

namespace {
std::string made(const std::string& dir) {
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}
// The mixer's path, its folder and the preset folder beside it made.
std::string mixerUnder(const std::string& programFiles) {
    made(made(programFiles + "\\kX Project") + "\\基础效果");
    return programFiles + "\\kX Project\\kxmixer.exe";
}
// The quotes around %1 pass a path or address with blanks as one argument.
std::string openCommand(const std::string& handler) { return "\"" + handler + "\" \"%1\""; }
}  // namespace

// programFiles reads root_, which works only because root_ is declared before it in the class.
LaunchStandIns::LaunchStandIns(const InstallSandbox& box)
    : box_(box),
      programFiles(made(root_ / "Program Files")),
      mixer(mixerUnder(programFiles)),
      handler(programFiles + "\\handler.exe"),
      control(systemFolder() + "control.exe"),
      launcherBytes(readText(winePath(KX_STANDIN_LAUNCHER))),
      programFilesEnv_("programFiles", programFiles),
      // Wine sets a new 64-bit process's ProgramFiles from ProgramW6432.
      programW6432Env_("ProgramW6432", programFiles),
      control_(control, launcherBytes),
      type_(".kx", "kxsim.preset"),
      typeCommand_("kxsim.preset\\shell\\open\\command", openCommand(handler)),
      protocol_("tencent", "URL:tencent"),
      protocolMarker_("tencent", "", "URL Protocol"),
      protocolCommand_("tencent\\shell\\open\\command", openCommand(handler)) {
    writeText(mixer, launcherBytes);
    writeText(handler, launcherBytes);
}

void LaunchStandIns::writePresets() const {
    for (const char* name : {"7.1唱歌聊天.kx", "5.1唱歌聊天.kx"})
        writeText(programFiles + "\\kX Project\\基础效果\\" + name, "preset");
}

std::string LaunchStandIns::log() const { return readText(box_.sim() + "launch.log"); }

std::vector<LaunchRun> LaunchStandIns::runs() const {
    std::vector<LaunchRun> out;
    std::istringstream in(log());
    for (std::string line; std::getline(in, line);) {
        // Each line is ms, tab, program, tab, command line; a line without two tabs, such as one
        // still being written, is skipped.
        size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (b == std::string::npos) continue;
        out.push_back({std::stoull(line.substr(0, a)), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return out;
}

std::vector<LaunchRun> LaunchStandIns::runsWhenThere(size_t count) const {
    // Polls every 50 ms for at most 15 s; if fewer runs came by then, the shorter list is returned
    // and the caller's size check fails.
    for (DWORD end = GetTickCount() + 15000; GetTickCount() < end && runs().size() < count;) Sleep(50);
    Sleep(300);
    return runs();
}

}  // namespace kxtest
