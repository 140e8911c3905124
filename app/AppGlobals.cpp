#include "app/AppGlobals.h"

#include <vector>

#include "ui/core/GlyphStrips.h"
#include "ui/core/ShadowWindow.h"
#include "ui/core/WindowLibrary.h"

Form* mainForm = nullptr;
Button* installButton = nullptr;
CheckBox* agreeCheckBox = nullptr;
LinkLabel* licenseLink = nullptr;
LinkLabel* contactLink = nullptr;
Label* installingLabel = nullptr;
ProgressBar* progressBar = nullptr;
Button* officialSiteButton = nullptr;
Button* joinGroupButton = nullptr;
Button* siteImageButton = nullptr;
Button* finishButton = nullptr;
CheckBox* importEffectsCheckBox = nullptr;
CheckBox* openSiteCheckBox = nullptr;
CheckBox* rackTutorialCheckBox = nullptr;
LinkLabel* siteLink = nullptr;
MessageDialog* messageDialog = nullptr;

namespace {

std::vector<const char*> built, released;

template <typename T>
void build(T*& global, const char* name) {
    global = new T;
    built.push_back(name);
}

template <typename T>
void release(T*& global, const char* name) {
    delete global;
    released.push_back(name);
}

void releaseShadowRecords() {
    for (ShadowRecord& r : shadowRecords) r.skin.clear();
    std::vector<ShadowRecord>().swap(shadowRecords);
}

}  // namespace

void createAppGlobals() {
    built.clear();
    released.clear();
    forwardedMessages.clear();
    built.push_back("forwardedMessages");
    checkBoxGlyphs.clear();
    built.push_back("checkBoxGlyphs");
    auxGlyphs.clear();
    built.push_back("auxGlyphs");
    shadowRecords.clear();
    built.push_back("shadowRecords");
    shadowImage.clear();
    built.push_back("shadowImage");
    // The form's first widget body starts GDI+, before any control's body tests its font.
    build(mainForm, "mainForm");
    build(installButton, "installButton");
    build(agreeCheckBox, "agreeCheckBox");
    build(licenseLink, "licenseLink");
    build(contactLink, "contactLink");
    build(installingLabel, "installingLabel");
    build(progressBar, "progressBar");
    build(officialSiteButton, "officialSiteButton");
    build(joinGroupButton, "joinGroupButton");
    build(siteImageButton, "siteImageButton");
    build(finishButton, "finishButton");
    build(importEffectsCheckBox, "importEffectsCheckBox");
    build(openSiteCheckBox, "openSiteCheckBox");
    build(rackTutorialCheckBox, "rackTutorialCheckBox");
    build(siteLink, "siteLink");
    build(installer, "installer");
    build(messageDialog, "messageDialog");
}

void freeAppGlobals() {
    std::vector<std::uint32_t>().swap(forwardedMessages);
    released.push_back("forwardedMessages");
    checkBoxGlyphs.clear();
    released.push_back("checkBoxGlyphs");
    auxGlyphs.clear();
    released.push_back("auxGlyphs");
    releaseShadowRecords();
    released.push_back("shadowRecords");
    shadowImage.clear();
    released.push_back("shadowImage");
    // Ended from the finish page, the window still exists: it goes first, while the form and
    // every control it sends its last messages to are whole.
    if (mainForm && IsWindow(mainForm->handle())) DestroyWindow(mainForm->handle());
    release(mainForm, "mainForm");
    release(installButton, "installButton");
    release(agreeCheckBox, "agreeCheckBox");
    release(licenseLink, "licenseLink");
    release(contactLink, "contactLink");
    release(installingLabel, "installingLabel");
    release(progressBar, "progressBar");
    release(officialSiteButton, "officialSiteButton");
    release(joinGroupButton, "joinGroupButton");
    release(siteImageButton, "siteImageButton");
    release(finishButton, "finishButton");
    release(importEffectsCheckBox, "importEffectsCheckBox");
    release(openSiteCheckBox, "openSiteCheckBox");
    release(rackTutorialCheckBox, "rackTutorialCheckBox");
    release(siteLink, "siteLink");
    release(installer, "installer");
    release(messageDialog, "messageDialog");
}

const char* const* appGlobalsBuilt(int& count) {
    count = static_cast<int>(built.size());
    return built.data();
}

const char* const* appGlobalsReleased(int& count) {
    count = static_cast<int>(released.size());
    return released.data();
}
