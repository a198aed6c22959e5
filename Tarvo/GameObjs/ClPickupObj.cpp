/*
 * Runs a dropped pickup from setup until its slot can be reused. Three phased ticks share the
 * work: one spins it and carries its particle effect along, one lets sprites eat it, and one ages
 * it, gives it to a character, pulls it closer and shows or hides it. Drawing and the effect exist
 * just while it is shown. The end is signalled through mDone, which the pickup manager polls; it
 * is set on a take, when the fade reports back, or when no fade could start. A listener object, if
 * set, hears of the outcome by message.
 */
#include "Tarvo/GameObjs/ClPickupObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

const ClRTTI ClPickupObj::msRTTI = {"ClPickupObj", &ClAttributeObj::msRTTI};

namespace
{
// The phases of the spin, the sprites and the taking.
constexpr int scSpinPhase = 3;
constexpr int scSpritePhase = 4;
constexpr int scTakePhase = 6;
// Used by fadeOut when there is no record to give a fade time.
constexpr float scDefaultFadeTime = 1.0f;
} // namespace

// Runs once for each pool slot, not for each drop. State that differs between drops is written
// again in setup, so a new field of that sort needs a line there too.
ClPickupObj::ClPickupObj()
    : mAge(0.0f), mVel(0.0f), mRotation(0.0f), mDone(false), mbVisible(false), mbFading(false), mbHasProp(false),
      mPfxHandle(0), mpDrawAttrib(nullptr), mFrameDrawLightMask(0), mpItemRecord(nullptr), mpFadeService(nullptr),
      mpAttachedToObj(nullptr), mExtents{0.0f, 0.0f, 0.0f}, mRadius(0.0f),
      mPfxId(0), mModulationColor{1.0f, 1.0f, 1.0f}, mpPickupRecord(nullptr),
      mpTickAttrib(nullptr), mLocalOffset{0.0f, 0.0f, 0.0f}, mpNavFailureArray{}, mpNotifyOnPickup(nullptr),
      mOverrideTime(0.0f), mOverrideTimeSet(false), mBankID(0), mCueID(0)
{
    mpRTTI = &msRTTI;
}

// Expects a non-null source and record, and a pickup already hidden: mbVisible and mPfxHandle are
// simply cleared below, so a draw attribute or effect still held would be lost. The manager meets
// this by calling release before a slot returns to the pool.
void ClPickupObj::setup(ClAttributeObj* source, const ClPickupRecord* record)
{
    // Off whatever it last rode on.
    if (mpTransformNode)
    {
        attachToNode(nullptr);
    }
    mpPickupRecord = record;
    mpItemRecord = record->mItemName.mSymbolValue != SYMBOL_NULL
                       ? ClItemDB::instance().getItemRecord(record->mItemName.mSymbolValue)
                       : nullptr;
    setMatrix(source->mLocation.mMatrix);
    teleported();
    mLocalOffset = {0.0f, 0.0f, 0.0f};
    mExtents = {0.0f, 0.0f, 0.0f};
    mRadius = 0.0f;
    mbHasProp = false;
    // Lets go of the last drop's prop, so a record without one doesn't show the old shape.
    mPropInstance.initialize(nullptr);
    if (record->mPropAssetName.mSymbolValue != SYMBOL_NULL)
    {
        const ClAssetCollection* const assets =
            QzAssetRepository::getAssetCollection(record->mPropAssetName.mSymbolValue);
        // Any missing step here leaves mbHasProp false. The pickup then gets no draw attribute in
        // show, but can still have an effect and be taken.
        const ClPropAsset* const asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
        if (ClProp* const prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr)
        {
            mPropInstance.initialize(prop);
            mbHasProp = true;
            prop->getExtentInfo(mLocalOffset, mExtents, mRadius);
        }
    }
    setSectorIndex(source->mSectorIndex);
    // Has to follow setMatrix, because the ground probe starts from the pickup's own position.
    takeTint(source);
    mAge = 0.0f;
    mVel = 0.0f;
    mRotation = 0.0f;
    mbFading = false;
    mpFadeService = nullptr;
    mpAttachedToObj = nullptr;
    if (source->isKindOf(&ClCharacterObj::msRTTI))
    {
        if (ClAttributeObj* const ground = static_cast<ClCharacterObj*>(source)->mpWalkableObject)
        {
            // Where it stands now, held from then on relative to what it rides.
            const ClMatrix at = mLocation.mMatrix;
            attachToObject(ground);
            setMatrix(at);
            mpAttachedToObj = ground;
        }
    }
    // Comes after the attachment, which puts back the unraised matrix; done earlier, the offset
    // would already be part of it. A drop at height 10 with an offset of 0.5 rests at 10.5.
    if (record->mZOffset != 0.0f)
    {
        const ClVector3d& p = mLocation.mPosition;
        setPosition({p.x, p.y, p.z + record->mZOffset});
    }
    // Failures belong to one drop's position. Left in place, they would make findNearestPickup
    // skip the recycled pickup for the same characters.
    for (ClCharacterObj*& failure : mpNavFailureArray)
    {
        failure = nullptr;
    }
    mpNotifyOnPickup = nullptr;
    mOverrideTime = 0.0f;
    mOverrideTimeSet = false;
    mbVisible = false;
    mDone = false;
    mBankID = record->mBankID;
    mCueID = record->mCueID;
    // The record's own effect wins over the item's. With 0 in the record and 12 in the item the
    // result is 12; with neither above 0 it is 0, and show starts no effect.
    mPfxId = record->mPfxID > 0                                  ? record->mPfxID
             : mpItemRecord && mpItemRecord->mCanPickUpPfxId > 0 ? mpItemRecord->mCanPickUpPfxId
                                                                 : 0;
    mPfxHandle = 0;
}

void ClPickupObj::takeTint(const ClAttributeObj* source)
{
    const auto* const drawn =
        static_cast<const ClDrawAttrib*>(const_cast<ClAttributeObj*>(source)->findAttribute(eAttribDraw));
    if (drawn)
    {
        mModulationColor = drawn->mState.mModulationColor;
        return;
    }
    // White is the result when the probe below meets no triangle.
    mModulationColor = {1.0f, 1.0f, 1.0f};
    const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 1.0f);
    ClCollisionArg arg;
    // Starts one unit up so that ground level with the pickup is still crossed. For a pickup at
    // height 10 the segment runs from 11 down to -39.
    arg.setSegment(start, start + ClVector3d(0.0f, 0.0f, -50.0f));
    arg.mExclusionFlagMask = 8;
    ClWorld::isPointCollision(arg);
    if (arg.mIsCollision && arg.mpCollisionTriangle)
    {
        // The hit point lies the fraction mDeltaRatio along the segment: from 11, a ratio of 0.2
        // over 50 units gives height 1.
        arg.mpCollisionTriangle->modulationColor(start + arg.mDelta * arg.mDeltaRatio, mModulationColor,
                                                 arg.mSectorIndex);
    }
}

void ClPickupObj::updateMatrix(const ClMatrix& matrix)
{
    // While hidden there is no attribute to move; show copies the current matrix when it makes
    // one.
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(matrix);
    }
}

void ClPickupObj::draw(ClCamera& camera, int pass)
{
    if (!mpDrawAttrib || !mbHasProp)
    {
        return;
    }
    ClMatrix m = mLocation.mMatrix;
    // The hop is added to a copy. mLocation stays at the resting height, so the contact and range
    // tests in tickFinal don't see the bounce.
    m._43 += calcHeightOffset();
    ClPropObj::drawInstance(mPropInstance, *mpDrawAttrib, camera, m, mLocation.mPosition, mFrameDrawLightMask, pass,
                            nullptr);
}

void ClPickupObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}

// Does nothing without a listener. Since setup clears the listener, setNotificationObject has to
// be called after createPickup. A pickup that is taken sends "PickedUp" and later "Destroyed",
// when its slot is released.
void ClPickupObj::notify(const char* name)
{
    if (mpNotifyOnPickup)
    {
        // Without its receiver the message never reaches the object's script.
        ClMsgGeneric msg;
        msg.setName(name);
        msg.setReceiver(mpNotifyOnPickup);
        mpNotifyOnPickup->handleMessage(&msg);
    }
}

// The message goes out before hiding, while the pickup still has its shown state. It is sent for a
// recycled pickup as well as a finished one.
void ClPickupObj::release()
{
    notify("Destroyed");
    hide();
}

// Completes what fadeOut began: the mark set here makes the manager's tick reclaim the slot. Other
// messages are accepted without effect.
bool ClPickupObj::handleMessage(const ClMsg* msg)
{
    // The fade service's last word.
    if (msg->mType == ClMsg::MSG_SERVICE && msg->mpName && std::strcmp(msg->mpName, "DeathFade") == 0)
    {
        mDone = true;
    }
    return true;
}

void ClPickupObj::initializeAttributes()
{
    // Without this attribute none of the three ticks is registered, so the pickup doesn't spin,
    // age or give itself to anyone.
    mpTickAttrib = ClTickManager::smManager.allocateFromPool();
    if (!mpTickAttrib)
    {
        ClDevConsole::printf("ClPickupObj: {yWARNING}: no free tick attribute\n");
        return;
    }
    mpTickAttrib->setPhasedTick(scSpinPhase, static_cast<ClTickFunc>(&ClPickupObj::tickCollision));
    mpTickAttrib->setPhasedTick(scSpritePhase, static_cast<ClTickFunc>(&ClPickupObj::tick));
    mpTickAttrib->setPhasedTick(scTakePhase, static_cast<ClTickFunc>(&ClPickupObj::tickFinal));
    ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
}

void ClPickupObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    // Dropped along with the services, so tickFinal doesn't later ask to remove one that is gone.
    mpFadeService = nullptr;
    ClTickManager::smManager.releaseHeld(mpTickAttrib);
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

float ClPickupObj::calcHeightOffset() const
{
    const float h = mpPickupRecord ? mpPickupRecord->mBounceHeight : 0.0f;
    const float t = std::sqrt(2.0f * h / scGravity);
    return mAge < 2.0f * t ? scGravity * t * mAge - 0.5f * scGravity * mAge * mAge : 0.0f;
}

// Does the spinning, despite its name. The matrix is built anew from the angle, so any tilt taken
// from the source in setup is replaced by an upright turn; the position has to be copied in or the
// pickup would jump to the origin.
void ClPickupObj::tickCollision(float dt)
{
    mRotation += dt;
    ClMatrix m;
    m.loadIdentity();
    m.rotateZ(mRotation);
    m._41 = mLocation.mPosition.x;
    m._42 = mLocation.mPosition.y;
    m._43 = mLocation.mPosition.z;
    setMatrix(m);
    if (ClParticleObj* const effect = mPfxHandle ? ClParticleManager::getParticleObject(mPfxHandle) : nullptr)
    {
        // Raised after setMatrix, so the effect follows the hop as the drawn prop does while the
        // stored position stays down.
        m._43 += calcHeightOffset();
        effect->setMatrix(m);
        effect->setSectorIndex(mSectorIndex);
    }
}

void ClPickupObj::tick(float)
{
    if (!mpPickupRecord || mpPickupRecord->mAttractSpriteRadius <= 0.0f)
    {
        return;
    }
    const float radius = mpPickupRecord->mAttractSpriteRadius;
    ClSphereFindArg arg;
    arg.mPosition = mLocation.mPosition;
    arg.mRadius = radius;
    arg.mMask = 6;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    for (int i = 0; i < arg.mNumObjects; ++i)
    {
        ClAttributeObj* const found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClSpriteSubObj::msRTTI))
        {
            continue;
        }
        ClSpriteObj* const sprite = static_cast<ClSpriteSubObj*>(found)->mpSpriteOwner;
        if (!sprite)
        {
            continue;
        }
        const float dx = sprite->mLocation.mPosition.x - mLocation.mPosition.x;
        const float dy = sprite->mLocation.mPosition.y - mLocation.mPosition.y;
        // A sprite that has lingered long enough eats the fruit.
        if (dx * dx + dy * dy < radius * radius && sprite->beckon(mLocation.mPosition))
        {
            fadeOut();
        }
    }
}

// The order matters: age first, then expiry, which ends the tick, then contact, pull and
// visibility. An expired pickup can therefore no longer be taken while it fades.
void ClPickupObj::tickFinal(float dt)
{
    mAge += dt;
    if (!mpPickupRecord)
    {
        return;
    }
    const ClPickupRecord& record = *mpPickupRecord;
    // An override replaces the record's life span altogether, and -1 or less in the value used
    // means no expiry. With a life span of 20, an override of 5 ends it at age 5 and one of -1
    // keeps it.
    const bool expired = mOverrideTimeSet ? mOverrideTime > -1.0f && mAge >= mOverrideTime
                                          : record.mLifeSpan > -1.0f && mAge >= record.mLifeSpan;
    if (expired)
    {
        if (!mbFading)
        {
            notify("TimedOut");
            fadeOut();
        }
        return;
    }
    ClCharacterObj* const c = ClCharacterManager::getNearestHumanControlledCharacter(mLocation.mPosition);
    // Leaves before the visibility test, so a shown pickup stays shown and a hidden one hidden
    // until a usable character is found.
    if (!c || !c->mpEnemyRecord || c->isInLinkedMove() || c->isPossessed())
    {
        return;
    }
    const float rz = c->mpEnemyRecord->mMovementCollisionRadiusZ;
    const ClVector3d p = mLocation.mMatrix.transform4x3(mLocalOffset);
    const ClVector3d d = p - c->mLocation.mPosition;
    // Measures from rz above the character's position, so the body counts from 0 to 2 * rz. With
    // rz 3 and a pickup radius of 1, a resting pickup is in reach from -1 to 7, ends excluded.
    const float v = std::fabs(d.z - rz);
    // Widens the reach by what the drift covers in this tick: speed 20 and a dt of 0.05 add 1.
    const float step = mVel * dt;
    const float horizontal = std::sqrt(d.x * d.x + d.y * d.y);
    // applyPickup comes last because it really gives; it runs when both distances fit, and a
    // refusal leaves the pickup where it is.
    if (v < rz + record.mPickupRadius + step && horizontal < record.mPickupRadius + step && applyPickup(c, false))
    {
        notify("PickedUp");
        // A fade may already be running, for instance after a sprite ate the pickup. It is removed
        // and mbFading cleared, or the fadeOut below would return at once.
        if (mpFadeService)
        {
            ClServiceManager::removeService(mpFadeService);
            mpFadeService = nullptr;
            mbFading = false;
        }
        if (mBankID > 0 && mCueID > 0)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = mBankID;
            params.mCueID = mCueID;
            ClAudio::playCue(params);
        }
        fadeOut();
        mDone = true;
    }
    // Asks without giving, so a health pickup doesn't chase a character at full health. The mDone
    // test leaves out a pickup taken just above.
    if (!mDone && record.mSuckRadius > 0.0f && v < rz + record.mSuckRadius && horizontal < record.mSuckRadius &&
        applyPickup(c, true))
    {
        ClVector3d towards = c->mLocation.mPosition - mLocation.mPosition;
        normalize3d(towards);
        // Uses the speed from before this tick, so the first tick in range moves it by 0.
        setPosition(mLocation.mPosition + step * towards);
        // Speeds up to scMaxDrift over one unit of time: at a dt of 0.05 it gains 1 a tick and
        // reaches 20 after 20 ticks. Falling out of range sets it back to 0.
        mVel = mVel + scMaxDrift * dt < scMaxDrift ? mVel + scMaxDrift * dt : scMaxDrift;
    }
    else
    {
        mVel = 0.0f;
    }
    // Hysteresis: inside the band the shown state stays.
    const float distance = d.magnitude3d();
    // For a visibility range of 30 it appears below 28 and disappears above 32. The distance is
    // the one taken before any pull in this tick.
    if (distance < record.mVisibilityRange - scVisibilityBand)
    {
        show();
    }
    else if (distance > record.mVisibilityRange + scVisibilityBand)
    {
        hide();
    }
}

bool ClPickupObj::applyPickup(ClCharacterObj* character, bool testOnly)
{
    if (!mpPickupRecord)
    {
        return false;
    }
    const int percent = mpPickupRecord->mUntouchedHealthPercent;
    bool given = false;
    if (percent != 0)
    {
        const ClCharacterStats& stats = character->mCharacterStats;
        // At full health it is not taken, whatever else it carries.
        if (stats.mHP == stats.mMaxHP)
        {
            return false;
        }
        // Answers before anything changes, which lets tickFinal ask on every tick.
        if (testOnly)
        {
            return true;
        }
        // Multiplied before dividing, to keep the fraction in whole numbers: 25 percent of 80 is
        // 2000 / 100 = 20.
        character->giveHealth(this, percent * stats.mMaxHP / 100);
        given = true;
    }
    if (mpItemRecord)
    {
        if (testOnly)
        {
            return true;
        }
        // Both flags are true just when no health was given above.
        character->giveItem(mpItemRecord, !given, !given);
        return true;
    }
    // Without an item the answer rests on the health alone; a record with neither is not taken.
    return given;
}

void ClPickupObj::fadeOut()
{
    if (mbFading)
    {
        return;
    }
    mbFading = true;
    if (mPfxHandle)
    {
        // The handle is cleared so that a later hide doesn't destroy the effect again.
        ClParticleManager::destroyParticle(mPfxHandle, true);
        mPfxHandle = 0;
    }
    const float time = mpPickupRecord ? mpPickupRecord->mFadeTime : scDefaultFadeTime;
    mpFadeService = ClFadeService::startDeathFade(this, time, 1.0f, 0.0f);
    if (!mpFadeService)
    {
        // No service to fade it: it goes at once.
        mDone = true;
    }
}

// The flag keeps one attribute and one effect per showing. It is set even if the draw pool is
// empty, so no new attempt is made until hide has run.
void ClPickupObj::show()
{
    if (mbVisible)
    {
        return;
    }
    mbVisible = true;
    if (mbHasProp)
    {
        mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
        if (mpDrawAttrib)
        {
            // Uses the bounds that setup read from the prop, so it belongs inside the prop branch.
            mpDrawAttrib->setVisibilitySphere(mLocalOffset, mRadius);
            mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
            mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPickupObj::draw);
            mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClPickupObj::updateNearLights);
            ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
            mpDrawAttrib->mSectorIndex = mSectorIndex;
            mpDrawAttrib->mState.setModulationColor(mModulationColor);
        }
    }
    if (mPfxId)
    {
        mPfxHandle = ClParticleManager::generateParticle(mPfxId, mLocation.mPosition, mLocation.getRotation(), mSectorIndex,
                                                         -1.0f, false);
    }
}

// Undoes show and can be followed by another show; age, fade and mDone are left alone.
void ClPickupObj::hide()
{
    if (!mbVisible)
    {
        return;
    }
    mbVisible = false;
    ClScriptObj::releaseDrawAttrib(mpDrawAttrib);
    if (mPfxHandle)
    {
        ClParticleManager::destroyParticle(mPfxHandle, false);
        mPfxHandle = 0;
    }
}

void ClPickupObj::setNavFailureForChar(ClCharacterObj* character)
{
    // Looks through all slots for a repeat before filling one, so a character takes up one slot at
    // most. With all four in use a fifth character is not recorded.
    for (ClCharacterObj*& slot : mpNavFailureArray)
    {
        if (slot == character)
        {
            return;
        }
    }
    for (ClCharacterObj*& slot : mpNavFailureArray)
    {
        if (!slot)
        {
            slot = character;
            return;
        }
    }
}

bool ClPickupObj::getNavFailureForChar(const ClCharacterObj* character) const
{
    for (const ClCharacterObj* slot : mpNavFailureArray)
    {
        // Empty slots are passed over, so a null character gets false.
        if (slot && slot == character)
        {
            return true;
        }
    }
    return false;
}
