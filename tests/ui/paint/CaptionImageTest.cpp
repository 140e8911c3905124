// Caption images on the background surface of real attached forms: a plain form draws them
// straight onto its background, a layered one only through its frame copy at the
// background's alpha.
#include <gtest/gtest.h>

#include "PaintTestSupport.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace painttest;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// A red caption image at (50, 40), 20 x 10, from a prepared surface or from a picture.
struct CaptionImage {
    bool fromSurface;
    kx::MemorySurface source;
    void addTo(Form& form) {
        if (fromSurface) {
            source = kx::createBlankDCForRect(RECT{0, 0, 20, 10});
            auto* bits = static_cast<std::uint32_t*>(source.bits());
            for (int i = 0; i < 200; ++i) bits[i] = kRed;
            ASSERT_EQ(form.addOverlayFromDC(source.dc(), 20, 10, 50, 40, 20, 10, 255, 0), 1);
        } else {
            const ByteBlock picture = kxtest::makePicture(20, 10, [](int, int) { return kRed; });
            ASSERT_EQ(form.addOverlayImage(picture, 50, 40, 20, 10, 255, 0), 1);
        }
    }
};

}  // namespace

TEST(CaptionImages, DrawnOnAPlainFormAndOnALayeredOneOnlyAboveBackgroundAlphaZero) {
    struct Case {
        bool layered;
        int backgroundAlpha;
        std::uint32_t inside, outside;  // premultiplied, on the background surface
    };
    const Case cases[] = {
        {false, 255, kRed, kWhite},
        {false, 0, kRed, kWhite},  // a plain form fills its colour opaque whatever the alpha
        {true, 255, kRed, kWhite},
        {true, 0, 0, 0},
    };
    for (bool fromSurface : {true, false}) {
        for (const Case& c : cases) {
            AttachOptions o;
            o.layered = c.layered;
            o.backgroundColor = 0xFFFFFF;
            o.backgroundAlpha = c.backgroundAlpha;
            o.showTitle = false;
            AttachedForm f(200, 100, o);
            CaptionImage image{fromSurface, {}};
            image.addTo(f.form);
            f.form.renderBackground();
            HDC bg = f.form.backgroundDC();
            const auto where = ::testing::Message() << "layered " << c.layered << " alpha " << c.backgroundAlpha
                                                    << " from surface " << fromSurface;
            EXPECT_EQ(surfacePixel(bg, 50, 40), c.inside) << where;
            EXPECT_EQ(surfacePixel(bg, 69, 49), c.inside) << where;
            EXPECT_EQ(surfacePixel(bg, 49, 40), c.outside) << where;
            EXPECT_EQ(surfacePixel(bg, 70, 49), c.outside) << where;
            EXPECT_EQ(surfacePixel(bg, 50, 50), c.outside) << where;
        }
    }
}
