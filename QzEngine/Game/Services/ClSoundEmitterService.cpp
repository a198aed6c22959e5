/*
 * Ties an audio cue to a service that lives with an object. The creator allocates the cue, builds
 * the service around its handle, adds it to the manager and only then keys the cue on. From there
 * process moves the cue with the owner and, when the sound has ended, either restarts it or
 * reports to the script and finishes.
 */
#include "QzEngine/Game/Services/ClSoundEmitterService.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

ClSoundEmitterService* QzCreateSoundEmitterService(ClObjHeader* header, ClAttributeObj* owner, int bank, int cue,
                                                   bool oneShot)
{
    if (!owner)
    {
        return nullptr;
    }
    const ClVector3d& position = owner->mLocation.mPosition;
    ClAudio::ClCueParameters params{};
    params.mPosition = position;
    params.mBankID = bank;
    params.mCueID = cue;
    bool positional = false;
    // The call also reports whether the cue is positional, which decides both the 3D setting and
    // whether it follows the owner.
    if (!ClAudio::isCueSpatialized(params, positional))
    {
        return nullptr;
    }
    params.mIs3D = positional;
    int handle = ClAudio::allocateCue(params);
    if (!handle)
    {
        return nullptr;
    }
    ClSoundEmitterService* service = QzConstructService<ClSoundEmitterService>();
    if (!service)
    {
        // The cue would otherwise stay allocated with nobody to free it.
        ClAudio::freeCue(handle);
        return nullptr;
    }
    service->mCue = handle;
    service->mbOneShot = oneShot;
    service->mLastPosition = position;
    service->mpScriptHeader = header;
    service->mbFollows = positional;
    ClServiceManager::addService(service, owner);
    ClAudio::keyOnCue(handle);
    return service;
}

void ClSoundEmitterService::process(float)
{
    // The position is passed on only when it has changed, so an owner at rest causes no audio
    // call.
    if (mbFollows && mpOwner && !(mpOwner->mLocation.mPosition == mLastPosition))
    {
        mLastPosition = mpOwner->mLocation.mPosition;
        ClAudio::setCuePosition(mCue, mLastPosition);
    }
    if (mbFinished)
    {
        return;
    }
    // Playing and idle together mean that the cue was keyed on and has run out; a cue not yet
    // keyed on falls through to the restart below.
    if (mbOneShot && ClAudio::isCuePlaying(mCue) && ClAudio::isCueIdle(mCue))
    {
        if (mpScriptHeader)
        {
            ClScript::handleEvent(mpScriptHeader, "SoundDonePlaying");
        }
        keyOff();
        mbFinished = true;
        return;
    }
    // A cue that played to its end stays keyed on until it is seen idle: ask,
    // or a sound that is not one-shot would play once and never again.
    if (!ClAudio::isCuePlaying(mCue) || ClAudio::isCueIdle(mCue))
    {
        ClAudio::keyOnCue(mCue);
    }
}

void ClSoundEmitterService::keyOff()
{
    if (mCue)
    {
        ClAudio::freeCue(mCue);
    }
    // The done flag makes the manager's tick drop the service.
    setDone(true);
}
