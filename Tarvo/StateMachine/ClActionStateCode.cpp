/*
 * Wraps and computes headings in radians, and reads or changes the flag bits of the current action
 * record. The flag helpers look the record up through the machine on each call, so without a
 * machine or a record they read false or change nothing.
 */
#include "Tarvo/StateMachine/ClActionStateCode.h"

#include <cmath>

#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
constexpr float scPi = 3.1415927f;
constexpr float scTwoPi = 6.2831855f;

// The cast is unchecked: the machine's records must derive from ClActionStateInstanceData.
ClActionStateInstanceData* record(ClStateMachine* pContext)
{
    return pContext ? static_cast<ClActionStateInstanceData*>(pContext->getCurInstanceData()) : nullptr;
}
} // namespace

void ClActionStateCode::clampHeading(float& heading)
{
    if (heading >= scPi)
    {
        heading -= scTwoPi;
    }
    // Tested after the first wrap: exactly pi drops to minus pi above and returns to pi here.
    // There is one wrap at most in a direction, so 10 ends near 3.72.
    if (heading <= -scPi)
    {
        heading += scTwoPi;
    }
}

float ClActionStateCode::calcHeading(float x, float y)
{
    float heading = std::atan2(-x, y);
    clampHeading(heading);
    return heading;
}

bool ClActionStateCode::isFlagSet(ClStateMachine* pContext, unsigned int bit)
{
    const ClActionStateInstanceData* data = record(pContext);
    return data && bit < 32 && (data->mFlags & (1u << bit)) != 0;
}

void ClActionStateCode::setFlag(ClStateMachine* pContext, unsigned int bit)
{
    ClActionStateInstanceData* data = record(pContext);
    if (data && bit < 32)
    {
        data->mFlags |= 1u << bit;
    }
}

void ClActionStateCode::clrFlag(ClStateMachine* pContext, unsigned int bit)
{
    ClActionStateInstanceData* data = record(pContext);
    if (data && bit < 32)
    {
        data->mFlags &= ~(1u << bit);
    }
}

void ClActionStateCode::clrAllFlags(ClStateMachine* pContext)
{
    if (ClActionStateInstanceData* data = record(pContext))
    {
        data->mFlags = 0;
    }
}
