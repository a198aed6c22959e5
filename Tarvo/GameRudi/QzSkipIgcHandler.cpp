/*
 * Turns a skip request into skipping the running cinematics, or into a brief "noskip" notice while
 * audio banks are still loading. initialize builds and registers the notice, handle decides what a
 * request does, and tick takes the notice down when its time is up. The notice's flag and timer
 * are shared by all three.
 */
#include "Tarvo/GameRudi/QzSkipIgcHandler.h"

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClHashedString.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/ClBookManager.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"

namespace
{
bool sIsNoSkip = false;
float sNoSkipTimer = 0.0f;
const ClHashedString scNoSkipName("noskip");

void showNoSkip()
{
    // Asking again while the notice is up does not restart its time, so repeated requests cannot
    // keep it on screen beyond the first second.
    if (!sIsNoSkip)
    {
        QzHudManagement::activateElementSubtree(scNoSkipName, QzHudManagement::PRIORITY_CRITICAL);
        sIsNoSkip = true;
        sNoSkipTimer = 1.0f;
    }
}

void hideNoSkip()
{
    // The flag makes this harmless to call at any time, which handle and tick rely on.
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
    QzCallLog::record("QzSkipIgcHandler::initialize");
    sIsNoSkip = false;
    sNoSkipTimer = 0.0f;
    // The default theme's text, whatever theme is active; centred at 18 % of
    // the screen's width and 11 % of its height.
    ClTextWidget* notice = ClMenuTheme::instance().assembleText("XA_07");
    ClParentAnchor* anchor = ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 0.5f, 0.18f, 0.11f);
    if (!notice || !anchor)
    {
        ClDevConsole::printf("QzSkipIgcHandler: {yWARNING}: no memory for the no-skip notice\n");
        return;
    }
    notice->setAnchor(anchor);
    QzHudManagement::registerNamedElement(scNoSkipName, notice, QzHudManagement::eManager1);
}

void QzSkipIgcHandler::handle(bool skip)
{
    QzCallLog::record("QzSkipIgcHandler::handle");
    if (!ClRudi::isIGC())
    {
        // A notice still showing when the cinematic ends is removed at once, without waiting for
        // the timer.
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
    // A count of 0 means nothing was skipped, so the HUD is not told.
    if (const int skipped = ClRudi::skip(); skipped > 0)
    {
        ClDevConsole::printf("QzSkipIgcHandler: skipped %d cinematic%s\n", skipped, skipped == 1 ? "" : "s");
        QzGameHudControl::notifyRudiCinematicSkipped();
    }
}

void QzSkipIgcHandler::tick(float dt)
{
    QzCallLog::record("QzSkipIgcHandler::tick");
    // The timer keeps falling while no notice is up; showNoSkip sets it afresh.
    sNoSkipTimer -= dt;
    if (sNoSkipTimer < 0.0f)
    {
        hideNoSkip();
    }
}
