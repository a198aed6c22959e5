#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCamera;
class ClActorInitData;

// Type codes come from data: every int is a value, so range checks see it.
enum ClActorType : int
{
    ACTOR_TYPE_RUVO = 0
};

// The animated body of a game object. The owner creates it through createActor,
// initialises it from its assets and drives it every frame.
class ClActor
{
public:
    // Lets the owner direct the allocation of morph-target data to its own memory.
    class ClMorpherAllocator
    {
    public:
        virtual void startUsingMorpherMemory() = 0;
        virtual void stopUsingMorpherMemory() = 0;

    protected:
        ~ClMorpherAllocator() = default;
    };

    // How updatePosition treats the animation's root motion.
    enum PositionUpdateMethod
    {
        eMoveOwner = 0,
        eKeepOwner = 1
    };

    // Null for any type but the figure actor. The actor lives in the current
    // memory frame; there is no destroy.
    static ClActor* createActor(ClActorType type, ClAttributeObj* owner);

    ClActor();
    virtual ~ClActor() = default;

    virtual ClActorType getType() const { return mType; }
    virtual void initialize(const ClActorInitData& data, bool figureFlag, ClMorpherAllocator* allocator) = 0;
    virtual void release() = 0;
    virtual void updatePosition(float seconds, PositionUpdateMethod method) = 0;
    virtual void buildActor() = 0;
    virtual void draw(ClCamera& camera, int lightMask, int flags) = 0;
    virtual void setSurfaceType(unsigned int type) = 0;
    virtual unsigned int getSurfaceType() = 0;
    virtual void setPosition(const ClVector3d& position);
    virtual void setLastPosition(const ClVector3d& position);
    virtual void setHeading(float heading);
    virtual void setMatrix(const ClMatrix& matrix);
    virtual void setLastMatrix(const ClMatrix& matrix) { mLastLocationMatrix = matrix; }
    virtual void getVisibilityExtents(const ClMatrix& matrix, ClVector3d& minimum, ClVector3d& maximum) const = 0;
    virtual bool animExists(int anim) const = 0;
    virtual void setGlobalSpeed(float speed) = 0;
    virtual float getGlobalSpeed() = 0;
    virtual void setOwner(ClAttributeObj* owner) { mpOwner = owner; }
    virtual void possess();
    virtual void dispossess() = 0;

    ClActorType mType;
    ClMatrix mLastLocationMatrix;
    ClVector3d mVelocity;
    ClAttributeObj* mpOwner;
    bool mbPossessed;
};
