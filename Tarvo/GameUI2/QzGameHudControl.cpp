#include "Tarvo/GameUI2/QzGameHudControl.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzGameHudControl::onLevelPostInit(const ClLevelRecord*)
{
    QzCallLog::record("QzGameHudControl::onLevelPostInit");
}

void QzGameHudControl::onEngineInitializeAfterLoad()
{
    QzCallLog::record("QzGameHudControl::onEngineInitializeAfterLoad");
}
