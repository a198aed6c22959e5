#pragma once
#include "Tarvo/GameAssets/ClStateMachineAsset.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"

// A "BehaviorStateMachine" asset: the blob of a character's behavior machine.
class ClBehaviorStateAsset final : public ClStateMachineAsset<ClBehaviorStackMachineData>
{
public:
    using ClStateMachineAsset::ClStateMachineAsset;
};
