/*
 * Shows a prop, with an optional particle effect, on a character's bone while it is held.
 * initialize picks the prop and resets the settings, hold attaches it and starts the effect, and
 * hide undoes both. Drawing borrows the holder's draw state, so the prop depends on a character
 * owner that has a draw attribute.
 */
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClHeldProjectileObj::msRTTI = {"ClHeldProjectileObj", &ClAttributeObj::msRTTI};

ClHeldProjectileObj::ClHeldProjectileObj()
{
    mpRTTI = &msRTTI;
}

// Prefers "missileDrawData" and falls back to "drawdata"; with neither, draw shows nothing. The
// effect id and the relative offsets are cleared here, so they have to be set after this call.
void ClHeldProjectileObj::initialize(SYMBOL collection, int boneId)
{
    const ClAssetCollection* assets =
        collection != SYMBOL_NULL ? QzAssetRepository::getAssetCollection(collection) : nullptr;
    mpPropAsset = assets ? assets->getAsset<ClPropAsset>("missileDrawData") : nullptr;
    if (!mpPropAsset && assets)
    {
        mpPropAsset = assets->getAsset<ClPropAsset>("drawdata");
    }
    if (mpPropAsset)
    {
        mPropInstance.initialize(static_cast<ClProp*>(mpPropAsset->getData()));
    }
    mBoneId = boneId;
    mbHeld = false;
    mPfxID = 0;
    mPfxHandle = 0;
    mRelRot = ClVector3d(0.0f, 0.0f, 0.0f);
    mRelPos = ClVector3d(0.0f, 0.0f, 0.0f);
}

// Does nothing if already held, so a repeated call does not restart the effect.
void ClHeldProjectileObj::hold(ClCharacterObj* pHolder)
{
    if (mbHeld || !pHolder)
    {
        return;
    }
    mbHeld = true;
    const ClRuvoActor* figure = pHolder->getRuvoActor();
    // Becomes -1 when the holder has no figure, which leads to the same fallback as a missing
    // bone.
    const int bone = figure ? figure->getBoneIndex(mBoneId, 0) : -1;
    if (createTransforms() && pHolder->createTransforms())
    {
        mpTransformNode->mLocalMatrix = QzAttachmentMatrix(mRelRot, mRelPos);
        // A bone the figure lacks binds nothing: it stays at the holder's place.
        if (bone >= 0)
        {
            attachToBone(pHolder, static_cast<unsigned int>(bone));
        }
        else
        {
            attachToObject(pHolder);
        }
    }
    // An effect can be left over from an earlier hold, because hide keeps the handle when there is
    // no owner. It is destroyed before its handle is overwritten.
    if (mPfxHandle)
    {
        ClParticleManager::destroyParticle(mPfxHandle, false);
        mPfxHandle = 0;
    }
    if (mPfxID)
    {
        mPfxHandle = ClParticleManager::generateParticle(mPfxID, mLocation.mPosition, mLocation.getRotation(), mSectorIndex,
                                                         -1.0f, false);
        ClParticleObj* const particle = ClParticleManager::getParticleObject(mPfxHandle);
        if (particle && bone >= 0)
        {
            particle->attachToBone(pHolder, static_cast<unsigned int>(bone));
        }
    }
}

// Clearing the handle with the effect lets the next hold create a new one.
void ClHeldProjectileObj::hide()
{
    if (!mbHeld)
    {
        return;
    }
    mbHeld = false;
    if (getOwner())
    {
        attachToNode(nullptr);
        if (mPfxHandle)
        {
            ClParticleManager::destroyParticle(mPfxHandle, true);
            mPfxHandle = 0;
        }
    }
}

void ClHeldProjectileObj::draw(const ClCamera& camera, int lightMask, int planeFlags, const ClVector3d& shadowPosition)
{
    // The owner is looked up only while held and with a prop to draw. Its type is checked before
    // the cast, as an owner need not be a character.
    ClAttributeObj* const owner = mbHeld && mpPropAsset ? getOwner() : nullptr;
    const ClDrawAttrib* ownerDraw =
        owner && owner->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(owner)->mpDrawAttrib : nullptr;
    if (!ownerDraw)
    {
        return;
    }
    QzTakeOwnerDrawState(mPropInstance, ownerDraw->mState, 1.0f);
    mPropInstance.draw(camera, mLocation.mMatrix, lightMask, planeFlags, shadowPosition, nullptr);
}
