#pragma once
#include "Tarvo/StateMachine/ClActionStateCode.h"

// The code of ACTION_FACE_ANCHOR states; its steps come with the action itself.
class ClActionFaceAnchor final : public ClActionStateCode
{
public:
    const char* getName() const override { return "ActionFaceAnchor"; }
    void enter(ClStateMachine* pContext) override;
};

// Read from the aux data in this order: mAnimId.
class ClActionFaceAnchorInstanceData final : public ClActionStateInstanceData
{
public:
    void initialize(const ClStateData* pStateData) override;
};
