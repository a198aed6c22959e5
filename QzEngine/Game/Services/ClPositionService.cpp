/*
 * Each step advances the path time, lets updateSegment choose the segment and places the owner at
 * the weighted sum of the keys that blend selects. The sector comes from the record at the start
 * of a forward pass and is otherwise traced through portals along the move. Once the path ends,
 * the owner rests on the final key.
 */
#include "QzEngine/Game/Services/ClPositionService.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"

ClVector3d ClPositionService::key(int index) const
{
    const QzBE<float>* p = mpData->maPositions[index];
    return ClVector3d(p[0], p[1], p[2]);
}

ClVector3d ClPositionService::blended(const ClBlend& b) const
{
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < b.mCount; ++i)
    {
        sum += key(b.maKeys[i]) * b.maWeights[i];
    }
    return sum;
}

ClVector3d ClPositionService::interpolate(float t) const
{
    return blended(blend(t));
}

ClVector3d ClPositionService::getSplinePos(unsigned int segment, float t) const
{
    return segment < mNumSegments ? blended(splineBlend(segment, t)) : key(0);
}

void ClPositionService::updateSectorIndex(const ClVector3d& from, const ClVector3d& to, int& sector) const
{
    ClCollisionArg arg;
    arg.setSegment(from, to);
    bool teleport = false;
    ClMatrix transform;
    transform.loadIdentity();
    ClWorld::isPortalCollision(sector, arg, teleport, transform);
    // Without a hit that carries a valid index, the caller's sector stays as it was.
    if (arg.mIsCollision && arg.mSectorIndex >= 0)
        sector = arg.mSectorIndex;
}

void ClPositionService::process(float dt)
{
    ClAttributeObj* const owner = mpOwner;
    if (!owner)
    {
        return;
    }
    mTime += dt;
    if (updateSegment())
    {
        const ClVector3d position = interpolate(localTime());
        int sector = owner->mSectorIndex;
        // A repeating one-way path jumps from its last key to its first; tracing portals along
        // that jump could pick a wrong sector.
        if (mbAtStart)
        {
            sector = mpData->mStartSector;
        }
        else
        {
            // Needs the owner's old position, so it must run before setPosition.
            updateSectorIndex(owner->mLocation.mPosition, position, sector);
        }
        owner->setSectorIndex(sector);
        owner->setPosition(position);
        mbAtStart = false;
        return;
    }
    owner->setPosition(key(finalKey()));
    setDone(true);
}
