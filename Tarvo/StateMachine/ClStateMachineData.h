#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

class ClImageSpans;
class ClImageView;
class ClInputs;
class InStateCode;
struct ClStateData;

// A weighted target of a rule; after the fix-up `mpState` is the state's
// address, or 0 for none.
struct ClToState
{
    QzBEAddr<ClStateData> mpState;
    QzBE<float> mWeight;
    QzBE<uint32_t> mFlags; // bit 0 attack target, bit 1 block target
};
static_assert(sizeof(ClToState) == 12);

// One node of a rule's expression: opcode, negations and input id packed in
// one word, then the two children's indices in the rule's node array.
struct ClBoolExpData
{
    enum eOpcode
    {
        OP_FALSE = 0,
        OP_TRUE = 1,
        OP_INPUT = 2,
        OP_AND = 3,
        OP_OR = 4,
        OP_XOR = 5,
        OP_FALSE_TOO = 6,
        OP_SINGLE = 7,
    };

    QzBE<uint16_t> mBits;
    uint8_t mBoolExp1Index;
    uint8_t mBoolExp2Index;

    unsigned int getOpcode() const { return mBits.get() >> 13; }
    unsigned int getType() const { return (mBits.get() >> 11) & 3; }
    bool getNot1() const { return (mBits.get() & 0x400) != 0; }
    bool getNot2() const { return (mBits.get() & 0x200) != 0; }
    unsigned int getValue() const { return mBits.get() & 0x1ff; }

    // The truth of node `index` of a rule's nodes; both children of an and,
    // or or exclusive or are always evaluated. The fix-up's tree check bounds
    // the depth.
    static bool evaluate(const ClInputs* pInputs, const ClBoolExpData* paBoolExp, int index);
};
static_assert(sizeof(ClBoolExpData) == 4);

// A rule: its targets, its text and its expression, whose nodes follow the
// 28-byte head.
struct ClRuleData
{
    static constexpr unsigned int scMaxNodes = 256;

    QzBE<int32_t> mRuleIndex;
    QzBE<int32_t> mRuleBranchType;
    QzBE<int32_t> mNumToStates;
    QzBEAddr<ClToState> mpToStates;
    QzBEAddr<const char> mpExpressionString;
    QzBE<int32_t> mExpressionDataLen;
    QzBE<int32_t> mExpressionStartIndex;

    ClBoolExpData* getExpression() { return reinterpret_cast<ClBoolExpData*>(this + 1); }
    const ClBoolExpData* getExpression() const { return reinterpret_cast<const ClBoolExpData*>(this + 1); }
    bool isTrue(const ClInputs* pInputs) const
    {
        return ClBoolExpData::evaluate(pInputs, getExpression(), mExpressionStartIndex.get());
    }
};
static_assert(sizeof(ClRuleData) == 28);

// A state: name, type, timing, its rules in evaluation order and the
// parameter bytes its instance data reads.
struct ClStateData
{
    QzBEAddr<const char> mpName;
    QzBE<int32_t> mStateIndex;
    QzBE<int32_t> mType;
    QzBE<uint32_t> mIsMutexState;
    QzBE<float> mMinTime;
    QzBE<float> mMaxTime;
    QzBE<uint32_t> mAuxDataLen;
    QzBE<int32_t> mNumRules;
    QzBEAddr<QzBEAddr<ClRuleData>> mappRules;
    QzBEAddr<uint8_t> mpAuxData;

    const char* getName() const { return mpName.get(); }
    int getNumRules() const { return mNumRules.get(); }
    const ClRuleData* getRule(int index) const { return mappRules.get()[index].get(); }

    // Readers of the aux data, front to back in 4-byte items. Each answers
    // false and changes nothing when the item does not fit in `*pDataLen`.
    static bool eatInteger(unsigned char** pData, int* pDataLen, int* pValue);
    static bool eatFloat(unsigned char** pData, int* pDataLen, float* pValue);
    static bool eatBoolean(unsigned char** pData, int* pDataLen, bool* pValue);
    // A string and its terminator, padded to 4 bytes; also false when it does
    // not fit in `maxSize` or ends past `*pDataLen`.
    static bool eatString(unsigned char** pData, int* pDataLen, char* pValue, int maxSize);
};
static_assert(sizeof(ClStateData) == 40);

// A state-machine blob as the machines see it, relocated in place once by its
// asset: three tables (strings, rules, states) of offsets that become
// addresses. The fix-up checks every count, offset and index first; a blob
// that breaks its bounds is refused with a log line and left as it was.
class ClStateMachineData
{
public:
    ClStateMachineData() = default;
    virtual ~ClStateMachineData() = default;

    virtual void initialize() {}
    virtual void reset() {}
    // The state code of a type id; null for an id without one.
    virtual InStateCode* getStateCode(int type) = 0;

    // `spans` is scratch for the check that no two relocated records share bytes.
    bool fixup(const ClImageView& image, ClImageSpans& spans);

    // No range check: the index comes from the blob's own checked tables.
    ClStateData* getState(int index) const { return mappStates[index].get(); }
    ClRuleData* getRule(int index) const { return mappRules[index].get(); }
    const char* getString(int index) const { return mappStringTable[index].get(); }

    // A reference the fix-up wrote, as a host pointer: every one lies inside
    // the blob, so the blob's own base stands in for the general conversion
    // on the machines' hot path.
    template <typename T> T* inBlob(const QzBEAddr<T>& field) const
    {
        const uint32_t address = field.raw();
        return address ? reinterpret_cast<T*>(mpBlob + (address - mBlobAddress)) : nullptr;
    }
    const ClRuleData* getStateRule(const ClStateData* state, int index) const
    {
        return inBlob(inBlob(state->mappRules)[index]);
    }

    int mNumRules = 0;
    QzBEAddr<ClRuleData>* mappRules = nullptr;
    int mNumStates = 0;
    QzBEAddr<ClStateData>* mappStates = nullptr;
    int mNumStrings = 0;
    QzBEAddr<const char>* mappStringTable = nullptr;
    uint8_t* mpMachineData = nullptr;
    uint8_t* mpBlob = nullptr;
    QzAddress mBlobAddress = 0;
};
