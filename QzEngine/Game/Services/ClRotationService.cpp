/*
 * Each step advances the path time, finds the quaternion for the current segment and hands it to
 * the owner as angles. Linear paths use the quaternion lerp, splines a weighted sum of keys. The
 * step that ends the path sets the final key before the service is marked done.
 */
#include "QzEngine/Game/Services/ClRotationService.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"

ClQuaternion ClRotationService::key(int index) const
{
    const QzBE<float>* q = mpData->maRotations[index];
    return ClQuaternion{{q[0], q[1], q[2], q[3]}};
}

// Spline rotation keys blend component by component, without normalising.
ClQuaternion ClRotationService::blended(const ClBlend& b) const
{
    ClQuaternion sum{{0.0f, 0.0f, 0.0f, 0.0f}};
    for (int i = 0; i < b.mCount; ++i)
    {
        const ClQuaternion k = key(b.maKeys[i]);
        for (int c = 0; c < 4; ++c)
        {
            sum.maQuaternion[c] += k.maQuaternion[c] * b.maWeights[i];
        }
    }
    return sum;
}

ClQuaternion ClRotationService::interpolate(float t) const
{
    const ClBlend b = blend(t);
    if (mMode != scModeLinear)
    {
        return blended(b);
    }
    ClQuaternion out;
    // Only the key indices of the blend matter here. On a backward pass they are already swapped,
    // so t still runs from 0 to 1.
    ClQuaternion::lerp(key(b.maKeys[0]), key(b.maKeys[1]), t, out);
    return out;
}

ClQuaternion ClRotationService::getSplineRot(unsigned int segment, float t) const
{
    return segment < mNumSegments ? blended(splineBlend(segment, t)) : key(0);
}

void ClRotationService::process(float dt)
{
    ClAttributeObj* const owner = mpOwner;
    if (!owner)
    {
        return;
    }
    mTime += dt;
    const bool running = updateSegment();
    // updateSegment returns false before it would turn the direction, so finalKey still sees the
    // direction of the pass that just ended.
    const ClQuaternion q = running ? interpolate(localTime()) : key(finalKey());
    ClVector3d angles;
    q.get(angles);
    owner->setRotation(angles);
    if (!running)
    {
        setDone(true);
    }
}
