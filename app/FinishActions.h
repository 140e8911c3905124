#pragma once
// The finish page's actions and the web buttons' openings, run on the user-interface
// thread. Programs start by full, quoted paths: an unquoted mixer path under
// "C:\Program Files" runs a C:\Program Files\kX.exe when one exists, and a bare
// "control" is looked up beside the exe before the system folder.
#include "base/ByteBlock.h"

// The value of programFiles, read anew for each use, followed by "\kX Project\".
Text kxProjectFolder();
Text mixerCommandLine();
Text controlPanelCommandLine();
// The preset for a channel layout: the 7.1 one for exactly "7.1", the 5.1 one otherwise.
Text presetFileFor(const Text& layout);

// Starts kxmixer.exe, waiting at most 1000 ms for it to become idle.
void startMixer();
// The mixer, 1000 ms, the layout's preset opened minimized by its file type's default
// operation, the sound control panel.
void importEffects(const Text& layout);
// The import path: the installer's channel layout, importEffects, the thread handles
// closed, the program ended with 0.
[[noreturn]] void importEffectsAndLaunch();
// The finish click with the two boxes' checked states: the import path, or the
// official site when asked and the mixer; then the program ends with 0.
[[noreturn]] void finishInstallWith(bool importEffectsChecked, bool openSiteChecked);

// Opens an address with the program registered for its scheme.
void openAddress(const Text& address);
// Click routines of siteImageButton, joinGroupButton and officialSiteButton.
void openOfficialSite(int itemIndex);
void openGroupJoin(int itemIndex);
void openOfficialSiteBare(int itemIndex);
