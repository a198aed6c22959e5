/*
 * Puts a prop asset into the draw list and keeps its visibility data current. Loading a collection
 * builds the instance, and activate takes a draw attribute from the pool and hooks the draw and
 * light callbacks to it. The light callback leaves a mask that draw passes on to the drawing
 * routine shared with ClPropObj. Load the collection before activating, because the visibility
 * sphere is measured only then.
 */
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"

const ClRTTI ClHeldPropObj::msRTTI = {"ClHeldPropObj", &ClAttributeObj::msRTTI};

ClHeldPropObj::ClHeldPropObj()
    : mpPropInstance(nullptr), mpDrawAttrib(nullptr), mFrameDrawLightMask(0), mCollectionName(SYMBOL_NULL),
      mbActive(false)
{
    mpRTTI = &msRTTI;
}

void ClHeldPropObj::initializeBySymbol(SYMBOL, SYMBOL collection)
{
    setAssetCollection(collection);
}

void ClHeldPropObj::setAssetCollection(SYMBOL collection)
{
    mCollectionName = collection;
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    const ClPropAsset* asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    ClProp* prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
    if (prop)
    {
        mpPropInstance = ClPropObj::newPropInstance(prop);
    }
}

void ClHeldPropObj::activate()
{
    if (mbActive)
    {
        return;
    }
    mbActive = true;
    ClVector3d offset(0.0f, 0.0f, 0.0f);
    ClVector3d extents(0.0f, 0.0f, 0.0f);
    float radius = 0.0f;
    if (mpPropInstance && mpPropInstance->mpDrawData)
    {
        // Without an instance the sphere keeps radius 0 at the origin. The object is still
        // registered, but draw does nothing.
        mpPropInstance->mpDrawData->getExtentInfo(offset, extents, radius);
    }
    mpDrawAttrib = ClDrawManager::smManager.allocateFromPool();
    if (!mpDrawAttrib)
    {
        ClDevConsole::printf("ClHeldPropObj: {yWARNING}: no free draw attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        // The object counts as active even without an attribute. A second activate returns early,
        // so another try needs deactivate first.
        return;
    }
    // The attribute is filled completely before addAttribute hands it to the manager.
    mpDrawAttrib->setVisibilitySphere(offset, radius);
    mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClHeldPropObj::draw);
    mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClHeldPropObj::updateNearLights);
    ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
}

void ClHeldPropObj::deactivate()
{
    if (!mbActive)
    {
        return;
    }
    mbActive = false;
    // A static helper borrowed from ClScriptObj, which is not a base of this class.
    ClScriptObj::releaseDrawAttrib(mpDrawAttrib);
}

void ClHeldPropObj::removeAllAttributesAndServices()
{
    ClAttributeObj::removeAllAttributesAndServices();
    ClDrawManager::smManager.releaseHeld(mpDrawAttrib);
}

void ClHeldPropObj::updateMatrix(const ClMatrix& matrix)
{
    // The attribute exists only while active. Sector and matrix are passed on together so that
    // visibility is tested where the prop now stands.
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(matrix);
    }
}

void ClHeldPropObj::draw(ClCamera& camera, int flags)
{
    if (mpPropInstance && mpDrawAttrib)
    {
        ClPropObj::drawInstance(*mpPropInstance, *mpDrawAttrib, camera, mLocation.mMatrix, mLocation.mPosition,
                                mFrameDrawLightMask, flags, nullptr);
    }
}

void ClHeldPropObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    // Kept for draw, which has no light list of its own.
    mFrameDrawLightMask = ClDynamicLightManager::getNearestLightMask(mLocation.mPosition, lights);
}
