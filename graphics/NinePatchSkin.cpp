/*
 * Loads up to four state pictures for a nine-patch skin and draws one of them into the rectangle
 * last given to setTarget. decode reads marker pixels in row 1 and column 1, scanMarkers finds at
 * most two dividers each way, and nineSlices turns them into corners, edges and a centre. A
 * picture without any markers is drawn whole. draw copies the corners as they are and tiles the
 * edges and the centre over the space between them.
 */
#include "graphics/NinePatchSkin.h"

#include "graphics/Bitmap.h"
#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "graphics/TextureBrush.h"

namespace kx {

namespace {
const ArgbColor kMarker = 0xFFFF00FF;  // colorToArgb(0xFF00FF)
}

Dividers scanMarkers(int size, const std::function<bool(int)>& isMarker) {
    // The scan starts at the middle and moves out one step each way; index 0 is never tested.
    // Example: size 10 with markers at 3 and 7 finds 7 at step 2 and 3 at step 3, giving {3, 7}.
    // One marker gives it twice, and none gives {size, size}.
    const int f = size / 2;
    const int n = f > size - f ? f : size - f;
    int first = -1, second = -1;
    // Each side fills its own slot first: the left one the first slot, the right one the
    // second, and only then the other one.
    for (int k = 1; k <= n && (first < 0 || second < 0); ++k) {
        int left = f - k + 1;
        if (left > 0 && left < size && isMarker(left)) (first < 0 ? first : second) = left;
        if (first >= 0 && second >= 0) break;
        int right = f + k;
        if (right < size && isMarker(right)) (second < 0 ? second : first) = right;
    }
    // The result is sorted so that low is never the larger divider.
    if (first >= 0 && second >= 0) return first < second ? Dividers{first, second} : Dividers{second, first};
    if (first >= 0) return {first, first};
    if (second >= 0) return {second, second};
    return {size, size};
}

// Example: W = H = 10 with dividers {3, 7} both ways gives 2 x 2 corners at 0 and 8, edges 3
// pixels long starting at 4, and a 3 x 3 centre at (4, 4). Slices whose dividers are missing stay
// zero-sized.
NineSlices nineSlices(int W, int H, Dividers columns, Dividers rows) {
    const int u = columns.low, t = columns.high, C = rows.low, B = rows.high;
    const bool hasColumns = u < W, hasRows = C < H;
    const int w1 = u == W ? W : u - 1;
    const int h1 = C == H ? H : C - 1;
    auto r = [](int x, int y, int w, int h) {
        return RectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    };
    NineSlices s{};
    s[0] = r(0, 0, w1, h1);
    if (hasRows) s[1] = r(0, B + 1, w1, H - B - 1);
    if (hasColumns) s[2] = r(t + 1, 0, W - t - 1, h1);
    if (hasRows) s[3] = r(t == W ? 0 : t + 1, B + 1, W - t - 1, H - B - 1);
    if (C != B) s[4] = r(0, C + 1, w1, B - C - 1);
    if (u != t) s[5] = r(u + 1, 0, t - u - 1, h1);
    if (C != B && hasColumns) s[6] = r(t + 1, C + 1, W - t - 1, B - C - 1);
    if (u != t && hasRows) s[7] = r(u + 1, B + 1, t - u - 1, H - B - 1);
    if (u != t && C != B) s[8] = r(u + 1, C + 1, t - u - 1, B - C - 1);
    return s;
}

int NinePatchSkin::load(const ByteBlock& image1, const std::optional<ByteBlock>& image2,
                        const std::optional<ByteBlock>& image3, const std::optional<ByteBlock>& image4,
                        int cornerRadius, int shadowWidth) {
    clear();
    if (image1.empty()) return 0;
    cornerRadius_ = cornerRadius;
    shadowWidth_ = shadowWidth;
    // The low 16 bits are the width and the high 16 the height, as decode packs them; 0x00140028
    // is 40 x 20.
    auto sizeOf = [](int packed) {
        return Size{static_cast<short>(packed & 0xFFFF), static_cast<short>((packed >> 16) & 0xFFFF)};
    };
    sizes_[0] = sizeOf(decode(image1, states_[0]));
    if (sizes_[0].width == 0 || sizes_[0].height == 0) return 0;  // not a picture: not loaded
    const std::optional<ByteBlock>* more[3] = {&image2, &image3, &image4};
    for (int i = 0; i < 3; ++i) {
        if (*more[i]) {
            sizes_[i + 1] = sizeOf(decode(**more[i], states_[i + 1]));
        } else {
            // A missing state picture reuses the first one's slices and size.
            states_[i + 1] = states_[0];
            sizes_[i + 1] = sizes_[0];
        }
    }
    loaded_ = 1;
    return 1;
}

void NinePatchSkin::setTarget(int x, int y, int width, int height) {
    targetX_ = x;
    targetY_ = y;
    targetWidth_ = width;
    targetHeight_ = height;
}

int NinePatchSkin::decode(const ByteBlock& bytes, NinePatchState& state) const {
    state.slices = NineSlices{};
    state.bytes = bytes;
    state.wholeImage = 0;
    Bitmap picture;
    picture.loadFromBytes(bytes);
    const int W = static_cast<int>(picture.getWidth()), H = static_cast<int>(picture.getHeight());
    Dividers columns = scanMarkers(W, [&](int x) { return picture.getPixel(x, 1) == kMarker; });
    Dividers rows = scanMarkers(H, [&](int y) { return picture.getPixel(1, y) == kMarker; });
    // The whole picture is used only when neither direction has a marker; markers in one direction
    // are enough to slice it.
    if (columns.low == W && rows.low == H)
        state.wholeImage = 1;
    else
        state.slices = nineSlices(W, H, columns, rows);
    return (H << 16) | (W & 0xFFFF);
}

void NinePatchSkin::draw(Graphics& g, const NinePatchState& state) const {
    const float X = static_cast<float>(targetX_), Y = static_cast<float>(targetY_);
    const float Wt = static_cast<float>(targetWidth_), Ht = static_cast<float>(targetHeight_);
    Bitmap picture;
    if (state.wholeImage) {
        picture.loadFromBytes(state.bytes);
        g.drawImageRect(picture, X, Y, static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight()));
        return;
    }
    g.setSmoothingMode(3);  // SmoothingModeNone
    if (!picture.loadFromBytes(state.bytes)) return;
    const NineSlices& s = state.slices;
    auto w = [&](int k) { return s[k - 1].Width; };
    auto h = [&](int k) { return s[k - 1].Height; };
    // Slices that nineSlices left unset have zero size and are skipped.
    auto drawable = [&](int k) { return w(k) > 1e-7f && h(k) > 1e-7f; };
    auto corner = [&](int k, float dx, float dy) {
        if (!drawable(k)) return;
        const RectF& r = s[k - 1];
        // Corners are copied at their own size and never stretched.
        g.drawImageRectRect(picture, dx, dy, r.Width, r.Height, r.X, r.Y, r.Width, r.Height, 2);
    };
    auto tile = [&](int k, float dx, float dy, float dw, float dh) {
        if (!drawable(k)) return;
        const RectF& r = s[k - 1];
        TextureBrush brush;
        if (!brush.createFromRect(picture, r.X, r.Y, r.Width, r.Height, 0)) return;
        // Moves the brush's texture to the destination corner, so the tiling starts with the
        // slice's first pixel.
        brush.translateTransform(dx, dy);
        g.fillRectangle(brush, dx, dy, dw, dh);
    };
    // Corners 1 to 4 are top-left, bottom-left, top-right and bottom-right. 5 to 8 are the left,
    // top, right and bottom edges, and 9 is the centre, which fills what the corners leave.
    corner(1, X, Y);
    corner(2, X, Y + Ht - h(2));
    corner(3, X + Wt - w(3), Y);
    corner(4, X + Wt - w(4), Y + Ht - h(4));
    tile(5, X, Y + h(1), w(5), Ht - h(1) - h(2));
    tile(6, X + w(1), Y, Wt - w(1) - w(3), h(6));
    tile(7, X + Wt - w(7), Y + h(3), w(7), Ht - h(3) - h(4));
    tile(8, X + w(1), Y + Ht - h(8), Wt - w(2) - w(4), h(8));
    tile(9, X + w(1), Y + h(1), Wt - w(1) - w(3), Ht - h(1) - h(2));
}

void NinePatchSkin::clear() {
    loaded_ = 0;
    cornerRadius_ = shadowWidth_ = 0;
    states_ = {};
    targetX_ = targetY_ = targetWidth_ = targetHeight_ = 0;
    sizes_ = {};
}

}  // namespace kx
