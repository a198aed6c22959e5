#pragma once
#include <cstdint>

#include "QzMachine/Signals/Translation/ClDataSource.h"

// SEQUENCE(guard, SET(...), STEPS(...)): true in the evaluation that completes a
// sequence of single presses out of the watched set. Each press must be released
// before the next counts; two watched signals at once, a wrong one, more than
// four seconds of game time between presses, or the guard released while nothing
// is pressed start the sequence again.
class ClSequenceFilter : public ClBooleanSource
{
public:
    static constexpr float scStepTimeout = 4.0f;

    // The arrays hold the given capacities and start null.
    ClSequenceFilter(uint32_t setCapacity, ClBooleanSource** setElements, uint32_t stepCapacity,
                     ClBooleanSource** steps);

    void setGuard(ClBooleanSource* guard) { mpGuard = guard; }
    // An element beyond the capacity is ignored.
    void addSetElement(ClBooleanSource* element);
    void addStep(ClBooleanSource* step);

    bool getBooleanValue(const ClSignalSource* source) override;
    // Forgets the progress only; the children keep theirs.
    void reset() override;

private:
    uint32_t mCurrentStep;
    uint32_t mStepCapacity;
    uint32_t mSetCapacity;
    uint32_t mSetCount;
    uint32_t mStepCount;
    float mTimer;
    ClBooleanSource* mpGuard;
    ClBooleanSource** mpSetElements;
    ClBooleanSource** mpSteps;
    bool mWaitingForRelease;
};
