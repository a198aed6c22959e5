/*
 * Runs several shakes side by side in parallel arrays, where one index is one shake and a duration
 * of zero marks a free slot. setCameraShake claims a slot and returns its index, which
 * followCamera and stop then take. The tick ages the shakes and adds random jolts to the position
 * already in the output, while stop removes the component once no slot is running.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"

#include "QzMath/QzMathFunc.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

ClCamComponent_Shake::ClCamComponent_Shake(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner)
{
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < scMaxShakes; ++i)
    {
        mvEpicenter[i] = zero;
        mvAmplitude[i] = zero;
        mfDuration[i] = 0.0f;
        mfFrequency[i] = 0.0f;
        mfRadius[i] = 0.0f;
        mfTimeElapsed[i] = 0.0f;
        mfTimeBetween[i] = 0.0f;
        mbTrackCameraForEpicenter[i] = false;
    }
    reset();
}

void ClCamComponent_Shake::reset()
{
    // Zero durations are enough to free the slots, because setCameraShake rewrites the other shake
    // values when it claims one.
    for (int i = 0; i < scMaxShakes; ++i)
    {
        mfDuration[i] = 0.0f;
        mbTrackCameraForEpicenter[i] = false;
    }
}

void ClCamComponent_Shake::followCamera(int slot)
{
    // The range check also lets the -1 of a failed setCameraShake pass through harmlessly.
    if (slot >= 0 && slot < scMaxShakes)
    {
        mbTrackCameraForEpicenter[slot] = true;
    }
}

int ClCamComponent_Shake::setCameraShake(ClVector3d epicenter, ClVector3d amplitude, float duration, float frequency,
                                         float radius, bool)
{
    for (int i = 0; i < scMaxShakes; ++i)
    {
        if (mfDuration[i] != 0.0f)
        {
            continue;
        }
        mvEpicenter[i] = epicenter;
        mvAmplitude[i] = amplitude;
        mfDuration[i] = duration;
        mfFrequency[i] = frequency;
        mfRadius[i] = radius;
        mfTimeElapsed[i] = 0.0f;
        mfTimeBetween[i] = 0.0f;
        setTickDuration(duration + 0.25f);
        return i;
    }
    return -1;
}

void ClCamComponent_Shake::stop(int slot)
{
    if (slot < 0 || slot >= scMaxShakes)
    {
        return;
    }
    mbTrackCameraForEpicenter[slot] = false;
    mfDuration[slot] = 0.0f;
    for (float duration : mfDuration)
    {
        if (duration != 0.0f)
        {
            return;
        }
    }
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->popComponentFromActiveStack(this, true);
    }
}

void ClCamComponent_Shake::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    in.mCameraLocalMatrix.loadIdentity();
    out.mCameraLocalMatrix.loadIdentity();
    reset();
}

void ClCamComponent_Shake::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    const float dT = out.dT;
    for (int i = 0; i < scMaxShakes; ++i)
    {
        const ClVector3d camera(out.worldMatrix._41, out.worldMatrix._42, out.worldMatrix._43);
        if (mbTrackCameraForEpicenter[i])
        {
            // Distance is then zero, so a tracked shake fades with age alone.
            mvEpicenter[i] = camera;
        }
        mfTimeElapsed[i] += dT;
        // Free slots leave here too, as their duration is zero. Past this point the duration is
        // above the elapsed time, which keeps the division for the age fade valid.
        if (mfTimeElapsed[i] >= mfDuration[i])
        {
            mfDuration[i] = 0.0f;
            continue;
        }
        mfTimeBetween[i] += dT;
        // A frequency of 10 asks for 0.1 seconds between jolts: with ticks of 0.03 the fourth one,
        // at 0.12, jolts. Zero frequency never jolts.
        if (mfFrequency[i] == 0.0f || mfTimeBetween[i] < 1.0f / mfFrequency[i])
        {
            continue;
        }
        mfTimeBetween[i] = 0.0f;
        float falloff = 1.0f;
        if (mfRadius[i] > 0.0f)
        {
            const float distance = (camera - mvEpicenter[i]).magnitude3d();
            if (distance >= mfRadius[i])
            {
                continue;
            }
            falloff = 1.0f - distance / mfRadius[i];
        }
        // At distance 5 of radius 20 the falloff is 0.75; one second into a four-second shake it
        // becomes 0.75 * 0.75 = 0.5625.
        falloff *= 1.0f - mfTimeElapsed[i] / mfDuration[i];
        const float rz = QzRandf() - 0.5f;
        const float ry = QzRandf() - 0.5f;
        const float rx = QzRandf() - 0.5f;
        out.worldMatrix._41 += falloff * mvAmplitude[i].x * rx;
        out.worldMatrix._42 += falloff * mvAmplitude[i].y * ry;
        out.worldMatrix._43 += falloff * mvAmplitude[i].z * rz;
    }
}
