/*
 * Calls a routine address through a small machine-code stub, built once for the build's
 * architecture and copied into executable memory, passing the argument words, their count and the
 * caller-cleans flag.
 */
#include "ui/core/RoutineCall.h"

#include "ui/core/CallbackThunk.h"
#include "ui/core/ExecutableMemory.h"

namespace {

#if defined(__x86_64__)
using CallStub = std::intptr_t (*)(RoutineAddress, const std::uintptr_t*, std::uintptr_t, std::uintptr_t);
StubBytes nativeCallStub() { return routineCallStubX64(); }
#else
using CallStub = std::intptr_t(__attribute__((stdcall))*)(RoutineAddress, const std::uintptr_t*, std::uintptr_t,
                                                          std::uintptr_t);
StubBytes nativeCallStub() { return routineCallStubX86(); }
#endif

CallStub callStub() {
    // Built on first use only; if the allocation fails the stub stays null and every call returns
    // 0.
    static CallStub stub = [] {
        StubBytes b = nativeCallStub();
        return reinterpret_cast<CallStub>(allocExecutable(b.bytes, b.size));
    }();
    return stub;
}

}  // namespace

std::intptr_t callRoutine(RoutineAddress routine, const ArgumentList& args, int callerCleans) {
    CallStub stub = callStub();
    if (!routine || !stub) return 0;
    return stub(routine, args.data(), args.size(), static_cast<std::uintptr_t>(callerCleans));
}
