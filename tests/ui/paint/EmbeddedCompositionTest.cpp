// Embedded forms placed off their parents' corners: the partial recomposition of a layered
// host over them, and the ancestors' backgrounds under a form of a plain host. Every surface
// is a pattern of its own coordinates, so a pixel taken from the wrong place shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PaintTestSupport.h"
#include "ui/core/WindowProperties.h"
#include "ui/paint/SurfaceHelpers.h"
#include "ui/paint/WindowCompositor.h"

using namespace painttest;

namespace {

constexpr int kHostWidth = 200, kHostHeight = 100;

// Opaque: the tag in red, the coordinates in green and blue.
std::uint32_t tagged(std::uint32_t tag, int x, int y) {
    return 0xFF000000u | tag << 16 | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
}
FaceItem::Fill pattern(std::uint32_t tag) {
    return [tag](int x, int y) { return tagged(tag, x, y); };
}
// Every other pixel opaque, the others transparent.
FaceItem::Fill checker(std::uint32_t tag) {
    return [tag](int x, int y) { return (x + y) % 2 ? 0u : tagged(tag, x, y); };
}

bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
RECT placed(POINT at, SIZE size) { return RECT{at.x, at.y, at.x + size.cx, at.y + size.cy}; }

void setBackground(HWND window, int w, int h, const FaceItem::Fill& fill) {
    replaceSurfaceProperty(window, prop::backgroundSurface, filledSurface(w, h, fill));
}

int countWrong(HDC dc, int w, int h, const std::function<std::uint32_t(int, int)>& want, const char* name,
               const char* what) {
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t got = surfacePixel(dc, x, y), expected = want(x, y);
            if (got != expected && ++wrong <= 4)
                ADD_FAILURE() << name << ", " << what << " at " << x << ',' << y << std::hex << ": " << got
                              << ", not " << expected;
        }
    return wrong;
}

}  // namespace

// The layered host recomposes a dirty rectangle: inside it the form's new pixels where the
// form shows (cut at its own parent), the host's new pixels elsewhere; outside it the
// last composition. The form's image is recomposed only over the rectangle in its own
// coordinates. Both the literal composition and the one presenting uses are checked.
TEST(EmbeddedComposition, PartialRecompositionOfALayeredHostAroundItsForms) {
    struct Row {
        const char* name;
        std::optional<RECT> middle;  // a plain window between host and form, in the host
        POINT at;                    // the form in its parent
        SIZE size;
        RECT dirty;                  // in the host
    };
    const std::vector<Row> rows = {
        {"inside the host", std::nullopt, {30, 20}, {50, 40}, {40, 30, 60, 90}},
        {"left of the host", std::nullopt, {-20, 10}, {60, 40}, {0, 20, 30, 40}},
        {"above the host", std::nullopt, {50, -15}, {40, 40}, {40, 0, 70, 20}},
        {"dirty rectangle beside the form", std::nullopt, {30, 20}, {50, 40}, {120, 10, 160, 60}},
        {"two levels, left of and above its parent", RECT{20, 10, 140, 80}, {-10, -5}, {50, 30}, {0, 0, 40, 30}},
        {"two levels, past its parent's right and bottom", RECT{20, 10, 140, 80}, {100, 50}, {40, 40},
         {100, 50, 180, 100}},
    };
    enum class Path { literal, intoCache };
    for (const Row& row : rows)
        for (Path path : {Path::literal, Path::intoCache}) {
            const char* name = row.name;
            AttachedForm host(kHostWidth, kHostHeight);
            std::unique_ptr<ChildWindow> middle;
            if (row.middle) middle = std::make_unique<ChildWindow>(host.window(), *row.middle);
            EmbeddedForm form(middle ? middle->get() : host.window(), placed(row.at, row.size));
            ASSERT_EQ(readProp(form.window(), prop::embeddedHost), reinterpret_cast<std::intptr_t>(host.window()));
            host.show();
            ASSERT_TRUE(IsWindowVisible(form.window())) << name;

            // Where the form's pixels show in the host: its rectangle cut at its parent.
            const POINT origin = row.middle ? POINT{row.middle->left + row.at.x, row.middle->top + row.at.y} : row.at;
            const RECT formInHost = placed(origin, row.size);
            RECT shown = formInHost;
            if (row.middle) IntersectRect(&shown, &shown, &*row.middle);
            auto composed = [&](std::uint32_t hostTag, std::uint32_t formTag) {
                return [=](int x, int y) {
                    return inside(shown, x, y) ? tagged(formTag, x - origin.x, y - origin.y) : tagged(hostTag, x, y);
                };
            };
            const auto before = composed(0x10, 0x20), after = composed(0x11, 0x21);

            setBackground(host.window(), kHostWidth, kHostHeight, pattern(0x10));
            setBackground(form.window(), row.size.cx, row.size.cy, pattern(0x20));
            kx::MemorySurface full = composeWindow(host.window());
            ASSERT_EQ(countWrong(full.dc(), kHostWidth, kHostHeight, before, name, "full"), 0);

            setBackground(host.window(), kHostWidth, kHostHeight, pattern(0x11));
            setBackground(form.window(), row.size.cx, row.size.cy, pattern(0x21));
            kx::MemorySurface literal;
            HDC result = nullptr;
            if (path == Path::literal) {
                literal = composeWindow(host.window(), nullptr, 255, 0, row.dirty);
                result = literal.dc();
            } else {
                result = composeWindowPartIntoCache(host.window(), nullptr, 255, 0, row.dirty);
            }
            ASSERT_NE(result, nullptr) << name;
            const char* what = path == Path::literal ? "partial" : "partial in the cache";
            EXPECT_EQ(countWrong(result, kHostWidth, kHostHeight,
                                 [&](int x, int y) { return inside(row.dirty, x, y) ? after(x, y) : before(x, y); },
                                 name, what),
                      0);
            // The form's cache: new over the dirty rectangle moved into its coordinates.
            EXPECT_EQ(countWrong(surfaceProperty(form.window(), prop::imageCache), row.size.cx, row.size.cy,
                                 [&](int x, int y) {
                                     const bool dirty = inside(row.dirty, origin.x + x, origin.y + y);
                                     return tagged(dirty ? 0x21 : 0x20, x, y);
                                 },
                                 name, path == Path::literal ? "form's cache" : "form's cache, presenting"),
                      0);
        }
}

// Under a plain host each ancestor's background is copied from where the form lies over
// it, to where that ancestor starts inside the form; outside an ancestor nothing of it.
TEST(EmbeddedComposition, AncestorsBackgroundsUnderAFormOffTheirCorners) {
    struct Row {
        const char* name;
        std::optional<RECT> middle;  // an embedded form between host and form, in the host
        POINT at;                    // the form in its parent
        SIZE size;
    };
    const std::vector<Row> rows = {
        {"inside the host", std::nullopt, {30, 20}, {50, 40}},
        {"left of the host", std::nullopt, {-20, 10}, {60, 40}},
        {"above the host", std::nullopt, {40, -15}, {50, 40}},
        {"left of and above the host", std::nullopt, {-10, -10}, {40, 30}},
        {"two levels deep", RECT{20, 10, 140, 80}, {15, 12}, {50, 30}},
        {"two levels, left of and above its parent", RECT{20, 10, 140, 80}, {-10, -8}, {50, 30}},
        {"two levels, past its parent's right and bottom", RECT{20, 10, 140, 80}, {100, 50}, {40, 40}},
        {"two levels, its parent left of and above the host", RECT{-15, -10, 105, 60}, {5, 5}, {50, 30}},
    };
    for (const Row& row : rows) {
        AttachOptions plain = AttachedForm::layeredOptions();
        plain.layered = false;
        AttachedForm host(kHostWidth, kHostHeight, plain);
        setBackground(host.window(), kHostWidth, kHostHeight, pattern(0x10));
        std::unique_ptr<EmbeddedForm> middle;
        if (row.middle) {
            middle = std::make_unique<EmbeddedForm>(host.window(), *row.middle);
            setBackground(middle->window(), row.middle->right - row.middle->left, row.middle->bottom - row.middle->top,
                          checker(0x30));
        }
        EmbeddedForm form(middle ? middle->window() : host.window(), placed(row.at, row.size));
        ASSERT_EQ(surfaceProperty(form.window(), prop::backgroundSurface), nullptr) << "the form adds nothing";

        const POINT origin = row.middle ? POINT{row.middle->left + row.at.x, row.middle->top + row.at.y} : row.at;
        const RECT hostRect{0, 0, kHostWidth, kHostHeight};
        kx::MemorySurface composed = composeWindow(form.window());
        ASSERT_EQ(composed.width(), row.size.cx) << row.name;
        EXPECT_EQ(countWrong(composed.dc(), row.size.cx, row.size.cy,
                             [&](int x, int y) {
                                 const int hx = origin.x + x, hy = origin.y + y;  // in the host
                                 std::uint32_t want = inside(hostRect, hx, hy) ? tagged(0x10, hx, hy) : 0;
                                 if (row.middle && inside(*row.middle, hx, hy)) {
                                     const std::uint32_t over =
                                         checker(0x30)(hx - row.middle->left, hy - row.middle->top);
                                     if (over) want = over;
                                 }
                                 return want;
                             },
                             row.name, "underlay"),
                  0);
    }
}
