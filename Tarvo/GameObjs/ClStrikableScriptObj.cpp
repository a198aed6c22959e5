/*
 * A script picks a shape with one of the init methods, activation builds a pooled collision volume
 * from it, and a weapon's strike on the object comes back through handleMessage as a script event.
 * The init methods only store fields, which are read at activation, so a shape given later waits
 * for the next activation. The volume is held from activation until deactivation or teardown gives
 * it back.
 */
#include "Tarvo/GameObjs/ClStrikableScriptObj.h"

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

const ClRTTI ClStrikableScriptObj::msRTTI = {"ClStrikableScriptObj", &ClScriptObj::msRTTI};

ClCollisionAttrib* QzAddStrikableVolume(ClScriptObj& owner, ClCollisionAttrib::COLLISION_TYPE type,
                                        const ClVector3d& extents, const ClVector3d& localOffset, float radius,
                                        float height, uint32_t mask)
{
    const char* name = owner.mpObjName ? owner.mpObjName : "";
    // The shape is checked before the pool is touched, so a refusal has no attribute to give back.
    if (type != ClCollisionAttrib::CT_SPHERE && type != ClCollisionAttrib::CT_CYLINDER &&
        type != ClCollisionAttrib::CT_OBB)
    {
        ClDevConsole::printf("%s: {yWARNING}: \"%s\" has no shape set: nothing can strike it\n", owner.mpRTTI->mpName,
                             name);
        return nullptr;
    }
    ClCollisionAttrib* attrib = ClCollisionManager::smManager.allocateFromPool();
    if (!attrib)
    {
        ClDevConsole::printf("%s: {yWARNING}: no free collision attribute for \"%s\": nothing can strike it\n",
                             owner.mpRTTI->mpName, name);
        return nullptr;
    }
    // Each shape uses its own sizes only: radius for a sphere, radius and height for a cylinder,
    // extents for a box. The other arguments are ignored.
    if (type == ClCollisionAttrib::CT_SPHERE)
    {
        attrib->setSphere(radius);
    }
    else if (type == ClCollisionAttrib::CT_CYLINDER)
    {
        attrib->setCylinder(radius, height);
    }
    else
    {
        attrib->setObb(extents);
    }
    attrib->mLocalOffset = localOffset;
    attrib->mMask = mask;
    attrib->mStationary = 1;
    // Taken from the owner as it stands now, so the owner's sector must be set before this call.
    attrib->mSectorIndex = owner.mSectorIndex;
    // Added last, so the manager gets the volume with its shape, mask and sector already in place.
    ClCollisionManager::smManager.addAttribute(attrib, &owner, false);
    return attrib;
}

ClStrikableScriptObj::ClStrikableScriptObj()
{
    mpRTTI = &msRTTI;
}

bool ClStrikableScriptObj::handleMessage(const ClMsg* msg)
{
    if (msg->mType != MSG_STRUCK_BY_WEAPON)
    {
        return ClScriptObj::handleMessage(msg);
    }
    const auto* strike = static_cast<const ClMsgStruckByWeapon*>(msg);
    // Both headers are read for the event, so a strike lacking attacker or weapon raises none. It
    // still counts as handled.
    if (strike->mpAttacker && strike->mpWeapon)
    {
        ClScript::handleEvent(mpObjHeader, "StruckByWeapon", 2, ClScriptParam(strike->mpAttacker->mpObjHeader),
                              ClScriptParam(strike->mpWeapon->mpObjHeader));
    }
    return true;
}

void ClStrikableScriptObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, false);
}

void ClStrikableScriptObj::activate()
{
    // A second activation would overwrite mpCollisionAttrib and lose track of the volume already
    // held.
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    // May come back null; the object is then active but cannot be struck.
    mpCollisionAttrib =
        QzAddStrikableVolume(*this, mCollisionType, mExtents, mLocalOffset, mRadius, mHeight, scCollisionMask);
}

void ClStrikableScriptObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    // The volume goes back before the base class deactivates, the reverse of the order in
    // activate.
    ClCollisionManager::smManager.giveBack(mpCollisionAttrib, true);
    ClScriptObj::deactivate();
}

// Each getParam takes the script's next argument, so the order of the calls is the script's
// argument order: radius, offset.
void ClStrikableScriptObj::sauInitSphere()
{
    mCollisionType = ClCollisionAttrib::CT_SPHERE;
    ClScript::getParam(mRadius);
    ClScript::getParam(mLocalOffset);
}

// Script arguments: radius, height, offset.
void ClStrikableScriptObj::sauInitCylinder()
{
    mCollisionType = ClCollisionAttrib::CT_CYLINDER;
    ClScript::getParam(mRadius);
    ClScript::getParam(mHeight);
    ClScript::getParam(mLocalOffset);
}

// Script arguments: extents, offset. A radius or height from an earlier init stays stored but a
// box does not use it.
void ClStrikableScriptObj::sauInitObb()
{
    mCollisionType = ClCollisionAttrib::CT_OBB;
    ClScript::getParam(mExtents);
    ClScript::getParam(mLocalOffset);
}

void ClStrikableScriptObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClStrikableScriptObj> scaMethods[] = {
        {"sauSetPosition", &ClStrikableScriptObj::sauSetPosition},
        {"sauSetRotation", &ClStrikableScriptObj::sauSetRotation},
        {"sauSetSector", &ClStrikableScriptObj::sauSetSector},
        {"sauGetPosition", &ClStrikableScriptObj::sauGetPosition},
        {"sauGetRotation", &ClStrikableScriptObj::sauGetRotation},
        {"sauGetSector", &ClStrikableScriptObj::sauGetSector},
        {"sauInitSphere", &ClStrikableScriptObj::sauInitSphere},
        {"sauInitCylinder", &ClStrikableScriptObj::sauInitCylinder},
        {"sauInitObb", &ClStrikableScriptObj::sauInitObb},
    };
    QzBindScriptMethods("ClStrikableScriptObj", scaMethods);
}
