#pragma once
// Every installation step that touches the system: writing the embedded driver package,
// tool, setups and runtime installer, driving the device console tool and reading its
// output back, the silent setups and the runtime check. The object holds no state; the
// only program-wide state is matchedHardwareId.
#include "base/ByteBlock.h"

class DriverInstaller {
public:
    DriverInstaller() = default;
    virtual ~DriverInstaller() = default;  // release members: there are none
    virtual DriverInstaller* copy() const;

    virtual void extractDriverFiles();
    virtual int findCard();
    virtual int is64BitWindows();
    virtual Text updateDriver();
    // 1 when it disabled the onboard HD-audio devices (a supported card is there), else 0.
    virtual int disableHdAudio();
    virtual Text detectChannelLayout();
    virtual Text windowsVersionName();
    virtual void shellOpen(const Text& file);
    virtual int runRegistrationInstaller();
    virtual int ensureVcRuntime();
    virtual int runSilentInstaller(const Text& path);
    // Turns the onboard HD-audio devices back on after an installation that disabled them
    // has failed.
    virtual void enableHdAudio();
};

// The program's single installer. Declared here for the worker threads; the main
// window's globals build and release it.
extern DriverInstaller* installer;

// The probe pattern that matched last, in double quotes; empty until one matched. It
// keeps its value between installations of one run. Kept on the heap and released only
// by releaseMatchedHardwareId, so no static destructor can pull it from under a worker.
Text matchedHardwareId();
void setMatchedHardwareId(const Text& id);
void releaseMatchedHardwareId();

// The channel layout named by the tool's driver listing: "7.1", "5.1" or empty.
Text channelLayoutFromOutput(const Text& driverFilesOutput);
// The name for a version word as GetVersion gives it.
Text windowsVersionNameFor(unsigned long version);

// Where the folder marker is written, below the temporary folder.
extern const char kMarkerFolderName[];
