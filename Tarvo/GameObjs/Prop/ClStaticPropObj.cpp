/*
 * Takes a prop made of one or more rigid objects from whole to broken and back, with mExplodeState
 * deciding which steps apply. setAssetCollection makes the instances and one world matrix per
 * object; activate adds collision and, if asked for, a body. goToPieces borrows a pooled piece per
 * object, and from then on tickAction lets the pieces' bodies write the matrices that draw uses.
 * deactivate, handleDeathFade and reconstruct give borrowed pieces back, and reconstruct makes the
 * prop whole again.
 */
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClPropAsset.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"

const ClRTTI ClStaticPropObj::msRTTI = {"ClStaticPropObj", &ClPropObj::msRTTI};


// A fixed modulation colour of -1 means none is set, and draw then works the colour out itself.
ClStaticPropObj::ClStaticPropObj()
    : mpPropInstance(nullptr), mpExpPropInstance(nullptr), mpPhysicsAttrib(nullptr), mPhysicsType(0),
      mFixedModulationColor(-1), mExplodeState(E_INITIAL_STATE), mNumSubobjs(0), mpSubobjMatrices(nullptr)
{
    mpRTTI = &msRTTI;
}

void ClStaticPropObj::initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType, int physicsType)
{
    ClPropObj::initializeBySymbol(name, collection, collisionType);
    mPhysicsType = physicsType;
    // The model's own box is used when there is no record or the record's box is not valid;
    // otherwise the box set up so far stays.
    if (mpPropInstance && mpPropInstance->mpDrawData && !(mpRecord && mpRecord->mBBoxValid))
    {
        mpPropInstance->mpDrawData->getExtentInfo(mLocalOffset, mExtents, mRadius);
    }
    mExplodeState = E_INITIAL_STATE;
    mPieceList = ClLinkedList();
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
    // Only a prop of several objects gets a matrix array. One with 3 objects gets 3 matrices,
    // while one with a single object keeps mNumSubobjs at 0 and is drawn by its own matrix. If the
    // allocation fails the count is 0 too, so the loops over the objects do nothing.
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
    mPieceList = ClLinkedList();
}

ClRigidBody* ClStaticPropObj::getRigidBody() const
{
    return mpPhysicsAttrib ? mpPhysicsAttrib->mpRigidBody : nullptr;
}

// The body sits at the box centre and not at the prop's origin, so the offset is applied along the
// prop's own axes before the body is placed. An unrotated prop at (10, 0, 0) with offset (0, 0, 2)
// has its body at (10, 0, 2). updateRigidBody takes the offset off again on the way back.
void ClStaticPropObj::updateMatrix(const ClMatrix& matrix)
{
    ClPropObj::updateMatrix(matrix);
    if (mPhysicsType == 1 && getRigidBody())
    {
        ClMatrix frame = matrix;
        frame.translateLocal(mLocalOffset);
        getRigidBody()->setMatrix(frame);
    }
    placeSubobjects();
}

void ClStaticPropObj::activate()
{
    // A broken prop cannot simply be switched on again: the state has to be back at
    // E_INITIAL_STATE, which reconstruct sees to before it calls this.
    if (isActive() || mExplodeState != E_INITIAL_STATE)
    {
        return;
    }
    ClPropObj::activate();
    setUpCollisionAttrib();
    // Any type but 0 takes an attribute from the pool, but the steps in this class that move,
    // collide and push the prop's body ask for type 1.
    if (mPhysicsType == 0)
    {
        return;
    }
    mpPhysicsAttrib = ClPhysicsManager::smManager.allocateFromPool();
    // The prop stays active without physics. getRigidBody then returns null, which the methods
    // using the body test for.
    if (!mpPhysicsAttrib)
    {
        ClDevConsole::printf("ClStaticPropObj: {yWARNING}: no free physics attribute for \"%s\"\n",
                             mpObjName ? mpObjName : "");
        return;
    }
    mpPhysicsAttrib->setRigidBody(ClPropPiece::scMass, QzBoxInertia(mExtents), ClVector3d(0.0f, 0.0f, 0.0f));
    ClPhysicsManager::smManager.addAttribute(mpPhysicsAttrib, this, false);
    // The body sits at the box centre.
    updateMatrix(mLocation.mMatrix);
}

void ClStaticPropObj::setUpCollisionAttrib()
{
    setUpCollisionVolume(mpPropInstance ? mpPropInstance->mpDrawData : nullptr);
}

void ClStaticPropObj::releasePhysicsAttrib()
{
    releasePhysics(mpPhysicsAttrib);
}

// The state is not changed here. A prop switched off while its pieces fly stays E_EXPLODING with
// an empty list, and so refuses activate until it is reconstructed.
void ClStaticPropObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClPropObj::deactivate();
    releasePhysicsAttrib();
    if (mExplodeState == E_EXPLODING)
    {
        ClPropPieceManager::releasePieces(mPieceList);
    }
}

void ClStaticPropObj::removeAllAttributesAndServices()
{
    ClPropObj::removeAllAttributesAndServices();
    ClPhysicsManager::smManager.releaseHeld(mpPhysicsAttrib);
}

void ClStaticPropObj::tickAction(float dt)
{
    ClPropObj::tickAction(dt);
    if (mExplodeState == E_EXPLODING)
    {
        // The n-th piece drives object n.
        int n = 0;
        // Depends on goToPieces having set up the pieces in object order. With 5 objects and only
        // 3 pieces, objects 3 and 4 keep the matrices they had. A piece without a body still uses
        // up its number, so its object stays in place and the later ones keep their match.
        for (ClListElement* e = mPieceList.getFirstElement(); e && n < mNumSubobjs; e = e->mpNext, ++n)
        {
            ClPropPiece* piece = static_cast<ClPropPiece*>(e);
            if (piece->mpBody)
            {
                updateRigidBody(piece->mpBody, dt, piece->mLocalOffset, mpSubobjMatrices[n]);
            }
        }
    }
    else if (!mbPossessed && mPhysicsType == 1 && getRigidBody())
    {
        ClMatrix matrix = mLocation.mMatrix;
        updateRigidBody(getRigidBody(), dt, mLocalOffset, matrix);
        setMatrix(matrix);
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
    }
    if (mpCollisionAttrib)
    {
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
    }
}

void ClStaticPropObj::tickCollision(float)
{
    // Only the body of a whole prop is tested against the world; once the prop is exploding, this
    // tick does nothing.
    if (!ClWorld::isSectorLoaded(mSectorIndex) || mExplodeState == E_EXPLODING || mbPossessed || mPhysicsType != 1 ||
        !getRigidBody())
    {
        return;
    }
    collideRigidBody(getRigidBody(), mLocation.mMatrix, mLocalOffset, mExtents,
                     static_cast<ClCollisionAttrib*>(findAttribute(eAttribCollision)));
}

void ClStaticPropObj::handleExplosion(const ClMsgExplosion* msg)
{
    ClPropObj::handleExplosion(msg);
    // Asked after the base has dealt with the message, so a prop that gets deactivated there is
    // not pushed as well.
    if (isActive())
    {
        generateExplosionImpulse(msg);
    }
}

// A prop in pieces has each piece pushed, a whole one of physics type 1 has its single body
// pushed, and any other is left where it is.
void ClStaticPropObj::generateExplosionImpulse(const ClMsgExplosion* msg)
{
    if (mExplodeState == E_EXPLODING)
    {
        QzPushPieces(mPieceList, msg->mPosition, msg->mRadius, msg->mScale);
    }
    else if (mPhysicsType == 1 && getRigidBody())
    {
        applyExplosionImpulse(getRigidBody(), mRadius, mLocalOffset, msg->mPosition, msg->mRadius, msg->mScale);
    }
}

// Takes as many pieces as the pool can give and returns that number. For 6 objects with 4 pieces
// free it takes 4 and the prop still breaks; a null instance or one without draw data gives 0.
int ClStaticPropObj::allocatePieces(const ClPropInstance* instance)
{
    const int wanted = instance && instance->mpDrawData ? instance->mpDrawData->mNumObjects : 0;
    int got = 0;
    for (; got < wanted; ++got)
    {
        ClPropPiece* piece = ClPropPieceManager::allocatePropPiece();
        if (!piece)
        {
            break;
        }
        mPieceList.addAtTail(piece);
    }
    return got;
}

void ClStaticPropObj::goToPieces(ClPropInstance* instance)
{
    // allocatePieces stands last because it takes pieces from the pool: the other tests must have
    // passed by then, or pieces would be added to a prop that does not break. With none to be had
    // the state stays as it was.
    if (mExplodeState != E_INITIAL_STATE || !instance || allocatePieces(instance) == 0)
    {
        return;
    }
    mExplodeState = E_EXPLODING;
    const ClProp* prop = instance->mpDrawData;
    int n = 0;
    for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext, ++n)
    {
        ClPropPiece* piece = static_cast<ClPropPiece*>(e);
        ClVector3d offset(0.0f, 0.0f, 0.0f);
        ClVector3d extents(0.0f, 0.0f, 0.0f);
        float radius = 0.0f;
        if (const ClProp::ClObject* object = prop->getSubObject(n))
        {
            object->getExtentInfo(offset, extents, radius);
        }
        // Each piece starts where its object is at this moment, so nothing jumps at the break. The
        // prop's own matrix serves when there is no matrix for that object.
        ClMatrix start = mLocation.mMatrix;
        if (mpSubobjMatrices && n < mNumSubobjs)
        {
            start = mpSubobjMatrices[n];
        }
        piece->initialize(offset, extents, radius, start);
    }
}

void ClStaticPropObj::handleStruckAndDestroyedProp(const ClVector3d&, float)
{
    if (!mIsDestructible || !isActive())
    {
        return;
    }
    if (mIsMultiProp)
    {
        // Has to come before the blast, which pushes the pieces only once the state is
        // E_EXPLODING. If no piece was free the prop is still whole, and the blast goes to its own
        // body, if it has one of type 1.
        goToPieces(mpPropInstance);
        ClMsgExplosion blast;
        // The centre lies 5 units from the prop's position along negative z. With a radius of 10,
        // a piece at that position is half the radius away and is pushed towards positive z.
        blast.mPosition = mLocation.mPosition - ClVector3d(0.0f, 0.0f, 5.0f);
        blast.mRadius = 10.0f;
        blast.mScale = 0.75f;
        generateExplosionImpulse(&blast);
    }
    handleDestroyedProp();
    fadeOut(scDeathFadeTime, 1.0f, 0.0f);
}

void ClStaticPropObj::handleDeathFade()
{
    if (mpExpPropInstance)
    {
        // The pieces must go back before the state changes, because deactivate releases them only
        // while it is E_EXPLODING. Without an exploded instance the state is left alone and
        // deactivate does the release.
        if (mExplodeState == E_EXPLODING)
        {
            ClPropPieceManager::releasePieces(mPieceList);
        }
        mExplodeState = E_EXPLODED;
    }
    deactivate();
}

void ClStaticPropObj::reconstruct()
{
    ClService* fade = nullptr;
    // A fade still running would otherwise go on beside the fade-in added below.
    if (ClServiceManager::hasServiceOfType(this, ClFadeService::scType, &fade) && fade)
    {
        ClServiceManager::removeService(fade);
    }
    if (mExplodeState == E_EXPLODING)
    {
        ClPropPieceManager::releasePieces(mPieceList);
    }
    // Must precede activate, which returns at once in any other state.
    mExplodeState = E_INITIAL_STATE;
    activate();
    mLastModulationColorPos = ClVector3d(0.0f, 0.0f, 0.0f);
    updateModulationColor();
    // Puts each object back at its place in the model, undoing what the flying pieces wrote into
    // the matrices.
    placeSubobjects();
    ClFadeService* fadeIn = QzConstructService<ClFadeService>();
    // Without a service the prop is already rebuilt and simply gets no fade-in.
    if (!fadeIn)
    {
        return;
    }
    fadeIn->initialize();
    fadeIn->mDeathFade = false;
    fadeIn->mStartFadeTime = 0.0f;
    // The fade ends with the service's life span, so alpha reaches 1 just as the service runs out.
    fadeIn->mEndFadeTime = scRebuildFadeTime;
    fadeIn->mLifeSpan = scRebuildFadeTime;
    fadeIn->mAlphaStart = 0.0f;
    fadeIn->mAlphaFinal = 1.0f;
    ClServiceManager::addService(fadeIn, this);
}

void ClStaticPropObj::resurrect()
{
    ClPropObj::resurrect();
    reconstruct();
    // On a prop that is still active, the activate inside reconstruct returns early, so a missing
    // collision attribute has to be made here.
    if (!mpCollisionAttrib)
    {
        setUpCollisionAttrib();
    }
}

// The colour is applied at once and kept, which stops draw from working out its own; passing -1
// lets draw do so again.
void ClStaticPropObj::setFixedModulationColor(int colour)
{
    mFixedModulationColor = colour;
    applyFixedModulationColor(colour);
}

namespace
{
// Null for a null object or one of another class. The const is cast away so that one helper serves
// both the getters and the setter.
ClStaticPropObj* asStaticProp(const ClAttributeObj* object)
{
    return object && object->isKindOf(&ClStaticPropObj::msRTTI)
               ? static_cast<ClStaticPropObj*>(const_cast<ClAttributeObj*>(object))
               : nullptr;
}
} // namespace

// The bound for the two methods below. It is 0 for anything but a static prop with matrices, so an
// index that passes their test also proves that asStaticProp gives a prop. With 4 objects the
// indices 0 to 3 pass; for others the getter returns the identity and the setter does nothing.
int ClStaticPropObj::getPropNumSubobjs(const ClAttributeObj* object)
{
    const ClStaticPropObj* prop = asStaticProp(object);
    return prop && prop->mpSubobjMatrices ? prop->mNumSubobjs : 0;
}

ClMatrix ClStaticPropObj::getPropSubobjMatrix(const ClAttributeObj* object, int index)
{
    ClMatrix matrix;
    matrix.loadIdentity();
    if (index >= 0 && index < getPropNumSubobjs(object))
    {
        matrix = asStaticProp(object)->mpSubobjMatrices[index];
    }
    return matrix;
}

void ClStaticPropObj::setPropSubobjMatrix(ClAttributeObj* object, int index, const ClMatrix& matrix)
{
    if (index >= 0 && index < getPropNumSubobjs(object))
    {
        asStaticProp(object)->mpSubobjMatrices[index] = matrix;
    }
}

// Each world matrix is the object's place in the model followed by the prop's own matrix: an
// object at (1, 0, 0) in an unrotated prop at (10, 0, 0) ends up at (11, 0, 0). An object that is
// not found gets the prop's matrix. Before there is a model or an array the loop does not start.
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
    // Both instances get the targets, so the lighting does not change when draw switches from one
    // to the other.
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
    // The colour is worked out here only for a prop without an owner and without a fixed colour.
    if (!getOwner() && mFixedModulationColor == -1)
    {
        updateModulationColor();
    }
    ClPropInstance* instance = mpPropInstance;
    // The exploded instance takes over as soon as the prop breaks. Without one, the whole instance
    // is still drawn while the pieces fly, its objects placed by the matrices they drive.
    if (mExplodeState != E_INITIAL_STATE && mpExpPropInstance)
    {
        instance = mpExpPropInstance;
    }
    else if (mExplodeState == E_EXPLODED)
    {
        return;
    }
    drawInstance(*instance, *mpDrawAttrib, camera, mLocation.mMatrix, mLocation.mPosition, mFrameDrawLightMask, flags,
                 mNumSubobjs > 0 ? mpSubobjMatrices : nullptr);
}

void ClStaticPropObj::sauStaticPropInit()
{
    const ClPropInitParams p = readScriptInitParams();
    int physicsType = 0;
    ClScript::getParam(physicsType);
    // reset clears the physics type and the object matrices, so it has to run before
    // initializeBySymbol sets the new ones.
    reset();
    initializeBySymbol(p.mName, p.mCollection, p.mCollisionType, physicsType);
}

void ClStaticPropObj::registerScriptMethods()
{
    // Binds the names scripts use to this class's methods and to those it inherits.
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
        {"sauDisableCollision", &ClStaticPropObj::sauDisableCollision},
        {"sauSetCrashable", &ClStaticPropObj::sauSetCrashable},
        {"sauSetPlayerOnlyStrikable", &ClStaticPropObj::sauSetPlayerOnlyStrikable},
        {"sauManuallyDestroy", &ClStaticPropObj::sauManuallyDestroy},
        {"sauReconstruct", &ClStaticPropObj::sauReconstruct},
        {"sauResurrect", &ClStaticPropObj::sauResurrect},
        {"sauGetPosition", &ClStaticPropObj::sauGetPosition},
        {"sauGetRotation", &ClStaticPropObj::sauGetRotation},
        {"sauGetSector", &ClStaticPropObj::sauGetSector},
    };
    QzBindScriptMethods("ClStaticPropObj", scaMethods);
}
