#pragma once
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// Hanging by the hands from a ledge of the world: the grab (by a jump or by
// stepping off the top), then shimmying along it, across joints and round
// corners, asking for the climb or the drop through inputs.
class ClActionHangInstanceData;

class ClActionHang final : public ClActionStateCode
{
public:
    void enter(ClStateMachine* pContext) override;
    void tick(ClStateMachine* pContext, float dT) override;
    void exit(ClStateMachine* pContext, int nextState) override;
    void tickCollision(ClStateMachine* pContext, float dT) override;
    const char* getName() const override { return "ActionHang"; }

    // The jump grab's arc to the goal: there in 0.35 s, given up at 0.55 s.
    static void computeTrajectory(ClStateMachine* pContext, ClVector3d& goal);
    // Joins the current ledge's nearer end to a ledge found just beyond it.
    static void updateLedgeConnections(ClStateMachine* pContext, float d1, float d2, float heading);

    // The heading of a character hanging from the ledge, facing the wall.
    static float ledgeHeading(const ClWorld::ClHangingEdge& edge);
    // Ledges shorter than this across cannot be hung from (no direction).
    static constexpr float scMinLedgeLength = 0.01f;
    static bool isHangable(const ClWorld::ClHangingEdge* edge);
    // A ledge going away: every ledge joined to it forgets it.
    static void forgetLedge(ClWorld::ClHangingEdge* edge);

private:
    static void tickGrab(ClStateMachine* pContext, ClActionHangInstanceData& d, int t, float dT);
    static void tickHang(ClStateMachine* pContext, ClActionHangInstanceData& d, ClWorld::ClHangingEdge& edge, int t,
                         float dT);
    static void steer(ClStateMachine* pContext, ClActionHangInstanceData& d, int t, float dT);
};

// Read from the aux data in this order: mHangAnimId, mHoldAnimId, mHangDownForwardAnimId, mHangLeftAnimId,
// mHangRightAnimId, a "nav_types" id, mbSkipAdjustment.
class ClActionHangInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;

    int mHangAnimId;
    int mHoldAnimId;
    int mHangDownForwardAnimId;
    int mHangLeftAnimId;
    int mHangRightAnimId;
    SYMBOL mNavTypeSymbol; // the name hash of a "nav_types" id
    bool mbSkipAdjustment;
    float mGoalHeading;
    float mPosChangeRate;
    float mDirChangeRate;
    ClVector3d mGoalPosition;
    ClVector3d mEdgePosition;
    ClVector3d mVelocity;
    bool mbClimbable;
    bool mbDroppable;
    bool mbStoppedLeft;
    bool mbStoppedRight;
    ClVector3d mInitialVel;
    float mTotalJumpTime;
    float mGravity;
    bool mbVelocityApplied;
    float mVelocityApplyTime;
    ClVector3d mvTotal;
    float mfOtherEdgeHeading; // -100000: none
    float mfCurEdgeHeading;
    float mCurRelativeLen;
    float mHandWidth;
    int mLastClosePoint; // 0 unknown, 1 P1, 2 P2
    bool mbConnectionCheck;
    float mNavMeshTimer;
    int mNavMeshLastResult;
    float mNavMeshLastHeading;
    ClVector3d mNavMeshLastTarget;
    float mAngularOffset;
};
