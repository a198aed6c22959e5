/*
 * Runs script bytecode on a stack machine whose code, stack and objects lie in one memory image of
 * big-endian words. QzScriptDecode walks the class tables and has the event handlers' code
 * decoded; QzScriptRun looks up an entry point in the result and hands it to interpret. That loop
 * handles script-to-script calls itself and reaches host functions through callNative, with the
 * machine's registers written out before and read back after. Errors meet in QzScriptFault, which
 * sets the shared mStop flag that ends the running thread. ClScriptThreadScope saves and restores
 * the per-thread part of smMachine, so one thread can start inside another.
 */
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "QzEngine/Game/Script/ClDebugCallStack.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptCode.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptMachine.h"
#include "QzEngine/Game/Script/ClVTable.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{

// The machine's four registers.
uint32_t* const saRegisters = ClScript::smMachine.maRegisters;

// Stack words carry no type, so a float operation reinterprets the bits of its word. The copy
// through memcpy avoids the aliasing rule that a pointer cast would break: 0x3f800000 becomes
// 1.0f.
inline float asFloat(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

// Inverse of asFloat: float results go back to the stack as their bit pattern, where a plain
// conversion would turn 1.5f into the integer 1.
inline uint32_t floatBits(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

// Float to integer, rounding toward zero; out of range saturates, NaN gives 0.
inline int32_t toInt(float f)
{
    if (std::isnan(f))
    {
        return 0;
    }
    // The limit is 2 to the power 31 because the largest int32_t has no exact float. The next
    // float below it is 2147483520, which still fits, so the cast at the end stays in range;
    // outside it the cast would be undefined.
    if (f >= 2147483648.0f)
    {
        return std::numeric_limits<int32_t>::max();
    }
    if (f <= -2147483648.0f)
    {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(f);
}

// Integer division for the DIV opcode that cannot trap the host. A zero divisor gives 0 and the
// script runs on; otherwise the quotient is cut toward zero, so -7 / 2 gives -3.
inline int32_t divide(int32_t x, int32_t y)
{
    if (y == 0)
    {
        return 0;
    }
    // The smallest int32_t divided by -1 does not fit and would be undefined in C++. Negating as
    // unsigned wraps instead: -2147483648 stays -2147483648, while 7 gives -7.
    if (y == -1)
    {
        return static_cast<int32_t>(0u - static_cast<uint32_t>(x));
    }
    return x / y;
}

inline int32_t remainder(int32_t x, int32_t y)
{
    // Division by -1 leaves no remainder, so 0 is the true answer there, and returning early keeps
    // the smallest int32_t away from the host's % operator. For other divisors the sign follows x:
    // -7 % 2 gives -1.
    if (y == 0 || y == -1)
    {
        return 0;
    }
    return x % y;
}

// Copies bytes inside the image; both ranges checked.
bool copyBlock(uint32_t to, uint32_t from, int32_t bytes)
{
    // Tested before the cast below, which would turn a negative count into a huge unsigned one.
    if (bytes < 0)
    {
        QzScriptFault("block of %d bytes", bytes);
        return false;
    }
    const uint32_t n = static_cast<uint32_t>(bytes);
    // An empty block still asks for one byte at both ends, so a copy of zero bytes with an address
    // outside the image stops the thread like a longer one would.
    uint8_t* dst = QzScriptAt(to, n ? n : 1);
    const uint8_t* src = QzScriptAt(from, n ? n : 1);
    if (!dst || !src)
    {
        QzScriptFault("block copy of %d bytes from 0x%08x to 0x%08x outside the image", bytes, from, to);
        return false;
    }
    // The ranges may overlap, as when popFrame slides results down over the arguments they
    // replace, so memcpy would not do.
    std::memmove(dst, src, n);
    return true;
}

// Finds a printable name for a binding slot. The symbol hash is read from the word 8 bytes before
// the slot, and if no string is known for it the hash itself is printed. That text sits in a
// static buffer, so it holds until the next call that has to format a hash.
const char* unboundName(uint32_t slot)
{
    static char buffer[16];
    const uint8_t* entry = QzScriptAt(slot - 8, 4);
    const uint32_t hash = entry ? QzReadBE32(entry) : 0;
    const char* text = ClScript::getStringFromId(static_cast<SYMBOL>(hash));
    if (text)
    {
        return text;
    }
    std::snprintf(buffer, sizeof(buffer), "0x%08x", hash);
    return buffer;
}

// The record a slot leads to, of the kind the call needs; null when nothing
// bound it (reported once per slot) or it leads elsewhere (the thread stops).
const ClScriptBinding* binding(int32_t wordIndex, ClScriptBinding::eKind kind)
{
    // Native calls name their slot by a word index counted from the start of the code, not from
    // the running function: index 3 is the word 12 bytes after mCodeAddr.
    const uint32_t slot = ClScript::smMachine.mCodeAddr + static_cast<uint32_t>(wordIndex) * 4u;
    const uint8_t* p = QzScriptAt(slot, 4);
    if (!p)
    {
        QzScriptFault("binding slot 0x%08x outside the image", slot);
        return nullptr;
    }
    const uint32_t value = QzReadBE32(p);
    if (value == ClScriptNativeEntry::scUnbound)
    {
        // A script may reach the same unbound call again and again, so slots already reported are
        // searched first and return null in silence. Once the list is full, further unbound slots
        // also return null without a message. In none of these cases is mStop set, which is how
        // callNative tells an unbound slot from a fault.
        for (int i = 0; i < ClScript::smMachine.mReportedSlotCount; ++i)
        {
            if (ClScript::smMachine.maReportedSlots[i] == slot)
            {
                return nullptr;
            }
        }
        if (ClScript::smMachine.mReportedSlotCount < ClScriptStatics::scReportedSlotCount)
        {
            ClScript::smMachine.maReportedSlots[ClScript::smMachine.mReportedSlotCount++] = slot;
            ClDevConsole::printf("{gSCRIPT}: {rERROR}: Call of \"%s\", which nothing registered\n", unboundName(slot));
        }
        return nullptr;
    }
    // Only a record this image's registrations made is ever called.
    const uint32_t offset = value - ClScript::smMachine.mBindingsAddr;
    // The slot holds an image address, which is turned into an index into the host's own table
    // rather than followed. The offset must fall on a record boundary and the index below the
    // count; a value before mBindingsAddr wraps to a large offset and so fails the same test.
    const ClScriptBinding* b = ClScript::smMachine.mpBindings && offset % sizeof(ClScriptBinding) == 0 &&
                                       offset / sizeof(ClScriptBinding) < ClScript::smMachine.mBindingCount
                                   ? &ClScript::smMachine.mpBindings[offset / sizeof(ClScriptBinding)]
                                   : nullptr;
    // The kind decides which function pointer of the record callNative uses, so a record of
    // another kind must not pass: a method would otherwise be called through the wrong signature.
    if (!b || b->mKind != kind)
    {
        QzScriptFault("binding slot 0x%08x does not hold a native of the called kind", slot);
        return nullptr;
    }
    return b;
}

// Latent calls suspend the thread, which only the thread's own first invocation can.
bool latentAllowed(ClObjHeader*& current)
{
    // QzScriptRun raises the depth to 1 for the thread's first invocation, and each script call
    // inside it adds one. A depth of 2 or more therefore means that callers are waiting, whose
    // return points live in the interpreter's local calls array and would be lost by suspending.
    if (ClScript::smMachine.mThreadDepth > 1)
    {
        QzScriptFault("latent call inside a nested script call refused");
        return false;
    }
    current = QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]);
    if (!current)
    {
        QzScriptFault("latent call without a current object");
        return false;
    }
    // Marked as waiting before the latent native runs. If the thread then turns out not to fit its
    // reserve, suspend takes the flag back.
    current->setFlag(ClObjHeader::scWaiting, true);
    return true;
}

// Saves the running invocation in the object's thread reserve so that it can go on later. What is
// kept is the stack from the first argument up to the top, followed by a three-word record with
// the next instruction, the code address and the argument count. With 2 argument words and 3 words
// above the saved frame, 24 bytes of stack and 12 of record make 36.
void suspend(int32_t argumentWords, uint32_t codeAddr, uint32_t nextPc)
{
    if (ClScript::smMachine.mThreadDepth > 1)
    {
        QzScriptFault("suspension inside a nested script call refused");
        return;
    }
    ClObjHeader* header = QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]);
    const uint32_t reserve = header ? header->mpThreadReserve.get() : 0;
    if (!reserve)
    {
        QzScriptFault("suspension of an object without a thread reserve");
        // Nothing will resume it.
        if (header)
        {
            header->setFlag(ClObjHeader::scWaiting, false);
        }
        return;
    }
    // The arguments lie directly below the frame word, so the saved part starts there and not at
    // the frame.
    const uint32_t from = saRegisters[ClScript::REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t size = saRegisters[ClScript::REG_TOP] - from;
    // The order of the tests matters: the argument count is bounded before it is multiplied, and
    // size is known to be within the reserve before it is subtracted from it. A top below the
    // arguments wraps size to a huge value, which the same comparison rejects. The lower limit
    // asks for the arguments plus the saved frame word.
    if (argumentWords < 0 || static_cast<uint32_t>(argumentWords) > ClScript::smMachine.mThreadReserveSize / 4 ||
        size > ClScript::smMachine.mThreadReserveSize || ClScript::smMachine.mThreadReserveSize - size < 12 ||
        size < static_cast<uint32_t>(argumentWords) * 4u + 4u || !QzScriptAt(from, size) ||
        !QzScriptAt(reserve, size + 12))
    {
        QzScriptFault("suspended thread of %u bytes does not fit the thread reserve", size);
        header->setFlag(ClObjHeader::scWaiting, false);
        return;
    }
    std::memmove(QzScriptAt(reserve, size), QzScriptAt(from, size), size);
    uint8_t* top = QzScriptAt(reserve + size, 12);
    // nextPc is relative to codeAddr, the same pair of values that QzScriptRun takes.
    QzWriteBE32(top, nextPc);
    QzWriteBE32(top + 4, codeAddr);
    QzWriteBE32(top + 8, static_cast<uint32_t>(argumentWords));
    // The reserve top points just past the record, so a reader finds the three words at fixed
    // distances below it without knowing the size of the stack part.
    header->mpThreadReserveTop = reserve + size + 12;
}

// A call of a native through its binding slot, the registers in memory.
void callNative(uint32_t op, int32_t A, int32_t B)
{
    // Indexed by the distance from OP_CALL_NATIVE, so the four call opcodes must stay consecutive
    // and in this order. A latent method is registered as an ordinary method, hence the second
    // KIND_METHOD; the allocator's opcode lies outside the run and is picked separately.
    static constexpr ClScriptBinding::eKind kinds[] = {ClScriptBinding::KIND_FUNC, ClScriptBinding::KIND_METHOD,
                                                       ClScriptBinding::KIND_LATENT, ClScriptBinding::KIND_METHOD};
    const ClScriptBinding* b =
        binding(A, op == OP_CALL_ALLOCATOR ? ClScriptBinding::KIND_ALLOCATOR : kinds[op - OP_CALL_NATIVE]);
    if (!b)
    {
        // Null without mStop means an unbound slot, and the script goes on after the call. With
        // mStop set the thread is ending, and the stack is left as it is.
        if (!ClScript::smMachine.mStop)
        {
            saRegisters[ClScript::REG_TOP] -=
                static_cast<uint32_t>(B) * 4u; // nothing bound: the arguments go, no result
        }
        return;
    }
    ClObjHeader* current = nullptr;
    if ((op == OP_CALL_LATENT || op == OP_CALL_LATENT_METHOD) && !latentAllowed(current))
    {
        return;
    }
    // The native gets a frame like a script function: its B argument words end where the new frame
    // begins. This comes after the checks above, so a refused call leaves no frame behind.
    ClScript::pushFrame();
    if (ClScript::smMachine.mStop)
    {
        return;
    }
    // Counts the words the native left on top of the stack. popFrame moves that many down to where
    // the arguments began, so a wrong count would shift the caller's stack.
    int results = 0;
    switch (op)
    {
    case OP_CALL_NATIVE:
        results = ClScript::callNativeFunc(b->mpFunc, B);
        break;
    case OP_CALL_METHOD:
        results = ClScript::callNativeMethod(b->mpMethod, B);
        break;
    case OP_CALL_LATENT:
        results = ClScript::callLatentFunc(b->mpLatent, current, B);
        break;
    case OP_CALL_LATENT_METHOD:
        results = ClScript::callLatentMethod(b->mpMethod, current, B);
        break;
    default:
        results = ClScript::callNativeAllocator(b->mpAllocator, B);
        break;
    }
    // A native can fault, or run script that does. The registers may then no longer describe a
    // whole frame, so it is not popped.
    if (!ClScript::smMachine.mStop)
    {
        ClScript::popFrame(B, results);
    }
}
} // namespace

// Stops the running script thread and reports why, with the object and event set by the thread's
// ClScriptThreadScope. It does not unwind anything itself: callers have to return, and interpret
// leaves through its stop label once it sees the flag.
void QzScriptFault(const char* format, ...)
{
    // The first fault is the cause and later ones usually follow from it, so one message is
    // printed per stopped thread.
    if (ClScript::smMachine.mStop)
    {
        return;
    }
    ClScript::smMachine.mStop = true;
    char what[160];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to the buffer and still end in a zero byte.
    std::vsnprintf(what, sizeof(what), format, args);
    va_end(args);
    const char* object = ClScript::getObjectName(ClScript::smMachine.mpEventObject);
    ClDevConsole::printf("{gSCRIPT}: {rERROR}: %s in object \"%s\", event \"%s\"; the script thread stops\n", what,
                         object ? object : "?",
                         ClScript::smMachine.mpEventName ? ClScript::smMachine.mpEventName : "?");
}

// Pushes one word from host code. The stack grows upward and REG_TOP points at the first free
// word, so the word is written first and the top moved afterwards. Without an image it returns
// false and reports nothing; an address outside the image is a fault.
bool QzScriptPush(uint32_t word)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return false;
    }
    uint8_t* p = QzScriptAt(saRegisters[ClScript::REG_TOP], 4);
    if (!p)
    {
        QzScriptFault("stack overflow at 0x%08x", saRegisters[ClScript::REG_TOP]);
        return false;
    }
    QzWriteBE32(p, word);
    saRegisters[ClScript::REG_TOP] += 4;
    return true;
}

// Opens a script thread of its own for as long as the object lives. The initialiser list saves the
// outer thread's values before the body replaces them, so a thread started from a native of
// another begins with a clear stop flag and depth 0. mExecuteDepth is left alone on purpose of
// nesting: it counts invocations across all open threads, while mThreadDepth starts over.
ClScriptThreadScope::ClScriptThreadScope(const ClObjHeader* object, const char* eventName)
    : mStop(ClScript::smMachine.mStop), mThreadDepth(ClScript::smMachine.mThreadDepth),
      mParamsLeft(ClScript::smMachine.mCurrentParamsSize), mpEventName(ClScript::smMachine.mpEventName),
      mpEventObject(ClScript::smMachine.mpEventObject)
{
    ClScript::smMachine.mStop = false;
    ClScript::smMachine.mThreadDepth = 0;
    ClScript::smMachine.mpEventName = eventName;
    ClScript::smMachine.mpEventObject = object;
}

// Puts the outer thread's state back. Because mStop returns to its old value, a fault in the inner
// thread ends that thread alone and the outer script goes on after its native call.
ClScriptThreadScope::~ClScriptThreadScope()
{
    ClScript::smMachine.mStop = mStop;
    ClScript::smMachine.mThreadDepth = mThreadDepth;
    ClScript::smMachine.mCurrentParamsSize = mParamsLeft;
    ClScript::smMachine.mpEventName = mpEventName;
    ClScript::smMachine.mpEventObject = mpEventObject;
}

// Opens a frame: the caller's frame address is pushed, and the frame register then points at that
// saved word. Arguments lie below it and locals above it. If the push fails, the frame register
// keeps its value.
void ClScript::pushFrame()
{
    const uint32_t frame = saRegisters[REG_TOP];
    if (QzScriptPush(saRegisters[REG_FRAME]))
    {
        saRegisters[REG_FRAME] = frame;
    }
}

// Closes a frame and replaces the arguments with the results. With the frame at 0x1010, 2 argument
// words, the top at 0x1018 and 1 result word, the word at 0x1014 moves to 0x1008 and the top
// becomes 0x100c.
void ClScript::popFrame(int argumentWords, int resultWords)
{
    const uint8_t* frameWord = QzScriptAt(saRegisters[REG_FRAME], 4);
    const uint32_t to = saRegisters[REG_FRAME] - static_cast<uint32_t>(argumentWords) * 4u;
    const uint32_t from = saRegisters[REG_TOP] - static_cast<uint32_t>(resultWords) * 4u;
    if (!frameWord || argumentWords < 0 || resultWords < 0)
    {
        QzScriptFault("return with a frame at 0x%08x", saRegisters[REG_FRAME]);
        return;
    }
    // Read before the copy: with more result words than argument words, the results land on the
    // saved frame word and overwrite it.
    const uint32_t frame = QzReadBE32(frameWord);
    if (resultWords > 0 && !copyBlock(to, from, resultWords * 4))
    {
        return;
    }
    saRegisters[REG_TOP] = to + static_cast<uint32_t>(resultWords) * 4u;
    saRegisters[REG_FRAME] = frame;
}

uint32_t ClScript::getRegister(eRegister r)
{
    // The mask keeps the index within the four registers for whatever value r has.
    return saRegisters[r & 3];
}

void ClScript::setRegister(eRegister r, uint32_t value)
{
    saRegisters[r & 3] = value;
}

unsigned char* ClScript::getCodeSegment()
{
    return ClScript::smMachine.mImage.base() ? QzScriptAt(ClScript::smMachine.mCodeAddr, 1) : nullptr;
}

int ClScript::getCurrentLine()
{
    return ClScript::smMachine.mCurrentLine;
}

// Entry for host code that has a pointer to code rather than an image address. It opens a new
// thread for the object in REG_THIS but keeps the current event name for messages. The offset is
// counted in bytes from codeBase.
void ClScript::execute(unsigned char* codeBase, unsigned int offset)
{
    if (!ClScript::smMachine.mImage.base())
    {
        return;
    }
    ClScriptThreadScope thread(QzScriptHeaderAt(saRegisters[ClScript::REG_THIS]), ClScript::smMachine.mpEventName);
    QzScriptRun(QzToAddress(codeBase), offset);
}

// Limits how many more instructions may run; 0 lifts the limit. The budget is shared by later and
// nested runs, as interpret writes what is left back to mStepsLeft. QzScriptRun picks the counting
// or the plain loop when an invocation starts, so a change made in between takes effect with the
// next one.
void ClScript::hostSetStepBound(uint32_t steps)
{
    smMachine.mStepsLeft = steps;
    smMachine.mbStepBound = steps != 0;
}

namespace
{
// A script call of the running invocation: where the caller goes on.
struct ClScriptReturn
{
    // Decoded instruction after the call, so returning needs no new lookup.
    const ClScriptOp* mpNext;
    // The caller's object as an offset from the image start, like the loop's other registers, and
    // not as an address.
    uint32_t mThis;
    // An address, unlike mThis. It is needed again after the return because suspend stores the
    // next instruction relative to it.
    uint32_t mCodeAddr;
};

// Runs the pre-decoded code from entry until the invocation that codeAddr
// began ends; with table set, only hands out the handlers of the kinds.
//
// The registers live in locals, as offsets from the image's first byte (a
// register may point anywhere: offsets wrap, and every access compares one
// offset against the image's size). They go back to the machine's registers
// whenever something outside the loop can see them: native calls,
// suspension, the end. Script calls stay inside the loop, on calls[].
template <bool tBounded>
#if defined(__GNUC__) && !defined(__clang__)
// GCC would merge the handlers' indirect jumps into one shared jump, which
// every handler then predicts badly.
__attribute__((optimize("no-gcse", "no-crossjumping", "no-tree-slp-vectorize")))
#endif
void interpret(const ClScriptOp* entry, uint32_t codeAddr, ClScriptCode::HandlerTable* table)
{
// A fused handler runs two instructions in one dispatch, which would count as one step. The
// bounded loop therefore does the push by itself and finds the operation, still present as the
// next decoded instruction, on the following dispatch.
#define QZ_FUSED(name) (tBounded ? &&L_PUSH_IMMEDIATE : &&L_IMMEDIATE_##name)
// Operations that take a single word have no form fused with a push, but their places must be
// filled so that the later entries keep their index.
#define QZ_NONE &&L_FAULT_OPCODE
    // clang-format off
    static const void* const scaHandlers[] = {
        &&L_RETURN, &&L_CALL, &&L_NATIVE, &&L_NATIVE, &&L_NATIVE, &&L_NATIVE, &&L_DROP, &&L_RESERVE,           // 0
        &&L_PUSH_THIS, &&L_SUSPEND, &&L_PUSH_BLOCK, &&L_POP_BLOCK, &&L_STORE_IMMEDIATE,
        &&L_PUSH_BLOCK_INDEXED, &&L_POP_BLOCK_INDEXED, &&L_ADD,                                                 // 8
        &&L_SUB, &&L_MUL, &&L_DIV, &&L_MOD, &&L_NEG, &&L_INC, &&L_DEC, &&L_FADD,                                // 16
        &&L_FSUB, &&L_FMUL, &&L_FDIV, &&L_FAULT_OPCODE, &&L_FNEG, &&L_FINC, &&L_FDEC, &&L_NOT,                  // 24
        &&L_AND, &&L_OR, &&L_NE, &&L_EQ, &&L_LT, &&L_LE, &&L_GT, &&L_GE,                                        // 32
        &&L_FNE, &&L_FEQ, &&L_FLT, &&L_FLE, &&L_FGT, &&L_FGE, &&L_JUMP_IF_TRUE, &&L_JUMP_IF_FALSE,              // 40
        &&L_JUMP, &&L_SET_STATE, &&L_FTOI, &&L_ITOF, &&L_MAKE_REF, &&L_LINE, &&L_NOP, &&L_NOP,                  // 48
        // Loads and stores (58, 59) always decode to their base register's form.
        &&L_POP_CALL, &&L_PUSH_CALL, &&L_FAULT_OPCODE, &&L_FAULT_OPCODE,
        &&L_LOAD_INDEXED, &&L_STORE_INDEXED, &&L_NATIVE, &&L_NOP,                                               // 56
        &&L_LOAD_BASE, &&L_LOAD_THIS, &&L_LOAD_FRAME, &&L_LOAD_TOP,                                             // KIND_LOAD
        &&L_STORE_BASE, &&L_STORE_THIS, &&L_STORE_FRAME, &&L_STORE_TOP,                                         // KIND_STORE
        &&L_PUSH_IMMEDIATE, &&L_LINK, &&L_FAULT_OUTSIDE, &&L_FAULT_OPCODE, &&L_FAULT_LENGTH,                    // 72
        // KIND_IMMEDIATE_OPERATION, opcodes 15 to 45: with a step bound, the push runs alone.
        QZ_FUSED(ADD), QZ_FUSED(SUB), QZ_FUSED(MUL), QZ_FUSED(DIV), QZ_FUSED(MOD), QZ_NONE, QZ_NONE, QZ_NONE,   // 15
        QZ_FUSED(FADD), QZ_FUSED(FSUB), QZ_FUSED(FMUL), QZ_FUSED(FDIV), QZ_NONE, QZ_NONE, QZ_NONE, QZ_NONE,     // 23
        QZ_NONE, QZ_FUSED(AND), QZ_FUSED(OR), QZ_FUSED(NE), QZ_FUSED(EQ), QZ_FUSED(LT), QZ_FUSED(LE),           // 31
        QZ_FUSED(GT), QZ_FUSED(GE), QZ_FUSED(FNE), QZ_FUSED(FEQ), QZ_FUSED(FLT), QZ_FUSED(FLE), QZ_FUSED(FGT),  // 38
        QZ_FUSED(FGE),                                                                                          // 45
    };
    // clang-format on
#undef QZ_FUSED
#undef QZ_NONE
    // The table is indexed by kind, so its order has to match ClScriptOp's kinds. The assertion
    // catches a missing or extra entry, but not two that are swapped.
    static_assert(sizeof(scaHandlers) / sizeof(scaHandlers[0]) == ClScriptOp::KIND_COUNT);
    if (table)
    {
        *table = scaHandlers;
        return;
    }

    ClScriptStatics& m = ClScript::smMachine;
    uint8_t* const data = m.mImage.base();
    const uint32_t imageAddr = m.mImage.address();
    // One unsigned comparison against this covers both ends of the image. A register 4 bytes
    // before the image has offset 0xfffffffc, which is larger than size4, and the last valid word
    // starts exactly at size4.
    const uint32_t size4 = m.mImage.size() - 4; // the image holds at least its header
    const uint32_t size8 = m.mImage.size() - 8;
    uint32_t base = 0;
    uint32_t self = 0;
    uint32_t frame = 0;
    uint32_t top = 0;
    // Large enough without a check of its own: L_CALL refuses to go past scMaxExecuteDepth, and
    // mExecuteDepth already includes the invocation that entered this loop.
    ClScriptReturn calls[ClScriptStatics::scMaxExecuteDepth];
    int depth = 0;
    const ClScriptOp* ip = entry;
    // With a host step bound: instructions that may still run, plus one, kept
    // with the registers around calls out.
    [[maybe_unused]] uint64_t steps = 0;

// The step count is one higher than what is left because the dispatch counts down before it runs
// an instruction. With mStepsLeft 3, steps starts at 4, three instructions run and the fourth
// dispatch reaches 0. The 64-bit type keeps the added one from wrapping at the largest budget.
#define QZ_LOAD_REGISTERS()                                                                                            \
    do                                                                                                                 \
    {                                                                                                                  \
        base = saRegisters[ClScript::REG_BASE] - imageAddr;                                                            \
        self = saRegisters[ClScript::REG_THIS] - imageAddr;                                                            \
        frame = saRegisters[ClScript::REG_FRAME] - imageAddr;                                                          \
        top = saRegisters[ClScript::REG_TOP] - imageAddr;                                                              \
        if constexpr (tBounded)                                                                                        \
            steps = uint64_t(m.mStepsLeft) + 1;                                                                        \
    } while (0)
// Must run before anything outside the loop reads the registers, and QZ_LOAD_REGISTERS must follow
// if the loop goes on. In the fault for a used-up budget steps is set to 1 first, so that 0 is
// written here and not a wrapped value.
#define QZ_STORE_REGISTERS()                                                                                           \
    do                                                                                                                 \
    {                                                                                                                  \
        saRegisters[ClScript::REG_BASE] = base + imageAddr;                                                            \
        saRegisters[ClScript::REG_THIS] = self + imageAddr;                                                            \
        saRegisters[ClScript::REG_FRAME] = frame + imageAddr;                                                          \
        saRegisters[ClScript::REG_TOP] = top + imageAddr;                                                              \
        if constexpr (tBounded)                                                                                        \
            m.mStepsLeft = static_cast<uint32_t>(steps - 1);                                                           \
    } while (0)
// The register an instruction names as its base.
#define QZ_REG(r) ((r) == 0 ? base : (r) == 1 ? self : (r) == 2 ? frame : top)
// With a host step bound, every instruction counts, and the handlers are
// found by kind in this instantiation's own table.
#define QZ_DISPATCH()                                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        if constexpr (tBounded)                                                                                        \
        {                                                                                                              \
            if (--steps == 0)                                                                                          \
            {                                                                                                          \
                steps = 1;                                                                                             \
                QZ_FAULT("step bound reached");                                                                        \
            }                                                                                                          \
            goto* scaHandlers[ip->mKind];                                                                              \
        }                                                                                                              \
        else                                                                                                           \
        {                                                                                                              \
            goto * ip->mpHandler;                                                                                      \
        }                                                                                                              \
    } while (0)
#define QZ_NEXT()                                                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        ++ip;                                                                                                          \
        QZ_DISPATCH();                                                                                                 \
    } while (0)
#define QZ_ADDR(offset) ((offset) + imageAddr)
// Leaves the handler at once through stop. The macros below contain it, so a line that looks like
// a plain push or pop can end the loop.
#define QZ_FAULT(...)                                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        QzScriptFault(__VA_ARGS__);                                                                                    \
        goto stop;                                                                                                     \
    } while (0)
#define QZ_WORD(offset) QzReadBE32(data + (offset))
#define QZ_SET_WORD(offset, value) QzWriteBE32(data + (offset), (value))
// The value is evaluated after the bounds check and before the top moves, so it may itself be
// worked out from the old top.
#define QZ_PUSH(value)                                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        if (__builtin_expect(top > size4, 0))                                                                          \
            QZ_FAULT("stack overflow at 0x%08x", QZ_ADDR(top));                                                        \
        QZ_SET_WORD(top, (value));                                                                                     \
        top += 4;                                                                                                      \
    } while (0)
// With the top at offset 0 the subtraction wraps to 0xfffffffc and counts as underflow. The popped
// word stays in memory, since lowering the top is all that removes it.
#define QZ_POP(word)                                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if (__builtin_expect(top - 4 > size4, 0))                                                                      \
            QZ_FAULT("stack underflow at 0x%08x", QZ_ADDR(top));                                                       \
        top -= 4;                                                                                                      \
        word = QZ_WORD(top);                                                                                           \
    } while (0)
// x is the word below the top, y the top word; the result replaces x. The
// decoded instructions move on by `advance`.
#define QZ_BINARY_OF(yWord, result, advance)                                                                           \
    do                                                                                                                 \
    {                                                                                                                  \
        if (__builtin_expect(top - 8 > size8, 0))                                                                      \
            QZ_FAULT("stack underflow at 0x%08x", QZ_ADDR(top));                                                       \
        [[maybe_unused]] const uint32_t xu = QZ_WORD(top - 8);                                                         \
        [[maybe_unused]] const uint32_t yu = (yWord);                                                                  \
        [[maybe_unused]] const int32_t xi = static_cast<int32_t>(xu);                                                  \
        [[maybe_unused]] const int32_t yi = static_cast<int32_t>(yu);                                                  \
        [[maybe_unused]] const float xf = asFloat(xu);                                                                 \
        [[maybe_unused]] const float yf = asFloat(yu);                                                                 \
        QZ_SET_WORD(top - 8, static_cast<uint32_t>(result));                                                           \
        top -= 4;                                                                                                      \
        ip += (advance);                                                                                               \
        QZ_DISPATCH();                                                                                                 \
    } while (0)
// A push of an immediate and the operation after it, in one: y is the
// immediate, not read back from memory; memory ends as the two leave it.
#define QZ_BINARY_AND_IMMEDIATE(result)                                                                                \
    do                                                                                                                 \
    {                                                                                                                  \
        const uint32_t immediate = static_cast<uint32_t>(ip->mA);                                                      \
        QZ_PUSH(immediate);                                                                                            \
        QZ_BINARY_OF(immediate, result, 2);                                                                            \
    } while (0)
// Each two-word operation: the operation alone, and after a push of an immediate.
#define QZ_BINARY(name, result)                                                                                        \
    L_##name : QZ_BINARY_OF(QZ_WORD(top - 4), result, 1);                                                              \
    L_IMMEDIATE_##name : QZ_BINARY_AND_IMMEDIATE(result);
// The top word in place.
#define QZ_UNARY(result)                                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        if (__builtin_expect(top - 4 > size4, 0))                                                                      \
            QZ_FAULT("stack underflow at 0x%08x", QZ_ADDR(top));                                                       \
        [[maybe_unused]] const uint32_t xu = QZ_WORD(top - 4);                                                         \
        [[maybe_unused]] const int32_t xi = static_cast<int32_t>(xu);                                                  \
        [[maybe_unused]] const float xf = asFloat(xu);                                                                 \
        QZ_SET_WORD(top - 4, static_cast<uint32_t>(result));                                                           \
        QZ_NEXT();                                                                                                     \
    } while (0)
// The address is worked out before the push, so with the top as base it refers to the top as it
// was: -4 reads the top word and pushes a copy of it.
#define QZ_LOAD(reg)                                                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        const uint32_t at = (reg) + static_cast<uint32_t>(ip->mA);                                                     \
        if (__builtin_expect(at > size4, 0))                                                                           \
            QZ_FAULT("load from 0x%08x outside the image", QZ_ADDR(at));                                               \
        QZ_PUSH(QZ_WORD(at));                                                                                          \
        QZ_NEXT();                                                                                                     \
    } while (0)
// Here the pop comes first, so with the top as base the address counts from the lowered top. A
// displacement of -4 replaces the word below the popped one: with the top at 0x20, the value comes
// from 0x1c and goes to 0x18.
#define QZ_STORE(reg)                                                                                                  \
    do                                                                                                                 \
    {                                                                                                                  \
        uint32_t value;                                                                                                \
        QZ_POP(value);                                                                                                 \
        const uint32_t at = (reg) + static_cast<uint32_t>(ip->mA);                                                     \
        if (__builtin_expect(at > size4, 0))                                                                           \
            QZ_FAULT("store to 0x%08x outside the image", QZ_ADDR(at));                                                \
        QZ_SET_WORD(at, value);                                                                                        \
        QZ_NEXT();                                                                                                     \
    } while (0)

    QZ_LOAD_REGISTERS();
    QZ_DISPATCH();

// Does what popFrame does, but on the local registers. The saved frame word is read before results
// are copied over it, and the common single result skips the general block copy. The frame word
// holds an address, so it is turned back into an offset.
L_RETURN:
{
    const int32_t arguments = ip->mA;
    const int32_t results = ip->mB;
    if (frame > size4 || arguments < 0 || results < 0)
    {
        QZ_FAULT("return with a frame at 0x%08x", QZ_ADDR(frame));
    }
    const uint32_t savedFrame = QZ_WORD(frame);
    const uint32_t to = frame - static_cast<uint32_t>(arguments) * 4u;
    const uint32_t from = top - static_cast<uint32_t>(results) * 4u;
    if (results == 1)
    {
        if (to > size4 || from > size4)
        {
            QZ_FAULT("block copy of %d bytes from 0x%08x to 0x%08x outside the image", 4, QZ_ADDR(from), QZ_ADDR(to));
        }
        QZ_SET_WORD(to, QZ_WORD(from));
    }
    else if (results > 0 && !copyBlock(QZ_ADDR(to), QZ_ADDR(from), results * 4))
    {
        goto stop;
    }
    top = to + static_cast<uint32_t>(results) * 4u;
    frame = savedFrame - imageAddr;
    goto end;
}
// Enters a script function without recursing on the host. The lowest argument word is the
// reference to the called object, relative to base, and is counted in mB. The code address and the
// decoded target replace the current ones, and calls[] keeps what the end label needs to go back.
L_CALL:
{
    const int32_t arguments = ip->mB;
    const uint32_t ref = top - static_cast<uint32_t>(arguments) * 4u;
    if (ref > size4)
    {
        QZ_FAULT("call with %d arguments below the stack", arguments);
    }
    const uint32_t savedThis = self;
    // Not checked here, since the offset may point anywhere: the handlers that later read or write
    // through self compare it with the image size.
    self = base + QZ_WORD(ref);
    if (top > size4)
    {
        self = savedThis;
        QZ_FAULT("stack overflow at 0x%08x", QZ_ADDR(top));
    }
    // Opens the callee's frame as pushFrame does. The saved word is an address, so native code
    // that calls popFrame and the L_RETURN handler agree on its form.
    QZ_SET_WORD(top, QZ_ADDR(frame));
    frame = top;
    top += 4;
    if (m.mExecuteDepth >= ClScriptStatics::scMaxExecuteDepth)
    {
        self = savedThis;
        QZ_FAULT("script calls nested too deep");
    }
    // Both counters go up: mExecuteDepth limits the nesting, and mThreadDepth makes latent calls
    // inside the callee be refused.
    ++m.mExecuteDepth;
    ++m.mThreadDepth;
    calls[depth++] = {ip + 1, savedThis, codeAddr};
    codeAddr = m.mCodeAddr + static_cast<uint32_t>(ip->mA) * 4u;
    ip = ip->mpTarget;
    QZ_DISPATCH();
}
// The native may push, pop or run further script through the machine's registers, so the local
// copies are stale after the call and are loaded again even when it stopped the thread.
L_NATIVE:
    QZ_STORE_REGISTERS();
    callNative(ip->mOpcode, ip->mA, ip->mB);
    QZ_LOAD_REGISTERS();
    if (m.mStop)
    {
        goto stop;
    }
    QZ_NEXT();
// Moves the top without a check, as does L_RESERVE below. An offset that ends up outside the image
// is caught by the next access through it.
L_DROP:
    top -= static_cast<uint32_t>(ip->mA) * 4u;
    QZ_NEXT();
// The reserved words are not cleared, so they hold whatever was left there until the script stores
// to them.
L_RESERVE:
    top += static_cast<uint32_t>(ip->mA) * 4u;
    QZ_NEXT();
// Pushed relative to base, the form of object reference that L_CALL expects and adds base to
// again.
L_PUSH_THIS:
    QZ_PUSH(self - base);
    QZ_NEXT();
// With mbRunOn set, the thread does not have to wait: the flag is used up and execution goes
// straight on to the next instruction.
L_SUSPEND:
    if (m.mbRunOn)
    {
        m.mbRunOn = false;
        QZ_NEXT();
    }
    QZ_STORE_REGISTERS();
    // The decoded instruction keeps its place in the image, so its offset plus its length gives
    // the address of the next one. Less codeAddr, that is the pc to resume at: code at 0x2000 with
    // a 4-byte instruction at 0x2010 gives 0x14.
    suspend(ip->mA, codeAddr, QZ_ADDR(ip->mOffset) + ip->mLength - codeAddr);
    QZ_LOAD_REGISTERS();
    if (m.mStop)
    {
        goto stop;
    }
    // suspend refuses a thread depth above 1, so no script caller is left in calls[] here and the
    // end label leaves the loop.
    goto end;
L_PUSH_BLOCK:
    if (!copyBlock(QZ_ADDR(top), QZ_ADDR(QZ_REG(ip->mRegister) + static_cast<uint32_t>(ip->mA)), ip->mB))
    {
        goto stop;
    }
    // The size is in bytes, but the top moves by whole words, rounded down: 12 bytes move it by
    // 12. A negative size never gets here, because copyBlock faults on it.
    top += static_cast<uint32_t>(ip->mB / 4) * 4u;
    QZ_NEXT();
L_POP_BLOCK:
{
    // The stack top moves first: with it as the base, the copy goes below the moved top.
    const uint32_t from = top - static_cast<uint32_t>(ip->mB / 4) * 4u;
    const uint32_t to =
        (ip->mRegister == ClScript::REG_TOP ? from : QZ_REG(ip->mRegister)) + static_cast<uint32_t>(ip->mA);
    if (!copyBlock(QZ_ADDR(to), QZ_ADDR(from), ip->mB))
    {
        goto stop;
    }
    top = from;
    QZ_NEXT();
}
// The word goes to the address in the register itself; mA is the value, not a displacement. The
// top moves up by a word whichever register is named, so with the top as base this acts as a push.
L_STORE_IMMEDIATE:
{
    const uint32_t at = QZ_REG(ip->mRegister);
    if (at > size4)
    {
        QZ_FAULT("store at 0x%08x outside the image", QZ_ADDR(at));
    }
    QZ_SET_WORD(at, static_cast<uint32_t>(ip->mA));
    top += 4;
    QZ_NEXT();
}
L_PUSH_IMMEDIATE:
    QZ_PUSH(static_cast<uint32_t>(ip->mA));
    QZ_NEXT();
L_PUSH_BLOCK_INDEXED:
{
    uint32_t index;
    QZ_POP(index);
    // The index is a byte offset and is not scaled by the element size. The sum wraps, so a
    // negative index reaches below the base, and copyBlock checks the final address.
    const uint32_t from = QZ_REG(ip->mRegister) + static_cast<uint32_t>(ip->mA) + index;
    if (!copyBlock(QZ_ADDR(top), QZ_ADDR(from), ip->mB))
    {
        goto stop;
    }
    top += static_cast<uint32_t>(ip->mB / 4) * 4u;
    QZ_NEXT();
}
// The index lies on top of the block, so it has to be popped before the block's start is worked
// out from the top.
L_POP_BLOCK_INDEXED:
{
    uint32_t index;
    QZ_POP(index);
    const uint32_t from = top - static_cast<uint32_t>(ip->mB / 4) * 4u;
    const uint32_t to =
        (ip->mRegister == ClScript::REG_TOP ? from : QZ_REG(ip->mRegister)) + static_cast<uint32_t>(ip->mA) + index;
    if (!copyBlock(QZ_ADDR(to), QZ_ADDR(from), ip->mB))
    {
        goto stop;
    }
    top = from;
    QZ_NEXT();
}
    // Adding, subtracting and multiplying as unsigned gives the same bits as signed arithmetic but
    // wraps on overflow, which would be undefined for int32_t: 0x7fffffff + 1 gives 0x80000000.
    QZ_BINARY(ADD, xu + yu)
    QZ_BINARY(SUB, xu - yu)
    QZ_BINARY(MUL, xu * yu)
    QZ_BINARY(DIV, divide(xi, yi))
    QZ_BINARY(MOD, remainder(xi, yi))
L_NEG:
    QZ_UNARY(0u - xu);
L_INC:
    QZ_UNARY(xu + 1u);
L_DEC:
    QZ_UNARY(xu - 1u);
    // Float results are stored as bits, for a bare float would be converted to an integer by the
    // cast in QZ_BINARY_OF. Division has no test for zero, unlike DIV: 1.0 / 0.0 gives infinity
    // and the script runs on.
    QZ_BINARY(FADD, floatBits(xf + yf))
    QZ_BINARY(FSUB, floatBits(xf - yf))
    QZ_BINARY(FMUL, floatBits(xf * yf))
    QZ_BINARY(FDIV, floatBits(xf / yf))
L_FNEG:
    // Flipping the sign bit negates zero and NaN as well, without any float arithmetic.
    QZ_UNARY(xu ^ 0x80000000u);
L_FINC:
    QZ_UNARY(floatBits(xf + 1.0f));
L_FDEC:
    QZ_UNARY(floatBits(xf - 1.0f));
L_NOT:
    QZ_UNARY(xu == 0 ? 1u : 0u);
    // Both operands are already on the stack, so AND and OR skip no evaluation in the script. The
    // comparisons leave 1 or 0. For floats, a NaN on either side makes FNE give 1 and the other
    // five give 0.
    QZ_BINARY(AND, xu != 0 && yu != 0)
    QZ_BINARY(OR, xu != 0 || yu != 0)
    QZ_BINARY(NE, xi != yi)
    QZ_BINARY(EQ, xi == yi)
    QZ_BINARY(LT, xi < yi)
    QZ_BINARY(LE, xi <= yi)
    QZ_BINARY(GT, xi > yi)
    QZ_BINARY(GE, xi >= yi)
    QZ_BINARY(FNE, !(xf == yf))
    QZ_BINARY(FEQ, xf == yf)
    QZ_BINARY(FLT, xf < yf)
    QZ_BINARY(FLE, xf <= yf)
    QZ_BINARY(FGT, xf > yf)
    QZ_BINARY(FGE, xf >= yf)
L_JUMP_IF_TRUE:
{
    uint32_t test;
    QZ_POP(test);
    ip = test != 0 ? ip->mpTarget : ip + 1;
    QZ_DISPATCH();
}
// Mirror image of L_JUMP_IF_TRUE: the test word is popped whichever way the branch goes, so both
// paths continue with the same stack height.
L_JUMP_IF_FALSE:
{
    uint32_t test;
    QZ_POP(test);
    ip = test == 0 ? ip->mpTarget : ip + 1;
    QZ_DISPATCH();
}
L_JUMP:
L_LINK:
    ip = ip->mpTarget;
    QZ_DISPATCH();
L_SET_STATE:
    // The whole object header must fit in the image, not just the state field. Subtracting on the
    // size side avoids a sum that could wrap for a large self.
    if (self > m.mImage.size() - sizeof(ClObjHeader))
    {
        QZ_FAULT("state change without a current object");
    }
    // The state is a 16-bit big-endian field, so the low half of mA is what gets stored.
    QzWriteBE16(data + self + offsetof(ClObjHeader, mCurrentState), static_cast<uint16_t>(ip->mA));
    QZ_NEXT();
L_FTOI:
    QZ_UNARY(toInt(xf));
L_ITOF:
    QZ_UNARY(floatBits(static_cast<float>(xi)));
// Turns a byte offset on the stack into a reference relative to base. With base at 0x100, the
// frame at 0x400, mA 8 and a word of 0, the result is 0x308, and adding base again leads to 0x408.
L_MAKE_REF:
    QZ_UNARY(xu + (QZ_REG(ip->mRegister) + static_cast<uint32_t>(ip->mA) - base));
L_LINE:
    m.mCurrentLine = ip->mA;
    QZ_NEXT();
L_NOP:
    QZ_NEXT();
L_POP_CALL:
    ClDebugCallStack::popCall();
    QZ_NEXT();
L_PUSH_CALL:
    ClDebugCallStack::pushCall(ip->mA);
    QZ_NEXT();
L_LOAD_BASE:
    QZ_LOAD(base);
L_LOAD_THIS:
    QZ_LOAD(self);
L_LOAD_FRAME:
    QZ_LOAD(frame);
L_LOAD_TOP:
    QZ_LOAD(top);
L_STORE_BASE:
    QZ_STORE(base);
L_STORE_THIS:
    QZ_STORE(self);
L_STORE_FRAME:
    QZ_STORE(frame);
L_STORE_TOP:
    QZ_STORE(top);
L_LOAD_INDEXED:
{
    uint32_t index;
    QZ_POP(index);
    // Computed after the index is popped, so with the top as base the address counts from the
    // lowered top.
    const uint32_t at = QZ_REG(ip->mRegister) + static_cast<uint32_t>(ip->mA) + index;
    if (at > size4)
    {
        QZ_FAULT("load from 0x%08x outside the image", QZ_ADDR(at));
    }
    QZ_PUSH(QZ_WORD(at));
    QZ_NEXT();
}
L_STORE_INDEXED:
{
    uint32_t index;
    uint32_t value;
    // The index was pushed last, so it comes off before the value; swapping the two pops would
    // store the index at an address made from the value.
    QZ_POP(index);
    QZ_POP(value);
    const uint32_t at = QZ_REG(ip->mRegister) + static_cast<uint32_t>(ip->mA) + index;
    if (at > size4)
    {
        QZ_FAULT("store to 0x%08x outside the image", QZ_ADDR(at));
    }
    QZ_SET_WORD(at, value);
    QZ_NEXT();
}
L_FAULT_OUTSIDE:
    QZ_FAULT("code at 0x%08x outside the image", QZ_ADDR(ip->mOffset));
L_FAULT_OPCODE:
    QZ_FAULT("unknown opcode %u at 0x%08x", static_cast<unsigned int>(ip->mOpcode), QZ_ADDR(ip->mOffset));
L_FAULT_LENGTH:
    QZ_FAULT("instruction at 0x%08x runs past the image", QZ_ADDR(ip->mOffset));

end:
    // The invocation ends: back to the script that called it, if any.
    if (depth > 0)
    {
        // Undoes what L_CALL set up, in the callee's place: object, code address, both depth
        // counters and the next instruction. The frame and top were already put back by L_RETURN.
        --depth;
        self = calls[depth].mThis;
        codeAddr = calls[depth].mCodeAddr;
        --m.mExecuteDepth;
        --m.mThreadDepth;
        ip = calls[depth].mpNext;
        QZ_DISPATCH();
    }
    QZ_STORE_REGISTERS();
    return;

stop:
    // The thread stops: every script call it was in returns at once.
    if (depth > 0)
    {
        // Goes straight to the outermost invocation, so self becomes the object this loop was
        // entered with. The counters drop by the calls still open, and QzScriptRun takes off its
        // own one. The frame and top are written out as the fault left them.
        self = calls[0].mThis;
        m.mExecuteDepth -= depth;
        m.mThreadDepth -= depth;
    }
    QZ_STORE_REGISTERS();

#undef QZ_LOAD_REGISTERS
#undef QZ_REG
#undef QZ_STORE_REGISTERS
#undef QZ_DISPATCH
#undef QZ_NEXT
#undef QZ_ADDR
#undef QZ_FAULT
#undef QZ_WORD
#undef QZ_SET_WORD
#undef QZ_PUSH
#undef QZ_POP
#undef QZ_BINARY
#undef QZ_BINARY_OF
#undef QZ_BINARY_AND_IMMEDIATE
#undef QZ_UNARY
#undef QZ_LOAD
#undef QZ_STORE
}
} // namespace

// Runs one invocation, with pc in bytes from codeAddr, and returns when it ends, suspends or
// stops. Natives can get here again from inside interpret, so the depth limit also bounds the
// recursion on the host stack. If the thread has already stopped, nothing runs, but the counters
// still balance.
void QzScriptRun(uint32_t codeAddr, uint32_t pc)
{
    ClScriptStatics& m = ClScript::smMachine;
    if (m.mExecuteDepth >= ClScriptStatics::scMaxExecuteDepth)
    {
        QzScriptFault("script calls nested too deep");
        return;
    }
    ++m.mExecuteDepth;
    ++m.mThreadDepth;
    if (!m.mStop)
    {
        // The lookup takes an offset from the start of the image, so the image address is
        // subtracted from the code address.
        const ClScriptOp* entry = m.mCode.at(codeAddr + pc - m.mImage.address());
        if (entry)
        {
            if (m.mbStepBound)
            {
                interpret<true>(entry, codeAddr, nullptr);
            }
            else
            {
                interpret<false>(entry, codeAddr, nullptr);
            }
        }
        else
        {
            QzScriptFault("no host memory to decode the code at 0x%08x", codeAddr + pc);
        }
    }
    --m.mThreadDepth;
    --m.mExecuteDepth;
}

void QzScriptDecode()
{
    ClScriptStatics& m = ClScript::smMachine;
    ClScriptCode::HandlerTable handlers = nullptr;
    // With a table to fill, interpret returns before it touches the image or the null entry. The
    // addresses belong to the unbounded instantiation, which is why the bounded one looks its
    // handlers up by kind instead.
    interpret<false>(nullptr, 0, &handlers);
    // Every handler of every state of every class: the relocated image is checked.
    std::vector<uint32_t> entries;
    // The class addresses start directly after the table's header, as the handler addresses of a
    // state do after the state's header below.
    const QzBE<uint32_t>* classes = reinterpret_cast<const QzBE<uint32_t>*>(m.mpVTables + 1);
    for (uint32_t c = 0; c < m.mpVTables->mCount.get(); ++c)
    {
        const ClVTable* vt = static_cast<const ClVTable*>(QzFromAddress(classes[c].get()));
        const QzBE<uint32_t>* states = static_cast<const QzBE<uint32_t>*>(QzFromAddress(vt->mpStateTable.get()));
        for (uint32_t s = 0; s < vt->mStateCount.get(); ++s)
        {
            const ClScriptState* state = static_cast<const ClScriptState*>(QzFromAddress(states[s].get()));
            const QzBE<uint32_t>* handler = reinterpret_cast<const QzBE<uint32_t>*>(state + 1);
            for (uint32_t h = 0; h < state->mHandlerCount.get(); ++h)
            {
                // A handler address points to its ClEventHandler header and the code begins right
                // after it. The decoder gets offsets from the start of the image, as at() does in
                // QzScriptRun.
                entries.push_back(handler[h].get() - m.mImage.address() +
                                  static_cast<uint32_t>(sizeof(ClEventHandler)));
            }
        }
    }
    m.mCode.decode(m.mImage.base(), m.mImage.size(), m.mCodeAddr - m.mImage.address(), entries.data(),
                   static_cast<uint32_t>(entries.size()), handlers);
}
