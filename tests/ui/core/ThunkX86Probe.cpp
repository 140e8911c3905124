// Runs the 32-bit thunk and routine-call code for real: built as a static 32-bit Linux
// program and run under qemu-i386, since the 32-bit Windows build cannot run here.
// Exit code 0 when every check holds; each failure is printed.
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <xmmintrin.h>

#include "ui/core/CallbackThunk.h"
#include "ui/core/RoutineCall.h"

namespace {

int failures = 0;

void check(bool ok, const char* what, long a = 0, long b = 0) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s (%ld, %ld)\n", what, a, b);
    }
}

// Calls fn with the words pushed last to first, like a stdcall caller; gives the result
// and how far esp moved across the pushes and the call (0 when the callee removed exactly
// its words). The count is read before the first push moves esp.
std::uint32_t stdcallWithDrift(std::uintptr_t fn, const std::uint32_t* args, int count, int* drift) {
    std::uint32_t result;
    int moved;
    asm volatile(
        "mov %%esp, %%edi\n\t"
        "mov %[n], %%ecx\n\t"
        "1: test %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "push -4(%[a],%%ecx,4)\n\t"
        "dec %%ecx\n\t"
        "jmp 1b\n\t"
        "2: call *%[f]\n\t"
        "mov %%esp, %%ecx\n\t"
        "sub %%edi, %%ecx\n\t"
        "mov %%edi, %%esp\n\t"
        : "=&a"(result), "=&c"(moved)
        : [f] "r"(fn), [a] "r"(args), [n] "m"(count)
        : "edi", "edx", "memory", "cc");
    *drift = moved;
    return result;
}

class Probe : public ThunkTarget {
public:
    int seenRounding = -1;
    unsigned seenMxcsr = 0;

    ThunkOperation thunkOperation(int n) const override {
        switch (n) {
            case 1: return &weightedSum;
            case 2: return &changeRounding;
            case 3: return &selfAddress;
            default: return nullptr;
        }
    }
    virtual std::uintptr_t weight() const { return 1; }
    std::uintptr_t count = 0;

private:
    // sum of i * word i, scaled by the object's virtual weight; reads `count` words.
    static std::uintptr_t KX_THUNK_CDECL weightedSum(ThunkTarget* self, const std::uintptr_t* a) {
        auto* p = static_cast<Probe*>(self);
        std::uintptr_t s = 0;
        for (std::uintptr_t i = 0; i < p->count; ++i) s += (i + 1) * a[i];
        return s * p->weight();
    }
    static std::uintptr_t KX_THUNK_CDECL changeRounding(ThunkTarget* self, const std::uintptr_t* a) {
        auto* p = static_cast<Probe*>(self);
        p->seenRounding = std::fegetround();
        p->seenMxcsr = _mm_getcsr();
        std::fesetround(FE_TOWARDZERO);
        return a[0];
    }
    static std::uintptr_t KX_THUNK_CDECL selfAddress(ThunkTarget* self, const std::uintptr_t*) {
        return reinterpret_cast<std::uintptr_t>(self);
    }
};

class HeavyProbe : public Probe {
public:
    std::uintptr_t weight() const override { return 1000; }
};

std::uintptr_t __attribute__((stdcall)) plainRoutine3(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) {
    return a * 100 + b * 10 + c;
}
std::uintptr_t __attribute__((stdcall)) plainRoutine0() { return 77; }

}  // namespace

int main() {
    std::uint32_t words[kMaxThunkArgs];
    for (int i = 0; i < kMaxThunkArgs; ++i) words[i] = 3 * i + 1;

    // Every count 0..8 and the largest: result and a balanced stack.
    Probe probe;
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, kMaxThunkArgs}) {
        probe.count = k;
        unique_thunk t = probe.buildMethodThunk(1, k);
        check(t != nullptr, "build", k);
        if (!t) continue;
        std::uintptr_t want = 0;
        for (int i = 0; i < k; ++i) want += (i + 1) * words[i];
        int drift = 99;
        std::uint32_t got = stdcallWithDrift(thunkAddress(t), words, k, &drift);
        check(got == want, "thunk result", k, static_cast<long>(got));
        check(drift == 0, "thunk stack balance", k, drift);
    }
    check(probe.buildMethodThunk(1, kMaxThunkArgs + 1) == nullptr, "k = 129 refused");
    check(probe.buildMethodThunk(1, -1) == nullptr, "k = -1 refused");
    check(probe.buildMethodThunk(9, 1) == nullptr, "missing operation refused");

    // The object's own table: the subclass's override runs.
    HeavyProbe heavy;
    heavy.count = 2;
    unique_thunk h = heavy.buildMethodThunk(1, 2);
    int drift = 99;
    check(stdcallWithDrift(thunkAddress(h), words, 2, &drift) == 1000 * (1 * 1 + 2 * 4), "override called");
    unique_thunk s = heavy.buildMethodThunk(3, 0);
    check(stdcallWithDrift(thunkAddress(s), words, 0, &drift) == reinterpret_cast<std::uintptr_t>(&heavy),
          "receiver passed");

    // The caller's rounding survives an operation that changes it; the operation starts
    // from the default state.
    std::fesetround(FE_UPWARD);
    unsigned callerCsr = _mm_getcsr();
    unique_thunk r = probe.buildMethodThunk(2, 1);
    check(stdcallWithDrift(thunkAddress(r), words, 1, &drift) == 1 && drift == 0, "rounding thunk call");
    check(probe.seenRounding == FE_TONEAREST, "operation starts at nearest", probe.seenRounding);
    check((probe.seenMxcsr & 0xFFC0) == 0x1F80, "operation starts with default SSE state", probe.seenMxcsr);
    check(std::fegetround() == FE_UPWARD, "caller's x87 rounding kept", std::fegetround());
    check(_mm_getcsr() == callerCsr, "caller's SSE state kept", _mm_getcsr(), callerCsr);
    std::fesetround(FE_TONEAREST);

    // callRoutine over a plain stdcall routine and over a thunk, words in order.
    check(callRoutine(reinterpret_cast<RoutineAddress>(&plainRoutine3), {1, 2, 3}) == 123, "callRoutine plain");
    check(callRoutine(reinterpret_cast<RoutineAddress>(&plainRoutine0), {}) == 77, "callRoutine no words");
    probe.count = 4;
    unique_thunk four = probe.buildMethodThunk(1, 4);
    check(callRoutine(thunkAddress(four), {5, 6, 7, 8}) == 5 + 12 + 21 + 32, "callRoutine thunk");

    std::printf("%s: %d failure(s)\n", failures ? "FAILED" : "ok", failures);
    return failures ? 1 : 0;
}
