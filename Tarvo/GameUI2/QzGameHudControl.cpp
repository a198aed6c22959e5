#include "Tarvo/GameUI2/QzGameHudControl.h"

#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"

namespace
{
bool sbFmvPlaying = false;
bool sInProfileCheck = false;
} // namespace

void QzGameHudControl::onLevelPostInit(const ClLevelRecord*)
{
    QzCallLog::record("QzGameHudControl::onLevelPostInit");
    QzLoadGameManagement::initialize();
}

void QzGameHudControl::onEngineInitializeAfterLoad()
{
    QzCallLog::record("QzGameHudControl::onEngineInitializeAfterLoad");
}

bool QzGameHudControl::isFmvPlaying()
{
    return sbFmvPlaying;
}

void QzGameHudControl::notifyFmvStarted(const char*)
{
    sbFmvPlaying = true;
}

void QzGameHudControl::notifyFmvEnded()
{
    sbFmvPlaying = false;
}

void QzGameHudControl::onProfileCheckEnter()
{
    QzCallLog::record("QzGameHudControl::onProfileCheckEnter");
    sInProfileCheck = true;
}

void QzGameHudControl::onProfileCheckExit()
{
    QzCallLog::record("QzGameHudControl::onProfileCheckExit");
    sInProfileCheck = false;
}

bool QzGameHudControl::isInProfileCheck()
{
    return sInProfileCheck;
}
