#pragma once
// The table of every block embedded in the executable: its role, kind and the
// name it is written under. Blocks are RCDATA resources named by `resourceName`.
#include <cstddef>

#include "base/ByteBlock.h"

enum class PayloadId {
    tempMarker,
    kxSetupPackage,
    folderMarker,
    deviceConsoleTool64,
    driverInf64,
    driverSys64,
    driverCatalog64,
    deviceConsoleTool32,
    driverInf32,
    driverSys32,
    driverCatalog32,
    fileTypeSetup,
    vcRuntimeInstaller,
    checkBoxGlyphs,
    auxGlyphs,
    checkMark,
    captionStrip0,
    captionStrip1,
    firstPagePicture,
    installingPicture,
    stage50Picture,
    stage70Picture,
    finishPagePicture,
    installButtonNormal,
    installButtonHover,
    installButtonPressed,
    installButtonDisabled,
    officialSiteIcon,
    joinGroupIcon,
    siteButtonPicture,
    siteButtonHover,
    finishButtonPicture,
    finishButtonPressed,
    dialogButtonStrip,
    dialogIconStrip,
    shimmerStyle1,
    shimmerStyle2,
    shimmerStyle3,
    tvStreakPicture,
    count
};

enum class PayloadKind { marker, program, driverFile, picture };

struct PayloadEntry {
    PayloadId id;
    const char* resourceName;
    PayloadKind kind;
    const char* targetName;  // file name it is written as; empty for pictures
};

const PayloadEntry& payloadEntry(PayloadId id);

// A view of the embedded bytes; valid for the life of the process.
struct ByteView {
    const unsigned char* data = nullptr;
    size_t size = 0;
};

ByteView payloadView(PayloadId id);
ByteBlock payloadBytes(PayloadId id);
