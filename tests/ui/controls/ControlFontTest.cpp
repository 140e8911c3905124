// A control's font: given values replace, omitted ones stay, and a face that is not
// installed never reaches the control.
#include <gtest/gtest.h>

#include <set>

#include "graphics/GdiPlusApi.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/core/WindowLibrary.h"

using namespace controltest;

namespace {

// Kept as a function-local static because fakeInstalled is used as a plain function pointer with
// no captures, so this set is the only place the faces can reach it.
std::set<Text>& installedFaces() {
    static std::set<Text> faces;
    return faces;
}
// While an InstalledFaces scope is active, this replaces fontFaceInstalled. A face counts as
// installed only if the set holds that exact text.
bool fakeInstalled(const Text& face) { return installedFaces().count(face) != 0; }

// The faces the font test reports installed, for a scope.
class InstalledFaces {
public:
    // Saves whichever check is active so the destructor can put it back. The set is replaced
    // rather than merged, so each scope sees only its own faces.
    explicit InstalledFaces(std::set<Text> faces) : saved_(fontFaceInstalled) {
        installedFaces() = std::move(faces);
        fontFaceInstalled = &fakeInstalled;
    }
    ~InstalledFaces() { fontFaceInstalled = saved_; }

private:
    bool (*saved_)(const Text&);
};

TEST(ControlFont, SetFontKeepsWhatIsOmittedAndReplacesFacesThatAreMissing) {
    struct Row {
        const char* name;
        std::set<Text> installed;
        std::optional<Text> face;
        std::optional<int> size;
        Text expectFace;
        int expectSize;
    };
    // A missing face falls back to 微软雅黑 when it is installed and to 宋体 otherwise. In the last row
    // the face is omitted, so the kept 宋体 stays and only the size changes to 20.
    const Row rows[] = {
        {"installed face", {"宋体", "微软雅黑", "Tahoma"}, Text("Tahoma"), {}, "Tahoma", 12},
        {"missing face, YaHei there", {"宋体", "微软雅黑"}, Text("Nowhere"), {}, "微软雅黑", 12},
        {"missing face, no YaHei", {"宋体"}, Text("Nowhere"), {}, "宋体", 12},
        {"only the size", {"宋体", "微软雅黑"}, {}, 20, "宋体", 20},
    };
    for (const Row& row : rows) {
        ProbeControl p;
        // Runs before the scope, so the real face check applies here. This call sets colour,
        // style, glow, glow colour and glow scale, and the checks below confirm the later call
        // leaves all five alone.
        p.setFont({}, 0x123456, {}, 2, 1, 0x00FF00, 6);
        InstalledFaces faces(row.installed);
        p.setFont(row.face, {}, row.size);
        const FontSpec font = p.fontSpec();
        EXPECT_EQ(font.face, row.expectFace) << row.name;
        EXPECT_EQ(font.size, row.expectSize) << row.name;
        EXPECT_EQ(font.color, 0x123456u) << row.name;
        EXPECT_EQ(font.style, 2) << row.name;
        EXPECT_EQ(font.glow, 1) << row.name;
        EXPECT_EQ(font.glowColor, 0x00FF00u) << row.name;
        EXPECT_EQ(font.glowScale, 6) << row.name;
    }
}

TEST(ControlFont, AnOmittedFaceIsCheckedAgain) {
    ProbeControl p;
    {
        InstalledFaces faces({"Tahoma", "宋体", "微软雅黑"});
        p.setFont(Text("Tahoma"));
    }
    InstalledFaces faces({"宋体", "微软雅黑"});
    // The kept Tahoma is checked again even though no face is passed. With Tahoma gone it becomes
    // 微软雅黑, while the new size 14 still applies.
    p.setFont({}, {}, 14);
    EXPECT_EQ(p.fontSpec().face, "微软雅黑");
    EXPECT_EQ(p.fontSpec().size, 14);
}

TEST(ControlFont, RedefineFontDefaultsTheGlowScale) {
    ProbeControl p;
    // Sets only the glow scale (9). The face-only setFont that follows keeps it.
    p.setFont({}, {}, {}, {}, {}, {}, 9);
    p.setFont(Text("宋体"));
    EXPECT_EQ(p.fontSpec().glowScale, 9);
    // Unlike setFont, redefineFont resets the glow scale to 2 instead of keeping 9, while applying
    // the given colour 0xFF.
    p.redefineFont(Text("宋体"), 0xFF);
    EXPECT_EQ(p.fontSpec().glowScale, 2);
    EXPECT_EQ(p.fontSpec().color, 0xFFu);
}

TEST(ControlFont, ANewControlStartsWithTheDefaultFontAndStartsNoGdiplus) {
    ASSERT_NE(gdiplusToken, 0u);  // the first widget of the process started it
    const std::uintptr_t token = gdiplusToken;
    // Hooks are on only around construction, with the startup count zeroed, so the count reflects
    // just this control's own GDI+ calls.
    kx::gdip::hooks.enabled = true;
    const int startup = static_cast<int>(kx::gdip::Fn::GdiplusStartup);
    kx::gdip::hooks.calls[startup] = 0;
    ProbeControl p;
    kx::gdip::hooks.enabled = false;
    EXPECT_EQ(kx::gdip::hooks.calls[startup], 0u);
    EXPECT_EQ(gdiplusToken, token);
    // A new control's glow scale is 4, which differs from the 2 that redefineFont sets.
    const FontSpec font = p.fontSpec();
    EXPECT_EQ(font.face, "宋体");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.color, 0u);
    EXPECT_EQ(font.glowColor, 0xFFFFFFu);
    EXPECT_EQ(font.glowScale, 4);
}

}  // namespace
