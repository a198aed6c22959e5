#include "Tarvo/StateMachine/ClBehaviorStackMachineData.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClBehaviorStackMachineData::staticInitialize()
{
    QzCallLog::record("ClBehaviorStackMachineData::staticInitialize");
}

void ClBehaviorStackMachineData::staticTerminate()
{
    QzCallLog::record("ClBehaviorStackMachineData::staticTerminate");
}

InStateCode* ClBehaviorStackMachineData::getStateCode(int)
{
    return nullptr;
}
