#pragma once
// The windowless horizontal progress bar. Every change of its position repaints it and then
// calls the position-changed routine synchronously; the main window's installing page runs on it.
#include <windows.h>

#include <memory>
#include <optional>

#include "graphics/Image.h"
#include "ui/controls/Control.h"
#include "ui/controls/ProgressFace.h"

struct ProgressBarCreate {
    HWND parent = nullptr;
    int container = 0, x = 0, y = 0;
    std::optional<int> width, height;  // 150 x 16
    std::optional<int> minimum, maximum;  // 0, 100
    int position = 0;
    std::optional<int> backColor, backAlpha;  // 0xFFFFFF, 50
    std::optional<int> barColor, barAlpha;    // 0xDDCA22, 150
    std::optional<int> borderColor;           // 0
    std::optional<int> showText;              // 0
    int barShape = BAR_ROUNDED;
    int shimmerStyle = 0;                     // 1, 2 or 3: a highlight sweeps over the fill
};

class ProgressBar : public Control {
public:
    static constexpr int kShimmerWait = 2000, kShimmerStep = 20, kShimmerStride = 5;

    int create(const ProgressBarCreate& c);
    // Omitted: a pure read. Given and different: stored unclamped, repainted, then the routine
    // called with (item index, position). Returns the position.
    int position(std::optional<int> value = {});
    int maximum() const { return maximum_; }
    int minimum() const { return minimum_; }
    // A position above the new maximum comes down to it; the routine is not called.
    int setMaximum(int value);
    void setPositionChangedRoutine(RoutineAddress routine) { positionChangedRoutine_ = routine; }

    void paint(int state) override;
    void drawShimmer(kx::Graphics& graphics) const;
    void onTimer(std::uintptr_t window, std::uintptr_t message, std::uintptr_t id, std::uintptr_t time) override;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void onDestroy() override;

    UINT_PTR shimmerStartTimer() const { return shimmerStartTimer_; }
    UINT_PTR shimmerStepTimer() const { return shimmerStepTimer_; }
    int shimmerOffset() const { return shimmerOffset_; }
    int shimmerWidth() const { return shimmerWidth_; }

private:
    void startShimmerWait();
    void stopShimmer();

    int maximum_ = 100;
    int minimum_ = 0;
    int barColor_ = 0xDDCA22;
    int barAlpha_ = 150;
    int showText_ = 0;
    int barShape_ = BAR_ROUNDED;
    int position_ = 0;
    RoutineAddress positionChangedRoutine_ = 0;
    int borderColor_ = 0;
    int shimmerStyle_ = 0;
    UINT_PTR shimmerStartTimer_ = 0, shimmerStepTimer_ = 0;
    int shimmerOffset_ = 0, shimmerWidth_ = 0, shimmerHeight_ = 0;
    int painting_ = 0;
    std::shared_ptr<kx::Image> shimmerPicture_;  // decoded once; copies share it
};
