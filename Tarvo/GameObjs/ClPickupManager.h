#pragma once
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClCharacterObj;
class ClPickupObj;

// One slot of the pickup pool.
class ClPickupElement : public ClListElement
{
public:
    ClPickupObj* mpPickupObject = nullptr;
    float mCreationTime = 0.0f;
};

// The 32 pickups of a level, made at its start and recycled: when all are in
// use the oldest goes to make room.
class ClPickupManager
{
public:
    static constexpr int scMaxPickups = 32;
    enum TYPE
    {
        HEALTH = 0,
    };

    static void initialize();
    static void reset();
    static void tick(float dt);
    // Null when no pickup record has that name.
    static ClPickupObj* createPickup(ClAttributeObj* source, SYMBOL name);
    static ClPickupElement* requestPickup();
    static void destroyPickup(ClPickupElement* element);
    // The nearest health pickup within `heightLimit` of the character's height.
    static ClPickupObj* findNearestPickup(ClCharacterObj* character, float heightLimit, TYPE type);

    static ClLinkedList smPickupList;
    static ClLinkedList smPickupPool;
    static int smNumPickups;
    static float smElapsedTime;
};
