/*
 * Submits the haze source again on each process call with the current game camera, and skips the
 * call without a camera or a visible world.
 */
#include "Tarvo/GameServices/ClHeatHazeService.h"

#include "QzEngine/Graphics/Effects/ClHeatHaze.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"

void ClHeatHazeService::process(float)
{
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (camera && ClWorld::isVisible())
    {
        ClHeatHaze::addEffect(mOrigin, mBaseWidth, mTopWidth, mHeight, mSplitX, mSplitZ, mAmpX, mAmpZ, camera->mCamera);
    }
}
