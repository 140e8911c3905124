/*
 * Builds the mixer and control-panel command lines from the programFiles variable and the system
 * folder, and runs the finish page's choices: starting the mixer, opening a channel layout's
 * preset and opening web addresses. Both finishing paths end the process through endProgram, so
 * nothing after them runs.
 */
#include "app/FinishActions.h"

#include <windows.h>

#include "app/MainWindow.h"
#include "app/WebAddresses.h"
#include "base/SystemSeams.h"
#include "install/DriverInstaller.h"
#include "install/ProgramRunner.h"
#include "install/SystemFolders.h"

namespace {
// GetEnvironmentVariableA returns the length without the terminator when the value fits, and the
// size it needs when it does not. A 300-character value returns 301, which is not below 261, so an
// unset, empty or too long value all give an empty Text.
Text programFilesValue() {
    char buf[MAX_PATH + 1];
    DWORD n = GetEnvironmentVariableA("programFiles", buf, sizeof buf);
    return n > 0 && n < sizeof buf ? Text(buf, n) : Text();
}
}  // namespace

Text kxProjectFolder() { return programFilesValue() + "\\kX Project\\"; }

Text mixerCommandLine() { return quoted(kxProjectFolder() + "kxmixer.exe"); }

Text controlPanelCommandLine() { return quoted(systemFolder() + "control.exe") + " Mmsys.cpl"; }

Text presetFileFor(const Text& layout) {
    return kxProjectFolder() + "基础效果\\" + (layout == "7.1" ? "7.1唱歌聊天.kx" : "5.1唱歌聊天.kx");
}

void startMixer() { runProgram(mixerCommandLine(), SW_SHOWNORMAL, WaitFor::inputIdle); }

void importEffects(const Text& layout) {
    startMixer();
    // The mixer gets a second after its idle wait before the preset is opened.
    Sleep(1000);
    installer->shellOpen(presetFileFor(layout));
    runProgram(controlPanelCommandLine(), SW_SHOWNORMAL, WaitFor::inputIdle);
}

void importEffectsAndLaunch() {
    importEffects(installer->detectChannelLayout());
    closeInstallThreads();
    endProgram(0);
}

// importEffectsAndLaunch never returns, so a checked import box skips the site and the second
// mixer start.
void finishInstallWith(bool importEffectsChecked, bool openSiteChecked) {
    if (importEffectsChecked) importEffectsAndLaunch();
    if (openSiteChecked) openAddress(officialSiteUrl());
    startMixer();
    endProgram(0);
}

void openAddress(const Text& address) {
    seams::shellExecute(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void openOfficialSite(int) { openAddress(officialSiteUrl()); }
void openGroupJoin(int) { openAddress(groupJoinUri()); }
void openOfficialSiteBare(int) { openAddress(officialSiteBareUrl()); }
