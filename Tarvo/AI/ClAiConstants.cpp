#include "Tarvo/AI/ClAiConstants.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClAiConstants::staticInitialize()
{
    QzCallLog::record("ClAiConstants::staticInitialize");
}

void ClAiConstants::staticTerminate()
{
    QzCallLog::record("ClAiConstants::staticTerminate");
}
