#include "Tarvo/AI/ClVoiceLogic.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClVoiceLogic::initialize()
{
    QzCallLog::record("ClVoiceLogic::initialize");
}

void ClVoiceLogic::terminate()
{
    QzCallLog::record("ClVoiceLogic::terminate");
}

void ClVoiceLogic::tick(float)
{
    QzCallLog::record("ClVoiceLogic::tick");
}

void ClVoiceLogic::registerScriptMethods()
{
    QzCallLog::record("ClVoiceLogic::registerScriptMethods");
}
