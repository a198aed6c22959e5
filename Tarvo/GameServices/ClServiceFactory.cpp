#include "Tarvo/GameServices/ClServiceFactory.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClServiceFactory::registerScriptMethods()
{
    QzCallLog::record("ClServiceFactory::registerScriptMethods");
}
