#pragma once
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCharacterObj;
class ClTargetObj;
struct ClWedgeFindArg;

enum TARGETING_TYPE : int
{
    TARGETING_NONE = -1,
    TARGETING_NEAREST_ENEMY = 0,
    TARGETING_CLOSEST_IN_FRONT_ENEMY = 1,
    TARGETING_ACTIVE_PLAYER = 2,
    TARGETING_DUAL_HEADSHOT = 3,
    TARGETING_NEAREST_CHARACTER = 4,
    TARGETING_DISTRACTION = 5,
    TARGETING_NEAREST_LINK_VICTIM = 6,
    TARGETING_CUSTOM = 7,
    TARGETING_MAX = 8
};

// A candidate of one search; lower keys are better.
struct TargetEntry
{
    ClAttributeObj* mpObj;
    float mfSortKey;
    TargetEntry* mpNext;
};

// One character's current target, chosen again on a randomised timer: its
// targeting type gathers candidates, they are ordered by a key and the first
// the character can see becomes the target, announced with target messages.
// The statics keep the active target markers. Main thread only.
class ClTargeting
{
public:
    static constexpr int scMaxCandidates = 32;

    static void staticInitialize();
    static void staticReset();
    static void resetDebugCounters(bool) {}
    static void addToActiveTargetObjList(ClTargetObj* marker);
    static void removeFromActiveTargetObjList(ClTargetObj* marker);
    static ClTargetObj* getFirstActiveTargetObj() { return smpActiveTargetObjRoot; }
    // The objects a character sees: its consider list or a wedge query with
    // the mask of the four flags, then the markers in view; at most 32.
    static void findObjectsInView(ClWedgeFindArg& arg, ClCharacterObj* character, bool b1, bool b2, bool b4,
                                  bool b8);

    void initialize(ClCharacterObj* character);
    void tick(float dt);
    void findTargets(float dt);
    // A search when there is no usable current target.
    void findBestTarget();
    void findDistractTarget() { findBestTarget(); }
    void setBestTarget(ClAttributeObj* pObj, bool notify);
    // A non-null object always leaves the override set; null resets the timer.
    void overrideTarget(ClAttributeObj* pObj, bool notify, bool override);
    void prepForDestroy() { overrideTarget(nullptr, true, false); }

    ClAttributeObj* getNearestPossibleThreat() const;
    float getHeadingToTarget() const;
    ClVector3d getCurTargetPos() const;
    // Within pi/8 of the facing, by an unnormalised dot product.
    bool facingTarget() const;
    bool getHeadTargetPos(ClVector3d& out) const;
    bool canSeeTarget(ClAttributeObj* pTarget) const;

    void setTargetingType(int type) { mTargetingType = static_cast<TARGETING_TYPE>(type); }
    int getTargetingType() const { return mTargetingType; }
    void suspend() { mbIsSuspended = true; }
    void resume() { mbIsSuspended = false; }
    bool isSuspended() const { return mbIsSuspended; }
    void drawDebugText() {}

    TARGETING_TYPE mTargetingType = TARGETING_NEAREST_ENEMY;
    ClCharacterObj* mpCharacter = nullptr;
    ClAttributeObj* mpCurTarget = nullptr;
    ClVector3d mGroupTargetPos{0.0f, 0.0f, 0.0f};
    float mTargetingUpdateTimer = 0.0f;
    bool mbTargetOverride = false;
    bool mbDoLineOfSightTesting = false;
    bool mbIsSuspended = false;

    static bool mEnemiesOnNPCs;
    static ClTargetObj* smpActiveTargetObjRoot;

private:
    // Appends while there is room; false when full.
    static bool addCandidate(TargetEntry* entries, int& count, ClAttributeObj* obj, float key);
    int gatherCandidates(TargetEntry* entries);
    void gatherInView(TargetEntry* entries, int& count, bool enemies, int keyKind);
    void gatherHeadshotGroup(TargetEntry* entries, int& count);
    float enemyKey(ClAttributeObj* candidate, float dist) const;
};
