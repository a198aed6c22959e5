/*
 * Runs a prop that stands for one named instance of the world: it draws, animates, collides and
 * breaks it. initialize binds the instance, allocates the arrays for its sub-objects and registers
 * with ClWorldPropManager, which calls activateInternal and deactivateInternal as sectors come and
 * go. The shared state is mpSubobjMatrices, the pose of the sub-objects: the transform node gets
 * it as its bone array, flying pieces write to it, and getSubobjToWorldMatrix turns it into world
 * matrices for drawing, collision proxies and ledges. Breaking moves mExplodeState from initial to
 * exploding, and resurrect sets it back.
 */
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClPhysicsAttrib.h"
#include "QzEngine/Game/Physics/ClRigidBody.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/World/ClWorldAnimController.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClPhysicsManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Prop/ClPropPiece.h"
#include "Tarvo/GameObjs/Prop/ClPropPieceManager.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"

const ClRTTI ClWorldPropObj::msRTTI = {"ClWorldPropObj", &ClPropObj::msRTTI};
const ClRTTI ClWorldPropObj::ClSubobjCollisionData::msRTTI = {"ClWorldPropObj::ClSubobjCollisionData",
                                                              &ClAttributeObj::msRTTI};

namespace
{
// Start value of the running boxes. A box that nothing has widened keeps its minimum above its
// maximum, which the callers test for; coordinates must stay well inside this range.
constexpr float scLargest = 1000000.0f;

const char* nameOf(const ClObject* object)
{
    return object->mpObjName ? object->mpObjName : "";
}

// The world file's instance name, which need not end within its 32 bytes.
SYMBOL instanceSymbol(const ClWorld::ClInstance& instance)
{
    // One byte longer than the field, so a name that fills it completely still gets a terminator.
    char name[sizeof(instance.maName) + 1];
    std::memcpy(name, instance.maName, sizeof(instance.maName));
    name[sizeof(instance.maName)] = '\0';
    return QzMakeSymbol(name);
}

void widen(ClVector3d& minimum, ClVector3d& maximum, const ClVector3d& p)
{
    for (int c = 0; c < 3; ++c)
    {
        minimum.v[c] = std::min(minimum.v[c], p.v[c]);
        maximum.v[c] = std::max(maximum.v[c], p.v[c]);
    }
}

// The box's eight corners through `m`, widening the running box.
void widenByBox(ClVector3d& minimum, ClVector3d& maximum, const ClMatrix& m, const ClVector3d& low,
                const ClVector3d& high)
{
    // The bits of i pick the side on each axis: 5 is binary 101 and gives high x, low y, high z.
    // Eight corners are needed because a rotation can make any of them the outermost one.
    for (int i = 0; i < 8; ++i)
    {
        const ClVector3d corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
        widen(minimum, maximum, m.transform4x3(corner));
    }
}

// Works on a copy, so neither argument changes. The factors are written from the inner space
// outwards, as in getSubobjToWorldMatrix.
ClMatrix product(const ClMatrix& a, const ClMatrix& b)
{
    ClMatrix m = a;
    m.multMatrix(b);
    return m;
}
} // namespace

ClWorldPropObj::ClSubobjCollisionData::ClSubobjCollisionData() : mpCollisionAttrib(nullptr), mpOwner(nullptr)
{
    mpRTTI = &msRTTI;
}

// Passes messages on to the prop, so a hit on a sub-object is handled like a hit on the prop
// itself. There is no owner until enableCollision sets one.
bool ClWorldPropObj::ClSubobjCollisionData::handleMessage(const ClMsg* msg)
{
    return mpOwner ? mpOwner->handleMessage(msg) : false;
}

// An mAnimationTime of -1 means that no pose is waiting to be applied at activation.
ClWorldPropObj::ClWorldPropObj()
    : mpWorldPropInstance(nullptr), mIsPlayingAnim(false), mScriptWaitingOnAnim(false), mpAnimController(nullptr),
      mpPhysicsAttrib(nullptr), mPhysicsType(0), mbIgnoreArrows(false), mExplodeState(E_INITIAL_STATE),
      mAnimationTime(-1), mAnimationId(0), mIsUsingSubObjectsForCollision(true), mNumSubobjs(0),
      mpSubobjMatrices(nullptr), mpSubobjToWorldMatrices(nullptr), mpSubobjCollisionData(nullptr),
      mpNextManagedWorldPropObj(nullptr), mbActivePending(false), mbLedgesEnabled(true), mstrRecordName(),
      mDeferAnimStarts(false), mDeferredAnimParams(), mbManaged(false)
{
    mpRTTI = &msRTTI;
}

void ClWorldPropObj::initialize(const char* name, int collisionType, int physicsType, bool useSubObjects,
                                bool ignoreArrows)
{
    initialize(name ? QzMakeSymbol(name) : SYMBOL_NULL, collisionType, physicsType, useSubObjects, ignoreArrows);
}

// Binds by the instance's name, not by the index itself, so of several instances sharing a name
// the first one is bound. An index outside the world's instances does nothing.
void ClWorldPropObj::initializeFromInstance(int index)
{
    if (index >= 0 && index < ClWorld::getInstanceCount())
    {
        initialize(instanceSymbol(*ClWorld::getInstance(unsigned(index))), 0, 0, false, false);
    }
}

// Binds the prop to an instance and prepares its arrays, but does not activate it. With no
// instance of that name the prop is still registered with the manager, has no sub-objects and
// refuses activation.
void ClWorldPropObj::initialize(unsigned int name, int collisionType, int physicsType, bool useSubObjects,
                                bool ignoreArrows)
{
    // The name comes from sauSetDBRecord, which therefore has to run before this.
    if (mstrRecordName[0])
    {
        mpRecord = ClPropDB::instance().getPropRecordBySymbol(QzMakeSymbol(mstrRecordName));
    }
    mIsUsingSubObjectsForCollision = useSubObjects;
    mbIgnoreArrows = ignoreArrows;
    mpWorldPropInstance = nullptr;
    int index = -1;
    for (int i = 0; i < ClWorld::getInstanceCount(); ++i)
    {
        if (instanceSymbol(*ClWorld::getInstance(unsigned(i))) == name)
        {
            mpWorldPropInstance = ClWorld::getInstance(unsigned(i));
            index = i;
            break;
        }
    }
    mPhysicsType = physicsType;
    mCollisionType = collisionType;
    // Cleared before the instance is looked at, so an unbound prop does not keep the arrays of an
    // earlier binding.
    mpSubobjMatrices = nullptr;
    mpSubobjToWorldMatrices = nullptr;
    mpSubobjCollisionData = nullptr;
    mpAnimController = nullptr;
    mNumSubobjs = 0;
    if (mpWorldPropInstance)
    {
        const ClWorld::ClInstance& instance = *mpWorldPropInstance;
        const ClVector3d minimum = instance.mMinimum.get();
        const ClVector3d maximum = instance.mMaximum.get();
        // Centre and half size of the instance's box. A minimum of (-1, 0, 0) and a maximum of (3,
        // 2, 6) give the offset (1, 1, 3) and the extents (2, 1, 3), and so a radius of about
        // 3.74.
        mLocalOffset = (maximum + minimum) * 0.5f;
        mExtents = (maximum - minimum) * 0.5f;
        setMatrix(instance.mPropToWorldMatrix.get());
        mRadius = mExtents.magnitude3d();
        mIsMultiProp = true;
        const int count = getNumSubObjects();
        const unsigned int bytes = unsigned(count) * sizeof(ClMatrix);
        mpSubobjMatrices = count > 0 ? static_cast<ClMatrix*>(ClMemory::allocate(bytes, 16)) : nullptr;
        mpSubobjToWorldMatrices = count > 0 ? static_cast<ClMatrix*>(ClMemory::allocate(bytes, 16)) : nullptr;
        // Collision type 2 uses the mesh of the sub-objects, so it needs one proxy per sub-object
        // even when the caller did not ask for them.
        if (count > 0 && collisionType != 0 && (useSubObjects || collisionType == 2))
        {
            void* memory = ClMemory::allocate(unsigned(count) * sizeof(ClSubobjCollisionData), 16);
            mpSubobjCollisionData = memory ? new (memory) ClSubobjCollisionData[size_t(count)] : nullptr;
        }
        // All or nothing: if one array is missing the others are dropped too and mNumSubobjs stays
        // 0, so the loops over sub-objects do nothing.
        if (count > 0 && (!mpSubobjMatrices || !mpSubobjToWorldMatrices ||
                          (collisionType != 0 && (useSubObjects || collisionType == 2) && !mpSubobjCollisionData)))
        {
            ClDevConsole::printf("ClWorldPropObj: {rERROR}: no memory for the sub-objects of \"%s\"\n",
                                 nameOf(this));
            mpSubobjMatrices = mpSubobjToWorldMatrices = nullptr;
            mpSubobjCollisionData = nullptr;
        }
        else
        {
            mNumSubobjs = count;
        }
        // The memory comes back raw; identity is the rest pose until an animation or a piece
        // changes it.
        for (int i = 0; i < mNumSubobjs; ++i)
        {
            mpSubobjMatrices[i].loadIdentity();
            mpSubobjToWorldMatrices[i].loadIdentity();
        }
        int sector = instance.mSectorIndex;
        // Values from -1 to 31 are accepted. Both -1 and a refused value lead to sector 0, the
        // latter with a log line.
        if (sector < -1 || sector >= ClWorldPropManager::scMaxSectors)
        {
            ClDevConsole::printf("ClWorldPropObj: {rERROR}: instance sector %d of \"%s\" is outside 0 to 31\n",
                                 sector, nameOf(this));
            sector = 0;
        }
        // A managed prop is on the list of its present sector, so its index is not overwritten
        // here; the move further down goes through setSectorIndex, which changes list and index
        // together.
        if (!mbManaged)
        {
            mSectorIndex = sector < 0 ? 0 : sector;
        }
        void* memory = ClMemory::allocate(sizeof(ClWorldAnimController), 16);
        if (memory)
        {
            mpAnimController = new (memory) ClWorldAnimController(index);
            mpAnimController->setMessageHandler(this);
        }
        // The newest binding takes the instance over, so it is drawn and
        // collides once.
        if (ClWorldPropObj* other = ClWorldPropManager::findByInstance(mpWorldPropInstance, this))
        {
            // Deactivated before it is unlinked and unbound, so it gives back its collision,
            // physics and ledges, and a later sector load cannot reach it.
            ClWorldPropManager::deactivate(other);
            ClWorldPropManager::remove(other);
            other->mpWorldPropInstance = nullptr;
        }
        if (mbManaged && sector >= 0 && sector != mSectorIndex)
        {
            setSectorIndex(sector);
        }
    }
    mExplodeState = E_INITIAL_STATE;
    mPieceList = ClLinkedList();
    // Adding a prop twice would break the list: one already at the head would get itself as its
    // next element.
    if (!mbManaged)
    {
        ClWorldPropManager::add(this);
    }
}

// Clears the script-visible state for a new initialize. mbManaged and the sector list are left
// alone, so a prop that is already registered is not added a second time.
void ClWorldPropObj::reset()
{
    ClPropObj::reset();
    mPhysicsType = 0;
    mNumSubobjs = 0;
    mpSubobjMatrices = nullptr;
    mpSubobjToWorldMatrices = nullptr;
    mPieceList = ClLinkedList();
    mIsPlayingAnim = false;
    mScriptWaitingOnAnim = false;
    mDeferAnimStarts = false;
    mDeferredAnimParams = ClDeferredAnimParams{};
    mAnimationTime = -1;
}

// A request to the manager: the prop is activated at once if its sector counts as loaded,
// otherwise when tick sees the sector load.
void ClWorldPropObj::activate()
{
    ClWorldPropManager::activate(this);
}

void ClWorldPropObj::deactivate()
{
    ClWorldPropManager::deactivate(this);
}

// Null for an unbound prop or a definition id outside the world's table; the methods that use it
// treat that as a prop without sub-objects or animations.
const ClWorld::ClInstanceDefinition* ClWorldPropObj::getDefinition() const
{
    if (!mpWorldPropInstance)
    {
        return nullptr;
    }
    const int id = mpWorldPropInstance->mDefinitionId;
    return id >= 0 && id < ClWorld::getInstanceDefinitionCount() ? ClWorld::getInstanceDefinition(unsigned(id))
                                                                  : nullptr;
}

// Taken from the definition itself, so the count is known before the streamed data is there. A
// negative count becomes 0.
int ClWorldPropObj::getNumSubObjects() const
{
    const ClWorld::ClInstanceDefinition* definition = getDefinition();
    return definition ? std::max(0, int(definition->mNumSubObjects)) : 0;
}

// Needs the streamed data, so it can return null for an index below mNumSubobjs; callers have to
// test the result.
const ClWorld::ClInstanceDefinitionSubObject* ClWorldPropObj::getDefinitionSubObject(int index) const
{
    const ClWorld::ClInstanceDefinition* definition = getDefinition();
    const ClWorld::ClInstanceDefinitionStreamedData* data = definition ? definition->getStreamedData() : nullptr;
    const ClWorld::ClInstanceDefinitionSubObject* subObjects = data ? data->mpSubObjects.get() : nullptr;
    if (!subObjects || index < 0 || index >= data->mNumSubObjects)
    {
        return nullptr;
    }
    return &subObjects[index];
}

// Applies the sub-object's pose, then its place in the prop, then the prop's matrix. Without
// rotation, a pose shift of 1, a placement of 2 and a prop at 10 along x put it at x 13. An index
// outside the pose array uses the rest pose.
ClMatrix ClWorldPropObj::getSubobjToWorldMatrix(int index, const ClWorld::ClInstanceDefinitionSubObject& subObject) const
{
    ClMatrix m;
    m.loadIdentity();
    if (mpSubobjMatrices && index >= 0 && index < mNumSubobjs)
    {
        m = mpSubobjMatrices[index];
    }
    m.multMatrix(subObject.mObjectToPropMatrix.get());
    m.multMatrix(mLocation.mMatrix);
    return m;
}

void ClWorldPropObj::activateInternal()
{
    // Several paths lead here, among them tick, setSectorIndex and resurrect; without this test a
    // second call would take the ledges and the physics attribute twice.
    if (isActive())
    {
        return;
    }
    if (!mpWorldPropInstance)
    {
        ClDevConsole::printf("ClWorldPropObj: {yWARNING}: \"%s\" has no world instance and is not activated\n",
                             nameOf(this));
        return;
    }
    ClPropObj::activate();
    if (createTransforms() && mpTransformNode)
    {
        // Hands over the pose array itself, so what is written to the node's bones shows up in
        // mpSubobjMatrices.
        mpTransformNode->setBoneArray(mNumSubobjs, mpSubobjMatrices);
    }
    if (mpAnimController)
    {
        mpAnimController->setTransformNode(mpTransformNode);
        // A pose chosen while the prop was inactive is applied now, together with its box, and
        // then forgotten. This comes before the draw attribute and the collision are set up, so
        // that both start with the posed box.
        if (mAnimationTime > -1)
        {
            mpAnimController->setAnimationToTime(mAnimationId, mAnimationTime);
            ClVector3d minimum, maximum;
            if (mpAnimController->getBoundsAtTime(mAnimationId, mAnimationTime, minimum, maximum))
            {
                updateBoundingBox(minimum, maximum);
            }
            mAnimationTime = -1;
        }
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mpWorldPropInstance->mSectorIndex;
        mpDrawAttrib->setVisibilityObb(mExtents, mLocation.mMatrix.transform4x3(mpWorldPropInstance->mMinimum.get()),
                                       mLocation.mMatrix.transform4x3(mpWorldPropInstance->mMaximum.get()));
        mpDrawAttrib->setVisibilityMatrix(boxMatrix());
    }
    if (mCollisionType != 0)
    {
        enableCollision();
    }
    for (int i = 0; i < mNumSubobjs; ++i)
    {
        const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(i);
        // Tests the stored reference for being empty; sub-objects without hanging edges take
        // nothing from the pool.
        if (subObject && subObject->mpHangingEdgeData.raw() != 0)
        {
            ClWorldPropManager::addDynamicLedge(this, subObject, i);
        }
    }
    if (mPhysicsType != 0)
    {
        // Physics comes last, so a prop that gets no attribute still draws and collides, it just
        // has no body.
        mpPhysicsAttrib = ClPhysicsManager::smManager.allocateFromPool();
        if (!mpPhysicsAttrib)
        {
            ClDevConsole::printf("ClWorldPropObj: {yWARNING}: no free physics attribute for \"%s\"\n", nameOf(this));
            return;
        }
        mpPhysicsAttrib->setRigidBody(ClPropPiece::scMass, QzBoxInertia(mExtents), ClVector3d(0.0f, 0.0f, 0.0f));
        ClPhysicsManager::smManager.addAttribute(mpPhysicsAttrib, this, false);
        // Puts the new body at the prop's place; this works only after the attribute has been
        // stored, as updateMatrix looks the body up through it.
        updateMatrix(mLocation.mMatrix);
    }
}

void ClWorldPropObj::releasePhysicsAttrib()
{
    releasePhysics(mpPhysicsAttrib);
}

// Undoes activateInternal and returns what the prop took from the shared pools. mbActivePending is
// not touched, so the manager can activate the prop again later.
void ClWorldPropObj::deactivateInternal()
{
    if (!isActive())
    {
        return;
    }
    ClPropObj::deactivate();
    disableCollision();
    ClAttributeObj::destroy();
    if (mpAnimController)
    {
        mpAnimController->setTransformNode(nullptr);
    }
    ClWorldPropManager::removeDynamicLedge(this);
    if (mPhysicsType != 0)
    {
        releasePhysicsAttrib();
    }
    // The pieces belong to the piece manager, and the state is what tells that the list holds
    // some. It must therefore not be set back to initial before this has run.
    if (mExplodeState == E_EXPLODING)
    {
        ClPropPieceManager::releasePieces(mPieceList);
    }
    // Drops a waiting pose too, so a pose meant for the next activation has to be set after
    // deactivation.
    mAnimationTime = -1;
}

// Moves a proxy to its sub-object and gives it the prop's sector. Without the sub-object's data
// the proxy keeps its last matrix.
void ClWorldPropObj::placeProxy(int index)
{
    ClSubobjCollisionData& proxy = mpSubobjCollisionData[index];
    const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(index);
    if (subObject)
    {
        proxy.setMatrix(getSubobjToWorldMatrix(index, *subObject));
    }
    proxy.mSectorIndex = mSectorIndex;
    if (proxy.mpCollisionAttrib)
    {
        proxy.mpCollisionAttrib->mSectorIndex = mSectorIndex;
    }
}

// Gives the prop either one collision attribute per sub-object or a single one for the whole,
// depending on whether initialize made proxies. Attributes already held are kept, so a repeated
// call fills in what is missing.
void ClWorldPropObj::enableCollision()
{
    if (mpSubobjCollisionData)
    {
        for (int i = 0; i < mNumSubobjs; ++i)
        {
            ClSubobjCollisionData& proxy = mpSubobjCollisionData[i];
            const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(i);
            ClWorldCollisionData* data = subObject ? subObject->mpCollisionData.get() : nullptr;
            const bool empty = !data || data->mCollisionTriangleCount.get() == 0;
            // Type 1 uses the sub-object's box and can do without triangles; type 2 skips a
            // sub-object that has none.
            if (proxy.mpCollisionAttrib || !subObject || (mCollisionType != 1 && empty))
            {
                continue;
            }
            proxy.mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
            if (!proxy.mpCollisionAttrib)
            {
                ClDevConsole::printf("ClWorldPropObj: {yWARNING}: no free collision attribute for sub-object %d of "
                                     "\"%s\"\n",
                                     i, nameOf(this));
                // An empty pool ends the loop; sub-objects handled before this one keep their
                // collision.
                return;
            }
            ClCollisionAttrib* attrib = proxy.mpCollisionAttrib;
            if (mCollisionType == 2)
            {
                attrib->setMesh(data);
            }
            else if (mCollisionType == 1)
            {
                const ClVector3d low = subObject->mMinimum.get();
                const ClVector3d high = subObject->mMaximum.get();
                attrib->setObb((high - low) * 0.5f);
                attrib->mLocalOffset = (high + low) * 0.5f;
            }
            // Bit 8 is always set, the others depend on the prop: type 2 with arrows ignored gives
            // 8 + 0x10 + 0x100000 = 0x100018.
            attrib->mMask = 8u | (mbIgnoreArrows ? 0x100000u : 0u) | (mCollisionType == 2 ? 0x10u : 0u);
            // Owner and place are set before the attribute is added, so the proxy can pass on
            // messages and stands in the right spot from the start.
            proxy.mpOwner = this;
            placeProxy(i);
            ClCollisionManager::smManager.addAttribute(attrib, &proxy, false);
        }
        return;
    }
    if (mpCollisionAttrib)
    {
        return;
    }
    mpCollisionAttrib = ClCollisionManager::smManager.allocateFromPool();
    if (!mpCollisionAttrib)
    {
        ClDevConsole::printf("ClWorldPropObj: {yWARNING}: no free collision attribute for \"%s\"\n", nameOf(this));
        return;
    }
    if (mCollisionType == 1)
    {
        mpCollisionAttrib->setObb(mExtents);
        mpCollisionAttrib->mLocalOffset = mLocalOffset;
    }
    mpCollisionAttrib->mMask = 8u | (mbIgnoreArrows ? 0x100000u : 0u);
    mpCollisionAttrib->mSectorIndex = mSectorIndex;
    ClCollisionManager::smManager.addAttribute(mpCollisionAttrib, this, false);
}

// Gives back the collision of the proxies and of the whole prop; either may be absent. The
// pointers are cleared, so a second call finds nothing to release. The deferred flag goes to
// removal and release alike, so the two stay in step.
void ClWorldPropObj::disableCollision(bool deferred)
{
    for (int i = 0; mpSubobjCollisionData && i < mNumSubobjs; ++i)
    {
        ClCollisionAttrib*& attrib = mpSubobjCollisionData[i].mpCollisionAttrib;
        if (attrib)
        {
            ClCollisionManager::smManager.removeAttribute(attrib, deferred);
            ClCollisionManager::smManager.releaseToPool(attrib, deferred);
            attrib = nullptr;
        }
    }
    releaseCollisionAttrib(deferred);
}

// The prop's matrix moved to the centre of its box. The shift is made in local space, so the
// offset turns with the prop.
ClMatrix ClWorldPropObj::boxMatrix() const
{
    ClMatrix m = mLocation.mMatrix;
    m.translateLocal(mLocalOffset);
    return m;
}

// Carries a new prop matrix over to the rigid body. The body stands at the centre of the box and
// the prop's matrix at its origin, hence the shift by mLocalOffset. Without a body, or with
// another physics type, nothing happens.
void ClWorldPropObj::updateMatrix(const ClMatrix& matrix)
{
    if (mPhysicsType == 1 && getRigidBody())
    {
        ClMatrix frame = matrix;
        frame.translateLocal(mLocalOffset);
        getRigidBody()->setMatrix(frame);
    }
}

void ClWorldPropObj::setSectorIndex(int sector)
{
    // The manager goes first: if it refuses the sector, the old index has to stay, because it
    // names the list the prop is on.
    if (!ClWorldPropManager::setSectorIndex(this, mSectorIndex, sector))
    {
        return;
    }
    ClAttributeObj::setSectorIndex(sector);
}

void ClWorldPropObj::removeAllAttributesAndServices()
{
    ClPropObj::removeAllAttributesAndServices();
    ClPhysicsManager::smManager.releaseHeld(mpPhysicsAttrib);
}

// Null while the prop holds no physics attribute, for instance when inactive; callers test for it.
ClRigidBody* ClWorldPropObj::getRigidBody() const
{
    return mpPhysicsAttrib ? mpPhysicsAttrib->mpRigidBody : nullptr;
}

void ClWorldPropObj::resumeWaitingScript()
{
    resumeScriptIfWaiting(mScriptWaitingOnAnim);
}

bool ClWorldPropObj::handleMessage(const ClMsg* msg)
{
    if (msg->mType == ClMsg::MSG_WORLD_ANIM)
    {
        const char* name = msg->getName();
        if (name && std::strcmp(name, "EndOfAnimation") == 0)
        {
            // Cleared before the script goes on, so a script that asks at once is told the
            // animation is over.
            mIsPlayingAnim = false;
            resumeWaitingScript();
        }
        // World animation messages end here whatever their name; they are not passed to the base
        // class.
        return true;
    }
    return ClPropObj::handleMessage(msg);
}

// Starts an animation of the definition by index. Just the index and the looping flag count; the
// unnamed parameters are ignored. An index out of range or a missing controller leaves the prop as
// it was.
void ClWorldPropObj::setAnim(int index, int, char, float, bool looping, unsigned int)
{
    const ClWorld::ClInstanceDefinition* definition = getDefinition();
    const ClWorld::ClAnimationHeader* animations = definition ? definition->mpAnimations.get() : nullptr;
    if (!mpAnimController || !animations || index < 0 || index >= definition->mNumAnimations)
    {
        return;
    }
    // The controller is started by name, and the name field may be full without a terminator.
    char name[sizeof(animations[index].maAnimName) + 1];
    std::memcpy(name, animations[index].maAnimName, sizeof(animations[index].maAnimName));
    name[sizeof(animations[index].maAnimName)] = '\0';
    mpAnimController->startAnimation(name, looping ? ClWorldAnimController::eLoop
                                                   : ClWorldAnimController::ePlayOnce);
    mIsPlayingAnim = true;
    // The sound needs both ids; a record with one of them at 0 stays silent.
    if (mpRecord && mpRecord->mActivateBID != 0 && mpRecord->mActivateCID != 0)
    {
        QzCreateSoundEmitterService(nullptr, this, mpRecord->mActivateBID, mpRecord->mActivateCID, true);
    }
}

// An active prop takes the final pose and its box at once. An inactive one has no transform node
// to pose, so the animation and its end time are stored for activateInternal.
void ClWorldPropObj::setAnimationEnd(int index)
{
    if (!mpAnimController)
    {
        return;
    }
    if (isActive())
    {
        // The present box, rebuilt from centre and half size, goes in as the starting value for
        // the controller to change.
        ClVector3d minimum = mLocalOffset - mExtents, maximum = mLocalOffset + mExtents;
        mpAnimController->setAnimationToEnd(index, minimum, maximum);
        updateBoundingBox(minimum, maximum);
        return;
    }
    mAnimationId = index;
    mAnimationTime = mpAnimController->getAnimationEndTime(index);
}

// Works like setAnimationEnd, but with the first pose of the animation.
void ClWorldPropObj::setAnimationStart(int index)
{
    if (!mpAnimController)
    {
        return;
    }
    if (isActive())
    {
        ClVector3d minimum = mLocalOffset - mExtents, maximum = mLocalOffset + mExtents;
        mpAnimController->setAnimationToStart(index, minimum, maximum);
        updateBoundingBox(minimum, maximum);
        return;
    }
    mAnimationId = index;
    mAnimationTime = mpAnimController->getAnimationStartTime(index);
}

// Takes a new box in the prop's space and hands it on to visibility and collision. Extents and
// offset are stored first, since boxMatrix and the single collision box read them.
void ClWorldPropObj::updateBoundingBox(ClVector3d minimum, ClVector3d maximum)
{
    mExtents = (maximum - minimum) * 0.5f;
    mLocalOffset = (maximum + minimum) * 0.5f;
    if (isActive() && mpDrawAttrib)
    {
        const ClVector3d a = mLocation.mMatrix.transform4x3(minimum);
        const ClVector3d b = mLocation.mMatrix.transform4x3(maximum);
        // Rotation can swap the corners, so they are sorted again. With the prop at the origin and
        // turned half round z, (-1, 0, 0) and (3, 2, 6) become (1, 0, 0) and (-3, -2, 6), which
        // gives low (-3, -2, 0) and high (1, 0, 6).
        ClVector3d low = a, high = a;
        widen(low, high, b);
        mpDrawAttrib->setVisibilityObb(mExtents, low, high);
        mpDrawAttrib->setVisibilityMatrix(boxMatrix());
    }
    if (mCollisionType == 0)
    {
        return;
    }
    if (mpSubobjCollisionData)
    {
        // The proxies keep their shape, which is in the sub-object's own space; just their place
        // changes with the pose.
        for (int i = 0; i < mNumSubobjs; ++i)
        {
            if (mpSubobjCollisionData[i].mpCollisionAttrib)
            {
                placeProxy(i);
            }
        }
    }
    else if (mCollisionType == 1 && mpCollisionAttrib)
    {
        mpCollisionAttrib->setObb(mExtents);
        mpCollisionAttrib->mLocalOffset = mLocalOffset;
        mpCollisionAttrib->mSectorIndex = mSectorIndex;
    }
}

bool ClWorldPropObj::struck(const ClAttributeObj* attacker, const ClAttributeObj* implement, int damage,
                            const ClAttackRecord* record, int attackMask, int metaAttackMask)
{
    // A mask of 0 in the record lets every strike through to the base class. Otherwise the two
    // masks must share a bit: with 6 in the record, a strike with 4 goes on and one with 1 is
    // refused.
    if (mpRecord && mpRecord->mIncludeMetaAttackMask != 0 &&
        (mpRecord->mIncludeMetaAttackMask & unsigned(metaAttackMask)) == 0)
    {
        return false;
    }
    return ClPropObj::struck(attacker, implement, damage, record, attackMask, metaAttackMask);
}

void ClWorldPropObj::draw(ClCamera& camera, int flags)
{
    if (!mpWorldPropInstance || !mpWorldPropInstance->getStreamedData() || !mpSubobjToWorldMatrices)
    {
        return;
    }
    for (int n = 0; n < mNumSubobjs; ++n)
    {
        const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(n);
        if (!subObject)
        {
            // Gives up on the whole draw, so the instance is never drawn with matrices left from
            // an earlier frame.
            return;
        }
        // Worked out anew for each draw, since the pose or the prop may have moved. The result
        // goes to a second array, so the pose itself stays unchanged.
        mpSubobjToWorldMatrices[n] = getSubobjToWorldMatrix(n, *subObject);
    }
    mpWorldPropInstance->draw(camera, unsigned(mFrameDrawLightMask), unsigned(flags), mpSubobjToWorldMatrices,
                              mNumSubobjs);
}

void ClWorldPropObj::tickAction(float dt)
{
    ClPropObj::tickAction(dt);
    mDeferAnimStarts = true;
    if (mpAnimController)
    {
        // Read before the controller ticks, so the tick in which an animation ends still updates
        // the box to the last pose.
        const ClWorldAnimController::AnimationState before = mpAnimController->getAnimationState();
        mpAnimController->tick(dt);
        if (before == ClWorldAnimController::ePlaying)
        {
            ClVector3d minimum(scLargest, scLargest, scLargest);
            ClVector3d maximum(-scLargest, -scLargest, -scLargest);
            for (int n = 0; n < mNumSubobjs; ++n)
            {
                if (const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(n))
                {
                    // The prop's matrix is left out on purpose of the space: updateBoundingBox
                    // expects the box in the prop's space.
                    widenByBox(minimum, maximum, product(mpSubobjMatrices[n], subObject->mObjectToPropMatrix.get()),
                               subObject->mMinimum.get(), subObject->mMaximum.get());
                }
            }
            // False when no sub-object had its data, in which case the old box stays.
            if (minimum.x <= maximum.x)
            {
                updateBoundingBox(minimum, maximum);
            }
        }
    }
    if (mExplodeState == E_EXPLODING)
    {
        ClVector3d minimum(scLargest, scLargest, scLargest);
        ClVector3d maximum(-scLargest, -scLargest, -scLargest);
        // The pieces move in world space, while the pose array is applied before the prop's
        // matrix; multiplying by the inverse takes the prop's matrix out again.
        ClMatrix inverse = mLocation.mMatrix;
        inverse.inverse();
        int n = 0;
        // Pieces and sub-objects are matched by their order, so n also advances past a piece
        // without a body. If there are fewer pieces than sub-objects, the remaining ones keep
        // their pose.
        for (ClListElement* e = mPieceList.getFirstElement(); e && n < mNumSubobjs; e = e->mpNext, ++n)
        {
            ClPropPiece* piece = static_cast<ClPropPiece*>(e);
            if (!piece->mpBody)
            {
                continue;
            }
            ClMatrix w;
            updateRigidBody(piece->mpBody, dt, piece->mLocalOffset, w);
            mpSubobjMatrices[n] = product(w, inverse);
            // A piece's box is centred on its own origin and is taken straight to world space,
            // which is why the result is set as an axis-aligned box.
            widenByBox(minimum, maximum, w, piece->mExtents * -1.0f, piece->mExtents);
        }
        if (mpDrawAttrib && minimum.x <= maximum.x)
        {
            mpDrawAttrib->setVisibilityAabb(minimum, maximum);
        }
    }
    else if (!mbPossessed && mPhysicsType == 1 && getRigidBody())
    {
        // A possessed prop does not take its matrix from the body, so whatever holds it can place
        // it.
        ClMatrix matrix = mLocation.mMatrix;
        updateRigidBody(getRigidBody(), dt, mLocalOffset, matrix);
        setMatrix(matrix);
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mSectorIndex = mSectorIndex;
        // Done after the movement above, so visibility uses this tick's matrix and box.
        mpDrawAttrib->setVisibilityMatrix(boxMatrix());
    }
}

void ClWorldPropObj::tickCollision(float)
{
    // Asks the world directly whether the sector is loaded, so the answer does not lag behind the
    // manager's flag. Broken or possessed props and those without a type 1 body have nothing to
    // collide here.
    if (!ClWorld::isSectorLoaded(mSectorIndex) || mExplodeState == E_EXPLODING || mbPossessed || mPhysicsType != 1 ||
        !getRigidBody())
    {
        return;
    }
    collideRigidBody(getRigidBody(), mLocation.mMatrix, mLocalOffset, mExtents,
                     static_cast<ClCollisionAttrib*>(findAttribute(eAttribCollision)));
}

// Asks for one piece per sub-object and returns how many it got. If 6 are wanted and the pool
// gives 4, the prop breaks with 4 and the last two sub-objects stay in their pose.
int ClWorldPropObj::allocatePieces(const ClWorld::ClInstance* instance)
{
    if (!instance)
    {
        return 0;
    }
    int got = 0;
    for (const int wanted = mNumSubobjs; got < wanted; ++got)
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

void ClWorldPropObj::goToPieces(ClWorld::ClInstance* instance)
{
    // The state is tested before pieces are allocated, so a broken prop does not take more of
    // them. With no piece at all the prop stays whole and in its initial state.
    if (mExplodeState != E_INITIAL_STATE || !instance || allocatePieces(instance) == 0)
    {
        return;
    }
    mExplodeState = E_EXPLODING;
    int n = 0;
    for (ClListElement* e = mPieceList.getFirstElement(); e; e = e->mpNext, ++n)
    {
        ClPropPiece* piece = static_cast<ClPropPiece*>(e);
        const ClWorld::ClInstanceDefinitionSubObject* subObject = getDefinitionSubObject(n);
        ClVector3d extents(0.0f, 0.0f, 0.0f);
        // Stays in use when the sub-object's data is not there: the piece then has no size and
        // starts at the prop's own place.
        ClMatrix start = mLocation.mMatrix;
        if (subObject)
        {
            ClMatrix inverse = mpSubobjMatrices[n];
            inverse.inverse();
            const ClVector3d low = inverse.transform4x3(subObject->mMinimum.get());
            const ClVector3d high = inverse.transform4x3(subObject->mMaximum.get());
            extents = (high - low) * 0.5f;
            start = getSubobjToWorldMatrix(n, *subObject);
        }
        piece->initialize(ClVector3d(0.0f, 0.0f, 0.0f), extents, extents.magnitude3d(), start);
    }
}

// Reads the state, so it has to be called after goToPieces for a blast to reach the new pieces.
void ClWorldPropObj::generateExplosionImpulse(const ClMsgExplosion* msg)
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

void ClWorldPropObj::handleExplosion(const ClMsgExplosion* msg)
{
    if (!isActive())
    {
        return;
    }
    if (mExplodeState == E_INITIAL_STATE && mIsDestructible && mpCollisionAttrib)
    {
        const ClVector3d apart = msg->mPosition - mLocation.mPosition;
        const float reach = msg->mRadius + mpCollisionAttrib->mBoundingRadius;
        // Compares squares to avoid a root. A blast radius of 10 and a bounding radius of 3 reach
        // 13, so a prop 12 away breaks, as 144 is below 169; an exact touch counts too.
        if (dotProduct3d(apart, apart) <= reach * reach)
        {
            goToPieces(mpWorldPropInstance);
            handleDestroyedProp();
            fadeOut(scDeathFadeTime, 1.0f, 0.0f);
        }
    }
    // Outside the test above, so pieces already flying and whole props with a body are pushed as
    // well.
    generateExplosionImpulse(msg);
}

void ClWorldPropObj::handleStruckAndDestroyedProp(const ClVector3d&, float)
{
    if (mExplodeState != E_INITIAL_STATE || !mIsDestructible || !isActive())
    {
        return;
    }
    const ClWorld::ClInstanceStreamedData* data = mpWorldPropInstance ? mpWorldPropInstance->getStreamedData() : nullptr;
    // A prop with exactly one animation breaks by playing it, without pieces or a fade, and
    // mExplodeState stays initial.
    if (mpAnimController && data && data->mNumAnimations == 1)
    {
        // The breaking animation, played once; the prop stays in its final pose.
        setAnim(0, 0, 0, 0.0f, false, 0xFFFFFFFFu);
        disableCollision(true);
        handleDestroyedProp();
        return;
    }
    ClMsgExplosion blast;
    // A made-up blast 5 units lower on z than the prop, so that the pieces are pushed up and
    // apart: a prop at z 20 gets its blast at z 15.
    blast.mPosition = mLocation.mPosition - ClVector3d(0.0f, 0.0f, 5.0f);
    blast.mRadius = 10.0f;
    blast.mScale = 0.75f;
    // Pieces must exist before the impulse, or the blast would find nothing but a whole body to
    // push.
    goToPieces(mpWorldPropInstance);
    generateExplosionImpulse(&blast);
    handleDestroyedProp();
    disableCollision(true);
    fadeOut(scDeathFadeTime, 1.0f, 0.0f);
}

void ClWorldPropObj::resurrect()
{
    mScriptWaitingOnAnim = false;
    // Must come before the state is set back, as the pieces are returned only while it is
    // exploding. It also clears any waiting pose, so the start pose is set further down.
    deactivateInternal();
    mExplodeState = E_INITIAL_STATE;
    ClPropObj::resurrect();
    const ClWorld::ClInstanceDefinition* definition = getDefinition();
    if (!definition || definition->mNumAnimations <= 0)
    {
        for (int n = 0; n < mNumSubobjs; ++n)
        {
            // Without animations the rest pose is identity; this undoes what the flying pieces
            // wrote.
            mpSubobjMatrices[n].loadIdentity();
        }
    }
    else
    {
        // With animations, the first pose of animation 0 is the unbroken one. If the prop is
        // inactive at this point the pose is stored and applied on activation.
        setAnimationStart(0);
    }
    // In a sector that is not loaded the prop stays inactive; tick brings it back later if it is
    // still marked as wanted.
    if (ClWorldPropManager::isSectorActive(mSectorIndex))
    {
        activateInternal();
    }
}

void ClWorldPropObj::sauWorldPropInit()
{
    const char* name = nullptr;
    int collisionType = 0;
    int physicsType = 0;
    bool useSubObjects = true;
    bool ignoreArrows = false;
    // The order of these calls is the order of the script's arguments. They are read before reset
    // and initialize do their work.
    ClScript::getParam(name);
    ClScript::getParam(collisionType);
    ClScript::getParam(physicsType);
    ClScript::getParam(useSubObjects);
    ClScript::getParam(ignoreArrows);
    reset();
    initialize(name, collisionType, physicsType, useSubObjects, ignoreArrows);
}

void ClWorldPropObj::sauSetAnim()
{
    const ClDeferredAnimParams p = readScriptAnimParams();
    setAnim(p.mAnimId, p.mTransitionTime, p.mCycleType, p.mTimeFactor, p.mLooping, p.mSegmentMask);
}

void ClWorldPropObj::sauIsPlayingAnim()
{
    ClScript::returnValue(mIsPlayingAnim);
}

void ClWorldPropObj::sauStopAnim()
{
    if (mpAnimController)
    {
        mpAnimController->stopAnimation();
    }
    // Runs even without a controller, so a script waiting for the end of the animation is not left
    // waiting.
    resumeWaitingScript();
}

void ClWorldPropObj::sauSetAnimationEnd()
{
    int index = 0;
    ClScript::getParam(index);
    // A jump to a fixed pose sends no end message to wait for, so the wait is dropped.
    mScriptWaitingOnAnim = false;
    setAnimationEnd(index);
}

void ClWorldPropObj::sauSetAnimationStart()
{
    int index = 0;
    ClScript::getParam(index);
    mScriptWaitingOnAnim = false;
    setAnimationStart(index);
}

void ClWorldPropObj::sauDisableCollision()
{
    disableCollision();
    // With type 0 a later activation does not create the collision again; it stays off until the
    // prop is initialised anew.
    mCollisionType = 0;
}

// Just stores the name; the record is looked up by the next initialize. A null name leaves it
// empty, and then the present record is kept.
void ClWorldPropObj::sauSetDBRecord()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    mstrRecordName[0] = '\0';
    if (name)
    {
        std::strncpy(mstrRecordName, name, scRecordNameSize - 1);
        // strncpy writes no terminator when the name fills the space, so longer names are cut
        // here.
        mstrRecordName[scRecordNameSize - 1] = '\0';
    }
}

// Ties script method names to the handlers. The strings have to match the names used by the script
// class, so renaming a handler in C++ must leave its string as it is.
void ClWorldPropObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClWorldPropObj> scaMethods[] = {
        {"sauWorldPropInit", &ClWorldPropObj::sauWorldPropInit},
        {"sauSetPosition", &ClWorldPropObj::sauSetPosition},
        {"sauSetRotation", &ClWorldPropObj::sauSetRotation},
        {"sauSetSector", &ClWorldPropObj::sauSetSector},
        {"sauSetPropStats", &ClWorldPropObj::sauSetPropStats},
        {"sauSetAnim", &ClWorldPropObj::sauSetAnim},
        {"sauFinishAnim", &ClWorldPropObj::sauFinishAnim},
        {"sauIsPlayingAnim", &ClWorldPropObj::sauIsPlayingAnim},
        {"sauStopAnim", &ClWorldPropObj::sauStopAnim},
        {"sauEnableLedges", &ClWorldPropObj::sauEnableLedges},
        {"sauDisableLedges", &ClWorldPropObj::sauDisableLedges},
        {"sauSetAnimationEnd", &ClWorldPropObj::sauSetAnimationEnd},
        {"sauSetAnimationStart", &ClWorldPropObj::sauSetAnimationStart},
        {"sauResurrect", &ClWorldPropObj::sauResurrect},
        {"sauFade", &ClWorldPropObj::sauFade},
        {"sauDisableCollision", &ClWorldPropObj::sauDisableCollision},
        {"sauSetCrashable", &ClWorldPropObj::sauSetCrashable},
        {"sauSetPlayerOnlyStrikable", &ClWorldPropObj::sauSetPlayerOnlyStrikable},
        {"sauManuallyDestroy", &ClWorldPropObj::sauManuallyDestroy},
        {"sauSetIsGrass", &ClWorldPropObj::sauSetIsGrass},
        {"sauSetDBRecord", &ClWorldPropObj::sauSetDBRecord},
    };
    QzBindScriptMethods("ClWorldPropObj", scaMethods);
}
