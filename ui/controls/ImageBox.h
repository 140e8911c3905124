#pragma once
// The windowless picture: one picture in one of five placements, optionally rotated, under
// an optional colour wash and inside an optional face skin, and a slideshow of further
// pictures that cross-fade over it.
#include <windows.h>

#include <vector>

#include "base/ByteBlock.h"
#include "graphics/MemorySurface.h"
#include "ui/controls/Control.h"
#include "ui/controls/ImageDrawing.h"

struct ImageBoxCreate {
    HWND parent = nullptr;
    int container = 0;
    int x = 0, y = 0;
    int width = 200, height = 160;
    ByteBlock picture;
    int placement = PLACE_TOP_LEFT;
    int backColour = -1;  // the wash over the picture; -1 none
    int backAlpha = 0;
    const kx::NinePatchSkin* skin = nullptr;
};

class ImageBox : public Control {
public:
    static constexpr int kFadePeriod = 100;
    static constexpr int kFadeSteps = 13;  // the 13th tick ends a cross-fade

    ImageBox();
    // A copy has its own decoded picture and none of what runs: no timers, no slideshow.
    ImageBox(const ImageBox& other);
    ImageBox& operator=(const ImageBox& other);

    int create(const ImageBoxCreate& c);
    void setImage(const ByteBlock& picture, std::optional<int> placement = {}, int redraw = 0);
    // Given: decodes the picture again turned by the degrees and repaints.
    float setRotation(std::optional<float> degrees = {});
    ByteBlock imageBytes() const { return picture_; }
    int isRunning() const { return running_; }

    int addImage(const ByteBlock& bytes);
    void clearImages();
    // Nothing before the box has a window. The interval is at least 1000 ms.
    void startSlideshow(std::optional<int> interval = {}, int stretchSlides = 0);
    void restartTimers();
    void stop() { stopTimers(1); }
    // Stops both timers and puts the last fully painted face back.
    void stopTimers(int clearRunning);
    void paintFadeFrame();
    void cleanup();

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(int state) override;
    void onTimer(std::uintptr_t, std::uintptr_t, std::uintptr_t id, std::uintptr_t) override;
    void onDestroy() override;

    // Read by the tests and the dialog.
    int placement() const { return placement_; }
    int slideIndex() const { return slideIndex_; }
    int slideInterval() const { return slideInterval_; }
    int fadeAlpha() const { return fadeAlpha_; }
    int fadeStep() const { return fadeStep_; }
    UINT_PTR slideTimer() const { return slideTimer_; }
    UINT_PTR fadeTimer() const { return fadeTimer_; }
    int slideCount() const { return static_cast<int>(slides_.size()); }
    HDC pictureDC() const { return pictureSurface_.dc(); }
    int pictureWidth() const { return pictureWidth_; }
    int pictureHeight() const { return pictureHeight_; }
    HDC lastFrameDC() const { return lastFrame_.dc(); }

private:
    void decodePicture(float rotation);
    void keepFaceAsLastFrame();
    void stopTimer(UINT_PTR& id);

    ByteBlock picture_;
    int placement_ = PLACE_TOP_LEFT;
    UINT_PTR slideTimer_ = 0;
    std::vector<ByteBlock> slides_;
    int slideIndex_ = 0;
    int slideInterval_ = 0;
    int fadeAlpha_ = 0;
    UINT_PTR fadeTimer_ = 0;
    int fadeStep_ = 0;
    int stretchSlides_ = 0;
    kx::MemorySurface lastFrame_;  // the base of every cross-fade frame
    int running_ = 0;
    int painting_ = 0;
    kx::MemorySurface pictureSurface_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    float rotation_ = 0;
};
