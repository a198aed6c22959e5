#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

#include <cstring>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClTrail sWeaponTrails[ClWeaponTrail::scNumTrails];
} // namespace

void ClWeaponTrail::initialize()
{
    ClDevConsole::printf("ClWeaponTrail: Initialize\n");
    std::memset(static_cast<void*>(sWeaponTrails), 0, sizeof(sWeaponTrails));
}

void ClWeaponTrail::tick(const ClCamera*, float dt)
{
    QzCallLog::record("ClWeaponTrail::tick");
    for (ClTrail& trail : sWeaponTrails)
    {
        if (trail.mbActive && trail.mFadeTime > 0.0f)
        {
            trail.mFadeElapsed += dt;
            if (trail.mFadeElapsed > trail.mFadeTime)
            {
                trail.mbActive = false;
            }
        }
    }
}

int ClWeaponTrail::startTrail(const ClVector4d& headA, const ClVector4d& headB, const ClVector4d& tailA,
                              const ClVector4d& tailB, const ClTextureAsset* texture, bool highPriority)
{
    const int first = highPriority ? 0 : scGroupSize;
    for (int i = first; i < first + scGroupSize; ++i)
    {
        ClTrail& trail = sWeaponTrails[i];
        if (trail.mbActive)
        {
            continue;
        }
        trail.mHeadColorA = headA;
        trail.mHeadColorB = headB;
        trail.mTailColorA = tailA;
        trail.mTailColorB = tailB;
        trail.mFadeTime = -1.0f;
        trail.mFadeElapsed = 0.0f;
        trail.mNumSamples = 0;
        trail.mpTexture = texture;
        trail.mbActive = true;
        return i;
    }
    return -1;
}

bool ClWeaponTrail::addSamplePoint(int handle, const ClVector3d& a, const ClVector3d& b)
{
    if (ClClock::getDeltaSec() == 0.0f)
    {
        return true;
    }
    if (handle < 0 || handle >= scNumTrails)
    {
        return false;
    }
    ClTrail& trail = sWeaponTrails[handle];
    if (!trail.mbActive || trail.mNumSamples >= ClTrail::scMaxSamples || trail.mFadeTime != -1.0f)
    {
        return false;
    }
    trail.maSamples[trail.mNumSamples][0] = b;
    trail.maSamples[trail.mNumSamples][1] = a;
    ++trail.mNumSamples;
    return true;
}

void ClWeaponTrail::endTrail(int handle, float fadeTime)
{
    if (handle >= 0 && handle < scNumTrails)
    {
        sWeaponTrails[handle].mFadeTime = fadeTime;
    }
}

const ClTrail* ClWeaponTrail::getTrail(int handle)
{
    return handle >= 0 && handle < scNumTrails ? &sWeaponTrails[handle] : nullptr;
}

void ClWeaponTrail::prePhase()
{
    QzCallLog::record("ClWeaponTrail::prePhase");
}

void ClWeaponTrail::postPhase()
{
    QzCallLog::record("ClWeaponTrail::postPhase");
}

int ClWeaponTrail::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClWeaponTrail::CB");
    return 1;
}
