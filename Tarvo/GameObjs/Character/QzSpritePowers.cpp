#include "Tarvo/GameObjs/Character/QzSpritePowers.h"

#include "QzMachine/Dev/QzCallLog.h"

void QzSpritePowers::tick(ClPlayerObj&, float)
{
    QzCallLog::record("QzSpritePowers::tick");
}
