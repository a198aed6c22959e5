#pragma once
#include <cstdint>

class IRuvoTriggerCallback;

// The start and end events of one skeleton update, the same event of several
// body segments merged into one entry with their mask.
class SegmentTriggerQueue
{
public:
    enum TriggerType
    {
        eStartOfBlend = 1,
        eEndOfBlend = 2,
        eStartOfAnimation = 3,
        eEndOfAnimation = 4,
        eEndOfAnimationSoon = 5
    };
    static constexpr uint32_t scMaxRecords = 16;
    static constexpr uint32_t scSlots = 5;

    struct Slot
    {
        uint8_t mActive;
        uint8_t maPad[3];
        uint32_t mAnimId;
        uint32_t mSegmentMask;
    };
    struct Record
    {
        Slot maSlot[scSlots];
    };

    void reset() { mCount = 0; }
    uint32_t getCount() const { return mCount; }
    // The next record with its slots cleared; null with a log line when all 16 are taken.
    Record* GetNewTrigger();
    void AddTrigger(TriggerType type, unsigned int anim, unsigned int segmentMask);
    // Reports every entry in record order, slots in type order; keeps them.
    void HandleTriggers(IRuvoTriggerCallback* callback) const;

private:
    Record maRecord[scMaxRecords];
    uint32_t mCount = 0;
};
