#pragma once
#include <cstdint>

struct ClAnimTriggerData;
struct ClAnimTriggerNode;

// The trigger frames passed in one skeleton update, one entry per frame and
// animation with the mask of every segment that passed it.
struct TriggerQueue
{
    static constexpr uint32_t scMaxEntries = 64;

    struct Entry
    {
        uint16_t mAnimId;
        uint32_t mBone;
        uint32_t mSegmentMask;
        const ClAnimTriggerData* mpData;
    };

    int mCount = 0;
    Entry maEntry[scMaxEntries];
};

// Adds the trigger frames of one animation that lie in [from, to) (wrapping
// when from > to; exchanged when reverse). A full queue drops with a log line.
void SampleTriggerStream(TriggerQueue* queue, unsigned short from, unsigned short to, bool reverse,
                         const ClAnimTriggerNode* nodes, const ClAnimTriggerData* data, unsigned short count,
                         unsigned short anim, unsigned int segmentMask);

// True when time t lies in the step [from, to), which wraps when from > to.
inline bool QzTimeInStep(unsigned int t, unsigned int from, unsigned int to)
{
    return from <= to ? from <= t && t < to : t >= from || t < to;
}
