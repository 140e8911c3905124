// Copy and release of a form's own members. A copy duplicates lists, texts, pictures and
// nested objects and shares every handle, routine and thunk with its source, which the
// member types give by themselves.
#include "ui/core/Form.h"

#include "ui/controls/CaptionButtonBar.h"

CaptionBarHolder::CaptionBarHolder() : bar_(std::make_unique<CaptionButtonBar>()) {}
CaptionBarHolder::~CaptionBarHolder() = default;
CaptionBarHolder::CaptionBarHolder(const CaptionBarHolder& other)
    : bar_(std::make_unique<CaptionButtonBar>(*other.bar_)) {}
CaptionBarHolder& CaptionBarHolder::operator=(const CaptionBarHolder& other) {
    *bar_ = *other.bar_;
    return *this;
}

Form::Form() = default;
Form::~Form() = default;
Form::Form(const Form& other) = default;
Form& Form::operator=(const Form& other) = default;

void Form::releaseMembers() {
    storeText(Text());
    unloadSkin();
    methodThunkCache.clear();
    overlayImages.clear();
    backgroundImage.clear();
    captionBar->releaseMembers();
    backgroundSkin.clear();
    titleFont.face.clear();
    className.clear();
    iconImage.clear();
    disabledWindows.clear();
}
