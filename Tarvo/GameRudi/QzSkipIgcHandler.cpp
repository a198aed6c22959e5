#include "Tarvo/GameRudi/QzSkipIgcHandler.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"

namespace
{
bool sIsNoSkip = false;
float sNoSkipTimer = 0.0f;
const ClHashedString scNoSkipName("noskip");

void showNoSkip()
{
    if (!sIsNoSkip)
    {
        QzHudManagement::activateElementSubtree(scNoSkipName, QzHudManagement::PRIORITY_CRITICAL);
        sIsNoSkip = true;
        sNoSkipTimer = 1.0f;
    }
}

void hideNoSkip()
{
    if (sIsNoSkip)
    {
        QzHudManagement::deactivateElementSubtree(scNoSkipName);
        sIsNoSkip = false;
        sNoSkipTimer = 0.0f;
    }
}
} // namespace

void QzSkipIgcHandler::initialize()
{
    // The notice's text element joins with the menu theme's text builder; until
    // then a refused skip activates whatever is registered as "noskip".
    QzCallLog::record("QzSkipIgcHandler::initialize");
    sIsNoSkip = false;
    sNoSkipTimer = 0.0f;
}

void QzSkipIgcHandler::handle(bool skip)
{
    QzCallLog::record("QzSkipIgcHandler::handle");
    if (!ClRudi::isIGC())
    {
        hideNoSkip();
        return;
    }
    if (!skip || ClBookManager::instance().isOccluding() || !ClWorld::isStable() || !ClRudi::canSkip())
    {
        return;
    }
    if (ClAudio::areBanksLoading())
    {
        showNoSkip();
        return;
    }
    if (ClRudi::skip() > 0)
    {
        QzGameHudControl::notifyRudiCinematicSkipped();
    }
}

void QzSkipIgcHandler::tick(float dt)
{
    QzCallLog::record("QzSkipIgcHandler::tick");
    sNoSkipTimer -= dt;
    if (sNoSkipTimer < 0.0f)
    {
        hideNoSkip();
    }
}
