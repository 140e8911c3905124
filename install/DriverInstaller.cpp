/*
 * Carries out the installer's system steps. Driver files are written from embedded payloads into
 * the temporary, system and Windows folders. Device console commands then rescan, find, update,
 * disable and enable devices, and their outputs are read back and searched for fixed phrases.
 * updateDriver records the first matching probe pattern in the heap-held matchedId, which every
 * later update command uses.
 */
#include "install/DriverInstaller.h"

#include <windows.h>

#include <cmath>

#include "base/ScopedWin.h"
#include "base/SystemSeams.h"
#include "install/DeviceConsole.h"
#include "install/FileAccess.h"
#include "install/FsRedirection.h"
#include "install/ProgramRunner.h"
#include "install/SystemFolders.h"
#include "payload/PayloadTable.h"

DriverInstaller* installer = nullptr;

const char kMarkerFolderName[] = "fc2acf07-5b4b-4c80-a157-1e6fd59909b6";

namespace {

// Null until the first setMatchedHardwareId call. While it is null, matchedHardwareId returns
// empty text.
Text* matchedId = nullptr;

struct DriverSet {
    PayloadId tool, inf, sys, cat;
};
// The tool and driver files for 64-bit Windows. extractDriverFiles picks this set or kDriverSet32
// according to is64BitWindows.
const DriverSet kDriverSet64{PayloadId::deviceConsoleTool64, PayloadId::driverInf64, PayloadId::driverSys64,
                             PayloadId::driverCatalog64};
const DriverSet kDriverSet32{PayloadId::deviceConsoleTool32, PayloadId::driverInf32, PayloadId::driverSys32,
                             PayloadId::driverCatalog32};

const char kHdAudioFunction[] = "HDAUDIO\\FUNC_01";

const char* const kRuntimeKeys[] = {
    "Installer\\Products\\6471EC68FFE9C9C3785518AE9830CA43",
    "Installer\\Products\\6E815EB96CCE9A53884E7857C57002F0",
};

bool supportedCardPresent() {
    return devcon::devicesFound(devcon::runAndRead(Text("find ") + quoted(devcon::kAllCardsPattern)));
}

// A missing key and a missing value both give false. Once the open succeeds, unique_hkey closes
// the key on return.
bool registryValueExists(HKEY root, const char* key, const char* value) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    win::unique_hkey owner(opened);
    return RegQueryValueExA(opened, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

Text matchedHardwareId() { return matchedId ? *matchedId : Text(); }

void setMatchedHardwareId(const Text& id) {
    // Allocated on the first call only; later calls just overwrite the same Text.
    if (!matchedId) matchedId = new Text;
    *matchedId = id;
}

void releaseMatchedHardwareId() {
    delete matchedId;
    matchedId = nullptr;
}

Text channelLayoutFromOutput(const Text& output) {
    // A later name overrides an earlier one: 10k2 with 10k1 is 7.1, 10k2.5 with 10k1 is 5.1.
    Text layout;
    if (devcon::contains(output, "Name: kX 10k2.5 Audio (3552) - Generic")) layout = "7.1";
    if (devcon::contains(output, "Name: kX 10k1 Audio (3552) - Generic")) layout = "5.1";
    if (devcon::contains(output, "Name: kX 10k2 Audio (3552) - Generic")) layout = "7.1";
    return layout;
}

Text windowsVersionNameFor(unsigned long version) {
    // The low byte is the major version and the next byte the minor. For example, 0x0106 gives 6 +
    // 1/10 = 6.1, which is Windows 7. A minor of 10 would give 7.0, which is not in the table.
    double major = version & 0xFF;
    double minor = (version >> 8) & 0xFF;
    double number = major + minor / 10.0;
    struct Name {
        double number;
        const char* name;
    };
    static const Name names[] = {
        {5.0, "Windows 2000"}, {5.1, "Windows XP"}, {5.2, "Windows Server 2003"}, {6.0, "Vista"}, {6.1, "Windows 7"},
    };
    // Compared with a tolerance, because a sum such as 5 + 0.1 need not equal the literal 5.1
    // exactly in binary floating point.
    for (const Name& n : names)
        if (std::fabs(number - n.number) < 1e-7) return n.name;
    return "？";
}

DriverInstaller* DriverInstaller::copy() const { return new DriverInstaller(*this); }

void DriverInstaller::extractDriverFiles() {
    Text temp = tempFolder();
    Text markerFolder = temp + kMarkerFolderName + "\\";
    // Failure, for example because the folder already exists, is ignored, as is the result of the
    // marker write below.
    CreateDirectoryA(markerFolder.c_str(), nullptr);
    writePayload(PayloadId::folderMarker, markerFolder + payloadEntry(PayloadId::folderMarker).targetName);

    FsRedirectionOff redirection;
    Text system = systemFolder();
    Text windows = windowsFolder();
    // Removes copies left in the system folder by an earlier installation; the new driver files go
    // to the Windows folder instead.
    for (const char* name : {"kx.inf", "kx.sys", "kx.cat"}) DeleteFileA((system + name).c_str());
    const DriverSet& set = is64BitWindows() ? kDriverSet64 : kDriverSet32;
    writePayload(set.tool, system + "devcon.dll");
    for (PayloadId id : {set.inf, set.sys, set.cat}) writePayload(id, windows + payloadEntry(id).targetName);
}

int DriverInstaller::findCard() {
    FsRedirectionOff redirection;
    devcon::run("rescan ");
    return supportedCardPresent() ? 1 : 0;
}

int DriverInstaller::is64BitWindows() { return systemIs64Bit() ? 1 : 0; }

Text DriverInstaller::updateDriver() {
    FsRedirectionOff redirection;
    // 11 means none of probes 1 to 10 matched. The first matching n ends the loop.
    int reached = 11;
    for (int n = 1; n <= 10; ++n) {
        if (devcon::devicesFound(devcon::runAndRead("find " + quoted(devcon::probePattern(n))))) {
            setMatchedHardwareId(quoted(devcon::probePattern(n)));
            reached = n;
            break;
        }
    }
    // When no probe matched in this run, the id is the one kept from an earlier installation, or
    // empty.
    Text output = devcon::runAndRead("update " + quoted(windowsFolder() + "kx.inf") + " " + matchedHardwareId());
    // Empty output means bat.db could not be created, so the update did not run.
    if (output.empty()) return "02";
    if (!devcon::contains(output, devcon::kUpdateSucceededPhrase)) return "01";
    // No probe matched: a success of the update with an id kept from an earlier
    // installation names no card of this one, so it is not reported as one.
    if (reached > 10) return "01";
    return quoted(devcon::probePattern(reached));
}

int DriverInstaller::disableHdAudio() {
    FsRedirectionOff redirection;
    // The onboard HD-audio devices go only when a supported card will take over; on a
    // machine without one the installation ends later and the onboard sound must stay.
    if (!supportedCardPresent()) return 0;
    devcon::run("disable " + quoted(kHdAudioFunction));
    return 1;
}

void DriverInstaller::enableHdAudio() {
    FsRedirectionOff redirection;
    devcon::run("enable " + quoted(kHdAudioFunction));
}

Text DriverInstaller::detectChannelLayout() {
    FsRedirectionOff redirection;
    return channelLayoutFromOutput(devcon::runAndRead(Text("driverfiles ") + quoted(devcon::kAllCardsPattern)));
}

Text DriverInstaller::windowsVersionName() { return windowsVersionNameFor(GetVersion()); }

void DriverInstaller::shellOpen(const Text& file) {
    seams::shellExecute(nullptr, nullptr, file.c_str(), nullptr, nullptr, SW_SHOWMINIMIZED);
}

int DriverInstaller::runRegistrationInstaller() {
    Text temp = tempFolder();
    writePayload(PayloadId::tempMarker, temp + "qmrd.exe");
    Text setup = temp + "KX-Setup.dll";
    writePayload(PayloadId::fileTypeSetup, setup);
    // The result of writePayload is not used; whether the file exists decides whether setup runs.
    if (!fileExists(setup)) return 0;
    // A program despite its name: started directly, not through the interpreter.
    runProgram(quoted(setup) + " /S", SW_SHOWNORMAL, WaitFor::exit);
    return 1;
}

int DriverInstaller::ensureVcRuntime() {
    // A ProductName value under either key counts as an installed runtime and skips the setup.
    for (const char* key : kRuntimeKeys)
        if (registryValueExists(HKEY_CLASSES_ROOT, key, "ProductName")) return 1;
    Text setup = tempFolder() + "vcredist_x86.exe";
    writePayload(PayloadId::vcRuntimeInstaller, setup);
    // Waits only until the setup is idle for input, not until it exits, and returns 1 either way.
    runProgram(quoted(setup) + " /q", SW_SHOWNORMAL, WaitFor::inputIdle);
    return 1;
}

int DriverInstaller::runSilentInstaller(const Text& path) {
    if (!fileExists(path)) return 0;
    runProgram(quoted(path) + " /S", SW_SHOWNORMAL, WaitFor::exit);
    return 1;
}
