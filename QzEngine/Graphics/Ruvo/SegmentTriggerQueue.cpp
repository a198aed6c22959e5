/*
 * Gathers the start and end events of an update in a fixed array and plays them back to a
 * callback. AddTrigger first tries to merge an event into entries of the same type and animation
 * by or-ing in the segment mask, and takes a new record only when none matches. HandleTriggers
 * leaves the count alone, so the same entries are reported again until reset is called.
 */
#include "QzEngine/Graphics/Ruvo/SegmentTriggerQueue.h"

#include <cstring>

#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzMachine/Dev/ClDevConsole.h"

SegmentTriggerQueue::Record* SegmentTriggerQueue::GetNewTrigger()
{
    if (mCount >= scMaxRecords)
    {
        ClDevConsole::printf("SegmentTriggerQueue: {yWARNING}: more than %u events in one update, dropped\n",
                             scMaxRecords);
        return nullptr;
    }
    Record* record = &maRecord[mCount++];
    std::memset(record, 0, sizeof(Record));
    return record;
}

void SegmentTriggerQueue::AddTrigger(TriggerType type, unsigned int anim, unsigned int segmentMask)
{
    if (type < eStartOfBlend || type > eEndOfAnimationSoon)
    {
        return;
    }
    // Types start at 1 and slots at 0: eEndOfAnimation (4) uses slot 3, and HandleTriggers passes
    // that 3 to the callback.
    const uint32_t slot = static_cast<uint32_t>(type) - 1;
    bool merged = false;
    for (uint32_t i = 0; i < mCount; ++i)
    {
        Slot& s = maRecord[i].maSlot[slot];
        if (s.mActive && s.mAnimId == anim)
        {
            s.mSegmentMask |= segmentMask;
            merged = true;
        }
    }
    if (merged)
    {
        return;
    }
    if (Record* record = GetNewTrigger())
    {
        record->maSlot[slot] = {1, {0, 0, 0}, anim, segmentMask};
    }
}

void SegmentTriggerQueue::HandleTriggers(IRuvoTriggerCallback* callback) const
{
    for (uint32_t i = 0; i < mCount; ++i)
    {
        for (uint32_t slot = 0; slot < scSlots; ++slot)
        {
            const Slot& s = maRecord[i].maSlot[slot];
            if (s.mActive)
            {
                callback->handleAnimTrigger(s.mAnimId, s.mSegmentMask,
                                            static_cast<IRuvoTriggerCallback::TriggerType>(slot), nullptr, 0,
                                            ClVector3d(0.0f, 0.0f, 0.0f), 0, 0, -1);
            }
        }
    }
}
