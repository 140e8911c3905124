#pragma once
// A stretchable skin of up to four state pictures (normal, hover, pressed, disabled). Single
// opaque-magenta pixels in the second row and column mark the bands: corners are drawn at
// their own size, edges and centre tiled; a picture without markers is drawn as it is.
#include <array>
#include <functional>
#include <optional>

#include "base/ByteBlock.h"
#include "graphics/GraphicsTypes.h"

namespace kx {

class Graphics;

// 0: top-left, bottom-left, top-right, bottom-right corners; left, top, right, bottom
// edges; centre.
using NineSlices = std::array<RectF, 9>;

struct NinePatchState {
    NineSlices slices{};
    ByteBlock bytes;
    int wholeImage = 0;
};

// The two dividers along one direction: low < high for two markers, equal for one, both
// `size` when there are none.
struct Dividers {
    int low;
    int high;
};

// Looks for up to two markers outward from the middle of 0..size-1 (position 0 is never
// tested). isMarker is asked only for positions inside.
Dividers scanMarkers(int size, const std::function<bool(int)>& isMarker);

// The nine source slices of a W x H picture with the given column and row dividers; slices
// that do not exist stay {0, 0, 0, 0}.
NineSlices nineSlices(int width, int height, Dividers columns, Dividers rows);

class NinePatchSkin {
public:
    struct Size {
        int width;
        int height;
    };

    // States 2 to 4 not given copy state 1; 1 when image 1 decodes.
    int load(const ByteBlock& image1, const std::optional<ByteBlock>& image2 = std::nullopt,
             const std::optional<ByteBlock>& image3 = std::nullopt,
             const std::optional<ByteBlock>& image4 = std::nullopt, int cornerRadius = 10, int shadowWidth = 3);
    Size stateSize1() const { return sizes_[0]; }
    Size stateSize2() const { return sizes_[1]; }
    Size stateSize3() const { return sizes_[2]; }
    Size stateSize4() const { return sizes_[3]; }
    int isLoaded() const { return loaded_; }
    int shadowWidth() const { return shadowWidth_; }
    int cornerRadius() const { return cornerRadius_; }
    void setTarget(int x, int y, int width, int height);
    void draw(Graphics& graphics, const NinePatchState& state) const;
    // Fills the state from the picture; returns height << 16 | width.
    int decode(const ByteBlock& bytes, NinePatchState& state) const;
    void drawState1(Graphics& g) const { draw(g, states_[0]); }
    void drawState2(Graphics& g) const { draw(g, states_[1]); }
    void drawState3(Graphics& g) const { draw(g, states_[2]); }
    void drawState4(Graphics& g) const { draw(g, states_[3]); }
    void clear();
    NinePatchSkin copy() const { return *this; }
    NinePatchSkin& self() { return *this; }
    int assign(const NinePatchSkin& other) {
        *this = other;
        return 1;
    }

    const NinePatchState& state(int n) const { return states_[n - 1]; }

private:
    int loaded_ = 0;
    int cornerRadius_ = 0;
    int shadowWidth_ = 0;
    std::array<NinePatchState, 4> states_{};
    int targetX_ = 0, targetY_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    std::array<Size, 4> sizes_{};
};

}  // namespace kx
