#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClPropDB.h"

const ClRTTI ClStaticPropObj::msRTTI = {"ClStaticPropObj", &ClPropObj::msRTTI};


ClStaticPropObj::ClStaticPropObj()
    : mpPropInstance(nullptr), mpExpPropInstance(nullptr), mPhysicsType(0), mFixedModulationColor(-1), mNumSubobjs(0),
      mpSubobjMatrices(nullptr)
{
    mpRTTI = &msRTTI;
}

void ClStaticPropObj::initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType, int physicsType)
{
    ClPropObj::initializeBySymbol(name, collection, collisionType);
    mPhysicsType = physicsType;
    if (mpPropInstance && mpPropInstance->mpDrawData && !(mpRecord && mpRecord->mBBoxValid))
    {
        mpPropInstance->mpDrawData->getExtentInfo(mLocalOffset, mExtents, mRadius);
    }
    mFixedModulationColor = -1;
}

void ClStaticPropObj::setAssetCollection(SYMBOL collection)
{
    mCollectionName = collection;
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    const ClPropAsset* asset = assets ? assets->getAsset<ClPropAsset>("drawdata") : nullptr;
    ClProp* prop = asset ? static_cast<ClProp*>(asset->getData()) : nullptr;
    if (!prop)
    {
        return;
    }
    mpPropInstance = newPropInstance(prop);
    if (assets->getAsset<ClPropAsset>("drawdataexp"))
    {
        mpExpPropInstance = newPropInstance(prop);
    }
    const int objects = prop->mNumObjects;
    if (objects > 1)
    {
        mIsMultiProp = true;
        mpSubobjMatrices = static_cast<ClMatrix*>(ClMemory::allocate(uint32_t(objects * sizeof(ClMatrix)), 16));
        mNumSubobjs = mpSubobjMatrices ? objects : 0;
        placeSubobjects();
    }
    prop->getExtentInfo(mLocalOffset, mExtents, mRadius);
}

void ClStaticPropObj::reset()
{
    ClPropObj::reset();
    mPhysicsType = 0;
    mNumSubobjs = 0;
    mpSubobjMatrices = nullptr;
}

void ClStaticPropObj::updateMatrix(const ClMatrix& matrix)
{
    ClPropObj::updateMatrix(matrix);
    placeSubobjects();
}

void ClStaticPropObj::placeSubobjects()
{
    const ClProp* prop = mpPropInstance ? mpPropInstance->mpDrawData : nullptr;
    for (int i = 0; prop && mpSubobjMatrices && i < mNumSubobjs; ++i)
    {
        const ClProp::ClObject* object = prop->getSubObject(i);
        ClMatrix m;
        m.loadIdentity();
        if (object)
        {
            m = object->mMatrix.get();
        }
        m.multMatrix(mLocation.mMatrix);
        mpSubobjMatrices[i] = m;
    }
}

void ClStaticPropObj::setIlluminationTargets(float ceiling, float floor, float speed)
{
    for (ClPropInstance* instance : {mpPropInstance, mpExpPropInstance})
    {
        if (instance)
        {
            instance->setIlluminationTargets(ceiling, floor, speed);
        }
    }
}

void ClStaticPropObj::draw(ClCamera& camera, int flags)
{
    if (!mpPropInstance || !mpDrawAttrib)
    {
        return;
    }
    if (!getOwner() && mFixedModulationColor == -1)
    {
        updateModulationColor();
    }
    drawInstance(*mpPropInstance, *mpDrawAttrib, camera, mLocation.mMatrix, mLocation.mPosition, mFrameDrawLightMask, flags,
                 mNumSubobjs > 0 ? mpSubobjMatrices : nullptr);
}

void ClStaticPropObj::sauStaticPropInit()
{
    const char* name = nullptr;
    const char* collection = nullptr;
    int collisionType = 0;
    int physicsType = 0;
    ClScript::getParam(name);
    ClScript::getParam(collection);
    ClScript::getParam(collisionType);
    ClScript::getParam(physicsType);
    reset();
    initializeBySymbol(name ? QzMakeSymbol(name) : SYMBOL_NULL, collection ? QzMakeSymbol(collection) : SYMBOL_NULL,
                       collisionType, physicsType);
}

void ClStaticPropObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClStaticPropObj> scaMethods[] = {
        {"sauGetOnStrikePfxId", &ClStaticPropObj::sauGetOnStrikePfxId},
        {"sauGetOnDamagePfxId", &ClStaticPropObj::sauGetOnDamagePfxId},
        {"sauGetOnDestroyPfxId", &ClStaticPropObj::sauGetOnDestroyPfxId},
        {"sauGetOnIdlePfxId", &ClStaticPropObj::sauGetOnIdlePfxId},
        {"sauStaticPropInit", &ClStaticPropObj::sauStaticPropInit},
        {"sauSetPosition", &ClStaticPropObj::sauSetPosition},
        {"sauSetRotation", &ClStaticPropObj::sauSetRotation},
        {"sauSetSector", &ClStaticPropObj::sauSetSector},
        {"sauSetPropStats", &ClStaticPropObj::sauSetPropStats},
        {"sauFade", &ClStaticPropObj::sauFade},
        {"sauSetCrashable", &ClStaticPropObj::sauSetCrashable},
        {"sauSetPlayerOnlyStrikable", &ClStaticPropObj::sauSetPlayerOnlyStrikable},
        {"sauManuallyDestroy", &ClStaticPropObj::sauManuallyDestroy},
        {"sauGetPosition", &ClStaticPropObj::sauGetPosition},
        {"sauGetRotation", &ClStaticPropObj::sauGetRotation},
        {"sauGetSector", &ClStaticPropObj::sauGetSector},
    };
    QzBindScriptMethods("ClStaticPropObj", scaMethods);
}
