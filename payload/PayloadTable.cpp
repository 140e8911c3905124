/*
 * Maps each payload id to its table row by position. It reads the matching RCDATA resource from
 * the executable's own module, either as a view of the loaded resource or as a copied byte block.
 */
#include "payload/PayloadTable.h"

#include <windows.h>

namespace {

// Rows must stay in PayloadId order: payloadEntry indexes this array by the id's number and never
// reads the id field. The 64-bit and 32-bit rows share target names, so writing both of a pair
// into one folder keeps only the later one.
const PayloadEntry kEntries[] = {
    {PayloadId::tempMarker, "KX_TEMP_MARKER", PayloadKind::marker, "qmrd.exe"},
    {PayloadId::kxSetupPackage, "KX_SETUP_PACKAGE", PayloadKind::program, "KX-Setup.exe"},
    {PayloadId::folderMarker, "KX_FOLDER_MARKER", PayloadKind::marker,
     "取特定目录 (11)fc2acf07-5b4b-4c80-a157-1e6fd59909b6"},
    {PayloadId::deviceConsoleTool64, "KX_DEVCON64", PayloadKind::program, "devcon.dll"},
    {PayloadId::driverInf64, "KX_INF64", PayloadKind::driverFile, "kx.inf"},
    {PayloadId::driverSys64, "KX_SYS64", PayloadKind::driverFile, "kx.sys"},
    {PayloadId::driverCatalog64, "KX_CAT64", PayloadKind::driverFile, "kx.cat"},
    {PayloadId::deviceConsoleTool32, "KX_DEVCON32", PayloadKind::program, "devcon.dll"},
    {PayloadId::driverInf32, "KX_INF32", PayloadKind::driverFile, "kx.inf"},
    {PayloadId::driverSys32, "KX_SYS32", PayloadKind::driverFile, "kx.sys"},
    {PayloadId::driverCatalog32, "KX_CAT32", PayloadKind::driverFile, "kx.cat"},
    {PayloadId::fileTypeSetup, "KX_FILETYPE_SETUP", PayloadKind::program, "KX-Setup.dll"},
    {PayloadId::vcRuntimeInstaller, "KX_VC_RUNTIME", PayloadKind::program, "vcredist_x86.exe"},
    {PayloadId::checkBoxGlyphs, "checkBoxGlyphs", PayloadKind::picture, ""},
    {PayloadId::auxGlyphs, "auxGlyphs", PayloadKind::picture, ""},
    {PayloadId::checkMark, "checkMark", PayloadKind::picture, ""},
    {PayloadId::captionStrip0, "captionStrip0", PayloadKind::picture, ""},
    {PayloadId::captionStrip1, "captionStrip1", PayloadKind::picture, ""},
    {PayloadId::firstPagePicture, "firstPagePicture", PayloadKind::picture, ""},
    {PayloadId::installingPicture, "installingPicture", PayloadKind::picture, ""},
    {PayloadId::stage50Picture, "stage50Picture", PayloadKind::picture, ""},
    {PayloadId::stage70Picture, "stage70Picture", PayloadKind::picture, ""},
    {PayloadId::finishPagePicture, "finishPagePicture", PayloadKind::picture, ""},
    {PayloadId::installButtonNormal, "installButtonNormal", PayloadKind::picture, ""},
    {PayloadId::installButtonHover, "installButtonHover", PayloadKind::picture, ""},
    {PayloadId::installButtonPressed, "installButtonPressed", PayloadKind::picture, ""},
    {PayloadId::installButtonDisabled, "installButtonDisabled", PayloadKind::picture, ""},
    {PayloadId::officialSiteIcon, "officialSiteIcon", PayloadKind::picture, ""},
    {PayloadId::joinGroupIcon, "joinGroupIcon", PayloadKind::picture, ""},
    {PayloadId::siteButtonPicture, "siteButtonPicture", PayloadKind::picture, ""},
    {PayloadId::siteButtonHover, "siteButtonHover", PayloadKind::picture, ""},
    {PayloadId::finishButtonPicture, "finishButtonPicture", PayloadKind::picture, ""},
    {PayloadId::finishButtonPressed, "finishButtonPressed", PayloadKind::picture, ""},
    {PayloadId::dialogButtonStrip, "dialogButtonStrip", PayloadKind::picture, ""},
    {PayloadId::dialogIconStrip, "dialogIconStrip", PayloadKind::picture, ""},
    {PayloadId::shimmerStyle1, "shimmerStyle1", PayloadKind::picture, ""},
    {PayloadId::shimmerStyle2, "shimmerStyle2", PayloadKind::picture, ""},
    {PayloadId::shimmerStyle3, "shimmerStyle3", PayloadKind::picture, ""},
    {PayloadId::tvStreakPicture, "tvStreakPicture", PayloadKind::picture, ""},
};
// Catches a row missing or added against PayloadId::count, but not a row out of order.
static_assert(sizeof kEntries / sizeof kEntries[0] == static_cast<size_t>(PayloadId::count),
              "every payload has one table row");

}  // namespace

// id must be an entry below count; nothing checks it.
const PayloadEntry& payloadEntry(PayloadId id) { return kEntries[static_cast<size_t>(id)]; }

ByteView payloadView(PayloadId id) {
    HMODULE module = GetModuleHandleA(nullptr);
    // Looks up the row's resourceName among the RCDATA resources of the executable itself; a
    // missing resource gives an empty view.
    HRSRC res = FindResourceA(module, payloadEntry(id).resourceName, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!res) return {};
    HGLOBAL loaded = LoadResource(module, res);  // resource memory lives as long as the module
    // LockResource returns the resource's address in the loaded module without copying; a null
    // from either call gives an empty view.
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    // SizeofResource's DWORD is widened to size_t.
    return {static_cast<const unsigned char*>(data), SizeofResource(module, res)};
}

ByteBlock payloadBytes(PayloadId id) {
    ByteView v = payloadView(id);
    // A found resource of zero bytes and a missing one both give an empty block; only the view's
    // null pointer tells them apart.
    return v.data ? ByteBlock(v.data, v.data + v.size) : ByteBlock();
}
