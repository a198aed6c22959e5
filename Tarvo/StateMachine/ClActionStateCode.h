#pragma once
#include <cstdint>

#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClStateMachine;

// The base of the action codes: each action is one stateless object whose
// steps do nothing until it gives its own. Helpers act on the record of the
// machine's current state.
class ClActionStateCode : public InStateCode
{
public:
    void enter(ClStateMachine*) override {}
    void tick(ClStateMachine*, float) override {}
    void exit(ClStateMachine*, int) override {}
    virtual void tickCollision(ClStateMachine*, float) {}
    // The class name without its "Cl".
    virtual const char* getName() const = 0;

    // One wrap each way into (-pi, pi): at or above pi loses two pi, then at
    // or below minus pi gains two pi.
    static void clampHeading(float& heading);
    // The heading of a character facing (-x, -y).
    static float calcHeading(float x, float y);

    // Bits 0 to 31 of the current record's flags; others read false and change nothing.
    static bool isFlagSet(ClStateMachine* pContext, unsigned int bit);
    static void setFlag(ClStateMachine* pContext, unsigned int bit);
    static void clrFlag(ClStateMachine* pContext, unsigned int bit);
    static void clrAllFlags(ClStateMachine* pContext);

protected:
    ~ClActionStateCode() = default;
};

// The base of every action's record: flags private to the action and an
// animation id (-1 none).
class ClActionStateInstanceData : public ClStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override { begin(pStateData); }

    uint32_t mFlags;
    int mAnimId;

protected:
    ~ClActionStateInstanceData() = default;
    // The base fields' start values, and the reader of the state's aux data.
    ClAuxReader begin(const ClStateData* pStateData)
    {
        mFlags = 0;
        mAnimId = -1;
        return ClAuxReader(pStateData);
    }
};
