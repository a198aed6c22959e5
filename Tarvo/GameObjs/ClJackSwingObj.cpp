#include "Tarvo/GameObjs/ClJackSwingObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClJackSwingObj::staticReset()
{
    QzCallLog::record("ClJackSwingObj::staticReset");
}
