/*
 * Tracks progress through an ordered list of presses, one evaluation at a time. Each evaluation
 * first ages the timer, then counts the active set elements, and only a single fresh press is
 * compared with the current step. A match advances mCurrentStep, and a mismatch goes through
 * reset(). The timer counts clock deltas per call, so the filter expects one evaluation per frame.
 */
#include "QzMachine/Signals/Translation/ClSequenceFilter.h"

#include "QzMachine/Clock/ClClock.h"

ClSequenceFilter::ClSequenceFilter(uint32_t setCapacity, ClBooleanSource** setElements, uint32_t stepCapacity,
                                   ClBooleanSource** steps)
    : mCurrentStep(0), mStepCapacity(stepCapacity), mSetCapacity(setCapacity), mSetCount(0), mStepCount(0),
      mTimer(0.0f), mpGuard(nullptr), mpSetElements(setElements), mpSteps(steps), mWaitingForRelease(false)
{
    for (uint32_t i = 0; mpSetElements && i < mSetCapacity; ++i)
    {
        mpSetElements[i] = nullptr;
    }
    for (uint32_t i = 0; mpSteps && i < mStepCapacity; ++i)
    {
        mpSteps[i] = nullptr;
    }
}

void ClSequenceFilter::addSetElement(ClBooleanSource* element)
{
    if (mpSetElements && mSetCount < mSetCapacity)
    {
        mpSetElements[mSetCount++] = element;
    }
}

void ClSequenceFilter::addStep(ClBooleanSource* step)
{
    if (mpSteps && mStepCount < mStepCapacity)
    {
        mpSteps[mStepCount++] = step;
    }
}

bool ClSequenceFilter::getBooleanValue(const ClSignalSource* source)
{
    if (mStepCapacity == 0 || !mpSteps || !source)
    {
        return false;
    }
    // Time counts only once a step has matched, so the first press may take as long as it likes.
    if (mCurrentStep != 0)
    {
        mTimer += ClClock::getDeltaSec();
        if (mTimer > scStepTimeout)
        {
            reset();
            return false;
        }
    }

    uint32_t pressed = 0;
    for (uint32_t i = 0; i < mSetCount; ++i)
    {
        if (mpSetElements[i] && mpSetElements[i]->getBooleanValue(source))
        {
            ++pressed;
        }
    }

    if (pressed == 0)
    {
        // The evaluation that sees the release only clears the flag; the guard is asked from the
        // next idle one on.
        if (mWaitingForRelease)
        {
            mWaitingForRelease = false;
        }
        else if (mpGuard && !mpGuard->getBooleanValue(source))
        {
            reset();
        }
        return false;
    }
    if (pressed > 1)
    {
        reset();
        return false;
    }
    if (mWaitingForRelease)
    {
        return false;
    }

    mWaitingForRelease = true;
    // A step not filled in counts as a wrong press.
    ClBooleanSource* step = mCurrentStep < mStepCount ? mpSteps[mCurrentStep] : nullptr;
    if (step && step->getBooleanValue(source))
    {
        ++mCurrentStep;
        mTimer = 0.0f;
        // Completion is measured against the capacity, not mStepCount: with capacity 3 and two
        // steps added, the third press finds no step and the sequence cannot complete.
        if (mCurrentStep == mStepCapacity)
        {
            reset();
            return true;
        }
        return false;
    }
    reset();
    return false;
}

void ClSequenceFilter::reset()
{
    mCurrentStep = 0;
    mTimer = 0.0f;
    mWaitingForRelease = false;
}
