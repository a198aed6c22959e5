/*
 * Judges a fight by one test record shared by the whole program, which setStatusTest replaces as a
 * whole. getStatus gathers health and enemy numbers afresh at each call and lets the record's
 * compare decide, so no result is kept between calls.
 */
#include "Tarvo/GameObjs/ClCombatStatus.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// These are the values initialize sets; the two have to be changed together.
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
        // Equality is exact. Whole counts can meet it, but a fractional scale on the health side
        // seldom will.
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

bool ClCombatStatus::getStatus()
{
    int playerHealth = 0;
    int playerFaction = -1;
    for (ClCharacterObj* c = ClCharacterManager::getFirstPlayableCharacter(); c;
         c = ClCharacterManager::getNextPlayableCharacter(c))
    {
        playerHealth += c->mCharacterStats.mHP;
        // The last playable character's faction stands for the whole group; with no such character
        // it stays -1.
        playerFaction = c->getFactionID();
    }
    int enemyHealth = 0;
    int enemies = 0;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        // Hostile characters that cannot be targeted at the moment add neither to the count nor to
        // the health.
        if (ClAI::areEnemies(playerFaction, c->getFactionID()) && ClTargetableManager::smManager.isTargetable(c))
        {
            ++enemies;
            enemyHealth += c->mCharacterStats.mHP;
        }
    }
    const ClCombatStatusData& d = sCombatStatusData;
    switch (d.mTest)
    {
    case ClCombatStatusData::TEST_HEALTH:
        // The scale weighs the enemy side only. Players at 150 against enemies at 200 pass
        // less-or-equal with scale 1 (150 <= 200) and fail with scale 0.5 (150 <= 100).
        return d.compare(float(playerHealth), d.mScale * float(enemyHealth));
    case ClCombatStatusData::TEST_COUNT:
        return d.compare(float(enemies), float(d.mCount));
    default:
        return false;
    }
}
