#pragma once
// The logging stand-in (tools/launch-logger) where the finish page and the web buttons start
// programs: kxmixer.exe under a private programFiles folder, the HKCR handler of .kx files
// and of tencent:// addresses, and system32\control.exe; all put back at scope exit.
// Wine starts a system32\control.exe of its own unless the starting process began with
// WINEDLLOVERRIDES=control.exe=n (the test's environment; setting it later does not count).
#include <windows.h>

#include <string>
#include <vector>

#include "tests/install/InstallSandbox.h"

namespace kxtest {

// A file replaced for the test and put back after.
class PlantedFile {
public:
    PlantedFile(const std::string& path, const std::string& bytes);
    ~PlantedFile();
    PlantedFile(const PlantedFile&) = delete;
    PlantedFile& operator=(const PlantedFile&) = delete;

private:
    std::string path_, old_;
    bool had_;
};

// An HKCR key with one value, made for the test; the key's tree is deleted after.
class ScopedClassKey {
public:
    ScopedClassKey(const std::string& key, const std::string& value, const char* name = nullptr);
    ~ScopedClassKey();
    ScopedClassKey(const ScopedClassKey&) = delete;
    ScopedClassKey& operator=(const ScopedClassKey&) = delete;

private:
    std::string root_;
};

struct LaunchRun {
    unsigned long long ms;  // since 1970, the stand-ins' one clock
    std::string program, commandLine;
};

class LaunchStandIns {
    const InstallSandbox& box_;
    ScopedTempDir root_{"pf"};

public:
    explicit LaunchStandIns(const InstallSandbox& box);
    const std::string programFiles;  // the private value of %programFiles%, with a blank in it
    const std::string mixer;         // <programFiles>\kX Project\kxmixer.exe
    const std::string handler;       // the shell's handler of .kx files and tencent:// addresses
    const std::string control;       // system32\control.exe
    const std::string launcherBytes;
    // Writes "7.1唱歌聊天.kx" and "5.1唱歌聊天.kx" into the preset folder beside the mixer.
    void writePresets() const;
    // The runs logged so far, in their order.
    std::vector<LaunchRun> runs() const;
    // The runs once count of them arrived (the shell starts its handlers without waiting),
    // after a pause that would let any run beyond them arrive too.
    std::vector<LaunchRun> runsWhenThere(size_t count) const;
    // The log as read, for failure messages.
    std::string log() const;

private:
    ScopedEnv programFilesEnv_, programW6432Env_;
    PlantedFile control_;
    ScopedClassKey type_, typeCommand_, protocol_, protocolMarker_, protocolCommand_;
};

}  // namespace kxtest
