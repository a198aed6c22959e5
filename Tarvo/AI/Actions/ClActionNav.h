#pragma once
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Walking or running toward a navigation target along the meshes, re-planned
// on a short random timer (every tick for a playable character), with the
// idle, walk or run animation by the distance left.
class ClActionNav final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionNav"; }
};

// Read from the aux data in this order: mIdleAnimId, mWalkAnimId, mRunAnimId, mSpeed, a "nav_types" id, mWalkDist,
// mRunDist, mFadeInTime, mbSteer, mAngularOffset, mReachedRange. The rest is the re-plan cache.
class ClActionNavInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mIdleAnimId;
    int mWalkAnimId;
    int mRunAnimId;
    float mSpeed;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
    float mWalkDist;
    float mRunDist;
    float mFadeInTime;
    bool mbSteer;
    float mAngularOffset;
    float mReachedRange;
    float mNavMeshTimer;
    int mNavMeshLastResult;
    float mNavMeshLastHeading;
    ClVector3d mNavMeshLastTarget;
    ClVector3d mNavMeshInterimDest;
};
