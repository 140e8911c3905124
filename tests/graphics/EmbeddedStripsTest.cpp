// The embedded strip pictures cut into exactly the frames the window library expects.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/ImageStrip.h"
#include "payload/PayloadTable.h"
#include "tests/graphics/GraphicsTestSupport.h"

TEST(EmbeddedStrips, CutIntoTheirFrames) {
    kxtest::startGdiplus();
    struct Case {
        PayloadId id;
        std::uint32_t separator;
        int width;
        std::vector<std::pair<int, int>> runs;  // {frame count, frame width}
    };
    const Case cases[] = {
        {PayloadId::checkBoxGlyphs, 0xFF00FF, 131, {{6, 21}}},
        {PayloadId::auxGlyphs, 0x7F007F, 74, {{5, 14}}},
        {PayloadId::captionStrip0, 0x7F007F, 925, {{26, 28}, {4, 42}}},
        {PayloadId::captionStrip1, 0xFF00FF, 554, {{3, 39}, {15, 28}}},
    };
    for (const Case& c : cases) {
        kx::ImageStrip strip;
        int expected = 0;
        // Sums the run counts, which load must return: captionStrip0 expects 26 + 4 = 30 frames.
        for (auto& r : c.runs) expected += r.first;
        // The resource name is streamed so that a failing case names its payload.
        ASSERT_EQ(strip.load(payloadBytes(c.id), c.separator), expected) << payloadEntry(c.id).resourceName;
        EXPECT_EQ(strip.width(), c.width);
        // Frame numbers start at 1 and continue across runs. In captionStrip1, frames 1–3 are 39
        // wide and frames 4–18 are 28 wide, and every frame spans the strip's full height.
        int n = 1;
        for (auto& r : c.runs)
            for (int i = 0; i < r.first; ++i, ++n) {
                EXPECT_EQ(strip.frameWidth(n), r.second) << payloadEntry(c.id).resourceName << " frame " << n;
                EXPECT_EQ(strip.frameHeight(n), strip.height());
            }
    }
}
