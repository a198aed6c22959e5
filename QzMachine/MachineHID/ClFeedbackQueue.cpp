/*
 * Keeps rumble requests in a fixed array sorted by strength, so the one that drives the motor is
 * in slot 0. Adding shifts weaker entries down and removing shifts them up, which keeps the used
 * slots together at the front; tick relies on that to stop at the first empty one.
 */
#include "QzMachine/MachineHID/ClFeedbackQueue.h"

// Equal strength is decided by the time left, and a full tie favours the new request. An empty
// slot has strength 0 and duration -1, so a request of strength 0 lasting 5 seconds still takes
// it.
bool ClFeedbackQueue::ClRequestNode::hasPriority(const ClRequestNode& other) const
{
    if (!isEnabled() || mIntensity < other.mIntensity)
    {
        return false;
    }
    if (mIntensity > other.mIntensity)
    {
        return true;
    }
    return mDuration >= other.mDuration;
}

ClFeedbackQueue::RequestId ClFeedbackQueue::addRequest(float intensity, float duration)
{
    ClRequestNode node;
    node.mId = ++mLastId;
    node.mIntensity = intensity;
    node.mDuration = duration;
    for (unsigned int slot = 0; slot < scSlotCount; ++slot)
    {
        if (node.hasPriority(maSlots[slot]))
        {
            // Copies from the back so that no entry is overwritten before it has moved; the one in
            // the last slot drops out.
            for (unsigned int i = scSlotCount - 1; i > slot; --i)
            {
                maSlots[i] = maSlots[i - 1];
            }
            maSlots[slot] = node;
            return node.mId;
        }
    }
    return InForceFeedbackModule::NO_REQUEST;
}

void ClFeedbackQueue::removeSlot(unsigned int index)
{
    for (unsigned int i = index; i + 1 < scSlotCount; ++i)
    {
        maSlots[i] = maSlots[i + 1];
    }
    maSlots[scSlotCount - 1].reset();
}

void ClFeedbackQueue::removeRequest(RequestId id)
{
    // Empty slots carry this id, so the search would otherwise match one.
    if (id == InForceFeedbackModule::NO_REQUEST)
    {
        return;
    }
    for (unsigned int i = 0; i < scSlotCount; ++i)
    {
        if (maSlots[i].mId == id)
        {
            removeSlot(i);
            return;
        }
    }
}

void ClFeedbackQueue::tick(float, float gameDt)
{
    for (unsigned int i = 0; i < scSlotCount && maSlots[i].isEnabled();)
    {
        maSlots[i].tick(gameDt);
        // A request at exactly 0.0 lives for one more tick: 0.5 seconds at steps of 0.25 goes
        // 0.25, 0.0, -0.25 and leaves on the third.
        if (maSlots[i].mDuration < 0.0f)
        {
            // The next request has moved into this slot, so the index stays.
            removeSlot(i);
        }
        else
        {
            ++i;
        }
    }
}

void ClFeedbackQueue::reset()
{
    for (ClRequestNode& slot : maSlots)
    {
        slot.reset();
    }
}
