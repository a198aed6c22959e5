/*
 * Makes a sound seem to come from a whole line, such as a river, by moving one cue along a path.
 * The creator copies the points into the service, so the caller's array is not needed afterwards,
 * and starts the cue at the first point. Each tick, process projects the listener onto the
 * segments and moves the cue to the closest result.
 */
#include "QzEngine/Game/Services/ClSoundPathEmitterService.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

ClSoundPathEmitterService* QzCreateSoundPathEmitterService(ClAttributeObj* owner, int bank, int cue, int count,
                                                           const ClVector3d* points)
{
    if (count < 1 || !points)
    {
        return nullptr;
    }
    ClAudio::ClCueParameters params{};
    params.mPosition = points[0];
    params.mBankID = bank;
    params.mCueID = cue;
    params.mIs3D = true;
    int handle = ClAudio::allocateCue(params);
    if (!handle)
    {
        return nullptr;
    }
    ClSoundPathEmitterService* service = QzConstructService<ClSoundPathEmitterService>();
    if (!service)
    {
        // No service holds the handle yet, so the cue has to be freed here.
        ClAudio::freeCue(handle);
        return nullptr;
    }
    // The count kept is the points kept, so the segments never reach past them.
    service->mPointCount =
        count < ClSoundPathEmitterService::scMaxPoints ? count : ClSoundPathEmitterService::scMaxPoints;
    for (int i = 0; i < service->mPointCount; ++i)
    {
        service->maPathPoints[i] = points[i];
    }
    service->mCue = handle;
    service->mCuePosition = points[0];
    ClAudio::setCuePosition(handle, points[0]);
    ClServiceManager::addService(service, owner);
    ClAudio::keyOnCue(handle);
    return service;
}

void ClSoundPathEmitterService::process(float)
{
    ClVector3d listener;
    ClMatrix orientation;
    ClAudio::getListener(listener, orientation);
    // A single point has no segment: the cue stays on it.
    bool found = false;
    ClVector3d nearest = mCuePosition;
    float nearestDistance = 0.0f;
    for (int i = 0; i + 1 < mPointCount; ++i)
    {
        const ClVector3d& start = maPathPoints[i];
        const ClVector3d d = maPathPoints[i + 1] - start;
        const float length = d.magnitude3d();
        ClVector3d point = start;
        // Two equal neighbouring points give a length of 0; their segment counts as its start
        // point, which avoids dividing by 0.
        if (length > 0.0f)
        {
            // The distance along the segment at which the listener projects. On a segment of
            // length 10, p = 4 gives the point 0.4 of the way, p = -2 the start and p = 12 the
            // end.
            const float p = dotProduct3d(listener - start, d) / length;
            if (p >= length)
            {
                point = maPathPoints[i + 1];
            }
            else if (p > 0.0f)
            {
                point = start + d * (p / length);
            }
        }
        const ClVector3d e = listener - point;
        // Squared distances order the same way, so no root is needed.
        const float distance = dotProduct3d(e, e);
        // On a tie the earlier segment wins.
        if (!found || distance < nearestDistance)
        {
            found = true;
            nearest = point;
            nearestDistance = distance;
        }
    }
    if (found && !(nearest == mCuePosition))
    {
        mCuePosition = nearest;
        ClAudio::setCuePosition(mCue, nearest);
    }
}

void ClSoundPathEmitterService::keyOff()
{
    if (mCue)
    {
        ClAudio::freeCue(mCue);
    }
    setDone(true);
}
