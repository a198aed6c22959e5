#pragma once
#include "QzMath/ClSymbol.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_HANG states; its steps come with the action itself.
class ClActionHang final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionHang"; }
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
};
