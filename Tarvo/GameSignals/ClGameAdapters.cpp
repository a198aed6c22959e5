/*
 * Computes the values of the game's data sources at the moment they are asked for. Nothing is
 * cached, so each call sees the present camera, player or current store, and a missing one of the
 * first two yields 0.
 */
#include "Tarvo/GameSignals/ClGameAdapters.h"

#include <cmath>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"

float ClCameraHeadingAdapter::getFloatValue(const ClSignalSource*)
{
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!camera)
    {
        return 0.0f;
    }
    const ClMatrix& m = camera->mCamera.mWorldToViewMatrix;
    // The result lies between -pi and pi. With _21 = -1 and _22 = 0 it is pi/2.
    return std::atan2(-m._21, -m._22);
}

float ClLoopCounterAdapter::getFloatValue(const ClSignalSource*)
{
    ClScriptObj* player = mpPlayer;
    if (!player || !player->isKindOf(&ClCharacterObj::msRTTI))
    {
        return 0.0f;
    }
    return static_cast<float>(static_cast<ClCharacterObj*>(player)->mLoopTimes);
}

float ClPersistentStoreAnalogAdapter::getFloatValue(const ClSignalSource*)
{
    // The index test comes first, so a negative index never reaches the store.
    return mPStoreIndex < 0 ? 0.0f : static_cast<float>(*ClPersistentStore::sCurrentStore.getIntData(mPStoreIndex));
}

bool ClPersistentStoreDigitalAdapter::getBooleanValue(const ClSignalSource*)
{
    return mPStoreIndex >= 0 && *ClPersistentStore::sCurrentStore.getBoolData(mPStoreIndex);
}
