/*
 * Creates actors and forwards their position, heading and matrix changes to the owning object,
 * which holds the real placement. Without an owner those changes are dropped. The last location is
 * kept in the actor itself.
 */
#include "QzEngine/Game/Actor/ClActor.h"

#include <new>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzMachine/Memory/ClMemory.h"

ClActor* ClActor::createActor(ClActorType type, ClAttributeObj* owner)
{
    // An unsupported type and a failed allocation both give null, so callers must test the result.
    if (type != ACTOR_TYPE_RUVO)
    {
        return nullptr;
    }
    void* memory = ClMemory::allocate(sizeof(ClRuvoActor), 16);
    if (!memory)
    {
        return nullptr;
    }
    ClActor* actor = new (memory) ClRuvoActor();
    actor->setOwner(owner);
    return actor;
}

ClActor::ClActor() : mType(ACTOR_TYPE_RUVO), mVelocity(0.0f, 0.0f, 0.0f), mpOwner(nullptr), mbPossessed(false)
{
    mLastLocationMatrix.loadIdentity();
}

void ClActor::setPosition(const ClVector3d& position)
{
    if (mpOwner)
    {
        mpOwner->setPosition(position);
    }
}

void ClActor::setLastPosition(const ClVector3d& position)
{
    // Writes only the translation row; the rest of the matrix stays as it was.
    mLastLocationMatrix._41 = position.x;
    mLastLocationMatrix._42 = position.y;
    mLastLocationMatrix._43 = position.z;
}

void ClActor::setHeading(float heading)
{
    if (mpOwner)
    {
        mpOwner->setHeading(heading);
    }
}

void ClActor::setMatrix(const ClMatrix& matrix)
{
    if (mpOwner)
    {
        mpOwner->setMatrix(matrix);
    }
}

void ClActor::possess()
{
    mbPossessed = true;
    // Possession also sets the global speed to 1, whatever it was before.
    setGlobalSpeed(1.0f);
}
