#include "Tarvo/GameObjs/ClCombatStatus.h"

#include "QzMachine/Dev/QzCallLog.h"

namespace
{
ClCombatStatusData sCombatStatusData = {1.0f, ClCombatStatusData::TEST_HEALTH, ClCombatStatusData::CMP_LESS_EQUAL, 0};
} // namespace

bool ClCombatStatusData::compare(float a, float b) const
{
    switch (mComparison)
    {
    case CMP_LESS:
        return a < b;
    case CMP_LESS_EQUAL:
        return a <= b;
    case CMP_EQUAL:
        return a == b;
    case CMP_GREATER_EQUAL:
        return a >= b;
    case CMP_GREATER:
        return a > b;
    default:
        return false;
    }
}

void ClCombatStatus::initialize()
{
    QzCallLog::record("ClCombatStatus::initialize");
    setStatusTest(1.0f, ClCombatStatusData::TEST_HEALTH, ClCombatStatusData::CMP_LESS_EQUAL, 0);
}

void ClCombatStatus::setStatusTest(float scale, int test, int comparison, int count)
{
    sCombatStatusData = ClCombatStatusData{scale, test, comparison, count};
}

const ClCombatStatusData& ClCombatStatus::getStatusData()
{
    return sCombatStatusData;
}
