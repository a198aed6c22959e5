#pragma once
#include <cstdint>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptCode.h"
#include "QzMachine/Memory/ClImageView.h"

// The script machine's own state and helpers, shared by the files of ClScript.
// Nothing outside QzEngine/Game/Script includes this.

class ClNativeMethodInterface;
struct ClScriptSection;

// What a binding slot leads to: a record in console memory that holds the
// host pointer of the native and what kind of native it is, so a slot bound
// for one kind of call is never called as another.
struct ClScriptBinding
{
    enum eKind : uint32_t
    {
        KIND_FUNC = 1,
        KIND_LATENT = 2,
        KIND_ALLOCATOR = 3,
        KIND_METHOD = 4,
    };

    uint32_t mKind;
    union
    {
        ClScript::NativeFunc mpFunc;
        ClScript::LatentFunc mpLatent;
        ClScript::NativeAllocator mpAllocator;
        ClNativeMethodInterface* mpMethod;
    };
};

// The native object the machine bound to a header. Scripts can write the
// header's slot, so native calls go only to the object recorded here.
struct ClScriptObjectBinding
{
    uint32_t mHeaderAddr;
    ClScriptObj* mpObject;
};

struct ClScriptBreakpoint
{
    uint32_t mSourceFileId;
    int mLine;
};

struct ClScriptStatics
{
    static constexpr int scBreakpointCount = 16;
    static constexpr int scReportedSlotCount = 64;
    // Nested invocations (script calls and events sent by natives) allowed at once.
    static constexpr int scMaxExecuteDepth = 96;

    // The image with its console address and checked size (mFileSize); empty
    // while none is loaded.
    ClImageView mImage;
    ClScriptHeader* mpHeader;
    ClScriptSection* mpNativeFuncs;
    uint32_t mCodeAddr;
    ClScriptSection* mpVTables;
    ClStringTableHeader* mpStrings;
    uint32_t mStringCount;   // as checked at load; scripts can write the table's count
    uint8_t* mpInstances;    // a count word, then the header addresses
    uint32_t mInstanceCount; // the count as checked at load; scripts can write the word
    uint8_t* mpStack;
    // Sizes checked at load; scripts can rewrite the header's words.
    uint32_t mSavedMemorySize;   // mStackSize
    uint32_t mThreadReserveSize; // the most any reserve can hold

    // The code, pre-decoded on the host at load.
    ClScriptCode mCode;

    // Binding records of this image, one block from the memory frame current
    // at the first registration: a slot can only lead to one of them.
    ClScriptBinding* mpBindings;
    uint32_t mBindingsAddr;
    uint64_t mBindingCapacity; // at most one record per binding slot
    uint32_t mBindingCount;

    // Object bindings sorted by header address, one per header at most; room
    // for every header of the instance table, taken from the memory frame
    // current at the first binding (the main heap is locked while wads load).
    ClScriptObjectBinding* mpObjectBindings;
    uint32_t mObjectBindingCapacity;
    uint32_t mObjectBindingCount;

    uint32_t maRegisters[4];
    int mCurrentParamsSize;

    ClScript::ObjectFactoryCB mpObjFactoryCB;
    ClScript::ObjectRepositoryCB mpObjRepositoryCB;

    // The pending event between beginEvent and handleEvent().
    ClEventHandler* mpPendingHandler;
    ClObjHeader* mpPendingHeader;
    const char* mpPendingName;
    uint32_t maCurrRegisters[4];

    uint8_t* mpStateBuffer;
    int mStateBufferStatus;
    int mStateBufferSize;

    // The running script thread.
    bool mStop;
    // Set by a latent function that could arrange no resume: the suspension
    // that follows its call is skipped and the thread runs on.
    bool mbRunOn;
    ClObjHeader* mpLatentCaller; // during a latent call
    int mThreadDepth;
    int mExecuteDepth;
    // Host: instructions left before the thread is stopped (harnesses that must
    // not hang on a script that loops); 0 runs without a bound.
    uint32_t mStepsLeft;
    bool mbStepBound;
    const char* mpEventName;
    const ClObjHeader* mpEventObject;

    // Debugger state.
    int mCurrentLine;
    ClScriptBreakpoint maBreakpoints[scBreakpointCount];
    bool mBroken;
    bool mStopNext;

    // Unbound slots already reported.
    uint32_t maReportedSlots[scReportedSlotCount];
    int mReportedSlotCount;
};

// Bytes [address, address + bytes) of the image, or null when they lie outside.
inline uint8_t* QzScriptAt(uint32_t address, uint32_t bytes)
{
    return ClScript::smMachine.mImage.atAddress(address, bytes);
}

// count elements of elementSize bytes from address, without overflow.
inline uint8_t* QzScriptArrayAt(uint32_t address, uint32_t count, uint32_t elementSize)
{
    return ClScript::smMachine.mImage.arrayAtAddress(address, count, elementSize);
}

inline uint32_t QzScriptAddressOf(const void* p)
{
    return ClScript::smMachine.mImage.addressOf(p);
}

// A header at an address, checked.
inline ClObjHeader* QzScriptHeaderAt(uint32_t address)
{
    return reinterpret_cast<ClObjHeader*>(QzScriptAt(address, sizeof(ClObjHeader)));
}

// The first `bytes` of an object's script variables (right after its header),
// when they lie in the image and end before the next object's header (the
// image records no size per object); else null. When the next header cuts
// them short, `available` (if given) is told the bytes there are.
const uint8_t* QzScriptObjectData(const ClObjHeader* header, uint32_t bytes, uint32_t* available = nullptr);

// Stops the running script thread with a log line naming the object and event.
void QzScriptFault(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Pushes a word at the stack top; a full stack stops the thread.
bool QzScriptPush(uint32_t word);

// Runs one invocation (the body of execute) from a code address.
void QzScriptRun(uint32_t codeAddr, uint32_t pc);

// Pre-decodes the code of the relocated image from its event handlers.
void QzScriptDecode();

// An empty table of object bindings, one for each instance, taken now: where
// the image is set up or restored, so that it does not lie in the temporary
// heap of the first object bound (a character's block outlives no character).
// A heap that refuses then leaves it to the first binding.
void QzScriptTakeObjectBindings();

// Saves the running thread's context and starts a new thread; restores on scope exit.
class ClScriptThreadScope
{
public:
    ClScriptThreadScope(const ClObjHeader* object, const char* eventName);
    ~ClScriptThreadScope();
    ClScriptThreadScope(const ClScriptThreadScope&) = delete;
    ClScriptThreadScope& operator=(const ClScriptThreadScope&) = delete;

private:
    bool mStop;
    int mThreadDepth;
    int mParamsLeft;
    const char* mpEventName;
    const ClObjHeader* mpEventObject;
};
