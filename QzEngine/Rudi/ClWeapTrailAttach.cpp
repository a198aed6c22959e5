/*
 * Turns a bone's matrix into one weapon trail sample, with tip and base on the bone's Y axis, if a
 * trail is set and the timer is below zero.
 */
#include "QzEngine/Rudi/ClWeapTrailAttach.h"

#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"

void ClWeapTrailAttach::updateMatrix(const ClMatrix& matrix)
{
    if (mWeaponTrailIndex < 0 || !(mSampleTimer < 0.0f))
    {
        return;
    }
    const ClVector3d tip = matrix.transform4x3(ClVector3d(0.0f, mBladeLength, 0.0f));
    const ClVector3d base = matrix.transform4x3(ClVector3d(0.0f, scBladeBase, 0.0f));
    ClWeaponTrail::addSamplePoint(mWeaponTrailIndex, tip, base);
    mSampleTimer = scSampleInterval;
}
