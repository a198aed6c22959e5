/*
 * A script stores a shape, activation builds the volume through QzAddStrikableVolume, and
 * handleMessage turns strikes on it into script events. Weapon and splash strikes share one event
 * name with a point as argument, while a projectile's event has none. The last projectile and its
 * path are kept between messages, so one flight through the volume raises one event.
 */
#include "Tarvo/GameObjs/ClWickObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/ClStrikableScriptObj.h"

namespace
{
// How many frames' steps of its path a flight may pass out of the volume in.
constexpr float scFlightSteps = 4.0f;
} // namespace

const ClRTTI ClWickObj::msRTTI = {"ClWickObj", &ClScriptObj::msRTTI};

ClWickObj::ClWickObj()
{
    mpRTTI = &msRTTI;
}

bool ClWickObj::handleMessage(const ClMsg* msg)
{
    switch (msg->mType)
    {
    case MSG_STRUCK_BY_WEAPON:
        ClScript::handleEvent(mpObjHeader, "StruckByWeapon", 1,
                              ClScriptParam(static_cast<const ClMsgStruckByWeapon*>(msg)->mCollisionPoint));
        return true;
    case MSG_STRUCK_BY_PROJECTILE:
    {
        const ClMsgStruckByProjectile* struck = static_cast<const ClMsgStruckByProjectile*>(msg);
        // The same flight again: its path passes out of the volume a frame
        // or two after it went in (the query meets the far side too), a
        // little further along the line it came in on.
        const ClVector3d step = mLastProjectilePath[1] - mLastProjectilePath[0];
        const ClVector3d on = struck->mLastPos - mLastProjectilePath[0];
        const float stepSquared = dotProduct3d(step, step);
        const float along = dotProduct3d(on, step);
        // With a last step 2 long (squared 4), the next frame's path starts 2 further on: along is
        // 4, within 16, and the squared distance 4 is within 64, so it is the same flight. A start
        // 10 further gives along 20 and counts as new. The last test also bounds sideways
        // distance, and a start behind the old one gives a negative along, so a new flight from
        // the same pointer can strike. A null projectile never matches.
        const bool sameFlight = struck->mpProjectile && struck->mpProjectile == mpLastProjectile && along >= 0.0f &&
                                along <= scFlightSteps * stepSquared &&
                                dotProduct3d(on, on) <= scFlightSteps * scFlightSteps * stepSquared;
        // Stored for a repeated contact too, so the next message is measured from the newest path.
        // This must follow the comparison, which needs the old one.
        mpLastProjectile = struck->mpProjectile;
        mLastProjectilePath[0] = struck->mLastPos;
        mLastProjectilePath[1] = struck->mPos;
        if (!sameFlight)
        {
            ClScript::handleEvent(mpObjHeader, "StruckByProjectile");
        }
        return true;
    }
    case MSG_STRUCK_BY_SPLASH_DAMAGE:
    {
        const ClAttackRecord* attack = static_cast<const ClMsgStruckBySplashDamage*>(msg)->mpAttackRecord;
        // A mask of 0x6 contains 0x4 and raises nothing; 0x3 does not and raises the event.
        // Without a record there is no event either, yet the message counts as handled.
        if (attack && !(attack->mMetaAttackMask & scSplashIgnoredMetaMask))
        {
            // The wick's own position stands in for the contact point.
            ClScript::handleEvent(mpObjHeader, "StruckByWeapon", 1, ClScriptParam(mLocation.mPosition));
        }
        return true;
    }
    default:
        return ClScriptObj::handleMessage(msg);
    }
}

void ClWickObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, false);
}

void ClWickObj::activate()
{
    // Activating twice would overwrite the pointer to the volume already held.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // The sphere and cylinder inits leave mLocalOffset alone, so an offset from an earlier box
    // init may still be stored and must not shift them.
    const ClVector3d offset = mCollisionType == ClCollisionAttrib::CT_OBB ? mLocalOffset : ClVector3d(0.0f, 0.0f, 0.0f);
    mpCollisionAttrib =
        QzAddStrikableVolume(*this, mCollisionType, mExtents, offset, mRadius, mHeight, scCollisionMask);
}

void ClWickObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
    ClScriptObj::deactivate();
}

// Takes the radius only.
void ClWickObj::sauInitSphereWick()
{
    mCollisionType = ClCollisionAttrib::CT_SPHERE;
    ClScript::getParam(mRadius);
}

// Script arguments: radius, height.
void ClWickObj::sauInitCylinderWick()
{
    mCollisionType = ClCollisionAttrib::CT_CYLINDER;
    ClScript::getParam(mRadius);
    ClScript::getParam(mHeight);
}

// Script arguments: extents, offset.
void ClWickObj::sauInitObbWick()
{
    mCollisionType = ClCollisionAttrib::CT_OBB;
    ClScript::getParam(mExtents);
    ClScript::getParam(mLocalOffset);
}

void ClWickObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClWickObj> scaMethods[] = {
        {"sauSetPosition", &ClWickObj::sauSetPosition},
        {"sauSetRotation", &ClWickObj::sauSetRotation},
        {"sauSetSector", &ClWickObj::sauSetSector},
        {"sauInitSphereWick", &ClWickObj::sauInitSphereWick},
        {"sauInitCylinderWick", &ClWickObj::sauInitCylinderWick},
        {"sauInitObbWick", &ClWickObj::sauInitObbWick},
    };
    QzBindScriptMethods("ClWickObj", scaMethods);
}
