#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"

// The base of one character's record of one state. Records live in the level
// memory and are never destroyed.
class ClStateInstanceData
{
public:
    // Reads the state's aux data.
    virtual void initialize(const ClStateData* pStateData) = 0;

protected:
    ~ClStateInstanceData() = default;
};

// Reads a state's aux items front to back. Once an item does not fit, that
// read and every later one change nothing and answer false, so a record's
// fields past the first failed read keep what they had.
class ClAuxReader
{
public:
    explicit ClAuxReader(const ClStateData* pStateData)
        : mpData(pStateData ? pStateData->mpAuxData.get() : nullptr),
          mDataLen(pStateData ? static_cast<int>(pStateData->mAuxDataLen.get()) : 0), mbOk(pStateData != nullptr)
    {
    }

    bool integer(int& value) { return mbOk = mbOk && ClStateData::eatInteger(&mpData, &mDataLen, &value); }
    bool real(float& value) { return mbOk = mbOk && ClStateData::eatFloat(&mpData, &mDataLen, &value); }
    bool boolean(bool& value) { return mbOk = mbOk && ClStateData::eatBoolean(&mpData, &mDataLen, &value); }
    bool text(char* value, int maxSize)
    {
        return mbOk = mbOk && ClStateData::eatString(&mpData, &mDataLen, value, maxSize);
    }
    // A "nav_types" id, kept as the hash of its name.
    bool navType(SYMBOL& symbol);
    // `count` integers in order.
    bool integers(int* values, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            integer(values[i]);
        }
        return mbOk;
    }

private:
    unsigned char* mpData;
    int mDataLen;
    bool mbOk;
};
