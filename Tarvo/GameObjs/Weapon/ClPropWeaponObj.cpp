/*
 * Draws a weapon from a prop model and ties its ticking and drawing to activation. Setting the
 * asset collection finds the model, activation takes a draw attribute from the shared pool and
 * registers it, and each tick copies the weapon's matrix and sector into it. The draw callback
 * then reads colour, alpha and flags back from that attribute. The attribute pointer can be null
 * even on an active weapon, so ticking and drawing both test it.
 */
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClInvisibleWeaponObj::msRTTI = {"ClInvisibleWeaponObj", &ClWeaponObj::msRTTI};
const ClRTTI ClPropWeaponObj::msRTTI = {"ClPropWeaponObj", &ClWeaponObj::msRTTI};

// The tick stays while weapon collision is on or a trail handle other than -1 is held.
void ClInvisibleWeaponObj::removeTickAttribHint()
{
    if (!isWeaponCollisionOn() && getTrailHandle() == -1)
    {
        removeTickAttrib();
    }
}

void ClPropWeaponObj::setAssetCollection(SYMBOL collection)
{
    ClWeaponObj::setAssetCollection(collection);
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    const ClPropAsset* asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    // A missing collection or asset gives a null model, and the instance is initialised with it
    // all the same, so it does not keep the previous one.
    mpProp = asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
    mPropInstance.initialize(mpProp);
}

void ClPropWeaponObj::activate()
{
    // A second activation would take another attribute from the pool and overwrite the pointer to
    // the first.
    if (isActive())
    {
        return;
    }
    ClWeaponObj::activate();
    addTickAttrib();
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (!mpDrawAttrib)
    {
        ClDevConsole::printf("ClPropWeaponObj: {yWARNING}: no free draw attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        // The weapon stays active and ticking here, but nothing is registered to draw it.
        return;
    }
    ClVector3d centre(0.0f, 0.0f, 0.0f);
    ClVector3d halfExtents(0.0f, 0.0f, 0.0f);
    float radius = 0.0f;
    // Without a model the visibility sphere stays at the origin with radius zero.
    if (mpProp)
    {
        mpProp->getExtentInfo(centre, halfExtents, radius);
    }
    mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPropWeaponObj::draw);
    mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClWeaponObj::updateNearLights);
    mpDrawAttrib->setVisibilitySphere(centre, radius);
    mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
}

void ClPropWeaponObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClWeaponObj::deactivate();
    removeTickAttrib();
    releaseDrawAttrib(mpDrawAttrib, true);
}

void ClPropWeaponObj::removeAllAttributesAndServices()
{
    ClWeaponObj::removeAllAttributesAndServices();
    releaseDrawAttrib(mpDrawAttrib, false);
}

void ClPropWeaponObj::tickAction(float deltaSec)
{
    // The base tick runs first, so the attribute receives the matrix and sector as that tick
    // leaves them.
    ClWeaponObj::tickAction(deltaSec);
    if (mpDrawAttrib)
    {
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mSectorIndex = mSectorIndex;
    }
}

void ClPropWeaponObj::draw(ClCamera& camera, int pass)
{
    if (!mpDrawAttrib)
    {
        return;
    }
    const ClDrawAttribState& state = mpDrawAttrib->mState;
    mPropInstance.mModulationColor =
        ClVector4d(state.mModulationColor.x, state.mModulationColor.y, state.mModulationColor.z, 1.0f);
    // The two alphas multiply: 0.5 and 0.5 draw at 0.25. The colour's fourth component stays at 1.
    mPropInstance.mAlpha = state.mAlpha * state.mAlphaModulation;
    mPropInstance.mDrawReflection = state.mEnableReflection;
    mPropInstance.mDrawShadow = state.mEnableShadow;
    ClMatrix matrix = mLocation.mMatrix;
    // The record's scale goes into a local matrix, so the weapon's own location stays unscaled.
    if (mpRecord)
    {
        ClMatrix scale;
        scale.loadIdentity();
        scale._11 = mpRecord->mScale;
        scale._22 = mpRecord->mScale;
        scale._33 = mpRecord->mScale;
        scale.multMatrix(mLocation.mMatrix);
        matrix = scale;
    }
    ClCharacterObj* const wielder = getWielder();
    // A wielded weapon passes its wielder's position for the shadow, otherwise its own.
    const ClVector3d shadow = wielder ? wielder->getPosition() : mLocation.mPosition;
    mPropInstance.draw(camera, matrix, mFrameDrawLightMask, pass, shadow, nullptr);
}
