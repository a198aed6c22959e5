#pragma once
#include "Tarvo/StateMachine/ClStateMachineData.h"

// An action blob's data, whose state codes come from the table of action
// state codes. The table joins with the AI work; until then it holds no code
// and its static steps record their calls.
class ClActionStateMachineData : public ClStateMachineData
{
public:
    InStateCode* getStateCode(int type) override;

    static void staticInitialize();
    static void staticTerminate();
};
