#include "Tarvo/StateMachine/ClActionStateMachineData.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClActionStateMachineData::staticInitialize()
{
    QzCallLog::record("ClActionStateMachineData::staticInitialize");
}

void ClActionStateMachineData::staticTerminate()
{
    QzCallLog::record("ClActionStateMachineData::staticTerminate");
}

InStateCode* ClActionStateMachineData::getStateCode(int)
{
    return nullptr;
}
