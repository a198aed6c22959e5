/*
 * Runs a hoist minigame around one value, mProgress, from 0 at the bottom to 1 at the top.
 * incrementProgress adds speed for a pull; tick turns speed into progress, applies drag and
 * periodic sinking, then places the camera, the prop's animation and the ropes before it raises
 * the script's Tick event. While it runs, the rope props are deactivated and draw renders them
 * with the matrices from tick. activate reads the props and the camera placement, so the script
 * has to set those first.
 */
#include "Tarvo/GameObjs/ClDumbwaiterObj.h"

#include <algorithm>
#include <strings.h>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/World/ClWorldAnimController.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "Tarvo/ScriptWrappers/QzCameraWrappers.h"

const ClRTTI ClDumbwaiterObj::msRTTI = {"ClDumbwaiterObj", &ClScriptObj::msRTTI};
ClDumbwaiterObj* ClDumbwaiterObj::smpCurrentDumbwaiter = nullptr;

namespace
{
ClAiConstantId sMinigameInput(ClAiConstants::eInputs, "INP_DUMBWAITER_MINIGAME");
// The level whose hoist slows near the top until the story has gone far enough.
constexpr const char* scSlowRevealLevel = "MansionD";
constexpr int scSlowRevealStoryIndex = 1030;
constexpr float scSlowRevealProgress = 0.93f;
constexpr float scSlowRevealDivisor = 3.5f;

// Gives null both for no object and for one of another kind; the kind check is what makes the
// static_cast valid.
ClCharacterObj* characterParam()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

ClWorldPropObj* worldPropParam()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    return object && object->isKindOf(&ClWorldPropObj::msRTTI) ? static_cast<ClWorldPropObj*>(object) : nullptr;
}

int storyIndex()
{
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash("/Story/Index"));
    // A store without this entry counts as story index 0, which is below the slow-reveal limit.
    const int* value = index >= 0 ? ClPersistentStore::sCurrentStore.getIntData(index) : nullptr;
    return value ? *value : 0;
}
} // namespace

ClDumbwaiterObj::ClDumbwaiterObj() : mCam(QzMakeSymbol("dumbCam"), nullptr)
{
    mpRTTI = &msRTTI;
    // draw may use these matrices before ropeMatrix has filled them, so they start as identity.
    mLeftRopeMatrix.loadIdentity();
    mRightRopeMatrix.loadIdentity();
}

void ClDumbwaiterObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClDumbwaiterObj::setRopeActive(ClWorldPropObj* rope, bool active)
{
    if (!rope)
    {
        return;
    }
    if (active)
    {
        rope->activate();
    }
    else
    {
        rope->deactivate();
    }
}

void ClDumbwaiterObj::activate()
{
    // Only taking the attributes is guarded. What follows the block also runs when the object is
    // already active, and starts the ride over from the bottom.
    if (!isActive())
    {
        ClScriptObj::activate();
        if (mpDumbwaiterProp)
        {
            // The ropes are drawn by this object but belong with the prop, so it takes over the
            // prop's sector, as updateProp does later on.
            setSectorIndex(mpDumbwaiterProp->mSectorIndex);
        }
        mpTickAttrib = ClTickManager::smManager.allocateFromPool();
        if (mpTickAttrib)
        {
            mpTickAttrib->setPhasedTick(scTickPhase, static_cast<ClTickFunc>(&ClDumbwaiterObj::tick));
            ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
        }
        mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
        if (mpDrawAttrib)
        {
            mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClDumbwaiterObj::draw);
            mpDrawAttrib->mpSetLightsFunc =
                static_cast<ClDrawAttrib::SetLightsFunc>(&ClDumbwaiterObj::updateNearLights);
            // Borrowing the prop's box makes the ropes visible along with the prop.
            if (mpDumbwaiterProp && mpDumbwaiterProp->mpDrawAttrib)
            {
                mpDrawAttrib->setVisibilityAabb(mpDumbwaiterProp->mpDrawAttrib->mVisibilityAabbWorldMinimum,
                                                mpDumbwaiterProp->mpDrawAttrib->mVisibilityAabbWorldMaximum);
            }
            ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
        }
        if (!mpTickAttrib || !mpDrawAttrib)
        {
            ClDevConsole::printf("ClDumbwaiterObj: {yWARNING}: no free %s attribute for \"%s\": it goes without\n",
                                 mpTickAttrib ? "draw" : "tick", mpObjName ? mpObjName : "");
        }
        // The level name is compared once per activation, ignoring case; the story index is asked
        // again at each pull.
        mbSlowReveal = strcasecmp(ClPersistentStore::sCurrentStore.maLevelName, scSlowRevealLevel) == 0;
    }
    if (mpDumbwaiterProp && mpDumbwaiterProp->mpAnimController)
    {
        // updateProp maps progress 0 to 1 onto this span of animation 0.
        mTimePropAnimStart = mpDumbwaiterProp->mpAnimController->getAnimationStartTime(0);
        mTimePropAnimEnd = mpDumbwaiterProp->mpAnimController->getAnimationEndTime(0);
    }
    // The dumbwaiter draws the ropes from now on.
    setRopeActive(mpLeftRopeProp, false);
    setRopeActive(mpRightRopeProp, false);
    mProgress = 0.0f;
    mSpeed = 0.0f;
    mTimeElapsed = 0.0f;
    mSinkTracker = scFirstSink;
    mSinkTimer = 0.0f;
    mbEarlyExitAllowed = false;
    setCurrentDumbwaiter(this);
    activateCamera();
}

void ClDumbwaiterObj::deactivate()
{
    // This part also runs for an inactive object. resetProgress comes before the attributes are
    // released, so the prop's first frame and its box still reach the draw attribute.
    deactivateCamera();
    resetProgress();
    setRopeActive(mpLeftRopeProp, true);
    setRopeActive(mpRightRopeProp, true);
    if (isActive())
    {
        ClScriptObj::deactivate();
        releaseTickAttrib(mpTickAttrib);
        releaseDrawAttrib(mpDrawAttrib);
    }
    setCurrentDumbwaiter(nullptr);
}

void ClDumbwaiterObj::incrementProgress()
{
    // All three conditions must hold: the level, a story index under 1030 and progress above 0.93.
    // An acceleration of 0.35 then adds only 0.1 per pull, since 0.35 / 3.5 = 0.1.
    const bool slowDown = mbSlowReveal && storyIndex() < scSlowRevealStoryIndex && mProgress > scSlowRevealProgress;
    mSpeed += slowDown ? mAcceleration / scSlowRevealDivisor : mAcceleration;
    // Each pull flips the sign, so the rope that was heading up now heads down; tick eases the
    // offset towards the new target.
    mRopeTarget = -mRopeTarget;
    // The offset is in world axes and does not turn with the camera's facing.
    const ClVector3d at = mCam.getPosition() + ClVector3d(2.5f, 0.0f, 4.0f);
    ClParticleManager::generateParticle(scPullParticle, at, ClVector3d(0.0f, 0.0f, 0.0f),
                                        ClCameraMgr::getGameCamera()->mSectorIndex, -1.0f, false);
}

void ClDumbwaiterObj::resetProgress()
{
    mProgress = 0.0f;
    // Shows the reset at once instead of waiting for a tick, which may not come when the object is
    // being deactivated.
    updateProp();
}

void ClDumbwaiterObj::activateCamera()
{
    // The forward vector is applied only here, so a facing set during the ride waits for the next
    // activation, while tick passes the position on each time. The stack is given the address of a
    // member, so the object must live until deactivateCamera pops it.
    mCam.setForward(mCamForward);
    mCam.setPosition(mCamPosition);
    ClCameraMgr::getGameCamera()->addComponentToActiveStack(&mCam, true);
}

void ClDumbwaiterObj::deactivateCamera()
{
    ClCameraMgr::getGameCamera()->popComponentFromActiveStack(&mCam, true);
    // Ends the shake effects together with the camera, so none outlasts the ride.
    sauDisableAllShakeEffects();
}

void ClDumbwaiterObj::playSound(int bank, int cue)
{
    // A bank or cue of -1 means no sound was chosen, and the call does nothing.
    if (bank == -1 || cue == -1)
    {
        return;
    }
    ClAudio::ClCueParameters params;
    params.mBankID = bank;
    params.mCueID = cue;
    ClAudio::playCue(params);
}

void ClDumbwaiterObj::updateProp()
{
    if (!mpDumbwaiterProp)
    {
        return;
    }
    if (ClWorldAnimController* anim = mpDumbwaiterProp->mpAnimController)
    {
        // Linear between the two times: start 1000, end 5000 and progress 0.25 give 1000 + 1000 =
        // 2000.
        const int animTime = mTimePropAnimStart + int(mProgress * float(mTimePropAnimEnd - mTimePropAnimStart));
        anim->setAnimationToTime(0, animTime);
        ClVector3d minimum(0.0f, 0.0f, 0.0f);
        ClVector3d maximum(0.0f, 0.0f, 0.0f);
        // Without bounds for this time the prop keeps its old box; passing on the zero vectors
        // would shrink it to a point.
        if (anim->getBoundsAtTime(0, animTime, minimum, maximum))
        {
            mpDumbwaiterProp->updateBoundingBox(minimum, maximum);
        }
    }
    // Copied after the prop has been updated, so that sector and box belong to the new animation
    // time.
    setSectorIndex(mpDumbwaiterProp->mSectorIndex);
    if (mpDrawAttrib && mpDumbwaiterProp->mpDrawAttrib)
    {
        mpDrawAttrib->setVisibilityAabb(mpDumbwaiterProp->mpDrawAttrib->mVisibilityAabbWorldMinimum,
                                        mpDumbwaiterProp->mpDrawAttrib->mVisibilityAabbWorldMaximum);
    }
}

bool ClDumbwaiterObj::ropeMatrix(const ClWorldPropObj* rope, float lift, ClMatrix& out)
{
    // On false, `out` is left untouched and the rope keeps its last matrix. draw asks for the same
    // count of one, so the matrix and the drawn instance agree.
    if (!rope || rope->getNumSubObjects() != 1)
    {
        return false;
    }
    const ClWorld::ClInstanceDefinitionSubObject* subObject = rope->getDefinitionSubObject(0);
    if (!subObject)
    {
        return false;
    }
    out = rope->getSubobjToWorldMatrix(0, *subObject);
    out.translate(ClVector3d(0.0f, 0.0f, lift));
    return true;
}

void ClDumbwaiterObj::tick(float deltaSec)
{
    // During a sink the speed is neither applied nor dragged. Pulls made meanwhile still add to
    // it, up to mMaxSpeed, and take effect when the timer runs out.
    if (mSinkTimer > 0.0f)
    {
        mSinkTimer -= deltaSec;
        mProgress -= scSinkRate * deltaSec;
        mSinkTimer = std::max(mSinkTimer, 0.0f);
    }
    else
    {
        mProgress += mSpeed * deltaSec;
        // Drag takes a share of the current speed: speed 0.2 with drag 0.5 over 0.1 s loses 0.01
        // and leaves 0.19.
        mSpeed -= deltaSec * mDrag * mSpeed;
        if (mProgress > mSinkTracker)
        {
            mSinkTimer = scSinkTime;
            // The mark moves up once it is passed, so regaining the height lost in the sink does
            // not set off the same mark again.
            mSinkTracker += scSinkStep;
        }
    }
    // Has to come before the camera, the animation and the ropes are placed, which all expect
    // progress from 0 to 1.
    mProgress = std::clamp(mProgress, 0.0f, 1.0f);
    // The lower bound also keeps a long tick from reversing the motion: speed 0.2 with drag 3 over
    // 0.5 s would end at -0.1 and becomes 0.
    mSpeed = std::clamp(mSpeed, 0.0f, mMaxSpeed);
    // Only the height follows progress: from 2 to 10, progress 0.5 puts the camera at 6.
    mCamPosition.z = mMinCamZ + mProgress * (mMaxCamZ - mMinCamZ);
    mCam.setPosition(mCamPosition);
    mLastDeltaSec = deltaSec;
    mTimeElapsed += deltaSec;
    updateProp();
    // A tick of 0.1 s closes 0.4 of the gap to the target. Without the cap, one of 0.5 s would
    // give 2 and overshoot it.
    const float gain = std::min(4.0f * deltaSec, 1.0f);
    mRopeOffset += gain * (mRopeTarget - mRopeOffset);
    // Both ropes rise as far as the camera, with the offset added to one and taken from the other:
    // base 4 and offset 0.5 give 4.5 and 3.5.
    const float base = mProgress * (mMaxCamZ - mMinCamZ);
    ropeMatrix(mpLeftRopeProp, base + mRopeOffset, mLeftRopeMatrix);
    ropeMatrix(mpRightRopeProp, base - mRopeOffset, mRightRopeMatrix);
    // Raised last, so the handler reads this tick's progress and times. Nothing of the object is
    // used afterwards, which matters if the handler deactivates it.
    ClScript::handleEvent(mpObjHeader, "Tick");
}

void ClDumbwaiterObj::draw(ClCamera& camera, int planeFlags)
{
    const struct
    {
        ClWorldPropObj* mpRope;
        ClMatrix* mpMatrix;
    } ropes[] = {{mpLeftRopeProp, &mLeftRopeMatrix}, {mpRightRopeProp, &mRightRopeMatrix}};
    for (const auto& r : ropes)
    {
        // The instance is drawn directly with the matrix from tick, because activate has
        // deactivated the rope props themselves.
        if (r.mpRope && r.mpRope->getNumSubObjects() == 1 && r.mpRope->mpWorldPropInstance)
        {
            r.mpRope->mpWorldPropInstance->draw(camera, unsigned(mDrawLightMask), unsigned(planeFlags), r.mpMatrix, 1);
        }
    }
}

void ClDumbwaiterObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* pPossibleLights)
{
    // One mask, taken at this object's position, lights both ropes.
    mDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, pPossibleLights);
}

void ClDumbwaiterObj::sauPutPlayerInMinigame()
{
    if (ClCharacterObj* character = characterParam())
    {
        // sauRemovePlayerFromMinigame has to name the same source and input to end this one. An
        // argument that is not a character changes neither the input nor the sprites.
        character->startPersistentInput(scInputSource, sMinigameInput.get());
        ClSpriteInventory::instance().setSpritesUsable(false);
    }
}

void ClDumbwaiterObj::sauRemovePlayerFromMinigame()
{
    if (ClCharacterObj* character = characterParam())
    {
        character->stopPersistentInput(scInputSource, sMinigameInput.get());
        ClSpriteInventory::instance().setSpritesUsable(true);
    }
}

void ClDumbwaiterObj::sauGetProgress()
{
    ClScript::returnValue(mProgress);
}

void ClDumbwaiterObj::sauGetElapsedTime()
{
    ClScript::returnValue(mTimeElapsed);
}

void ClDumbwaiterObj::sauGetLastDT()
{
    ClScript::returnValue(mLastDeltaSec);
}

void ClDumbwaiterObj::sauSetPosAndFacing()
{
    ClScript::getParam(mCamPosition);
    ClScript::getParam(mCamForward);
    // The height given here becomes the bottom of the ride, the camera's z at progress 0.
    mMinCamZ = mCamPosition.z;
}

void ClDumbwaiterObj::sauSetMaxHeight()
{
    ClScript::getParam(mMaxCamZ);
}

void ClDumbwaiterObj::sauSetProps()
{
    // A braced list is evaluated from left to right, so the three reads follow the script's order:
    // dumbwaiter, left rope, right rope. As arguments of a function call their order would not be
    // fixed.
    ClWorldPropObj* props[3] = {worldPropParam(), worldPropParam(), worldPropParam()};
    ClWorldPropObj** held[3] = {&mpDumbwaiterProp, &mpLeftRopeProp, &mpRightRopeProp};
    for (int i = 0; i < 3; ++i)
    {
        // A null or an object of another kind keeps the prop already held, so the script can
        // replace just one of the three.
        if (props[i])
        {
            *held[i] = props[i];
        }
    }
}

void ClDumbwaiterObj::sauSetSoundIndices()
{
    // Each sound is read as a bank and then a cue, the winch before the hit.
    ClScript::getParam(mWinchSoundBankID);
    ClScript::getParam(mWinchSoundCueID);
    ClScript::getParam(mHitSoundBankID);
    ClScript::getParam(mHitSoundCueID);
}

void ClDumbwaiterObj::sauShouldHit()
{
    float odds = 0.0f;
    ClScript::getParam(odds);
    // It is a hit when the roll falls below the odds: odds of 0.3 hit on a roll of 0.25 but not on
    // 0.3 itself.
    ClScript::returnValue(odds > ClMathUtil::randf());
}

void ClDumbwaiterObj::sauShouldEarlyExit()
{
    ClScript::returnValue(mbEarlyExitAllowed);
}

void ClDumbwaiterObj::registerScriptMethods()
{
    // The strings are the names scripts call, so renaming a C++ method must leave them as they
    // are.
    static const ClScriptMethodEntry<ClDumbwaiterObj> scaMethods[] = {
        {"sauActivate", &ClDumbwaiterObj::sauActivate},
        {"sauDeactivate", &ClDumbwaiterObj::sauDeactivate},
        {"sauPutPlayerInMinigame", &ClDumbwaiterObj::sauPutPlayerInMinigame},
        {"sauRemovePlayerFromMinigame", &ClDumbwaiterObj::sauRemovePlayerFromMinigame},
        {"sauGetProgress", &ClDumbwaiterObj::sauGetProgress},
        {"sauGetElapsedTime", &ClDumbwaiterObj::sauGetElapsedTime},
        {"sauGetLastDT", &ClDumbwaiterObj::sauGetLastDT},
        {"sauSetPosAndFacing", &ClDumbwaiterObj::sauSetPosAndFacing},
        {"sauSetMaxHeight", &ClDumbwaiterObj::sauSetMaxHeight},
        {"sauGetPosition", &ClDumbwaiterObj::sauGetPosition},
        {"sauGetFacing", &ClDumbwaiterObj::sauGetFacing},
        {"sauSetPosition", &ClDumbwaiterObj::sauSetPosition},
        {"sauSetRotation", &ClDumbwaiterObj::sauSetRotation},
        {"sauSetProps", &ClDumbwaiterObj::sauSetProps},
        {"sauSetSoundIndices", &ClDumbwaiterObj::sauSetSoundIndices},
        {"sauPlayHitSound", &ClDumbwaiterObj::sauPlayHitSound},
        {"sauShouldHit", &ClDumbwaiterObj::sauShouldHit},
        {"sauShouldEarlyExit", &ClDumbwaiterObj::sauShouldEarlyExit},
    };
    QzBindScriptMethods("ClDumbwaiterObj", scaMethods);
}
