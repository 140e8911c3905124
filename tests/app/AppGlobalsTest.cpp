// The application's globals as the rest of the program finds them: built whole before the
// main window (GDI+ already running for the first control, every control in the default
// font, without an item or a window, the lists empty) and, at the end, each released once,
// in the order built, after the main window is gone. The heap shows builds and releases:
// this program's own operator new and delete note the storage of the globals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "app/AppGlobals.h"
#include "app/MainWindow.h"
#include "tests/support/TestSupport.h"
#include "ui/core/GlyphStrips.h"
#include "ui/core/ShadowWindow.h"
#include "ui/core/WindowLibrary.h"

namespace {

// What the heap saw on the watching thread while watched. Fixed arrays: noting must not
// allocate.
struct HeapWatch {
    DWORD thread = 0;
    bool on = false;
    // Every allocation: its address and whether GDI+ was running when it was made.
    static constexpr int kMaxAllocations = 1 << 16;
    std::pair<void*, bool> allocations[kMaxAllocations];
    int allocationCount = 0;
    // The watched objects' storage, and each release of it: its index and whether the
    // main window still existed then.
    static constexpr int kMaxWatched = 32;
    void* watched[kMaxWatched] = {};
    bool freed[kMaxWatched] = {};
    int watchedCount = 0;
    std::pair<int, bool> releases[4 * kMaxWatched];
    int releaseCount = 0;
    HWND window = nullptr;

    bool here() const { return on && GetCurrentThreadId() == thread; }
    void start() {
        thread = GetCurrentThreadId();
        on = true;
    }
    void allocated(void* p) {
        if (!here()) return;
        if (allocationCount < kMaxAllocations) allocations[allocationCount++] = {p, gdiplusToken != 0};
        // Storage given out again is no longer the global's: its next release is not one.
        for (int i = 0; i < watchedCount; ++i)
            if (watched[i] == p && freed[i]) watched[i] = nullptr;
    }
    void released(void* p) {
        if (!here() || !p) return;
        for (int i = 0; i < watchedCount; ++i) {
            if (watched[i] != p) continue;
            if (releaseCount < 4 * kMaxWatched) releases[releaseCount++] = {i, IsWindow(window) != 0};
            freed[i] = true;
        }
    }
    // Whether GDI+ ran when the storage at p was last given out; false when it never was.
    bool gdiplusAtAllocation(const void* p) const {
        for (int i = allocationCount - 1; i >= 0; --i)
            if (allocations[i].first == p) return allocations[i].second;
        return false;
    }
};
HeapWatch heap;

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    heap.allocated(p);
    return p;
}
void operator delete(void* p) noexcept {
    heap.released(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

std::vector<std::pair<const char*, Control*>> controls() {
    return {{"installButton", installButton},
            {"agreeCheckBox", agreeCheckBox},
            {"licenseLink", licenseLink},
            {"contactLink", contactLink},
            {"installingLabel", installingLabel},
            {"progressBar", progressBar},
            {"officialSiteButton", officialSiteButton},
            {"joinGroupButton", joinGroupButton},
            {"siteImageButton", siteImageButton},
            {"finishButton", finishButton},
            {"importEffectsCheckBox", importEffectsCheckBox},
            {"openSiteCheckBox", openSiteCheckBox},
            {"rackTutorialCheckBox", rackTutorialCheckBox},
            {"siteLink", siteLink}};
}

// The objects on the heap, in the order of their table: the form, the fourteen controls,
// the installer and the dialog.
std::vector<const void*> heapGlobals() {
    std::vector<const void*> out = {mainForm};
    for (const auto& c : controls()) out.push_back(c.second);
    out.push_back(installer);
    out.push_back(messageDialog);
    return out;
}

TEST(AppGlobals, BuiltWholeBeforeTheWindowWithGdiplusRunningForTheFirstControl) {
    ASSERT_EQ(gdiplusToken, 0u) << "this process has started GDI+ already";
    heap.start();
    createAppGlobals();
    heap.on = false;
    EXPECT_NE(gdiplusToken, 0u);
    // Every control's body tests its font through GDI+: it runs from the first global on.
    for (const auto& [name, c] : controls()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(heap.gdiplusAtAllocation(c)) << "allocated before GDI+ ran";
        EXPECT_EQ(c->fontSpec().face, "宋体");
        EXPECT_EQ(c->fontSpec().color, 0u);
        EXPECT_EQ(c->fontSpec().size, 12);
        EXPECT_EQ(c->itemIndex(), 0);
        EXPECT_EQ(c->handle(), nullptr);
    }
    EXPECT_TRUE(heap.gdiplusAtAllocation(installer));
    EXPECT_TRUE(heap.gdiplusAtAllocation(messageDialog));
    EXPECT_EQ(mainForm->handle(), nullptr);
    EXPECT_EQ(mainForm->itemIndex(), 0);
    EXPECT_TRUE(forwardedMessages.empty());
    EXPECT_TRUE(shadowRecords.empty());
    EXPECT_EQ(checkBoxGlyphs.frameCount(), 0);
    EXPECT_EQ(auxGlyphs.frameCount(), 0);
}

// Ended from the finish page, the main window still exists when the globals go.
TEST(AppGlobals, EachReleasedOnceInTheOrderBuiltAfterTheWindowIsGone) {
    createAppGlobals();
    createLibraryGlobals();
    startWindowLibrary();
    loadWindow();
    kxtest::pumpFor(300);
    heap.window = mainWindow();
    ASSERT_TRUE(IsWindow(heap.window));
    ASSERT_GT(checkBoxGlyphs.frameCount(), 0);
    for (const void* p : heapGlobals()) heap.watched[heap.watchedCount++] = const_cast<void*>(p);
    heap.start();
    freeAppGlobals();
    heap.on = false;

    std::vector<int> order;
    std::vector<int> whileWindowLived;
    for (int i = 0; i < heap.releaseCount; ++i) {
        order.push_back(heap.releases[i].first);
        if (heap.releases[i].second) whileWindowLived.push_back(heap.releases[i].first);
    }
    std::vector<int> built;
    for (int i = 0; i < heap.watchedCount; ++i) built.push_back(i);
    EXPECT_EQ(order, built) << "0 is mainForm, 1 to 14 the controls as built, 15 installer, 16 messageDialog";
    EXPECT_TRUE(whileWindowLived.empty());
    EXPECT_FALSE(IsWindow(heap.window));
    EXPECT_EQ(forwardedMessages.capacity(), 0u);
    EXPECT_EQ(shadowRecords.capacity(), 0u);
    EXPECT_EQ(checkBoxGlyphs.frameCount(), 0);
    EXPECT_EQ(auxGlyphs.frameCount(), 0);
}

}  // namespace
