#pragma once
// Callback thunks: a few bytes of generated code that turn one operation of one object
// into a plain routine address that Windows (a window procedure, a timer callback) or
// callRoutine can call with k pointer-sized arguments.
//
// A thunk only loads (object, operation, k) into scratch registers and jumps to one
// shared entry stub. The stub saves the caller's floating-point control state, starts
// the operation from the default state, calls it, restores the caller's state and
// returns with the caller's convention (32-bit: the callee removes k words). Because
// nothing of the thunk runs after the jump, a thunk may be freed by the very call that
// runs through it (a window procedure thunk is freed in WM_NCDESTROY).
//
// No windows.h here: the same source is built as a 32-bit Linux program to run the
// 32-bit code for real.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#if defined(__i386__)
#define KX_THUNK_CDECL __attribute__((cdecl))
#else
#define KX_THUNK_CDECL
#endif

class ThunkTarget;

// What a thunk calls: the object and the address of its caller's first argument word
// (the words follow in the caller's order). An operation reads no more words than the
// thunks built for it pass.
using ThunkOperation = std::uintptr_t(KX_THUNK_CDECL*)(ThunkTarget* self, const std::uintptr_t* args);

// 32-bit encoding: mov eax, object; mov ecx, operation; mov edx, k; push entry; ret.
// push/ret is an absolute jump, so the bytes can be built anywhere and copied.
#pragma pack(push, 1)
struct CallbackThunkX86 {
    std::uint8_t movEax;
    std::uint32_t object;
    std::uint8_t movEcx;
    std::uint32_t operation;
    std::uint8_t movEdx;
    std::uint32_t argCount;
    std::uint8_t pushImm;
    std::uint32_t entry;
    std::uint8_t ret;

    void initialise(std::uint32_t objectAddress, std::uint32_t operationAddress, std::uint32_t k,
                    std::uint32_t entryStub) {
        movEax = 0xB8;
        object = objectAddress;
        movEcx = 0xB9;
        operation = operationAddress;
        movEdx = 0xBA;
        argCount = k;
        pushImm = 0x68;
        entry = entryStub;
        ret = 0xC3;
    }
    std::uintptr_t codeAddress() const { return reinterpret_cast<std::uintptr_t>(this); }
};

// 64-bit encoding: mov r10, object; mov r11, operation; mov rax, entry; jmp rax.
// The arguments stay in rcx, rdx, r8, r9 and on the stack; the caller removes them, so
// k is not part of the code.
struct CallbackThunkX64 {
    std::uint16_t movR10;
    std::uint64_t object;
    std::uint16_t movR11;
    std::uint64_t operation;
    std::uint16_t movRax;
    std::uint64_t entry;
    std::uint16_t jmpRax;

    void initialise(std::uint64_t objectAddress, std::uint64_t operationAddress, std::uint64_t entryStub) {
        movR10 = 0xBA49;
        object = objectAddress;
        movR11 = 0xBB49;
        operation = operationAddress;
        movRax = 0xB848;
        entry = entryStub;
        jmpRax = 0xE0FF;
    }
    std::uintptr_t codeAddress() const { return reinterpret_cast<std::uintptr_t>(this); }
};
#pragma pack(pop)

static_assert(sizeof(CallbackThunkX86) == 21, "x86 thunk layout");
static_assert(sizeof(CallbackThunkX64) == 32, "x64 thunk layout");

#if defined(__x86_64__)
using CallbackThunk = CallbackThunkX64;
#elif defined(__i386__)
using CallbackThunk = CallbackThunkX86;
#else
#error "thunks are generated for x86 and x86-64 only"
#endif

// The shared entry stubs and the routine-call stubs as bytes, for both architectures, so
// that either build can check both encodings.
struct StubBytes {
    const unsigned char* bytes;
    std::size_t size;
};
StubBytes thunkEntryStubX86();
StubBytes thunkEntryStubX64();
StubBytes routineCallStubX86();
StubBytes routineCallStubX64();

// The largest argument count a thunk takes: 512 bytes of 32-bit words.
constexpr int kMaxThunkArgs = 128;

// Gives a thunk's block back; nullptr is ignored.
void freeThunk(CallbackThunk* thunk);

// The one owner of a thunk: every thunk the library keeps is held by one of these.
struct ThunkFree {
    void operator()(CallbackThunk* thunk) const { freeThunk(thunk); }
};
using unique_thunk = std::unique_ptr<CallbackThunk, ThunkFree>;

// The thunks of an object's own numbered operations, built once per number and given
// back with the cache. A copy starts empty: a thunk calls the object it was built for,
// so an object's copy builds its own.
class MethodThunkCache {
public:
    MethodThunkCache() = default;
    MethodThunkCache(const MethodThunkCache&) {}
    MethodThunkCache& operator=(const MethodThunkCache&) { return *this; }
    MethodThunkCache(MethodThunkCache&&) = default;
    MethodThunkCache& operator=(MethodThunkCache&&) = default;

    // The thunk kept for the number, nullptr when none.
    CallbackThunk* find(int key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return entry.second.get();
        return nullptr;
    }
    // Keeps the thunk under the number; returns it.
    CallbackThunk* add(int key, unique_thunk thunk) {
        entries_.emplace_back(key, std::move(thunk));
        return entries_.back().second.get();
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<int, unique_thunk>> entries_;
};

// An object whose numbered operations can be bound to thunks. The table of operations
// is virtual, so a subclass's table (and its overrides behind it) is the one used.
class ThunkTarget {
public:
    virtual ~ThunkTarget() = default;

    // The operation at place n of the object's table; nullptr when there is none.
    virtual ThunkOperation thunkOperation(int n) const = 0;

    // A new thunk calling operation n of this object with k arguments; nullptr when the
    // table has no operation n, k is outside 0..128, or no executable block is left.
    unique_thunk buildMethodThunk(int n, int k);
};

// Address of the shared entry stub: built on first use and never freed.
std::uintptr_t sharedThunkHelper();

inline std::uintptr_t thunkAddress(const CallbackThunk* thunk) { return thunk ? thunk->codeAddress() : 0; }
inline std::uintptr_t thunkAddress(const unique_thunk& thunk) { return thunkAddress(thunk.get()); }
