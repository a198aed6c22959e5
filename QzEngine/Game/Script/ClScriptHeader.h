#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/QzBE.h"

// The records of a compiled script image. The image stays big-endian and is
// used in place: loading turns its stored offsets into console addresses.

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
