#include "Tarvo/GameObjs/ClJackSwingObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClJackSwingObj::msRTTI = {"ClJackSwingObj", &ClScriptObj::msRTTI};

ClJackSwingObj::ClJackSwingObj()
{
    mpRTTI = &msRTTI;
}

void ClJackSwingObj::staticReset()
{
    QzCallLog::record("ClJackSwingObj::staticReset");
}
