#include "Tarvo/GameObjs/Misc/ClMapAnchorTarget.h"

const ClRTTI ClMapAnchorTarget::msRTTI = {"ClMapAnchorTarget", &ClScriptObj::msRTTI};

ClMapAnchorTarget::ClMapAnchorTarget()
{
    mpRTTI = &msRTTI;
}
