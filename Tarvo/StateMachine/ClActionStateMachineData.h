#pragma once
#include "Tarvo/StateMachine/ClStateMachineData.h"

class ClStateInstanceData;

// An action blob's data, whose state codes come from the registry of the 44
// action codes by "action_types" id, rebuilt for each level.
class ClActionStateMachineData : public ClStateMachineData
{
public:
    // Null for an id without a code or at or above the count.
    InStateCode* getStateCode(int type) override;

    // The table has getMaxId("action_types") entries; a row whose name the
    // table lacks, or whose id has no slot, is logged and left out.
    static void staticInitialize();
    static void staticTerminate();
    static int getNumStateCodes();

    // The record of the state's action type, read from its aux data; null for
    // any other type (decision states among them) or when memory is spent.
    static ClStateInstanceData* actionInstanceAllocator(const ClStateData* pStateData);
};
