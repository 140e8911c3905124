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

void releaseShadowRecords() {
    for (ShadowRecord& r : shadowRecords) r.skin.clear();
    std::vector<ShadowRecord>().swap(shadowRecords);
}

}  // namespace

void createAppGlobals() {
    forwardedMessages.clear();
    checkBoxGlyphs.clear();
    auxGlyphs.clear();
    shadowRecords.clear();
    shadowImage.clear();
    // The form's first widget body starts GDI+, before any control's body tests its font.
    mainForm = new Form;
    installButton = new Button;
    agreeCheckBox = new CheckBox;
    licenseLink = new LinkLabel;
    contactLink = new LinkLabel;
    installingLabel = new Label;
    progressBar = new ProgressBar;
    officialSiteButton = new Button;
    joinGroupButton = new Button;
    siteImageButton = new Button;
    finishButton = new Button;
    importEffectsCheckBox = new CheckBox;
    openSiteCheckBox = new CheckBox;
    rackTutorialCheckBox = new CheckBox;
    siteLink = new LinkLabel;
    installer = new DriverInstaller;
    messageDialog = new MessageDialog;
}

void freeAppGlobals() {
    std::vector<std::uint32_t>().swap(forwardedMessages);
    checkBoxGlyphs.clear();
    auxGlyphs.clear();
    releaseShadowRecords();
    shadowImage.clear();
    // Ended from the finish page, the window still exists: it goes first, while the form and
    // every control it sends its last messages to are whole.
    if (mainForm && IsWindow(mainForm->handle())) DestroyWindow(mainForm->handle());
    // The variables keep their values: nothing may use them after this.
    delete mainForm;
    delete installButton;
    delete agreeCheckBox;
    delete licenseLink;
    delete contactLink;
    delete installingLabel;
    delete progressBar;
    delete officialSiteButton;
    delete joinGroupButton;
    delete siteImageButton;
    delete finishButton;
    delete importEffectsCheckBox;
    delete openSiteCheckBox;
    delete rackTutorialCheckBox;
    delete siteLink;
    delete installer;
    delete messageDialog;
}
