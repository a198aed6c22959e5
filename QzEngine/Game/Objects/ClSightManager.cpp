/*
 * Keeps one shared sight state and turns it into alphas. setState, setUsingStone and setCone store
 * requests; from these, and from the persistent store for eByCharacter, tick works out the
 * internal state that getTargetAlpha reads. A new mode therefore shows in the alphas after the
 * next tick. updateObjectState then moves an object one step toward its target, or straight to it.
 */
#include "QzEngine/Game/Objects/ClSightManager.h"

#include <cmath>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMath/ClSymbol.h"

namespace
{
constexpr float scPi = 3.14159265358979323846f;
constexpr float scTwoPi = 2.0f * scPi;

// Angles are radians away from the cone heading: full alpha up to the inner one, none beyond the
// outer one, before the distance fade.
struct ClConeProperties
{
    float mNearInnerAngle;
    float mNearOuterAngle;
    float mFarInnerAngle;
    float mFarOuterAngle;
    float mNearDistance;
    float mFarDistance;
    float mFadeOutStartDistance;
    float mFadeOutEndDistance;
    float mFadeInRate;
    float mFadeOutRate;
};
// The near angles, 3.3 and 3.4, exceed pi, so up to 10 units the angle does not dim anything. From
// 15 units on, alpha falls from 1 at 0.4 radians to 0 at 1.6.
constexpr ClConeProperties scConeProperties = {3.3f, 3.4f, 0.4f, 1.6f, 10.0f, 15.0f, 0.0f, 100.0f, 20.0f, 20.0f};

// The sight level keys of the three playable characters, by character number - 1.
constexpr char scaCharacterSightKeys[3][64] = {
    "/Game/Characters/Tavik/Sight",
    "/Game/Characters/Orrin/Sight",
    "/Game/Characters/Brenna/Sight",
};

struct ClSightData
{
    int smState = 0;
    int smInternalState = 0;
    bool smbUsingStone = false;
    int smResetTimer = 0;
    ClVector3d mConeApex{0.0f, 0.0f, 0.0f};
    float mConeHeading = 0.0f;
};
ClSightData sSight;

int storeInt(const char* key)
{
    return *ClPersistentStore::sCurrentStore.getIntData(ClPersistentStore::getIndex(QzMakeSymbol(key)));
}
} // namespace

float lerpFloat(float a, float b, float x, float x0, float x1)
{
    const float t = (x - x0) / (x1 - x0);
    if (t < 0.0f)
    {
        return a;
    }
    if (t > 1.0f)
    {
        return b;
    }
    return a + t * (b - a);
}

void QzClampHeading(float& heading)
{
    // At most one turn is added or taken off: 4.0 becomes about -2.28, but a value several turns
    // out stays out of range.
    if (heading >= scPi)
    {
        heading -= scTwoPi;
    }
    if (heading <= -scPi)
    {
        heading += scTwoPi;
    }
}

float QzCalcHeading(float x, float y)
{
    // Zero is along +y and positive angles turn toward -x: (-1, 0) gives about 1.57.
    float heading = static_cast<float>(std::atan2(static_cast<double>(-x), static_cast<double>(y)));
    QzClampHeading(heading);
    return heading;
}

void ClSightManager::setState(int state, bool reset)
{
    sSight.smState = state;
    if (reset)
    {
        // Until the next tick clears it, this makes updateObjectState jump to the target instead
        // of fading.
        sSight.smResetTimer = 1;
    }
}

int ClSightManager::getState()
{
    return sSight.smState;
}

bool ClSightManager::isUsingStone()
{
    return sSight.smbUsingStone;
}

void ClSightManager::setUsingStone(bool on)
{
    sSight.smbUsingStone = on;
    sSight.smResetTimer = 1;
}

void ClSightManager::setCone(const ClVector3d& apex, float heading)
{
    sSight.mConeApex = apex;
    sSight.mConeHeading = heading;
}

void ClSightManager::tick(float)
{
    sSight.smResetTimer = 0;
    sSight.smInternalState = sSight.smState;
    if (sSight.smState != eByCharacter)
    {
        return;
    }
    const int character = storeInt("/Player/Character");
    if (character < 1 || character > 3)
    {
        // Leaving here for numbers outside 1 to 3 keeps the key index below within 0 to 2.
        sSight.smInternalState = eSeen;
        return;
    }
    switch (storeInt(scaCharacterSightKeys[character - 1]))
    {
    case 0:
        sSight.smInternalState = eUnseen;
        break;
    case 1:
        sSight.smInternalState = sSight.smbUsingStone ? eCone : eUnseen;
        break;
    case 2:
        sSight.smInternalState = eCone;
        break;
    case 3:
        sSight.smInternalState = eSeen;
        break;
    // The mode stays eByCharacter as copied above, and getTargetAlpha handles it like the cone.
    default:
        break;
    }
}

float ClSightManager::getTargetAlpha(const ClVector3d& position)
{
    if (sSight.smInternalState == eUnseen)
    {
        return 0.0f;
    }
    if (sSight.smInternalState == eSeen)
    {
        return 1.0f;
    }
    const ClConeProperties& c = scConeProperties;
    const ClVector3d d = sSight.mConeApex - position;
    const float r = d.magnitude3d();
    float a = sSight.mConeHeading - QzCalcHeading(d.x, d.y);
    // The headings can lie on either side of the pi seam: 3.0 - (-3.0) = 6.0 becomes about -0.28,
    // the short way round.
    if (a > scPi)
    {
        a -= scTwoPi;
    }
    else if (a < -scPi)
    {
        a += scTwoPi;
    }
    const float alpha = std::fabs(a);
    const float range = r > 0.0f ? lerpFloat(1.0f, 0.0f, r, c.mFadeOutStartDistance, c.mFadeOutEndDistance) : 1.0f;
    float inner = c.mFarInnerAngle;
    float outer = c.mFarOuterAngle;
    if (r < c.mFarDistance)
    {
        // At r = 12.5 both blends are halfway, so inner is 1.85 and outer 2.5.
        inner = lerpFloat(c.mNearInnerAngle, c.mFarInnerAngle, r, c.mNearDistance, c.mFarDistance);
        outer = lerpFloat(c.mNearOuterAngle, c.mFarOuterAngle, r, c.mNearDistance, c.mFarDistance);
    }
    return range * lerpFloat(1.0f, 0.0f, alpha, inner, outer);
}

float ClSightManager::adjustAlpha(float current, float target)
{
    const float rate = current > target ? scConeProperties.mFadeOutRate : scConeProperties.mFadeInRate;
    if (!(rate > 0.01f))
    {
        return target;
    }
    if (current > target)
    {
        // The rate counts calls, not seconds: 20 gives steps of 0.05. The clamp stops an
        // overshoot, so 0.02 fades to a target of 0 rather than to -0.03.
        const float next = current - 1.0f / rate;
        return next < target ? target : next;
    }
    const float next = current + 1.0f / rate;
    return next > target ? target : next;
}

void ClSightManager::updateObjectState(const ClVector3d& position, QzObjectState& state, QzObjectStateParams& params)
{
    const float target = getTargetAlpha(position);
    if (!state.mbInitialized || sSight.smResetTimer == 1)
    {
        state.mbInitialized = true;
        params.mOutputTargetAlpha = target;
        return;
    }
    params.mOutputTargetAlpha = adjustAlpha(params.mInputCurrentAlpha, target);
}

int ClSightManager::getInternalState()
{
    return sSight.smInternalState;
}

void ClSightManager::hostReset()
{
    sSight = ClSightData{};
}
