#include "Tarvo/GameStorage/QzLoadGameManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzLoadGameManagement::tick()
{
    QzCallLog::record("QzLoadGameManagement::tick");
}

void QzLoadGameManagement::setLevelLoadDisableAutosave(bool)
{
    QzCallLog::record("QzLoadGameManagement::setLevelLoadDisableAutosave");
}

void QzLoadGameManagement::autoSave(int)
{
    QzCallLog::record("QzLoadGameManagement::autoSave");
}

void QzLoadGameManagement::resetAutoSave()
{
    QzCallLog::record("QzLoadGameManagement::resetAutoSave");
}

void QzLoadGameManagement::ClSaveSlot::reset()
{
    QzCallLog::record("QzLoadGameManagement::ClSaveSlot::reset");
}
