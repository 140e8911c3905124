#pragma once
// The windowless vector figure: a rectangle, rounded rectangle, ellipse or line, filled
// with a solid colour or a two-colour gradient, showing a picture and the background colour
// inside, and finished by an outline, a bevel or a blurred halo.
#include <windows.h>

#include <optional>

#include "base/ByteBlock.h"
#include "ui/controls/Control.h"

namespace kx {
class GraphicsPath;
}

enum ShapeKind : int {
    SHAPE_RECTANGLE = 0,
    SHAPE_ROUNDED_RECTANGLE = 1,
    SHAPE_HORIZONTAL_LINE = 2,
    SHAPE_VERTICAL_LINE = 3,
    SHAPE_ELLIPSE = 4,
};

enum ShapeStyle : int {
    SHAPE_STYLE_FILL_ONLY = 0,
    SHAPE_STYLE_SOLID = 1,
    SHAPE_STYLE_DASH = 2,
    SHAPE_STYLE_DOT = 3,
    SHAPE_STYLE_DASH_DOT = 4,
    SHAPE_STYLE_DASH_DOT_DOT = 5,
    SHAPE_STYLE_SUNKEN = 6,
    SHAPE_STYLE_RAISED = 7,
    SHAPE_STYLE_INNER_BLUR = 8,
    SHAPE_STYLE_OUTER_BLUR = 9,
};

enum GradientDirection : int {
    GRADIENT_DOWN = 1,
    GRADIENT_UP = 2,
    GRADIENT_RIGHT = 3,
    GRADIENT_LEFT = 4,
    GRADIENT_HORIZONTAL_TRIANGLE = 5,
    GRADIENT_VERTICAL_TRIANGLE = 6,
};

// The optional members tell an omitted value from a given 0.
struct ShapeBoxCreate {
    HWND parent = nullptr;
    int container = 0;
    int x = 0, y = 0;
    std::optional<int> width, height;          // 200 x 160
    ByteBlock image;
    std::optional<int> imagePlacement;         // 0
    std::optional<int> backColour;             // -1 none
    int backAlpha = 0;
    std::optional<int> shape;                  // rounded rectangle
    int lineColour = 0;
    std::optional<int> style;                  // solid outline
    std::optional<int> lineWidth;              // 1
    std::optional<int> cornerRadius;           // 5
    std::optional<int> fillColour;             // -1 none
    int fillAlpha = 0;
    int blurColour = 0;
    const kx::NinePatchSkin* skin = nullptr;
};

class ShapeBox : public Control {
public:
    static constexpr int kBlurDivisor = 6;

    ShapeBox();
    ShapeBox(const ShapeBox&) = default;
    ShapeBox& operator=(const ShapeBox&) = default;

    int create(const ShapeBoxCreate& c);
    // Before or after create; only destruction turns it off again.
    void setGradient(int direction, int colour1, int alpha1, int colour2, int alpha2, int repaint = 0);
    // The whole face, drawn into the graphics of a w x h surface.
    void paintShape(kx::Graphics& graphics);

    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(int state) override;
    void onDestroy() override;

    int shape() const { return shape_; }
    int style() const { return style_; }
    int lineWidth() const { return lineWidth_; }
    int cornerRadius() const { return cornerRadius_; }
    int blurMargin() const { return blurMargin_; }
    int gradientOn() const { return gradientOn_; }

private:
    void fill(kx::Graphics& graphics, const kx::GraphicsPath& path, const kx::NinePatchSkin& skin);
    void paintBevel(kx::Graphics& graphics, const kx::NinePatchSkin& skin);
    void paintOutlined(kx::Graphics& graphics, const kx::NinePatchSkin& skin);

    int shape_ = 0;
    int lineColour_ = 0;
    int style_ = 0;
    int lineWidth_ = 0;
    ByteBlock image_;
    int imagePlacement_ = 0;
    int cornerRadius_ = 0;
    int fillColour_ = 0;
    int fillAlpha_ = 0;
    int blurColour_ = 0;
    int blurMargin_ = 0;
    int gradientOn_ = 0;
    int gradientColour1_ = 0, gradientAlpha1_ = 0;
    int gradientColour2_ = 0, gradientAlpha2_ = 0;
    int gradientDirection_ = 0;
};

// A halo: the path's outline drawn, shrunk by the divisor and enlarged again, then drawn
// inside the figure (inner) or outside it.
void drawBlurred(kx::Graphics& graphics, const kx::GraphicsPath& path, int divisor, int colour, int w, int h,
                 bool inner);
