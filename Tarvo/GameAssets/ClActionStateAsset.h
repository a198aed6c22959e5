#pragma once
#include "Tarvo/GameAssets/ClStateMachineAsset.h"
#include "Tarvo/StateMachine/ClActionStateMachineData.h"

// An "ActionStateMachine" asset: the blob of a character's action machines.
class ClActionStateAsset final : public ClStateMachineAsset<ClActionStateMachineData>
{
public:
    using ClStateMachineAsset::ClStateMachineAsset;
};
