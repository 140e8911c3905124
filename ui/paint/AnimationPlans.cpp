/*
 * Turns an animation number and a window rectangle into rows that an executor plays. The show and
 * close plans step a rectangle and an alpha through ten frames. flipFramePlan turns the image's
 * four corners about the vertical axis with rotateProjectPoint, walks the projected top and bottom
 * edges with traceEdge, and cuts the image into vertical strips between them. BlendRecord keeps
 * the blend fields as ints and narrows them to a BLENDFUNCTION.
 */
#include "ui/paint/AnimationPlans.h"

#include <cmath>
#include <cstdlib>

namespace {

// Every computed value becomes an integer by truncation toward zero (trunc(-7.5) = -7).
int tr(double v) { return static_cast<int>(v); }

struct WindowGeometry {
    int L, T, R, B, W, H;
    explicit WindowGeometry(const RECT& r)
        : L(r.left), T(r.top), R(r.right), B(r.bottom), W(r.right - r.left), H(r.bottom - r.top) {}
};

// The moving state of one ten-frame animation.
struct FrameState {
    int x, y, w, h;
};

AnimationFrame rowOf(const FrameState& s, int alpha, int sleepMs) {
    AnimationFrame row;
    row.x = s.x;
    row.y = s.y;
    row.w = s.w;
    row.h = s.h;
    row.alpha = alpha;
    row.sleepMs = sleepMs;
    row.presented = s.w >= 0 && s.h >= 0;
    return row;
}

// Grows from 30 % of the window, centred, in `parts` steps.
void startZoomedIn(const WindowGeometry& g, double parts, FrameState& s, int& dw, int& dh) {
    // Example: a 200 x 100 window at (0, 0) with 10 parts starts at 60 x 30 placed at (70, 35),
    // with steps 14 and 7. Its first frame is (63, 31, 74, 37) after truncation.
    s.w = tr(0.3 * g.W);
    s.h = tr(0.3 * g.H);
    s.x = tr(g.L + (g.W - s.w) / 2.0);
    s.y = tr(g.T + (g.H - s.h) / 2.0);
    dw = tr((g.W - s.w) / parts);
    dh = tr((g.H - s.h) / parts);
}

}  // namespace

std::vector<AnimationFrame> showFramePlan(int number, const RECT& windowRect) {
    if (number < 1 || number > 9) return {};
    const WindowGeometry g(windowRect);
    FrameState s{g.L, g.T, g.W, g.H};
    // Shows 4 to 9 start with zero width or height and grow from the left edge, right edge, bottom
    // edge, top edge, middle row or middle column. Show 2 keeps the full rectangle and only fades
    // in.
    int dw = tr(g.W / 10.0), dh = tr(g.H / 10.0);
    int delay = 2;
    switch (number) {
    case 1: startZoomedIn(g, 10, s, dw, dh); break;
    case 2: delay = 4; break;
    case 3: startZoomedIn(g, 6, s, dw, dh); delay = 5; break;
    case 4: s.w = 0; break;
    case 5: s.x = g.R; s.w = 0; break;
    case 6: s.y = g.B; s.h = 0; break;
    case 7: s.h = 0; break;
    case 8: s.y = tr(g.T + g.H / 2.0); s.h = 0; break;
    case 9: s.x = tr(g.L + g.W / 2.0); s.w = 0; break;
    }

    std::vector<AnimationFrame> plan;
    // Alpha climbs 25 a frame (25 to 225) and the last frame jumps to 255. The pause after frame i
    // is delay times i, which is 2 to 20 ms for the default delay.
    int alpha = 0;
    for (int i = 1; i <= 10; ++i) {
        alpha += 25;
        switch (number) {
        case 1:
            s.x = tr(s.x - dw / 2.0); s.y = tr(s.y - dh / 2.0); s.w += dw; s.h += dh;
            break;
        case 3:
            // Show 3 zooms to full size in six frames and is pinned to one pixel under the window
            // size at frame 6. Frames 7 to 9 then pull in 3 pixels on every side, and frame 10
            // snaps back.
            if (i <= 6) {
                s.x = tr(s.x - dw / 2.0); s.y = tr(s.y - dh / 2.0);
                s.w = tr(s.w + dw); s.h = tr(s.h + dh);
                if (i == 6) { s.w = g.W - 1; s.h = g.H - 1; }
            } else {
                s.x += 3; s.y += 3; s.w -= 6; s.h -= 6;
            }
            break;
        case 4: s.w += dw; break;
        case 5: s.x -= dw; s.w += dw; break;
        case 6: s.y -= dh; s.h += dh; break;
        case 7: s.h += dh; break;
        case 8: s.y = tr(s.y - dh / 2.0); s.h += dh; break;
        case 9: s.x = tr(s.x - dw / 2.0); s.w += dw; break;
        }
        // The last frame lands on the window's own rectangle whatever the truncated steps gave.
        if (i == 10) {
            s = {g.L, g.T, g.W, g.H};
            alpha = 255;
        }
        plan.push_back(rowOf(s, alpha, delay * i));
    }
    return plan;
}

std::vector<AnimationFrame> closeFramePlan(int number, const RECT& windowRect) {
    if (number < 1 || number > 11 || number == 10) return {};
    const WindowGeometry g(windowRect);
    FrameState s{g.L, g.T, g.W, g.H};
    // Close 2 steps by 2 % of the size and the others by a tenth: a 200-pixel-wide window gives 4
    // or 20.
    const int dw = number == 2 ? tr(0.02 * g.W) : tr(g.W / 10.0);
    const int dh = number == 2 ? tr(0.02 * g.H) : tr(g.H / 10.0);

    std::vector<AnimationFrame> plan;
    int alpha = 255;
    int fadeDelay = 80;
    for (int i = 1; i <= 10; ++i) {
        alpha -= 25;
        int sleepMs = 20 - i;
        switch (number) {
        case 1:
            s.x = tr(s.x + dw / 2.0); s.y = tr(s.y + dh / 2.0); s.w -= dw; s.h -= dh;
            break;
        case 2:
            if (i <= 5) {
                s.x = tr(s.x + dw / 2.0); s.y = tr(s.y + dh / 2.0); s.w -= dw; s.h -= dh;
            } else {
                s.x = tr(s.x - dw / 2.0); s.y = tr(s.y - dh / 2.0); s.w += dw; s.h += dh;
            }
            sleepMs = 30 - 2 * i;
            break;
        case 3:
            // Close 3 keeps the rectangle and only fades. Its pause shrinks by 3i, giving 77, 71,
            // 62, 50, 35 and 17 ms, then 1 ms for the last four frames.
            fadeDelay -= 3 * i;
            if (fadeDelay <= 0) fadeDelay = 1;
            sleepMs = fadeDelay;
            if (i == 10) alpha = 0;  // the fade ends fully transparent
            break;
        case 4: s.y = tr(s.y + dh / 2.0); s.h -= dh; break;
        case 5: s.h -= dh; break;
        case 6: s.y += dh; s.h -= dh; break;
        case 7: s.w -= dw; break;
        case 8: s.x += dw; s.w -= dw; break;
        case 9: s.x = tr(s.x + dw / 2.0); s.w -= dw; break;
        case 11: s.y = tr(s.y + dh / 2.0); s.h -= dh; break;
        }
        // TV off: after the dh step, frames 8 to 10 each cut the height by a third. They draw the
        // streak centred at the full width, then half of it, then a third, at alpha 255 over white
        // at 50, 30 and 10, pausing 42, 41 and 40 ms.
        if (number == 11 && i >= 8) {
            s.h = tr(s.h - s.h / 3.0);
            const int streakWidth = tr(s.w / static_cast<double>(i - 7));
            alpha = 255;
            AnimationFrame row = rowOf(s, alpha, 50 - i);
            row.streakWidth = streakWidth;
            row.streakX = static_cast<float>(s.w - streakWidth) / 2;
            row.streakY = static_cast<float>(s.h) / 2;
            row.whiteAlpha = 210 - 20 * i;
            plan.push_back(row);
            continue;
        }
        plan.push_back(rowOf(s, alpha, sleepMs));
    }
    return plan;
}

POINT rotateProjectPoint(const FlipCorner& corner, double angleA, double angleB, int distance) {
    if (std::fabs(angleA - 6.283184) <= 1e-7) angleA = 0;  // a full turn is drawn as no turn
    const double cB = std::cos(angleB), sB = std::sin(angleB);
    const double cA = std::cos(-angleA), sA = std::sin(-angleA);
    // The corner turns first about the horizontal axis by angleB (y with z), then about the
    // vertical axis by -angleA (x with z). The scale distance / (distance + z1) enlarges points
    // with negative z1 and shrinks those with positive z1.
    const double zB = corner.y * sB + corner.z * cB;
    const double y1 = corner.y * cB - corner.z * sB;
    const double z1 = -corner.x * sA + zB * cA;
    const double x1 = corner.x * cA + zB * sA;
    const double s = distance / (distance + z1);
    if (s >= -1e-7) return {tr(x1 * s), tr(y1 * s)};
    return {0, 0};
}

void traceEdge(int x1, int y1, int x2, int y2, std::vector<POINT>& list) {
    list.clear();
    list.push_back({x1, y1});
    const int sx = x2 >= x1 ? 1 : -1;
    const int sy = y2 >= y1 ? 1 : -1;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int x = x1, y = y1, lastX = x1, lastY = y1;
    // The error term is a 32-bit float, rounded at every step: the points depend on it.
    const bool steep = dx == 0 ? dy > 0 : static_cast<float>(static_cast<double>(dy) / dx) - 1 > 1e-7;
    if (steep) {
        const float t = static_cast<float>(static_cast<double>(dx) / dy);
        float err = -0.5f;
        for (int k = 0; k < dy; ++k) {
            y += sy;
            err = err + t;
            if (err >= -1e-7) {
                x += sx;
                err = err - 1;
            }
            if (x != lastX) list.push_back({x, y});
            lastX = x;
        }
    } else {
        const float slope = dx == 0 ? 0.0f : static_cast<float>(static_cast<double>(dy) / dx);
        float err = -0.5f;
        // Example: (0, 0)-(4, 2) has slope 0.5. The error reaches 0 at x = 1 and at x = 3, where y
        // steps, so the list is (0, 0), (1, 1), (3, 2), (4, 2).
        for (int k = 0; k < dx; ++k) {
            x += sx;
            err = err + slope;
            if (err >= -1e-7) {
                y += sy;
                err = err - 1;
            }
            if (y != lastY) list.push_back({x, y});
            lastY = y;
        }
    }
    list.push_back({x2, y2});
}

BLENDFUNCTION BlendRecord::toBlendFunction() const {
    return {static_cast<BYTE>(operation), static_cast<BYTE>(flags), static_cast<BYTE>(alpha),
            static_cast<BYTE>(format)};
}

BlendRecord makeBlendFunction(int alpha) {
    BlendRecord record;
    record.alpha = alpha;
    return record;
}

FlipFrame flipFramePlan(int width, int height, int frame, bool reverse) {
    // The image turns at 80 % of its size about its centre, seen from 1.5 times its span.
    const int shownW = tr(0.8 * width), shownH = tr(0.8 * height);
    const int cx = tr(width / 2.0), cy = tr(height / 2.0);
    const double hx = shownW / 2.0, hy = shownH / 2.0;
    // Example: a 200 x 100 image shows 160 x 80, so hx = 80, hy = 40 and the viewing distance is
    // 360. Unrotated corners land at x 20 to 180 and y 10 to 90 after the shift.
    const FlipCorner corners[4] = {{-hx, -hy, 0}, {-hx, hy, 0}, {hx, hy, 0}, {hx, -hy, 0}};
    const int distance = tr((shownW + shownH) * 1.5);

    FlipFrame f;
    // Forward frames turn 9 to 180 degrees, and reverse frames turn 171 down to 0. At 90 degrees
    // the image is edge-on and squeezedWidth is 0.
    f.angle = reverse ? 180 - 9 * frame : 9 * frame;
    // Past edge-on the far side is drawn from the other half turn, so the image is never
    // mirrored: cos of the drawn angle stays non-negative.
    const int drawn = f.angle > 90 ? f.angle + 180 : f.angle;
    const double A = drawn * 3.141592 / 180;
    for (int k = 0; k < 4; ++k) {
        f.corners[k] = rotateProjectPoint(corners[k], A, 0, distance);
        f.corners[k].y += cy;
    }
    const int topWidth = f.corners[3].x - f.corners[0].x;
    // The shift centres the projected width on cx. Top and bottom corners share their x values,
    // because the scale depends only on x.
    const int shift = tr(cx - f.corners[0].x - topWidth / 2.0);
    for (POINT& p : f.corners) p.x += shift;

    traceEdge(f.corners[0].x, f.corners[0].y, f.corners[3].x, f.corners[3].y, f.top);
    traceEdge(f.corners[1].x, f.corners[1].y, f.corners[2].x, f.corners[2].y, f.bottom);
    f.squeezedWidth = f.corners[3].x - f.corners[0].x;

    // Strip j runs from top point j to bottom point j + 1; the two edges mirror each other
    // about cy, so their lists are equally long.
    int srcX = 0;
    for (size_t j = 0; j + 1 < f.top.size() && j + 1 < f.bottom.size(); ++j) {
        const POINT t = f.top[j], b = f.bottom[j + 1];
        f.strips.push_back({t.x, t.y, b.x - t.x, b.y - t.y, srcX});
        srcX += b.x - t.x;
    }
    // Alpha is the angle plus 75: forward runs from 84 at frame 1 up to 255, and reverse from 246
    // down to 75. Forward pauses run 1 to 20 ms, and reverse pauses 20 down to 1.
    f.alpha = tr(f.angle + 75.0);
    f.sleepMs = reverse ? 21 - frame : frame;
    return f;
}
