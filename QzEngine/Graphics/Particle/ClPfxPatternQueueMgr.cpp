/*
 * Gives each camera its own pattern queue: slots fill in order of first lookup, and only the first
 * mCameraCount entries have meaning.
 */
#include "QzEngine/Graphics/Particle/ClPfxPatternQueueMgr.h"

void ClPfxPatternQueueMgr::reset()
{
    mCameraCount = 0;
    for (int i = 0; i < scMaxCameras; ++i)
    {
        mapCamera[i] = nullptr;
        maQueue[i].mCount = 0;
    }
}

ClPfxPatternQueueMgr::Queue* ClPfxPatternQueueMgr::getPfxPatternQueue(int i)
{
    return i >= 0 && i < mCameraCount ? &maQueue[i] : nullptr;
}

ClPfxPatternQueueMgr::Queue* ClPfxPatternQueueMgr::findQueue(const ClCamera* camera)
{
    for (int i = 0; i < mCameraCount; ++i)
    {
        if (mapCamera[i] == camera)
        {
            return &maQueue[i];
        }
    }
    // A lookup also registers the camera, so it can leave an empty queue behind.
    if (mCameraCount == scMaxCameras)
    {
        return nullptr;
    }
    mapCamera[mCameraCount] = camera;
    maQueue[mCameraCount].mCount = 0;
    return &maQueue[mCameraCount++];
}
