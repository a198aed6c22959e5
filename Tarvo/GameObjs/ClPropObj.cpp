/*
 * Ties a scripted prop to its database row and, while it is active, to the tick and draw managers.
 * initializeBySymbol fills the box and radius that activate then copies into the draw attribute,
 * so it belongs before activate. Later moves reach the draw side through updateMatrix. Both
 * attribute pointers are null while the prop is inactive or its pool was empty, and the code that
 * uses them outside activation tests for that.
 */
#include "Tarvo/GameObjs/ClPropObj.h"

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClDrawManager.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClCollisionTriangle.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "Tarvo/DB/ClPropDB.h"

const ClRTTI ClPropObj::msRTTI = {"ClPropObj", &ClScriptObj::msRTTI};

namespace
{
// The tick phases a prop takes part in.
enum
{
    eTickInitial = 1,
    eTickAction = 2,
    eTickCollision = 3,
    eTickBuild = 5,
    eTickFinal = 6
};
} // namespace

ClPropObj::ClPropObj()
    : mpTickAttrib(nullptr), mpDrawAttrib(nullptr), mpCollisionAttrib(nullptr), mFrameDrawLightMask(0),
      mCollisionType(0), mpRecord(nullptr), mLocalOffset(0.0f, 0.0f, 0.0f), mExtents(0.0f, 0.0f, 0.0f), mRadius(0.0f),
      mIsMultiProp(false), mIsDestructible(false), mIsTargetable(false), mIsInvulnerable(false), mbPossessed(false),
      mSurfaceType(0), mCollectionName(SYMBOL_NULL), mLastModulationColorPos(0.0f, 0.0f, 0.0f)
{
    // Each constructor in the chain overwrites this in turn, so the most derived class's record is
    // the one that remains.
    mpRTTI = &msRTTI;
    mPrevMatrix.loadIdentity();
}

// The first symbol is not used; the row is looked up by the collection. Without a row, or with a
// box not marked valid, the offset, extents and radius keep their earlier values.
void ClPropObj::initializeBySymbol(SYMBOL, SYMBOL collection, int collisionType)
{
    setAssetCollection(collection);
    mpRecord = ClPropDB::instance().getPropRecordBySymbol(collection);
    mIsInvulnerable = false;
    mCollisionType = collisionType;
    if (mpRecord && mpRecord->mBBoxValid)
    {
        const ClVector3d lo(mpRecord->mBBoxMin[0], mpRecord->mBBoxMin[1], mpRecord->mBBoxMin[2]);
        const ClVector3d hi(mpRecord->mBBoxMax[0], mpRecord->mBBoxMax[1], mpRecord->mBBoxMax[2]);
        // Centre and half size of the box: a minimum of (-1, -1, 0) and a maximum of (1, 1, 4)
        // give the offset (0, 0, 2), the extents (1, 1, 2) and the radius 2.
        mLocalOffset = (hi + lo) * 0.5f;
        mExtents = (hi - lo) * 0.5f;
        mRadius = std::max(mExtents.x, std::max(mExtents.y, mExtents.z));
    }
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::reset()
{
    ClMatrix identity;
    identity.loadIdentity();
    setMatrix(identity);
    // After setMatrix, so that the previous matrix becomes identity as well.
    teleported();
    mCollisionType = 0;
    mIsDestructible = false;
    mIsTargetable = false;
    mpRecord = nullptr;
}

// The early return keeps a second call from taking and registering another pair of attributes.
void ClPropObj::activate()
{
    if (isActive())
    {
        return;
    }
    ClScriptObj::activate();
    if ((mpTickAttrib = ClTickManager::smManager.allocateFromPool()) != nullptr)
    {
        // These are pointers to virtual members, so a derived kind's override is called without
        // registering anything of its own.
        mpTickAttrib->setPhasedTick(eTickInitial, static_cast<ClTickFunc>(&ClPropObj::tickInitial));
        mpTickAttrib->setPhasedTick(eTickAction, static_cast<ClTickFunc>(&ClPropObj::tickAction));
        mpTickAttrib->setPhasedTick(eTickCollision, static_cast<ClTickFunc>(&ClPropObj::tickCollision));
        mpTickAttrib->setPhasedTick(eTickBuild, static_cast<ClTickFunc>(&ClPropObj::tickBuild));
        mpTickAttrib->setPhasedTick(eTickFinal, static_cast<ClTickFunc>(&ClPropObj::tickFinal));
        ClTickManager::smManager.addAttribute(mpTickAttrib, this, false);
    }
    if ((mpDrawAttrib = ClDrawManager::smManager.allocateFromPool()) != nullptr)
    {
        mpDrawAttrib->setVisibilitySphere(mLocalOffset, mRadius);
        mpDrawAttrib->setVisibilityMatrix(mLocation.mMatrix);
        mpDrawAttrib->mpFunc = static_cast<ClDrawAttrib::DrawFunc>(&ClPropObj::draw);
        mpDrawAttrib->mpSetLightsFunc = static_cast<ClDrawAttrib::SetLightsFunc>(&ClPropObj::updateNearLights);
        ClDrawManager::smManager.addAttribute(mpDrawAttrib, this, false);
    }
}

// Each attribute leaves its manager before it returns to the pool, and its pointer is nulled so
// that updateMatrix and updateModulationColor skip it from then on.
void ClPropObj::deactivate()
{
    if (!isActive())
    {
        return;
    }
    ClScriptObj::deactivate();
    if (mpTickAttrib)
    {
        ClTickManager::smManager.removeAttribute(mpTickAttrib, false);
        ClTickManager::smManager.releaseToPool(mpTickAttrib, false);
        mpTickAttrib = nullptr;
    }
    if (mpDrawAttrib)
    {
        ClDrawManager::smManager.removeAttribute(mpDrawAttrib, false);
        ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
        mpDrawAttrib = nullptr;
    }
}

void ClPropObj::removeAllAttributesAndServices()
{
    ClScriptObj::removeAllAttributesAndServices();
    ClTickManager::smManager.releaseToPool(mpTickAttrib, false);
    ClDrawManager::smManager.releaseToPool(mpDrawAttrib, false);
    // Nulled so that a later deactivate does not release the same attributes twice.
    mpTickAttrib = nullptr;
    mpDrawAttrib = nullptr;
}

// Makes the previous matrix equal the current one, so a jump does not look like movement.
void ClPropObj::teleported()
{
    mPrevMatrix = mLocation.mMatrix;
}

void ClPropObj::tickInitial(float)
{
    mPrevMatrix = mLocation.mMatrix;
}

// Turns the prop by the record's rates: a z rate of 2 over a dt of 0.5 adds 1 to the z rotation.
// With all rates zero the rotation is not set at all.
void ClPropObj::tickAction(float dt)
{
    if (!mpRecord)
    {
        return;
    }
    const ClVector3d spin(mpRecord->maRotVel[0], mpRecord->maRotVel[1], mpRecord->maRotVel[2]);
    if (dotProduct3d(spin, spin) > 0.0f)
    {
        setRotation(mLocation.mRotation + spin * dt);
    }
}

void ClPropObj::updateMatrix(const ClMatrix& matrix)
{
    if (mpDrawAttrib)
    {
        // Sector and matrix are stored first because updateRegistration takes no arguments and
        // works from the attribute.
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        mpDrawAttrib->setVisibilityMatrix(matrix);
        mpDrawAttrib->updateRegistration();
    }
}

// Builds one bit per chosen light: the light indices 0 and 3 give 1 | 8 = 9. A null or empty list
// gives 0, which clears the mask of the last call.
void ClPropObj::updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights)
{
    ClDynamicLightManager::ClNearestLights nearest;
    nearest.initialize();
    for (const auto* node = lights ? lights->mpListRoot : nullptr; node; node = node->mpNext)
    {
        if (node->mpLight)
        {
            nearest.addLight(mLocation.mPosition, &node->mpLight->mLight, ClDynamicLightManager::scMaxLights);
        }
    }
    uint32_t mask = 0;
    for (int i = 0; i < nearest.mLightsReturned; ++i)
    {
        const int index = nearest.mpOmniLights[i]->mLightIndex;
        // An index out of range adds no bit, which also keeps the shift from a negative count.
        mask |= index >= 0 && index < ClDynamicLightManager::scMaxLights ? 1u << index : 0u;
    }
    mFrameDrawLightMask = int(mask);
}

void ClPropObj::updateModulationColor()
{
    if (getOwner() || !mpDrawAttrib)
    {
        return;
    }
    const ClVector3d moved = mLocation.mPosition - mLastModulationColorPos;
    // Compares squared lengths, so the prop must have moved more than 0.01 units before the ray is
    // cast again.
    if (dotProduct3d(moved, moved) <= 0.0001f)
    {
        return;
    }
    // Stored before the cast, so a ray that hits nothing is not repeated until the prop moves
    // again.
    mLastModulationColorPos = mLocation.mPosition;
    const ClVector3d start = mLocation.mPosition + ClVector3d(0.0f, 0.0f, 2.0f);
    ClCollisionArg arg;
    // The ray runs from 2 units above the prop to 48 below it; starting above lets it meet ground
    // level with the prop's origin.
    arg.setSegment(start, start + ClVector3d(0.0f, 0.0f, -50.0f));
    arg.mExclusionFlagMask = 8;
    ClWorld::isPointCollision(arg);
    // Magenta stays in place when the ray hits no triangle; mSurfaceType then keeps its last
    // value.
    ClVector3d colour(1.0f, 0.0f, 1.0f);
    if (arg.mIsCollision && arg.mpCollisionTriangle)
    {
        // The hit point lies the ratio's share along the ray: 0.1 of 50 is 5 down from the start,
        // or 3 below the prop.
        arg.mpCollisionTriangle->modulationColor(start + arg.mDelta * arg.mDeltaRatio, colour, arg.mSectorIndex);
        mSurfaceType = arg.mpCollisionTriangle->mSurfaceType;
    }
    mpDrawAttrib->mState.setModulationColor(colour);
}
