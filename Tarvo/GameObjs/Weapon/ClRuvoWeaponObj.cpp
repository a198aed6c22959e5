/*
 * Runs a weapon that has an animated figure of its own and turns that figure's animation triggers
 * into projectiles and reticle changes. setAssetCollection() builds the figure and a shadow prop,
 * activate() starts ticking and drawing, and the action tick moves the figure and refreshes its
 * visibility box. Triggers enter through handleMessage(), pass to handleAnimTrigger() and end in
 * onFireProjectile(), which takes its launch pose from getInitialProjectileMatrix(). The figure
 * can be null, and the draw attribute is held only while the weapon is active, so both are tested
 * before use.
 */
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"

#include <cstring>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClProjectileDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/ClProjectileManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/QzTriggerParams.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClRTTI ClRuvoWeaponObj::msRTTI = {"ClRuvoWeaponObj", &ClWeaponObj::msRTTI};

namespace
{
ClAiConstantId sTrigLaunch(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_LAUNCH");
ClAiConstantId sTrigDynamic(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH");
ClAiConstantId sTrigDynamicCharged(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED");
ClAiConstantId sTrigReticle(ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SHOW_RANGED_RETICLE");
const ClHashedString scReticleName("reticle");

// An id that is not held matches no kind, and its value is not read in that case.
bool isTrigger(ClAiConstantId& id, int kind)
{
    return id.isHeld() && kind == id.get();
}

// The argument order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// gives (0, 0, -1).
ClVector3d cross(const ClVector3d& a, const ClVector3d& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Works on a copy, so the caller's vector keeps its length.
ClVector3d unit(ClVector3d v)
{
    normalize3d(v);
    return v;
}
} // namespace

void ClRuvoWeaponObj::releaseActor()
{
    if (mpRuvoActor)
    {
        mpRuvoActor->release();
        mpRuvoActor = nullptr;
    }
}

void ClRuvoWeaponObj::setAssetCollection(SYMBOL collection)
{
    ClWeaponObj::setAssetCollection(collection);
    // The old figure is given back before its pointer is overwritten, so a weapon can change
    // collection without losing hold of one.
    releaseActor();
    mpRuvoActor = static_cast<ClRuvoActor*>(ClActor::createActor(ACTOR_TYPE_RUVO, this));
    if (mpRuvoActor)
    {
        mpRuvoActor->initialize(ClActorInitData(collection), false, nullptr);
        // The skeleton gets this weapon's transform node as its bone array, so the node must exist
        // before the call.
        if (createTransforms() && mpRuvoActor->getSkeleton())
        {
            mpRuvoActor->getSkeleton()->SetBoneArray(mpTransformNode);
        }
        startIdleAnim();
    }
    const ClAssetCollection* const assets = QzAssetRepository::getAssetCollection(collection);
    // A collection without "drawdata" is allowed: the shadow instance stays null and draw() skips
    // it.
    const ClPropAsset* const asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    ClProp* const prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
    mpShadowPropInstance = prop ? ClPropObj::newPropInstance(prop) : nullptr;
}

// Called both when the figure is built and on activation, so a weapon that is put away and taken
// out again starts its idle from the beginning.
void ClRuvoWeaponObj::startIdleAnim()
{
    if (mpRuvoActor && mpRuvoActor->hasFigure())
    {
        mpRuvoActor->setRuvoAnim(0, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
    }
}

void ClRuvoWeaponObj::activate()
{
    // The base class makes the same test, but it returns only from its own method. Without this
    // one, a second activation would take another draw attribute and overwrite the first.
    if (isActive())
    {
        return;
    }
    ClWeaponObj::activate();
    addTickAttrib();
    ClVector3d minimum(0.0f, 0.0f, 0.0f);
    ClVector3d maximum(0.0f, 0.0f, 0.0f);
    if (mpRuvoActor)
    {
        mpRuvoActor->getVisibilityExtents(mLocation.mMatrix, minimum, maximum);
    }
    startIdleAnim();
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    // An empty pool is not fatal: the weapon stays active without being drawn.
    if (!mpDrawAttrib)
    {
        ClDevConsole::printf("ClRuvoWeaponObj: {yWARNING}: no free draw attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
    }
    else
    {
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClRuvoWeaponObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClWeaponObj::updateNearLights);
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
    // The record is looked up only here, by exact, case-sensitive name, so it must be set before
    // activation to have this effect.
    if (mpRuvoActor && mpRecord && std::strcmp(mpRecord->mName, "Butterfly Net") == 0)
    {
        mpRuvoActor->activateHighResHead(true);
    }
}

void ClRuvoWeaponObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClWeaponObj::deactivate();
    // This also ends a running trail and a running blade sweep.
    removeTickAttrib();
    releaseDrawAttrib(mpDrawAttrib, true);
}

void ClRuvoWeaponObj::removeAllAttributesAndServices()
{
    ClWeaponObj::removeAllAttributesAndServices();
    // With false the attribute only goes back to the pool, without the removeAttribute() call that
    // deactivate() asks for.
    releaseDrawAttrib(mpDrawAttrib, false);
}

void ClRuvoWeaponObj::tickAction(float deltaSec)
{
    ClWeaponObj::tickAction(deltaSec);
    // The base tick can end a dropped weapon's flight, which deactivates it and clears
    // mpDrawAttrib. The pointer must therefore be tested after that call, not before it.
    if (!mpDrawAttrib)
    {
        return;
    }
    if (mpRuvoActor)
    {
        mpRuvoActor->updatePosition(deltaSec, ClActor::eMoveOwner);
        ClVector3d minimum;
        ClVector3d maximum;
        // Measured after updatePosition(), so that the box follows the pose the figure has just
        // moved to.
        mpRuvoActor->getVisibilityExtents(mLocation.mMatrix, minimum, maximum);
        mpDrawAttrib->setVisibilityAabb(minimum, maximum);
    }
    mpDrawAttrib->mSectorIndex = mSectorIndex;
}

void ClRuvoWeaponObj::tickBuild(float deltaSec)
{
    ClWeaponObj::tickBuild(deltaSec);
    if (mpRuvoActor)
    {
        mpRuvoActor->buildActor();
    }
}

void ClRuvoWeaponObj::draw(ClCamera& camera, int pass)
{
    if (mpRuvoActor)
    {
        mpRuvoActor->draw(camera, mFrameDrawLightMask, pass);
    }
    if (mpShadowPropInstance && mpDrawAttrib)
    {
        // The shadow is placed at the wielder's position while there is one, since the weapon
        // itself hangs from a hand; otherwise at the weapon's own.
        const ClCharacterObj* const wielder = getWielder();
        const ClVector3d shadow = wielder ? wielder->mLocation.mPosition : mLocation.mPosition;
        ClPropObj::drawInstance(*mpShadowPropInstance, *mpDrawAttrib, camera, mLocation.mMatrix, shadow,
                                mFrameDrawLightMask, pass, nullptr);
    }
}

bool ClRuvoWeaponObj::handleMessage(const ClMsg* msg)
{
    // The message type is checked before the cast, because only a figure message has the trigger
    // fields. Anything else, null included, is answered with true.
    if (msg && msg->mType == ClMsg::MSG_RUVO)
    {
        const auto* const ruvo = static_cast<const ClMsgRuvoClient*>(msg);
        if (ruvo->mTrigType == IRuvoTriggerCallback::eAnimationTrigger)
        {
            return handleAnimTrigger(ruvo->mpTriggerData, ruvo->mBoneIndex, ruvo->mAnimId);
        }
    }
    return true;
}

bool ClRuvoWeaponObj::handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int)
{
    if (!trigger)
    {
        return true;
    }
    const int kind = trigger->mTriggerType.get();
    int param = 0;
    if (isTrigger(sTrigLaunch, kind))
    {
        if (QzFirstTriggerParam(trigger, param))
        {
            onFireProjectile(param, boneIndex);
        }
        else
        {
            ClDevConsole::printf("ClRuvoWeaponObj: {yWARNING}: launch trigger without its projectile type: skipped\n");
        }
    }
    // Both dynamic kinds share one path. The plain one passes false to the wielder and the charged
    // one passes true, which is why the argument is the negated flag.
    const bool dynamic = isTrigger(sTrigDynamic, kind);
    if (dynamic || isTrigger(sTrigDynamicCharged, kind))
    {
        // Asking the wielder spends its ammunition, so no wielder asks nothing.
        if (ClCharacterObj* const wielder = getWielder())
        {
            onFireProjectile(wielder->useDynamicProjectileType(!dynamic), boneIndex);
        }
    }
    if (isTrigger(sTrigReticle, kind))
    {
        if (ClReticleWidget* const reticle = QzHudManagement::getNamedElement<ClReticleWidget>(scReticleName))
        {
            if (QzFirstTriggerParam(trigger, param))
            {
                // Only state 2 counts as charged: a parameter of 1 sets false, 2 sets true and 3
                // sets false again.
                reticle->setChargeState(param == 2);
            }
            else
            {
                ClDevConsole::printf(
                    "ClRuvoWeaponObj: {yWARNING}: reticle trigger without its charge state: skipped\n");
            }
        }
    }
    return true;
}

void ClRuvoWeaponObj::onFireProjectile(int projectileType, int boneIndex)
{
    ClCharacterObj* const wielder = getWielder();
    const ClProjectileRecord* const record = ClProjectileDB::instance().getRecordFromType(projectileType);
    // Nothing fires from a weapon no one holds.
    if (!record || !wielder)
    {
        return;
    }
    const ClAssetCollection* const assets = QzAssetRepository::getAssetCollection(mCollectionName);
    // A collection without "missileDrawData" still fires: the null is passed on. The scale
    // likewise falls back to 1 without a weapon record.
    ClPropAsset* const missile = assets ? assets->getAsset<ClPropAsset>("missileDrawData") : nullptr;
    ClProjectileManager::fireProjectile(wielder, getInitialProjectileMatrix(boneIndex), wielder->getTarget(), record,
                                        missile, mpRecord ? mpRecord->mScale : 1.0f, -1.0f, -1.0f, -1, nullptr, 0.0f,
                                        0.0f, 0.0f);
}

// Builds the launch pose from a position and one direction. With the origin at (0, 0, 0) and the
// target at (0, -10, 0), y is (0, 1, 0), x is (1, 0, 0) and z is (0, 0, 1), so -Y points at the
// target.
ClMatrix ClRuvoWeaponObj::getInitialProjectileMatrix(int boneIndex) const
{
    // Without a figure or a matrix for the bone, the local point stays zero and the projectile
    // starts at the weapon's own origin.
    ClVector3d local(0.0f, 0.0f, 0.0f);
    if (const ClMatrix* const bone = mpRuvoActor ? mpRuvoActor->getBoneToModelMatrix(boneIndex) : nullptr)
    {
        local = bone->getTranslation();
    }
    const ClVector3d origin = mLocation.mMatrix.transform4x3(local);
    // getWielder() is not const because it can clear a stale wielder pointer, hence the cast.
    ClCharacterObj* const wielder = const_cast<ClRuvoWeaponObj*>(this)->getWielder();
    ClAttributeObj* const target = wielder ? wielder->getTarget() : nullptr;
    const ClVector3d y =
        target ? unit(origin - ClActionUtils::getProjectileTarget(target)) : unit(mLocation.mMatrix.getRow1());
    // Crossing with the world's up axis keeps x level, so the projectile starts without roll.
    const ClVector3d x = unit(cross(y, ClVector3d(0.0f, 0.0f, 1.0f)));
    const ClVector3d z = unit(cross(x, y));
    ClMatrix m;
    m.loadIdentity();
    m.setAxes(x, y, z);
    m._41 = origin.x;
    m._42 = origin.y;
    m._43 = origin.z;
    return m;
}
