#pragma once
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMath/ClVector3d.h"

class ClAttackRecord;
class ClAttributeObj;

// A timed area attack: every frame of its life it tells every object with an
// explode attribute, which judges its own distance and hurt.
class ClExplosionObj
{
public:
    // Sends this frame's message; a record out of time is done after it.
    void tick(float dt);

    bool mDone = false;
    ClAttributeObj* mpOwner = nullptr;
    const ClAttackRecord* mpAttackRecord = nullptr;
    ClVector3d mPos{0.0f, 0.0f, 0.0f};
    float mTimeRemaining = 0.0f;
};

// One slot of the explosion pool.
class ClExplosionElement : public ClListElement
{
public:
    ClExplosionObj* mpExplosionObject = nullptr;
    float mCreationTime = 0.0f;
};

// The 32 explosions of a level, made at its start and recycled once done.
class ClExplosionManager
{
public:
    static constexpr int scMaxExplosions = 32;

    static void initialize();
    static void reset();
    static void addToFreePool(ClExplosionObj* explosion);
    static void tick(float dt);
    // Takes a free record, fills it and makes it active; null (logged) when
    // all 32 are in use or the level made none.
    static ClExplosionObj* startExplosion(ClAttributeObj* owner, const ClAttackRecord* attackRecord,
                                          const ClVector3d& position, float duration);
    static void destroyExplosion(ClExplosionElement* element);
    static void releaseExplosion(ClExplosionElement* element);

    static ClLinkedList smExplosionList;
    static ClLinkedList smExplosionPool;
    static int smNumExplosions;
    static float smElapsedTime;
};
