#pragma once
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClCharacterObj;
struct ClVector3d;

// AI services not tied to one character: the level's navigation meshes,
// factions, area events to nearby AI and navigation target positions.
class ClAI
{
public:
    static constexpr int scMaxEventReceivers = 32;

    // After a level has loaded: the "Level" collection's "nav" asset.
    static void initialize();

    // -1 (no faction) for null and for objects that have none.
    static int getFactionID(const ClAttributeObj* obj);
    // Two objects without a faction are friends; one without is everyone's enemy.
    static bool areFriends(int a, int b) { return a == b; }
    static bool areEnemies(int a, int b) { return a != b; }
    static bool areFriends(const ClAttributeObj* a, const ClAttributeObj* b);
    static bool areEnemies(const ClAttributeObj* a, const ClAttributeObj* b);
    static bool areFriends(const ClAttributeObj* obj, int faction);
    // One step each way into (-pi, pi].
    static float normalizeAngle(float angle);

    // The event to the AI script objects of the characters within the
    // cylinder, except those within 1.0 of the source horizontally.
    static void sendAiEvent(const ClAttributeObj* pObj, float radius, float height, const char* event,
                            bool friendsOnly, ClAttributeObj* pExcludeObj, bool includeMe);

    // The sprite part of the in-use distraction sprite nearest the point; null without one.
    static ClAttributeObj* getNearestDistraction(const ClVector3d& point);
    // Where a character should go for a navigation target type; false (and
    // the position unchanged) without one.
    static bool calcTargetPos(ClCharacterObj* pCharObj, SYMBOL navTypeSymbol, ClVector3d& vTargetPos,
                              const ClAttributeObj** ppTargetObj, bool* pbUseNavMesh);
};
