/*
 * Hands start-up and ticks on to ClExpandingProp and keeps no state of its own; the camera pointer
 * is passed through as given.
 */
#include "QzEngine/Graphics/Effects/ClTeamAttack.h"

#include "QzEngine/Graphics/Effects/ClExpandingProp.h"
#include "QzEngine/Graphics/Effects/ClLightning.h"
#include "QzMachine/Dev/QzCallLog.h"

void ClTeamAttack::initialize()
{
    QzCallLog::record("ClTeamAttack::initialize");
    ClExpandingProp::initialize();
    ClLightning::enable(false);
}

void ClTeamAttack::tick(const ClCamera* camera, float dt)
{
    QzCallLog::record("ClTeamAttack::tick");
    ClExpandingProp::tick(camera, dt);
}
