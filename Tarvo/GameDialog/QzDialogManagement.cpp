#include "Tarvo/GameDialog/QzDialogManagement.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzDialogManagement::initialize()
{
    QzCallLog::record("QzDialogManagement::initialize");
}

void QzDialogManagement::reset()
{
    QzCallLog::record("QzDialogManagement::reset");
}

void QzDialogManagement::postLoadInit()
{
    QzCallLog::record("QzDialogManagement::postLoadInit");
}

void QzDialogManagement::tick(float, float)
{
    QzCallLog::record("QzDialogManagement::tick");
}
