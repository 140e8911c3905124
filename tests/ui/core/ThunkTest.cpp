/*
 * Tests callback thunks, the small code blocks that give a ThunkTarget's operation a plain native
 * call address. buildMethodThunk(n, k) looks up operation n through thunkOperation and returns an
 * owning unique_thunk for k argument words, or nullptr when k is outside 0 to kMaxThunkArgs or
 * operation n does not exist. thunkAddress gives the callable address, and callRoutine calls any
 * address with a list of words. The tests check the exact per-thunk encodings and stub sizes, use
 * as a window procedure, argument counts, virtual dispatch, restoring of the caller's rounding
 * mode, and a window that destroys itself while its thunk is running.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cfenv>
#include <cstring>
#include <xmmintrin.h>

#include "ui/core/CallbackThunk.h"
#include "ui/core/RoutineCall.h"
#include "ui/core/Widget.h"

namespace {

// Sums i * word i over `count` words, times a virtual weight.
class Summer : public ThunkTarget {
public:
    // How many words sum reads; it must match the word count the thunk was built for.
    std::uintptr_t count = 0;
    // Stays -1 until changeRounding runs.
    int seenRounding = -1;
    // Only operations 1 and 2 exist; any other number gives nullptr, so building a thunk for it is
    // refused.
    ThunkOperation thunkOperation(int n) const override {
        if (n == 1) return &sum;
        if (n == 2) return &changeRounding;
        return nullptr;
    }
    virtual std::uintptr_t weight() const { return 1; }

private:
    // Operations get the receiver and a pointer to the argument words; weight() is called
    // virtually, so a subclass's override scales the result.
    static std::uintptr_t sum(ThunkTarget* self, const std::uintptr_t* a) {
        auto* s = static_cast<Summer*>(self);
        std::uintptr_t total = 0;
        for (std::uintptr_t i = 0; i < s->count; ++i) total += (i + 1) * a[i];
        return total * s->weight();
    }
    // Records the rounding mode the operation starts with, then changes it so the test can check
    // the caller's mode is restored.
    static std::uintptr_t changeRounding(ThunkTarget* self, const std::uintptr_t* a) {
        static_cast<Summer*>(self)->seenRounding = std::fegetround();
        std::fesetround(FE_TOWARDZERO);
        return a[0];
    }
};

class HeavySummer : public Summer {
public:
    std::uintptr_t weight() const override { return 1000; }
};

class AnswerForm : public Widget {
public:
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 5) return static_cast<LRESULT>(wParam * 3 + lParam);
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

HWND makePlainWindow() {
    static bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KxThunkTestWindow";
        return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExA(0, "KxThunkTestWindow", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Words 1, 4, 7, ...; expectedSum(2) is 1*1 + 2*4 = 9.
ArgumentList words(int count) {
    ArgumentList w;
    for (int i = 0; i < count; ++i) w.push_back(3 * i + 1);
    return w;
}

std::uintptr_t expectedSum(int count) {
    std::uintptr_t s = 0;
    for (int i = 0; i < count; ++i) s += (i + 1) * (3 * i + 1);
    return s;
}

}  // namespace

TEST(CallbackThunk, X86EncodingIsByteExact) {
    CallbackThunkX86 t;
    t.initialise(0x11223344, 0x55667788, 4, 0xA0B0C0D0);
    const unsigned char want[] = {0xB8, 0x44, 0x33, 0x22, 0x11, 0xB9, 0x88, 0x77, 0x66, 0x55, 0xBA,
                                  0x04, 0x00, 0x00, 0x00, 0x68, 0xD0, 0xC0, 0xB0, 0xA0, 0xC3};
    // Equal sizes show the thunk struct is exactly its encoded bytes, with no padding.
    ASSERT_EQ(sizeof t, sizeof want);
    EXPECT_EQ(std::memcmp(&t, want, sizeof want), 0);
}

TEST(CallbackThunk, X64EncodingIsByteExact) {
    CallbackThunkX64 t;
    t.initialise(0x0102030405060708ull, 0x1112131415161718ull, 0x2122232425262728ull);
    const unsigned char want[] = {0x49, 0xBA, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x49,
                                  0xBB, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 0x48, 0xB8,
                                  0x28, 0x27, 0x26, 0x25, 0x24, 0x23, 0x22, 0x21, 0xFF, 0xE0};
    ASSERT_EQ(sizeof t, sizeof want);
    EXPECT_EQ(std::memcmp(&t, want, sizeof want), 0);
}

TEST(CallbackThunk, EntryStubsEndInTheirConventionsReturn) {
    // 32-bit: pop the return address, drop k words, jump back; 64-bit: leave, ret.
    StubBytes x86 = thunkEntryStubX86(), x64 = thunkEntryStubX64();
    ASSERT_GE(x86.size, 6u);
    const unsigned char x86Tail[] = {0x5A, 0x8D, 0x24, 0x8C, 0xFF, 0xE2};
    EXPECT_EQ(std::memcmp(x86.bytes + x86.size - 6, x86Tail, 6), 0);
    const unsigned char x64Tail[] = {0xC9, 0xC3};
    EXPECT_EQ(std::memcmp(x64.bytes + x64.size - 2, x64Tail, 2), 0);
    // These exact stub sizes fail as soon as any stub's code changes length.
    EXPECT_EQ(x86.size, 68u);
    EXPECT_EQ(x64.size, 69u);
    EXPECT_EQ(routineCallStubX86().size, 46u);
    EXPECT_EQ(routineCallStubX64().size, 99u);
}

TEST(CallbackThunk, InstalledAsWindowProcedureReturnsTheOperationsResult) {
    AnswerForm form;
    HWND w = makePlainWindow();
    ASSERT_TRUE(w);
    unique_thunk proc = form.handleMessageThunk();
    ASSERT_TRUE(proc);
    // 7 * 3 + 2 = 23 shows window messages reach AnswerForm's handler through the thunk; proc
    // outlives the window because it is freed only at the end of the test, after DestroyWindow.
    SetWindowLongPtrA(w, GWLP_WNDPROC, static_cast<LONG_PTR>(thunkAddress(proc)));
    EXPECT_EQ(SendMessageA(w, WM_USER + 5, 7, 2), 23);
    DestroyWindow(w);
}

TEST(CallbackThunk, ArgumentCountsZeroToLargestAndRefusedOnes) {
    Summer s;
    // Counts from zero words up to the largest allowed, including counts on both sides of 4 and 8.
    for (int k : {0, 1, 4, 5, 8, kMaxThunkArgs}) {
        s.count = k;
        unique_thunk t = s.buildMethodThunk(1, k);
        ASSERT_TRUE(t) << k;
        EXPECT_EQ(static_cast<std::uintptr_t>(callRoutine(thunkAddress(t), words(k))), expectedSum(k)) << k;
    }
    EXPECT_EQ(s.buildMethodThunk(1, kMaxThunkArgs + 1), nullptr);
    EXPECT_EQ(s.buildMethodThunk(1, -1), nullptr);
    EXPECT_EQ(s.buildMethodThunk(7, 1), nullptr);
}

TEST(CallbackThunk, SubclassOverrideIsTheOneCalled) {
    HeavySummer h;
    h.count = 2;
    unique_thunk t = h.buildMethodThunk(1, 2);
    // Weight 1000 from the override times 1*1 + 2*2 gives 5000.
    EXPECT_EQ(callRoutine(thunkAddress(t), {1, 2}), 1000 * (1 + 4));

    AnswerForm form;
    unique_thunk m = form.handleMessageThunk();
    // The message thunk takes four words (window, message, wParam, lParam): 10 * 3 + 1 = 31.
    EXPECT_EQ(callRoutine(thunkAddress(m), {0, WM_USER + 5, 10, 1}), 31);
}

TEST(CallbackThunk, CallersRoundingModeSurvivesAnOperationThatChangedIt) {
    Summer s;
    unique_thunk t = s.buildMethodThunk(2, 1);
    // The caller runs with upward rounding; the operation changes it to toward-zero, and after the
    // call both the x87 mode and MXCSR must be back as they were.
    std::fesetround(FE_UPWARD);
    unsigned csr = _mm_getcsr();
    EXPECT_EQ(callRoutine(thunkAddress(t), {9}), 9);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    EXPECT_EQ(_mm_getcsr(), csr);
    // Restored before checking seenRounding so later tests run with the default mode; the
    // operation itself saw round-to-nearest.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(s.seenRounding, FE_TONEAREST);
}

namespace {
LONG faults = 0;
LONG CALLBACK countFault(EXCEPTION_POINTERS* info) {
    // Counts access violations and passes every exception on unchanged.
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) InterlockedIncrement(&faults);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Destroys its own window from inside a message and gives its procedure thunk back in
// WM_NCDESTROY, while that call is still running through the thunk.
class SelfDestroyingForm : public Widget {
public:
    unique_thunk proc = nullptr;
    bool sawNcDestroy = false;
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_USER + 9) {
            DestroyWindow(window);
            return 77;
        }
        if (message == WM_NCDESTROY) {
            sawNcDestroy = true;
            // The default procedure goes back in before the thunk is freed, so no later message
            // for this window runs through released code.
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
            proc = nullptr;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};
}  // namespace

TEST(CallbackThunk, WindowDestroyedWhileItsProcedureThunkRunsDoesNotFault) {
    // Wine would swallow a fault in a window procedure; a first-chance handler sees it.
    PVOID handler = AddVectoredExceptionHandler(1, countFault);
    faults = 0;
    SelfDestroyingForm form;
    HWND w = makePlainWindow();
    form.proc = form.handleMessageThunk();
    SetWindowLongPtrA(w, GWLP_WNDPROC, static_cast<LONG_PTR>(thunkAddress(form.proc)));
    // The call that destroyed the window still returns its 77 after WM_NCDESTROY freed the thunk
    // it entered through.
    EXPECT_EQ(SendMessageA(w, WM_USER + 9, 0, 0), 77);
    EXPECT_TRUE(form.sawNcDestroy);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(faults, 0);
    RemoveVectoredExceptionHandler(handler);
}
