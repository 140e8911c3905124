/*
 * Runs the message dialog: show measures the texts, stores the settings, centres the box and
 * creates a modal form whose created routine is a thunk back into onCreated. onCreated builds the
 * panels, icon, message, buttons, check box and countdown timer, and wires each button, the timer
 * and the form's destroy routine to further thunks. Each thunk is numbered by an Operation and
 * mapped by thunkOperation to a static function that casts the target back to the dialog. A button
 * click or the last countdown tick posts a close; onDestroy then stops the timer, clears the
 * settings and keeps the check box's state, and show returns result_ once the modal create comes
 * back.
 */
#include "ui/controls/MessageDialog.h"

#include "base/SystemSeams.h"
#include "graphics/ImageStrip.h"
#include "graphics/StringFormat.h"
#include "payload/PayloadTable.h"
#include "ui/controls/FacePainter.h"
#include "ui/core/WindowLibrary.h"
#include "ui/paint/TitleAndText.h"

namespace {

constexpr int kDefaultAlpha = 250;
constexpr int kFaceColour = 0xDDCA22;
constexpr std::uint32_t kButtonStripSeparator = 0x7F007F;
constexpr int kShowZoomBounce = 3;
constexpr int kClosePulse = 2;
constexpr int kCloseButtonOnly = 1;

MessageDialog* dialogOf(ThunkTarget* self) { return static_cast<MessageDialog*>(self); }

// Each static entry receives the dialog and the thunk's argument words; for the created and
// destroy routines the first word carries the window handle.
std::uintptr_t KX_THUNK_CDECL callCreated(ThunkTarget* self, const std::uintptr_t* words) {
    dialogOf(self)->onCreated(reinterpret_cast<HWND>(words[0]));
    return 0;
}
std::uintptr_t KX_THUNK_CDECL callDestroy(ThunkTarget* self, const std::uintptr_t* words) {
    dialogOf(self)->onDestroy(reinterpret_cast<HWND>(words[0]));
    return 0;
}
// One instantiation per button position: the position is fixed at compile time, so the argument
// words are ignored, and these return 1 where the other entries return 0.
template <int Position>
std::uintptr_t KX_THUNK_CDECL callButton(ThunkTarget* self, const std::uintptr_t*) {
    dialogOf(self)->onButtonClick(Position);
    return 1;
}
std::uintptr_t KX_THUNK_CDECL callCountdownTick(ThunkTarget* self, const std::uintptr_t*) {
    dialogOf(self)->onCountdownTick();
    return 0;
}

// The one-line width of the text in the dialog's font at the given size, used for both the check
// caption (12) and the message (14).
int measuredWidth(const Text& text, int size) { return measureTextWidth(text, "宋体", size, 0, kx::StringFormat()); }

}  // namespace

ThunkOperation MessageDialog::thunkOperation(int n) const {
    switch (n) {
        case OP_CREATED: return &callCreated;
        case OP_DESTROY: return &callDestroy;
        case OP_FIRST_BUTTON: return &callButton<1>;
        case OP_SECOND_BUTTON: return &callButton<2>;
        case OP_THIRD_BUTTON: return &callButton<3>;
        case OP_COUNTDOWN_TICK: return &callCountdownTick;
        default: return nullptr;
    }
}

// Builds at most one thunk per operation number and keeps it in the cache, so a later request for
// the same number returns the cached thunk whatever argumentCount it passes. A failed build is not
// cached and yields null.
CallbackThunk* MessageDialog::methodThunk(int n, int argumentCount) {
    if (CallbackThunk* cached = methodThunks_.find(n)) return cached;
    unique_thunk thunk = buildMethodThunk(n, argumentCount);
    return thunk ? methodThunks_.add(n, std::move(thunk)) : nullptr;
}

MessageDialog::MessageDialog(const MessageDialog& other) : ThunkTarget(other) { *this = other; }

// Settings are copied first so that even an open side receives them; the form, controls, result
// and check state follow only when both sides are closed.
MessageDialog& MessageDialog::operator=(const MessageDialog& other) {
    if (this == &other) return *this;
    copySettings(other);
    if (isOpen() || other.isOpen()) return *this;
    form_ = other.form_;
    messageLabel_ = other.messageLabel_;
    iconBox_ = other.iconBox_;
    firstButton_ = other.firstButton_;
    secondButton_ = other.secondButton_;
    thirdButton_ = other.thirdButton_;
    checkBox_ = other.checkBox_;
    barPanel_ = other.barPanel_;
    bodyPanel_ = other.bodyPanel_;
    result_ = other.result_;
    checkState_ = other.checkState_;
    countdownElapsed_ = other.countdownElapsed_;
    return *this;
}

void MessageDialog::copySettings(const MessageDialog& other) {
    parentWindow_ = other.parentWindow_;
    countdownSeconds_ = other.countdownSeconds_;
    buttonCaptions_ = other.buttonCaptions_;
    text_ = other.text_;
    title_ = other.title_;
    style_ = other.style_;
    showCheckBox_ = other.showCheckBox_;
    checkCaption_ = other.checkCaption_;
    checkWidth_ = other.checkWidth_;
    checkInitial_ = other.checkInitial_;
}

int MessageDialog::show(HWND parent, const MessageDialogShow& args) {
    // Showing a dialog that is already open does nothing and reports DIALOG_CLOSED.
    if (isOpen()) return DIALOG_CLOSED;
    // The thunks of the last showing are no longer running.
    freeThunks();

    // The check box gets its caption width plus 20, and dialogWidth is handed the bare caption
    // width back. Example: a caption 60 wide gives checkWidth_ 80, and a message 400 wide makes
    // the box 488 wide, so the message wraps in 400.
    checkWidth_ = measuredWidth(args.checkCaption, 12) + 20;
    const int w = dialogWidth(checkWidth_ - 20, measuredWidth(args.text, 14));
    const TextSize wrapped = measureTextSize(args.text, "宋体", 14, 0, w - 88, 0, kx::StringFormat());
    const int h = dialogHeight(wrapped.height);

    text_ = args.text;
    title_ = args.title;
    style_ = args.style;
    showCheckBox_ = args.showCheckBox;
    checkCaption_ = args.checkCaption;
    checkInitial_ = args.checkInitial;
    buttonCaptions_ = args.buttonCaptions;
    parentWindow_ = parent;
    countdownSeconds_ = args.countdownSeconds;
    // Reset before the window exists, so closing by the caption button, running out the countdown,
    // or never getting a window all leave -1.
    result_ = DIALOG_CLOSED;
    countdownElapsed_ = 0;
    // A box ticked in an earlier showing would otherwise answer for one not shown now.
    checkBox_.setUserValue(0);

    // Centred on the owner's rectangle when it is a live window, otherwise on a work area taken
    // from the origin.
    RECT area{0, 0, workAreaWidth(), workAreaHeight()};
    if (parent && IsWindow(parent)) GetWindowRect(parent, &area);
    const POINT at = dialogPosition(area, w, h);

    CreateOptions o;
    o.ownerWindow = parent;
    o.x = at.x;
    o.y = at.y;
    o.width = w;
    o.height = h;
    o.title = title_;
    o.backgroundColor = 0xFFFFFF;
    o.backgroundAlpha = args.alpha.value_or(kDefaultAlpha);
    o.resizable = false;
    o.modal = true;
    // A one-argument thunk, since the created routine is handed only the new window.
    o.createdRoutine = thunkAddress(methodThunk(OP_CREATED, 1));
    o.border = true;
    o.borderColor = 0x606060;
    o.roundedCorners = true;
    o.showAnimation = kShowZoomBounce;
    o.closeAnimation = kClosePulse;
    o.captionButtons = kCloseButtonOnly;
    o.showInTaskbar = true;
    // Modal: create comes back only once the box has closed and onDestroy has stored checkState_,
    // which is why the state and the result are read just below.
    form_.create(o);

    if (args.stateOut) *args.stateOut = checkState_;
    return result_;
}

void MessageDialog::onCreated(HWND window) {
    // Lays out inside a 1-pixel border: the body fills from y 1 to h - 40, and the 39-high bar
    // from h - 40 to h - 1.
    window_ = window;
    form_.setTitleFont({}, 0, 13, {}, true, 0xFFFFFF, false);
    const int w = form_.width();
    const int h = form_.height();

    ShapeBoxCreate body;
    body.parent = window;
    body.x = 1;
    body.y = 1;
    body.width = w - 2;
    body.height = h - 40;
    body.shape = SHAPE_RECTANGLE;
    body.style = SHAPE_STYLE_FILL_ONLY;
    bodyPanel_.create(body);
    bodyPanel_.setGradient(GRADIENT_DOWN, 0xB26600, 60, 0xFFFFFF, 240);

    ShapeBoxCreate bar;
    bar.parent = window;
    bar.x = 1;
    bar.y = h - 40;
    bar.width = w - 2;
    bar.height = kDialogBarHeight;
    bar.shape = SHAPE_RECTANGLE;
    bar.style = SHAPE_STYLE_FILL_ONLY;
    bar.fillColour = 0xFFFFFF;
    bar.fillAlpha = 200;
    // Controls created with barIndex are placed in the bar, so their y of bh - 30 is 9 within it.
    const int barIndex = barPanel_.create(bar);
    barPanel_.setGradient(GRADIENT_DOWN, 0xFFFFFF, 200, 0xB26600, 20);  // replaces the solid fill
    const int bw = barPanel_.width();
    const int bh = barPanel_.height();

    kx::ImageStrip buttonStrip;
    // Frames 1 to 3 of the button strip become the nine-patch skin that every button is drawn
    // with.
    buttonStrip.load(payloadBytes(PayloadId::dialogButtonStrip), kButtonStripSeparator);
    kx::NinePatchSkin buttonSkin;
    buttonSkin.load(buttonStrip.frameBytes(1), buttonStrip.frameBytes(2), buttonStrip.frameBytes(3));

    showIcon(h);

    messageLabel_.setFont({}, 0, 14, 0, 1, 0xC0C0C0, {});
    LabelCreate message;
    message.parent = window;
    message.x = 79;
    message.y = 28;
    message.width = w - 86;
    message.height = h - 68;
    message.text = text_;
    message.multiLine = 1;
    messageLabel_.create(message);

    // The buttons exist before their click routines are set; the routine for position n is the
    // thunk bound to that position.
    createButtons(barIndex, bw, bh, buttonSkin);
    firstButton_.setClickRoutine(thunkAddress(methodThunk(OP_FIRST_BUTTON, 1)));
    secondButton_.setClickRoutine(thunkAddress(methodThunk(OP_SECOND_BUTTON, 1)));
    thirdButton_.setClickRoutine(thunkAddress(methodThunk(OP_THIRD_BUTTON, 1)));

    if (showCheckBox_) checkBox_.create(window, barIndex, 10, bh - 30, checkWidth_, 25, checkCaption_, checkInitial_);

    // The tick thunk takes four words to match a timer procedure's four parameters; the timer has
    // no window, so onDestroy kills it by the id returned here.
    if (countdownSeconds_ > 0) {
        countdownTimer_ = seams::setTimer(nullptr, 0, 1000,
                                         reinterpret_cast<TIMERPROC>(thunkAddress(methodThunk(OP_COUNTDOWN_TICK, 4))));
        // The caption shows the full count at once, before the first tick.
        form_.text(countdownCaption(title_, countdownSeconds_));
    }
    form_.setDestroyRoutine(thunkAddress(methodThunk(OP_DESTROY, 1)));
}

void MessageDialog::showIcon(int h) {
    kx::ImageStrip iconStrip;
    iconStrip.load(payloadBytes(PayloadId::dialogIconStrip));
    // Centres the 57-high icon in the space below the caption: for h 150, (85 - 57) / 2 + 25 gives
    // 39.
    const int iconTop = (static_cast<int>(h - 65) - 57) / 2 + 25;
    const DialogIcon icon = dialogIcon(style_);
    // The sound plays even for a style that has no icon frame.
    seams::messageBeep(icon.sound);
    if (!icon.frame) return;
    ImageBoxCreate c;
    c.parent = window_;
    c.x = 17;
    c.y = iconTop;
    c.width = 48;
    c.height = 57;
    c.picture = iconStrip.frameBytes(icon.frame);
    c.placement = PLACE_TOP_LEFT;
    iconBox_.create(c);
}

void MessageDialog::createButtons(int barIndex, int bw, int bh, const kx::NinePatchSkin& skin) {
    const DialogButtonSet set = dialogButtonSet(style_);
    const std::array<int, 3> xs = dialogButtonXs(set.count, bw);
    // Custom captions are used only when there is one per button; otherwise each caption comes
    // from the style's set. Button i takes xs[i] here and results[i] in onButtonClick.
    const bool custom = static_cast<int>(buttonCaptions_.size()) == set.count;
    Button* buttons[] = {&firstButton_, &secondButton_, &thirdButton_};
    for (int i = 0; i < set.count; ++i) {
        const Text caption = custom ? buttonCaptions_[static_cast<size_t>(i)] : Text(set.captions[static_cast<size_t>(i)]);
        buttons[i]->createPlainButton(window_, barIndex, xs[static_cast<size_t>(i)], bh - 30, kDialogButtonWidth, {},
                                      caption, kFaceColour, &skin, {}, kFaceColour);
    }
}

void MessageDialog::onButtonClick(int position) {
    const DialogButtonSet set = dialogButtonSet(style_);
    // Positions past the style's button count are ignored; position 1 maps to results[0].
    if (position > set.count) return;
    result_ = set.results[static_cast<size_t>(position - 1)];
    // result_ is set before the close is posted, and the close is posted rather than carried out
    // inside the click.
    form_.postClose();
}

void MessageDialog::onCountdownTick() {
    // Example with countdownSeconds_ 5: the first tick shows 4, the fifth shows 0 and posts the
    // close, leaving result_ at -1 unless a button set it first.
    ++countdownElapsed_;
    form_.text(countdownCaption(title_, countdownSeconds_ - countdownElapsed_));
    if (countdownElapsed_ >= countdownSeconds_) {
        countdownElapsed_ = 0;
        form_.postClose();
    }
}

// Clears everything show stored, so the next show starts fresh; checkState_ is taken last, from
// the box, before show reads it.
void MessageDialog::onDestroy(HWND) {
    if (countdownTimer_) seams::killTimer(nullptr, countdownTimer_);
    countdownTimer_ = 0;
    window_ = nullptr;
    parentWindow_ = nullptr;
    text_.clear();
    title_.clear();
    checkCaption_.clear();
    style_ = showCheckBox_ = checkInitial_ = countdownSeconds_ = 0;
    buttonCaptions_.clear();
    checkState_ = checkBox_.checked();
}
