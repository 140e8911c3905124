#pragma once
// The main window's global objects, built once by createAppGlobals and released once, in
// the same order, by freeAppGlobals (both declared with the entry's other services). The
// window library's forwarded-message list, glyph strips and shadow records are its own
// objects; they are reset and released at their places in that order.
#include "install/DriverInstaller.h"
#include "install/MainWindowServices.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/LinkLabel.h"
#include "ui/controls/MessageDialog.h"
#include "ui/controls/ProgressBar.h"
#include "ui/core/Form.h"

extern Form* mainForm;
extern Button* installButton;
extern CheckBox* agreeCheckBox;
extern LinkLabel* licenseLink;
extern LinkLabel* contactLink;
extern Label* installingLabel;
extern ProgressBar* progressBar;
extern Button* officialSiteButton;
extern Button* joinGroupButton;
extern Button* siteImageButton;
extern Button* finishButton;
extern CheckBox* importEffectsCheckBox;
extern CheckBox* openSiteCheckBox;
extern CheckBox* rackTutorialCheckBox;
extern LinkLabel* siteLink;
extern MessageDialog* messageDialog;

