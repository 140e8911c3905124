#include "ui/core/CallbackThunk.h"

#include "ui/core/ExecutableMemory.h"

namespace {

// Entered from a 32-bit thunk with eax = object, ecx = operation, edx = k; the stack is
// the caller's: return address, then k argument words.
const unsigned char kEntryStubX86[] = {
    0x55,                                      // push ebp
    0x89, 0xE5,                                // mov ebp, esp
    0x53, 0x56, 0x57,                          // push ebx / esi / edi
    0x89, 0xD6,                                // mov esi, edx        ; k survives the call
    0x83, 0xEC, 0x0C,                          // sub esp, 12
    0xD9, 0x7D, 0xF0,                          // fnstcw [ebp-16]     ; caller's x87 control word
    0x0F, 0xAE, 0x5D, 0xEC,                    // stmxcsr [ebp-20]    ; and SSE control word
    0xDB, 0xE3,                                // fninit
    0xC7, 0x45, 0xE8, 0x80, 0x1F, 0x00, 0x00,  // mov dword [ebp-24], 0x1F80
    0x0F, 0xAE, 0x55, 0xE8,                    // ldmxcsr [ebp-24]    ; default SSE state
    0x8D, 0x55, 0x08,                          // lea edx, [ebp+8]    ; first argument word
    0x83, 0xE4, 0xF0,                          // and esp, -16        ; aligned for the operation
    0x83, 0xEC, 0x08,                          // sub esp, 8
    0x52,                                      // push edx
    0x50,                                      // push eax
    0xFF, 0xD1,                                // call ecx            ; operation(object, args)
    0xDB, 0xE2,                                // fnclex              ; no stale exception on restore
    0xD9, 0x6D, 0xF0,                          // fldcw [ebp-16]
    0x0F, 0xAE, 0x55, 0xEC,                    // ldmxcsr [ebp-20]
    0x89, 0xF1,                                // mov ecx, esi
    0x8D, 0x65, 0xF4,                          // lea esp, [ebp-12]
    0x5F, 0x5E, 0x5B,                          // pop edi / esi / ebx
    0x5D,                                      // pop ebp
    0x5A,                                      // pop edx             ; return address
    0x8D, 0x24, 0x8C,                          // lea esp, [esp+ecx*4] ; callee removes k words
    0xFF, 0xE2,                                // jmp edx
};

// Entered from a 64-bit thunk with r10 = object, r11 = operation; arguments in rcx, rdx,
// r8, r9 and above the caller's shadow space. Spilling the four registers into the
// shadow space makes all arguments one contiguous array of words.
const unsigned char kEntryStubX64[] = {
    0x48, 0x89, 0x4C, 0x24, 0x08,              // mov [rsp+8], rcx
    0x48, 0x89, 0x54, 0x24, 0x10,              // mov [rsp+16], rdx
    0x4C, 0x89, 0x44, 0x24, 0x18,              // mov [rsp+24], r8
    0x4C, 0x89, 0x4C, 0x24, 0x20,              // mov [rsp+32], r9
    0x55,                                      // push rbp
    0x48, 0x89, 0xE5,                          // mov rbp, rsp
    0x48, 0x83, 0xEC, 0x30,                    // sub rsp, 48         ; shadow space + saved words
    0xD9, 0x7D, 0xF8,                          // fnstcw [rbp-8]
    0x0F, 0xAE, 0x5D, 0xFC,                    // stmxcsr [rbp-4]
    0xDB, 0xE3,                                // fninit
    0xC7, 0x45, 0xF0, 0x80, 0x1F, 0x00, 0x00,  // mov dword [rbp-16], 0x1F80
    0x0F, 0xAE, 0x55, 0xF0,                    // ldmxcsr [rbp-16]
    0x4C, 0x89, 0xD1,                          // mov rcx, r10
    0x48, 0x8D, 0x55, 0x10,                    // lea rdx, [rbp+16]   ; first argument word
    0x41, 0xFF, 0xD3,                          // call r11
    0xDB, 0xE2,                                // fnclex
    0xD9, 0x6D, 0xF8,                          // fldcw [rbp-8]
    0x0F, 0xAE, 0x55, 0xFC,                    // ldmxcsr [rbp-4]
    0xC9,                                      // leave
    0xC3,                                      // ret
};

// stdcall (routine, args, count, callerCleans). Pushes the words last to first and calls
// the routine; esp comes back from the frame, so a routine that removes another number
// of words than it was given cannot unbalance the caller.
const unsigned char kRoutineCallStubX86[] = {
    0x55,                                      // push ebp
    0x89, 0xE5,                                // mov ebp, esp
    0x56,                                      // push esi
    0x8B, 0x75, 0x0C,                          // mov esi, [ebp+12]   ; args
    0x8B, 0x4D, 0x10,                          // mov ecx, [ebp+16]   ; count
    0x8D, 0x04, 0x8D, 0x00, 0x00, 0x00, 0x00,  // lea eax, [ecx*4]
    0x29, 0xC4,                                // sub esp, eax
    0x83, 0xE4, 0xF0,                          // and esp, -16        ; aligned once pushed
    0x01, 0xC4,                                // add esp, eax
    0x85, 0xC9,                                // next: test ecx, ecx
    0x74, 0x07,                                // jz call
    0xFF, 0x74, 0x8E, 0xFC,                    // push [esi+ecx*4-4]
    0x49,                                      // dec ecx
    0xEB, 0xF5,                                // jmp next
    0xFF, 0x55, 0x08,                          // call: call [ebp+8]
    0x8D, 0x65, 0xFC,                          // lea esp, [ebp-4]
    0x5E,                                      // pop esi
    0x5D,                                      // pop ebp
    0xC2, 0x10, 0x00,                          // ret 16
};

// (routine rcx, args rdx, count r8, callerCleans r9): copies the words into a fresh
// outgoing area of at least the four-word shadow space and loads the first four into
// their registers.
const unsigned char kRoutineCallStubX64[] = {
    0x55,                                      // push rbp
    0x48, 0x89, 0xE5,                          // mov rbp, rsp
    0x56, 0x57,                                // push rsi / rdi
    0x49, 0x89, 0xCA,                          // mov r10, rcx        ; routine
    0x48, 0x89, 0xD6,                          // mov rsi, rdx        ; args
    0x4C, 0x89, 0xC1,                          // mov rcx, r8         ; count
    0x48, 0x89, 0xC8,                          // mov rax, rcx
    0x48, 0x83, 0xF8, 0x04,                    // cmp rax, 4
    0x73, 0x05,                                // jae sized
    0xB8, 0x04, 0x00, 0x00, 0x00,              // mov eax, 4
    0x48, 0x8D, 0x04, 0xC5, 0x0F, 0x00, 0x00, 0x00,  // sized: lea rax, [rax*8+15]
    0x48, 0x83, 0xE0, 0xF0,                    // and rax, -16
    0x48, 0x29, 0xC4,                          // sub rsp, rax
    0x48, 0x83, 0xE4, 0xF0,                    // and rsp, -16
    0x4D, 0x31, 0xDB,                          // xor r11, r11
    0x49, 0x39, 0xCB,                          // copy: cmp r11, rcx
    0x73, 0x0D,                                // jae load
    0x4A, 0x8B, 0x04, 0xDE,                    // mov rax, [rsi+r11*8]
    0x4A, 0x89, 0x04, 0xDC,                    // mov [rsp+r11*8], rax
    0x49, 0xFF, 0xC3,                          // inc r11
    0xEB, 0xEE,                                // jmp copy
    0x48, 0x8B, 0x0C, 0x24,                    // load: mov rcx, [rsp]
    0x48, 0x8B, 0x54, 0x24, 0x08,              // mov rdx, [rsp+8]
    0x4C, 0x8B, 0x44, 0x24, 0x10,              // mov r8, [rsp+16]
    0x4C, 0x8B, 0x4C, 0x24, 0x18,              // mov r9, [rsp+24]
    0x41, 0xFF, 0xD2,                          // call r10
    0x48, 0x8D, 0x65, 0xF0,                    // lea rsp, [rbp-16]
    0x5F, 0x5E,                                // pop rdi / rsi
    0x5D,                                      // pop rbp
    0xC3,                                      // ret
};

#if defined(__x86_64__)
const StubBytes kNativeEntry{kEntryStubX64, sizeof kEntryStubX64};
#else
const StubBytes kNativeEntry{kEntryStubX86, sizeof kEntryStubX86};
#endif

// Written once, at the first build, on the user-interface thread.
std::uintptr_t entryStub = 0;

}  // namespace

StubBytes thunkEntryStubX86() { return {kEntryStubX86, sizeof kEntryStubX86}; }
StubBytes thunkEntryStubX64() { return {kEntryStubX64, sizeof kEntryStubX64}; }
StubBytes routineCallStubX86() { return {kRoutineCallStubX86, sizeof kRoutineCallStubX86}; }
StubBytes routineCallStubX64() { return {kRoutineCallStubX64, sizeof kRoutineCallStubX64}; }

std::uintptr_t sharedThunkHelper() {
    if (!entryStub) entryStub = reinterpret_cast<std::uintptr_t>(allocExecutable(kNativeEntry.bytes, kNativeEntry.size));
    return entryStub;
}

unique_thunk ThunkTarget::buildMethodThunk(int n, int k) {
    ThunkOperation operation = thunkOperation(n);
    if (!operation || k < 0 || k > kMaxThunkArgs) return nullptr;
    std::uintptr_t entry = sharedThunkHelper();
    if (!entry) return nullptr;
    CallbackThunk code;
#if defined(__x86_64__)
    code.initialise(reinterpret_cast<std::uint64_t>(this), reinterpret_cast<std::uint64_t>(operation), entry);
#else
    code.initialise(reinterpret_cast<std::uint32_t>(this), reinterpret_cast<std::uint32_t>(operation),
                    static_cast<std::uint32_t>(k), entry);
#endif
    return unique_thunk(
        static_cast<CallbackThunk*>(allocExecutable(reinterpret_cast<const unsigned char*>(&code), sizeof code)));
}

void freeThunk(CallbackThunk* thunk) { freeExecutable(thunk, sizeof(CallbackThunk)); }
