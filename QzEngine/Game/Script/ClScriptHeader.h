#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

// The records of a compiled script image. The image stays big-endian and is
// used in place: loading turns its stored offsets into console addresses.

// The instruction set. The first byte of an instruction holds the opcode in
// its top six bits and a base register in its low two; A and B are signed
// 16-bit operands in bytes 1-2 and 3-4, I the 32-bit immediate stored as two
// halves, low half first.
enum eScriptOp : uint8_t
{
    OP_RETURN = 0,      // A argument words, B result words
    OP_CALL = 1,        // script function at code word A, B argument words
    OP_CALL_NATIVE = 2, // binding slot at code word A, B argument words
    OP_CALL_METHOD = 3,
    OP_CALL_LATENT = 4,
    OP_CALL_LATENT_METHOD = 5,
    OP_DROP = 6,    // A words
    OP_RESERVE = 7, // A words
    OP_PUSH_THIS = 8,
    OP_SUSPEND = 9,             // I argument words
    OP_PUSH_BLOCK = 10,         // B bytes from base + A
    OP_POP_BLOCK = 11,          // B bytes to base + A
    OP_STORE_IMMEDIATE = 12,    // I at the base register's address
    OP_PUSH_BLOCK_INDEXED = 13, // as OP_PUSH_BLOCK, plus a popped index
    OP_POP_BLOCK_INDEXED = 14,  // as OP_POP_BLOCK, plus a popped index
    OP_ADD = 15,                // integers
    OP_SUB = 16,
    OP_MUL = 17,
    OP_DIV = 18,
    OP_MOD = 19,
    OP_NEG = 20,
    OP_INC = 21,
    OP_DEC = 22,
    OP_FADD = 23, // floats
    OP_FSUB = 24,
    OP_FMUL = 25,
    OP_FDIV = 26,
    OP_UNASSIGNED = 27, // never compiled
    OP_FNEG = 28,
    OP_FINC = 29,
    OP_FDEC = 30,
    OP_NOT = 31, // logical
    OP_AND = 32,
    OP_OR = 33,
    OP_NE = 34, // signed integer compares
    OP_EQ = 35,
    OP_LT = 36,
    OP_LE = 37,
    OP_GT = 38,
    OP_GE = 39,
    OP_FNE = 40, // float compares
    OP_FEQ = 41,
    OP_FLT = 42,
    OP_FLE = 43,
    OP_FGT = 44,
    OP_FGE = 45,
    OP_JUMP_IF_TRUE = 46, // by A from this instruction
    OP_JUMP_IF_FALSE = 47,
    OP_JUMP = 48,
    OP_SET_STATE = 49, // A
    OP_FTOI = 50,
    OP_ITOF = 51,
    OP_MAKE_REF = 52, // adds base + A - memory base to the top word
    OP_LINE = 53,     // I
    OP_NOP5 = 54,
    OP_NOP = 55,
    OP_POP_CALL = 56,  // debugger call list
    OP_PUSH_CALL = 57, // I
    OP_LOAD = 58,      // the word at base + A
    OP_STORE = 59,
    OP_LOAD_INDEXED = 60, // the word at base + A + a popped index
    OP_STORE_INDEXED = 61,
    OP_CALL_ALLOCATOR = 62, // binding slot at code word A, B argument words
    OP_NOP5_OTHER = 63,
    OP_COUNT = 64,
};

// Instruction lengths in bytes by opcode; 0 for the unassigned one.
constexpr uint8_t scaScriptOpLength[OP_COUNT] = {
    5, 5, 5, 5, 5, 5, 3, 3, 1, 5, 5, 5, 5, 5, 5, 1, // 0-15
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, // 16-31
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, // 32-47
    3, 3, 1, 1, 3, 5, 5, 1, 1, 5, 3, 3, 3, 3, 5, 5, // 48-63
};

struct ClScriptHeader
{
    static constexpr int32_t scVersion = 13;
    static constexpr uint16_t scOptionDebug = 0x8000;
    static constexpr uint16_t scOptionEditAndContinue = 0x4000;

    uint8_t maMagic[4];
    QzBE<int32_t> mVersion;
    QzBE<uint32_t> mFileSize;
    QzBE<uint32_t> mNativesOffset;
    QzBE<uint32_t> mCodeOffset;
    QzBE<uint32_t> mVTablesOffset;
    QzBE<uint32_t> mStringTableOffset;
    QzBE<uint32_t> mInstancesOffset;
    QzBE<uint32_t> mStackMemOffset;
    QzBE<uint32_t> mStackTopOffset;
    QzBE<int32_t> mStackSize;
    QzBE<uint16_t> mThreadReserveSize;
    QzBE<uint16_t> mOptions;
    QzBE<uint32_t> mSourceFileId;
};
static_assert(sizeof(ClScriptHeader) == 52);

// A tagged section: four tag bytes and an entry count.
struct ClScriptSection
{
    uint8_t maTag[4];
    QzBE<uint32_t> mCount;
};
static_assert(sizeof(ClScriptSection) == 8);

// One natives or method entry: name, an unread word, the binding slot.
struct ClScriptNativeEntry
{
    static constexpr uint32_t scUnbound = 0xFFFFFFFFu;

    QzBE<uint32_t> mName;
    QzBE<uint32_t> mUnused;
    QzBE<uint32_t> mSlot;
};
static_assert(sizeof(ClScriptNativeEntry) == 12);

struct ClEventHandler
{
    QzBE<uint32_t> mUnused0;
    QzBE<uint32_t> mEvent;
    QzBE<uint32_t> mUnused8;
    // The handler's code starts here.
};
static_assert(sizeof(ClEventHandler) == 12);

struct ClScriptState
{
    QzBE<uint32_t> mUnused0;
    QzBE<uint32_t> mUnused4;
    QzBE<uint32_t> mHandlerCount;
    // mHandlerCount handler addresses follow.
};
static_assert(sizeof(ClScriptState) == 12);

struct ClMethodTable
{
    QzBE<uint32_t> mUnused;
    QzBE<uint32_t> mCount;
    // mCount ClScriptNativeEntry records follow.
};
static_assert(sizeof(ClMethodTable) == 8);

// An object's script-side header in script memory.
struct ClObjHeader
{
    static constexpr uint16_t scWaiting = 0x8000;
    static constexpr uint16_t scDynamic = 0x4000;
    static constexpr uint16_t scInitialized = 0x2;
    static constexpr uint32_t scNoNativeType = 0xDEADBEEFu;

    uint8_t maMagic[4];
    QzBE<uint32_t> mTypeId;
    QzBE<uint32_t> mObjId;
    QzBE<uint32_t> mpName;
    // The native type's SYMBOL until initialised, then the native object's address.
    QzBE<uint32_t> mpNativeObj;
    QzBE<uint32_t> mpVTable;
    QzBE<uint16_t> mCurrentState;
    QzBE<uint16_t> mFlags;
    QzBE<uint32_t> mpThreadReserveTop;
    QzBE<uint32_t> mpThreadReserve;
    // maThisData, the object's script variables, follows.

    bool hasFlag(uint16_t flag) const { return (mFlags.get() & flag) != 0; }
    void setFlag(uint16_t flag, bool on)
    {
        const uint16_t f = mFlags.get();
        mFlags = static_cast<uint16_t>(on ? (f | flag) : (f & ~flag));
    }
    bool isWaiting() const { return hasFlag(scWaiting); }
    bool isDynamic() const { return hasFlag(scDynamic); }
    bool isInitialized() const { return hasFlag(scInitialized); }
    // The second name of the header's class: the native class it builds on.
    // SYMBOL_NULL for a header outside the loaded image or whose class is.
    SYMBOL getBaseTypeId() const;
};
static_assert(sizeof(ClObjHeader) == 36);
