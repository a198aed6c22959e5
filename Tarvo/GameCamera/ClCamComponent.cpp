#include "Tarvo/GameCamera/ClCamComponent.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClCamComponent::staticInitialize()
{
    QzCallLog::record("ClCamComponent::staticInitialize");
}
