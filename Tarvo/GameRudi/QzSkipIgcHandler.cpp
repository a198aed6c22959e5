#include "Tarvo/GameRudi/QzSkipIgcHandler.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzSkipIgcHandler::initialize()
{
    QzCallLog::record("QzSkipIgcHandler::initialize");
}

void QzSkipIgcHandler::handle(bool)
{
    QzCallLog::record("QzSkipIgcHandler::handle");
}

void QzSkipIgcHandler::tick(float)
{
    QzCallLog::record("QzSkipIgcHandler::tick");
}
