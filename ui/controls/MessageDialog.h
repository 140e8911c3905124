#pragma once
// The skinned modal message box: sized to its message, built of two gradient panels, an
// icon, the message, one to three buttons and an optional check box on a layered window
// of its own; show returns which button closed it.
#include <windows.h>

#include <optional>
#include <vector>

#include "base/ByteBlock.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/MessageDialogLayout.h"
#include "ui/controls/ShapeBox.h"
#include "ui/core/CallbackThunk.h"
#include "ui/core/Form.h"

struct MessageDialogShow {
    Text text;
    int style = 0;
    Text title;
    int showCheckBox = 0;
    Text checkCaption;
    int checkInitial = 0;
    int* stateOut = nullptr;           // receives the check box's final state
    std::optional<int> alpha;          // of the white background; 250
    std::vector<Text> buttonCaptions;  // used only when as many as the style's buttons
    int countdownSeconds = 0;
};

class MessageDialog : public ThunkTarget {
public:
    // The dialog's own operations, as its thunks number them.
    enum Operation : int {
        OP_CREATED = 1,
        OP_DESTROY = 2,
        OP_FIRST_BUTTON = 3,
        OP_SECOND_BUTTON = 4,
        OP_THIRD_BUTTON = 5,
        OP_COUNTDOWN_TICK = 6,
    };

    MessageDialog() = default;
    ~MessageDialog() override = default;
    // A copy of a closed dialog is a second dialog that shows the same box: texts, captions
    // and scalars, and the form and controls through their own copy. While either side is
    // open, its form and controls are items of a live window: then only the settings
    // (texts, captions, style, check box, countdown, owner) are copied. Thunks bind their
    // own object and are never copied.
    MessageDialog(const MessageDialog& other);
    MessageDialog& operator=(const MessageDialog& other);

    // Runs a modal loop until the box closes: the result of its button, or -1 when closed
    // otherwise, timed out, already open or refused a window.
    int show(HWND parent, const MessageDialogShow& args = {});
    bool isOpen() const { return window_ != nullptr; }

    CallbackThunk* methodThunk(int n, int argumentCount);
    void freeThunks() { methodThunks_.clear(); }
    ThunkOperation thunkOperation(int n) const override;

    void onCreated(HWND window);
    void onDestroy(HWND window);
    void onButtonClick(int position);
    void onCountdownTick();

    HWND window() const { return window_; }
    Form& form() { return form_; }
    Label& messageLabel() { return messageLabel_; }
    ImageBox& iconBox() { return iconBox_; }
    Button& button(int position) { return position == 1 ? firstButton_ : position == 2 ? secondButton_ : thirdButton_; }
    CheckBox& checkBox() { return checkBox_; }
    ShapeBox& barPanel() { return barPanel_; }
    ShapeBox& bodyPanel() { return bodyPanel_; }
    int countdownElapsed() const { return countdownElapsed_; }
    const Text& text() const { return text_; }
    const Text& title() const { return title_; }
    int style() const { return style_; }
    const Text& checkCaption() const { return checkCaption_; }
    const std::vector<Text>& buttonCaptions() const { return buttonCaptions_; }

private:
    void copySettings(const MessageDialog& other);
    void createButtons(int barIndex, int barWidth, int barHeight, const kx::NinePatchSkin& skin);
    void showIcon(int height);

    MethodThunkCache methodThunks_;
    HWND window_ = nullptr;
    HWND parentWindow_ = nullptr;
    int countdownSeconds_ = 0;
    std::vector<Text> buttonCaptions_;
    Form form_;
    Label messageLabel_;
    ImageBox iconBox_;
    Button firstButton_, secondButton_, thirdButton_;
    CheckBox checkBox_;
    Text text_;
    Text title_;
    int style_ = 0;
    int result_ = DIALOG_CLOSED;
    int checkState_ = 0;
    int showCheckBox_ = 0;
    Text checkCaption_;
    int checkWidth_ = 0;
    int checkInitial_ = 0;
    ShapeBox barPanel_;
    ShapeBox bodyPanel_;
    int countdownElapsed_ = 0;
    UINT_PTR countdownTimer_ = 0;
};
