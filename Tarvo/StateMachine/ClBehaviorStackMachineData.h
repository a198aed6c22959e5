#pragma once
#include "Tarvo/StateMachine/ClStateMachineData.h"

// A behavior blob's data, whose state codes come from the table of behavior
// state codes. The table joins with the AI work; until then it holds no code
// and its static steps record their calls.
class ClBehaviorStackMachineData : public ClStateMachineData
{
public:
    InStateCode* getStateCode(int type) override;

    static void staticInitialize();
    static void staticTerminate();
};
