#pragma once
#include "Tarvo/StateMachine/ClStateMachineData.h"

class ClStateInstanceData;

// A behavior blob's data, whose state codes come from the registry of the 35
// behavior types' codes by "behavior_types" id, rebuilt for each level.
class ClBehaviorStackMachineData : public ClStateMachineData
{
public:
    // Null for an id without a code or at or above the count.
    InStateCode* getStateCode(int type) override;

    // The table has getMaxId("behavior_types") entries; a row whose name the
    // table lacks, or whose id has no slot, is logged and left out.
    static void staticInitialize();
    static void staticTerminate();
    static int getNumStateCodes();

    // The record of the state's behavior type; null for
    // any other type (decision states among them) or when memory is spent.
    static ClStateInstanceData* behaviorInstanceAllocator(const ClStateData* pStateData);
};
