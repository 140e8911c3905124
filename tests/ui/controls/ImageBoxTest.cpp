// Pictures by placement, decoded and turned, and the image box's slideshow: read back from
// the surfaces drawn into and from the box's face.
#include <gtest/gtest.h>

#include "graphics/Graphics.h"
#include "graphics/LayeredDrawing.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "tests/ui/paint/PaintTestSupport.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/ImageDrawing.h"

using painttest::surfacePixel;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;

// 50 x 40, red with a blue 10 x 10 corner at its top left: every placement shows where
// the picture starts.
ByteBlock cornerPicture() {
    return kxtest::makePicture(50, 40, [](int x, int y) { return x < 10 && y < 10 ? kBlue : kRed; });
}

// One pixel of the target and the value it must read there; 0 means nothing was drawn at that
// pixel.
struct Sample {
    int x, y;
    std::uint32_t expected;
};

struct PlacementRow {
    int placement;
    std::vector<Sample> samples;
};

const std::vector<PlacementRow>& placementRows() {
    // The 50 x 40 picture sits in a 200 x 160 rectangle. Top right starts it at 200 - 50 = 150,
    // and centred starts it at (200 - 50) / 2 = 75, (160 - 40) / 2 = 60. Tiles repeat every 50 x
    // 40, so (50, 40) and (159, 129) fall in tile corners, while (60, 50) lies 10 in and is red.
    // The row for 7 expects nothing drawn.
    static const std::vector<PlacementRow> rows = {
        {PLACE_TOP_LEFT, {{0, 0, kBlue}, {49, 39, kRed}, {50, 0, 0}, {0, 40, 0}}},
        {PLACE_TOP_RIGHT, {{150, 0, kBlue}, {149, 0, 0}, {199, 39, kRed}, {199, 40, 0}}},
        {PLACE_CENTRED, {{75, 60, kBlue}, {74, 60, 0}, {124, 99, kRed}, {125, 99, 0}, {75, 59, 0}}},
        {PLACE_STRETCHED, {{5, 5, kBlue}, {100, 80, kRed}, {190, 150, kRed}}},
        {PLACE_TILED, {{0, 0, kBlue}, {50, 40, kBlue}, {159, 129, kBlue}, {60, 50, kRed}, {199, 159, kRed}}},
        {7, {{0, 0, 0}, {100, 80, 0}}},
    };
    return rows;
}

class ImageDrawingTest : public ::testing::Test {
protected:
    // GDI+ is started once for the suite, before any test decodes a picture.
    static void SetUpTestSuite() { painttest::startGdiplus(); }
};

// Decoded on the spot and through a prepared surface, every placement puts the picture in
// the same pixels.
TEST_F(ImageDrawingTest, PlacementsOfASmallPictureInALargerRectangle) {
    const ByteBlock picture = cornerPicture();
    int pw = 0, ph = 0;
    // Decoded once up front; the picture's size comes back through pw and ph.
    kx::MemorySurface prepared = decodeImageToDC(picture, pw, ph);
    ASSERT_EQ(pw, 50);
    ASSERT_EQ(ph, 40);
    for (bool usePrepared : {false, true}) {
        for (const PlacementRow& row : placementRows()) {
            // Each row gets a fresh blank target, so no earlier row's pixels can satisfy its
            // samples.
            kx::MemorySurface target = kx::createBlankDCForRect(RECT{0, 0, 200, 160});
            {
                // The Graphics lives only inside this block, so it is gone before the target's
                // pixels are read.
                kx::Graphics g;
                g.createFromHdc(target.dc());
                ImageDrawing d;
                d.picture = &picture;
                d.placement = row.placement;
                if (usePrepared) {
                    // The prepared path hands over the decoded surface, its size and the target's
                    // DC, all filled in together.
                    d.prepared = prepared.dc();
                    d.preparedWidth = pw;
                    d.preparedHeight = ph;
                    d.target = target.dc();
                }
                drawImageInRect(g, 0, 0, 200, 160, d);
            }
            for (const Sample& s : row.samples)
                EXPECT_EQ(target.pixel(s.x, s.y), s.expected)
                    << "placement " << row.placement << (usePrepared ? " prepared" : " decoded") << " at " << s.x
                    << "," << s.y;
        }
    }
}

TEST_F(ImageDrawingTest, TheWashLiesOverThePictureAndMinusOneNeverDraws) {
    const ByteBlock picture = cornerPicture();
    struct Row {
        int colour, alpha;
        std::uint32_t atPicture, besidePicture;
    };
    const Row rows[] = {
        {0x00FF00, 255, kGreen, kGreen},  // covers the picture completely
        {-1, 255, kBlue, 0},
        {0x00FF00, 0, kBlue, 0},
    };
    for (const Row& row : rows) {
        kx::MemorySurface target = kx::createBlankDCForRect(RECT{0, 0, 200, 160});
        {
            kx::Graphics g;
            g.createFromHdc(target.dc());
            ImageDrawing d;
            d.picture = &picture;
            d.washColour = row.colour;
            d.washAlpha = row.alpha;
            drawImageInRect(g, 0, 0, 200, 160, d);
        }
        EXPECT_EQ(target.pixel(2, 2), row.atPicture) << row.colour << "/" << row.alpha;
        EXPECT_EQ(target.pixel(120, 100), row.besidePicture) << row.colour << "/" << row.alpha;
    }
}

// Turned a quarter clockwise about its centre, a 100 x 50 picture keeps its size: the left
// (blue) half comes on top, the ends reach past the surface and the sides stay empty.
TEST_F(ImageDrawingTest, ARotatedPictureKeepsItsSizeAndLosesItsEnds) {
    const ByteBlock picture = kxtest::makePicture(100, 50, [](int x, int) { return x < 50 ? kBlue : kRed; });
    int w = 0, h = 0;
    // Decoding can also turn the picture, here by 90 degrees.
    kx::MemorySurface turned = decodeImageToDC(picture, w, h, 90.0f);
    ASSERT_TRUE(turned);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(turned.width(), 100);
    EXPECT_EQ(turned.height(), 50);
    // The turned picture is 50 wide and 100 tall, centred in 100 x 50, so it takes columns 25 to
    // 74. (50, 5) lands in the former left half and (50, 44) in the right half, while columns 10
    // and 90 stay empty.
    EXPECT_EQ(turned.pixel(50, 5), kBlue);
    EXPECT_EQ(turned.pixel(50, 44), kRed);
    EXPECT_EQ(turned.pixel(10, 25), 0u);
    EXPECT_EQ(turned.pixel(90, 25), 0u);
    int untouchedW = -1, untouchedH = -1;
    // An empty picture gives a surface that tests false and leaves both size outputs as they were.
    EXPECT_FALSE(decodeImageToDC({}, untouchedW, untouchedH));
    EXPECT_EQ(untouchedW, -1);
}

struct BoxOnForm : public ::testing::Test {
    // The form is larger than the 200 x 160 box placed at 20, 20, so the whole box fits on it.
    painttest::AttachedForm form{240, 200};
    void SetUp() override { form.show(); }
};

using ImageBoxTest = BoxOnForm;

// No size is given; the tests treat a result above 0 as success.
int create(ImageBox& box, HWND window, const ByteBlock& picture, int placement = PLACE_TOP_LEFT) {
    ImageBoxCreate c;
    c.parent = window;
    c.x = 20;
    c.y = 20;
    c.picture = picture;
    c.placement = placement;
    return box.create(c);
}

TEST_F(ImageBoxTest, TheFaceShowsThePictureByPlacementAndTurnsOnRequest) {
    ImageBox box;
    ASSERT_GT(create(box, form.window(), cornerPicture(), PLACE_CENTRED), 0);
    // These are the corner picture's centred coordinates from the placement rows, now read from
    // the box's face.
    EXPECT_EQ(box.width(), 200);
    EXPECT_EQ(box.height(), 160);
    box.repaint();
    EXPECT_EQ(surfacePixel(box.faceDC(), 75, 60), kBlue);
    EXPECT_EQ(surfacePixel(box.faceDC(), 74, 60), 0u);

    const ByteBlock wide = kxtest::makePicture(100, 50, [](int x, int) { return x < 50 ? kBlue : kRed; });
    // With the third argument 1, the following setRotation turns what the face shows. setImage
    // without that argument below draws the picture unturned and keeps the angle.
    box.setImage(wide, PLACE_TOP_LEFT, 1);
    // setRotation returns the angle. Called with no argument, it reads the angle back without
    // changing it.
    EXPECT_EQ(box.setRotation(90.0f), 90.0f);
    EXPECT_EQ(surfacePixel(box.faceDC(), 50, 5), kBlue);
    EXPECT_EQ(surfacePixel(box.faceDC(), 10, 25), 0u);
    box.setImage(wide);  // shown unturned, the angle kept
    EXPECT_EQ(surfacePixel(box.faceDC(), 10, 25), kBlue);
    EXPECT_EQ(box.setRotation(), 90.0f);
}

ByteBlock solidPicture(std::uint32_t colour) {
    // Full 200 x 160 slides, so every pixel of the face changes colour between slides.
    return kxtest::makePicture(200, 160, [colour](int, int) { return colour; });
}

// Stands in for the window's timer message, using the fade timer's own id.
void tickFade(ImageBox& box) { box.onTimer(0, WM_TIMER, box.fadeTimer(), 0); }

TEST_F(ImageBoxTest, OneCrossFadeBlendsTwelveFramesAndStopsOnTheThirteenthTick) {
    ImageBox box;
    ASSERT_GT(create(box, form.window(), solidPicture(kRed)), 0);
    box.repaint();
    box.addImage(solidPicture(kBlue));
    box.startSlideshow(500);
    // A request for 500 is reported as 1000.
    EXPECT_EQ(box.slideInterval(), 1000);
    // Starting already moves to the added blue slide at index 1 and starts both timers.
    EXPECT_EQ(box.slideIndex(), 1);
    ASSERT_NE(box.fadeTimer(), 0u);
    ASSERT_NE(box.slideTimer(), 0u);
    std::vector<int> alphas;
    for (int tick = 1; tick <= 12; ++tick) {
        tickFade(box);
        alphas.push_back(box.fadeAlpha());
        if (tick == 6) {
            // Each frame blends the slide over what the last one left: red falls, blue rises.
            const std::uint32_t px = surfacePixel(box.faceDC(), 100, 80);
            EXPECT_GT(px & 0xFF, 0x80u) << std::hex << px;
            EXPECT_LT((px >> 16) & 0xFF, 0x80u) << std::hex << px;
        }
    }
    // Alpha climbs by 21 each tick, and 12 x 21 = 252, so the twelfth tick gives 255 instead to
    // finish fully blue.
    EXPECT_EQ(alphas, (std::vector<int>{21, 42, 63, 84, 105, 126, 147, 168, 189, 210, 231, 255}));
    EXPECT_EQ(surfacePixel(box.faceDC(), 100, 80), kBlue);
    // The thirteenth tick ends the fade: its timer, step and alpha drop to 0, while the slideshow
    // itself keeps running.
    tickFade(box);
    EXPECT_EQ(box.fadeTimer(), 0u);
    EXPECT_EQ(box.fadeStep(), 0);
    EXPECT_EQ(box.fadeAlpha(), 0);
    EXPECT_TRUE(box.isRunning());
    box.stop();
}

TEST_F(ImageBoxTest, SlidesWrapAStopMidFadeRestoresTheFaceAndHidingPauses) {
    ImageBox box;
    ASSERT_GT(create(box, form.window(), solidPicture(kRed)), 0);
    box.repaint();
    for (std::uint32_t c : {kBlue, kGreen, kBlue}) box.addImage(solidPicture(c));
    box.startSlideshow();
    EXPECT_EQ(box.slideInterval(), 3000);
    std::vector<int> indexes;
    for (int i = 0; i < 4; ++i) {
        // Driving the slide timer directly. With four slides the sequence runs 2, 3 and comes back
        // as 1.
        box.onTimer(0, WM_TIMER, box.slideTimer(), 0);
        indexes.push_back(box.slideIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{2, 3, 1, 2}));

    // Five fade ticks leave the face part way through a blend.
    for (int i = 0; i < 5; ++i) tickFade(box);
    EXPECT_NE(surfacePixel(box.faceDC(), 100, 80), kRed);
    box.stop();
    // Stopping mid-fade puts back the red face from before the fade.
    EXPECT_EQ(surfacePixel(box.faceDC(), 100, 80), kRed);
    EXPECT_FALSE(box.isRunning());
    EXPECT_EQ(box.fadeTimer(), 0u);

    box.startSlideshow(1000);
    // Hiding drops both timers but keeps isRunning true, and showing again restarts both.
    box.visible(0);
    EXPECT_TRUE(box.isRunning());
    EXPECT_EQ(box.fadeTimer(), 0u);
    EXPECT_EQ(box.slideTimer(), 0u);
    box.visible(1);
    EXPECT_NE(box.fadeTimer(), 0u);
    EXPECT_NE(box.slideTimer(), 0u);
    EXPECT_EQ(surfacePixel(box.faceDC(), 100, 80), kRed);
    box.stop();
}

// Every surface of a slideshow goes back, the bitmap of the last face among them.
TEST_F(ImageBoxTest, NoSurfaceOrBitmapOutlivesASlideshowAndTheBox) {
    // Each run builds the box, fades part way and destroys it, so every surface and bitmap it made
    // must be returned by the end.
    auto runOnce = [&] {
        ImageBox box;
        create(box, form.window(), solidPicture(kRed));
        box.repaint();
        box.addImage(solidPicture(kBlue));
        box.startSlideshow(1000);
        for (int i = 0; i < 4; ++i) tickFade(box);
        box.destroy();
    };
    runOnce();  // warm-up: the first run makes what the process keeps
    // Both measures are taken after the warm-up, so only the second run is counted.
    const int headroom = painttest::gdiHandleHeadroom();
    painttest::SurfaceCountScope surfaces;
    runOnce();
    EXPECT_EQ(surfaces.net(), 0);
    EXPECT_EQ(painttest::gdiHandleHeadroom(), headroom);
}

TEST_F(ImageBoxTest, ACopyHasItsOwnPictureSurface) {
    ImageBox box;
    create(box, form.window(), cornerPicture());
    // The copy gets its own picture surface with the same pixels, and it has no fade timer
    // running.
    ImageBox copy(box);
    ASSERT_NE(copy.pictureDC(), nullptr);
    EXPECT_NE(copy.pictureDC(), box.pictureDC());
    EXPECT_EQ(surfacePixel(copy.pictureDC(), 0, 0), kBlue);
    EXPECT_EQ(copy.fadeTimer(), 0u);
}

}  // namespace
