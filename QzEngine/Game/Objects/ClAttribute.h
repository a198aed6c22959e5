#pragma once

class ClAttributeManager;
class ClAttributeObj;

// Attribute type ids; each manager serves one of them.
enum eAttributeType : unsigned int
{
    eAttribTick = 1,
    eAttribDraw = 2,
    eAttribDebugDraw = 4,
    eAttribCollision = 5,
    eAttribPhysics = 6,
    eAttribTrigger = 9,
    eAttribExplode = 10,
    eAttribFrameInit = 11,
    eAttribTargetable = 12,
    eAttribHeadTrackable = 15
};

// One registration of an object with one manager. Both the owner's list and the
// manager's lists are threaded through the record, so nothing is allocated.
class ClAttribute
{
public:
    explicit ClAttribute(unsigned int type = 0)
        : mpOwnerNextAttrib(nullptr), mpOwner(nullptr), mpManagerNextAttrib(nullptr), mpNextQueued(nullptr),
          mpAttributeManager(nullptr), mType(type)
    {
    }

    ClAttribute* mpOwnerNextAttrib;
    // While queued for a deferred addition this holds the owner to add it to.
    ClAttributeObj* mpOwner;
    ClAttribute* mpManagerNextAttrib;
    ClAttribute* mpNextQueued;
    ClAttributeManager* mpAttributeManager;
    unsigned int mType;
};
