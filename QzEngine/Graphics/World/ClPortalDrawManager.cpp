/*
 * Keeps one record per teleportal and moves its scale and rotation rate towards goals over time.
 * initialize sets the capacity, addPortal fills the records in order, the two goal setters start a
 * change, and tick advances the running changes and turns each portal. Drawing code reads the
 * result by portal id. All of it shares one static list, so initialize has to come before
 * addPortal.
 */
#include "QzEngine/Graphics/World/ClPortalDrawManager.h"

#include <cmath>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct ClPortalParams
{
    int mPortalId;
    float mScaleDuration;
    float mScaleGoal;
    float mScaleTime; // -1 when no change runs
    float mScale;
    // Signed change of mScale per second, worked out once when the goal is set.
    float mScaleRate;
    float mRotationDuration;
    float mRotationRateGoal;
    float mRotationTime; // -1 when no change runs
    float mRotationRate;
    float mRotation;
    float mRotationAcceleration;
};
static_assert(sizeof(ClPortalParams) == 48);

struct ClPortalDrawManagerData
{
    int mTotalParamCount;
    int mCurrentParamCount;
    ClPortalParams* mpParamList;
};
ClPortalDrawManagerData sData;

constexpr float scTwoPi = 6.28318530718f;

// All operations act on the last record with the id.
ClPortalParams* find(int id)
{
    // Searching from the end makes the later of two portals with the same id the one that is
    // steered and drawn.
    for (int i = sData.mCurrentParamCount - 1; i >= 0; --i)
    {
        if (sData.mpParamList[i].mPortalId == id)
        {
            return &sData.mpParamList[i];
        }
    }
    return nullptr;
}
// One step of a change that runs: `value` moves at `rate` until the duration
// has passed, then takes the goal and the change stops.
void towardGoal(float& time, float duration, float goal, float rate, float& value, float seconds)
{
    if (time < 0.0f)
    {
        return;
    }
    time += seconds;
    if (time > duration)
    {
        // Taking the goal itself removes the rounding and the overshoot of the summed steps, since
        // the last step seldom ends exactly on the duration.
        value = goal;
        time = -1.0f;
    }
    else
    {
        value += rate * seconds;
    }
}
} // namespace

bool ClPortalDrawManager::initialize(int count)
{
    // Clearing first means that a failed allocation leaves a capacity of 0: addPortal then refuses
    // and the other calls find no record.
    sData = {};
    if (count <= 0)
    {
        return true;
    }
    sData.mpParamList = static_cast<ClPortalParams*>(ClMemory::allocate(sizeof(ClPortalParams) * uint32_t(count), 16));
    if (!sData.mpParamList)
    {
        ClDevConsole::printf("ClPortalDrawManager: {rERROR}: no memory for %d portals\n", count);
        return false;
    }
    sData.mTotalParamCount = count;
    return true;
}

bool ClPortalDrawManager::addPortal(int id, float scale, float rotationRate)
{
    if (sData.mCurrentParamCount >= sData.mTotalParamCount)
    {
        ClDevConsole::printf("ClPortalDrawManager: {rERROR}: portal %d past the %d set up\n", id,
                             sData.mTotalParamCount);
        return false;
    }
    ClPortalParams& params = sData.mpParamList[sData.mCurrentParamCount++];
    // Clears the fields not set below, so the rotation starts at 0.
    params = {};
    params.mPortalId = id;
    params.mScale = scale;
    params.mScaleTime = -1.0f;
    params.mRotationRate = rotationRate;
    params.mRotationTime = -1.0f;
    return true;
}

void ClPortalDrawManager::setGoalScaling(int id, float seconds, float goal)
{
    ClPortalParams* params = find(id);
    if (!params)
    {
        return;
    }
    params->mScaleTime = 0.0f;
    params->mScaleDuration = seconds;
    params->mScaleGoal = goal;
    // With 0 seconds this is infinite, or not a number when the scale is already at the goal, and
    // the negated test below catches both. From 1 to 3 in 4 seconds the rate is 0.5 and animates;
    // in 1 second it is 2 and jumps.
    params->mScaleRate = (goal - params->mScale) / seconds;
    // Too fast to animate (or no time at all): the goal at once.
    if (!(std::fabs(params->mScaleRate) <= 1.0f))
    {
        params->mScale = goal;
        params->mScaleTime = -1.0f;
    }
}

void ClPortalDrawManager::setGoalRotationRate(int id, float seconds, float goal)
{
    ClPortalParams* params = find(id);
    if (!params)
    {
        return;
    }
    params->mRotationTime = 0.0f;
    params->mRotationDuration = seconds;
    params->mRotationRateGoal = goal;
    if (seconds > 0.0f)
    {
        params->mRotationAcceleration = (goal - params->mRotationRate) / seconds;
    }
    else
    {
        params->mRotationRate = goal;
        params->mRotationTime = -1.0f;
    }
}

void ClPortalDrawManager::tick(float seconds)
{
    for (int i = 0; i < sData.mCurrentParamCount; ++i)
    {
        ClPortalParams& params = sData.mpParamList[i];
        towardGoal(params.mScaleTime, params.mScaleDuration, params.mScaleGoal, params.mScaleRate, params.mScale,
                   seconds);
        towardGoal(params.mRotationTime, params.mRotationDuration, params.mRotationRateGoal,
                   params.mRotationAcceleration, params.mRotationRate, seconds);
        // The rate has already moved in this tick, so the angle uses the new one. fmod keeps the
        // sign, so a negative rate gives angles between minus two pi and 0.
        params.mRotation = std::fmod(params.mRotation + params.mRotationRate * seconds, scTwoPi);
    }
}

void ClPortalDrawManager::getPortalDrawParams(int id, float& scale, float& rotation)
{
    const ClPortalParams* params = find(id);
    // An id without a record is drawn at its plain size and unrotated.
    scale = params ? params->mScale : 1.0f;
    rotation = params ? params->mRotation : 0.0f;
}

int ClPortalDrawManager::getPortalCount()
{
    return sData.mCurrentParamCount;
}
