/*
 * Collects the trigger frames that one playback step passes over. Each node is tested against the
 * step, and a hit either adds its segment bits to an existing entry or appends a new one that
 * points into the caller's data, which must outlive the queue's use.
 */
#include "QzEngine/Graphics/Ruvo/TriggerQueue.h"

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Dev/ClDevConsole.h"

void SampleTriggerStream(TriggerQueue* queue, unsigned short from, unsigned short to, bool reverse,
                         const ClAnimTriggerNode* nodes, const ClAnimTriggerData* data, unsigned short count,
                         unsigned short anim, unsigned int segmentMask)
{
    if (reverse)
    {
        // Playing backwards from 30 to 20 is tested as the forward step [20, 30).
        const unsigned short swap = from;
        from = to;
        to = swap;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        if (!QzTimeInStep(nodes[i].mTime.get(), from, to))
        {
            continue;
        }
        const uint32_t bone = nodes[i].mBoneIndex.get();
        bool merged = false;
        for (int e = 0; e < queue->mCount && !merged; ++e)
        {
            TriggerQueue::Entry& entry = queue->maEntry[e];
            if (entry.mAnimId == anim && entry.mBone == bone && entry.mpData == &data[i])
            {
                entry.mSegmentMask |= segmentMask;
                merged = true;
            }
        }
        if (merged)
        {
            continue;
        }
        if (queue->mCount >= static_cast<int>(TriggerQueue::scMaxEntries))
        {
            ClDevConsole::printf("TriggerQueue: {yWARNING}: more than %u trigger frames in one update, dropped\n",
                                 TriggerQueue::scMaxEntries);
            // Going on instead of returning lets later nodes still merge into entries already
            // queued.
            continue;
        }
        queue->maEntry[queue->mCount++] = {anim, bone, segmentMask, &data[i]};
    }
}
