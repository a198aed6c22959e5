#include "Tarvo/GameObjs/ClPickupObj.h"

#include <cmath>
#include <cstring>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClPickupObj::msRTTI = {"ClPickupObj", &ClAttributeObj::msRTTI};

namespace
{
// The phases of the spin, the sprites and the taking.
constexpr int scSpinPhase = 3;
constexpr int scSpritePhase = 4;
constexpr int scTakePhase = 6;
} // namespace

ClPickupObj::ClPickupObj()
    : mAge(0.0f), mVel(0.0f), mRotation(0.0f), mDone(false), mbVisible(false), mbFading(false),
      mpPickupRecord(nullptr), mpTickAttrib(nullptr), mLocalOffset{0.0f, 0.0f, 0.0f}, mpNavFailureArray{},
      mpNotifyOnPickup(nullptr), mOverrideTime(0.0f), mOverrideTimeSet(false), mBankID(0), mCueID(0)
{
    mpRTTI = &msRTTI;
}

void ClPickupObj::setup(ClAttributeObj* source, const ClPickupRecord* record)
{
    mpPickupRecord = record;
    setMatrix(source->mLocation.mMatrix);
    teleported();
    mLocalOffset = {0.0f, 0.0f, 0.0f};
    setSectorIndex(source->mSectorIndex);
    mAge = 0.0f;
    mVel = 0.0f;
    mRotation = 0.0f;
    mbFading = false;
    if (record->mZOffset != 0.0f)
    {
        const ClVector3d& p = mLocation.mPosition;
        setPosition({p.x, p.y, p.z + record->mZOffset});
    }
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
}

void ClPickupObj::notify(const char* name)
{
    if (mpNotifyOnPickup)
    {
        ClMsgGeneric msg;
        msg.setName(name);
        mpNotifyOnPickup->handleMessage(&msg);
    }
}

void ClPickupObj::release()
{
    notify("Destroyed");
    hide();
}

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
    if (mpTickAttrib)
    {
        ClTickManager::smManager.releaseToPool(mpTickAttrib, false);
        mpTickAttrib = nullptr;
    }
}

float ClPickupObj::calcHeightOffset() const
{
    const float h = mpPickupRecord ? mpPickupRecord->mBounceHeight : 0.0f;
    const float t = std::sqrt(2.0f * h / scGravity);
    return mAge < 2.0f * t ? scGravity * t * mAge - 0.5f * scGravity * mAge * mAge : 0.0f;
}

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
}

void ClPickupObj::tick(float)
{
}

void ClPickupObj::tickFinal(float dt)
{
    mAge += dt;
    if (!mpPickupRecord)
    {
        return;
    }
    const ClPickupRecord& record = *mpPickupRecord;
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
    if (!c || !c->mpEnemyRecord || c->isInLinkedMove() || c->isPossessed())
    {
        return;
    }
    const float rz = c->mpEnemyRecord->mMovementCollisionRadiusZ;
    const ClVector3d p = mLocation.mMatrix.transform4x3(mLocalOffset);
    const ClVector3d d = p - c->mLocation.mPosition;
    const float v = std::fabs(d.z - rz);
    const float step = mVel * dt;
    const float horizontal = std::sqrt(d.x * d.x + d.y * d.y);
    if (v < rz + record.mPickupRadius + step && horizontal < record.mPickupRadius + step && applyPickup(c, false))
    {
        notify("PickedUp");
        fadeOut();
        mDone = true;
    }
    if (!mDone && record.mSuckRadius > 0.0f && v < rz + record.mSuckRadius && horizontal < record.mSuckRadius &&
        applyPickup(c, true))
    {
        ClVector3d towards = c->mLocation.mPosition - mLocation.mPosition;
        normalize3d(towards);
        setPosition(mLocation.mPosition + step * towards);
        mVel = mVel + scMaxDrift * dt < scMaxDrift ? mVel + scMaxDrift * dt : scMaxDrift;
    }
    else
    {
        mVel = 0.0f;
    }
    // Hysteresis: inside the band the shown state stays.
    const float distance = d.magnitude3d();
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
        if (testOnly)
        {
            return true;
        }
        character->giveHealth(this, percent * stats.mMaxHP / 100);
        given = true;
    }
    return given;
}

void ClPickupObj::fadeOut()
{
    // Without the fade service the pickup goes at once.
    mbFading = true;
    mDone = true;
}

void ClPickupObj::show()
{
    mbVisible = true;
}

void ClPickupObj::hide()
{
    mbVisible = false;
}

void ClPickupObj::setNavFailureForChar(ClCharacterObj* character)
{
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
        if (slot && slot == character)
        {
            return true;
        }
    }
    return false;
}
