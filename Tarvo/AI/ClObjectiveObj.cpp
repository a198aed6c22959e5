#include "Tarvo/AI/ClObjectiveObj.h"

#include "QzEngine/Game/Script/ClScript.h"

const ClRTTI ClObjectiveObj::msRTTI = {"ClObjectiveObj", &ClScriptObj::msRTTI};

ClObjectiveObj::ClObjectiveObj()
{
    mpRTTI = &msRTTI;
}

ClScriptObj* ClObjectiveObj::getObj() const
{
    return mpObj ? ClScript::getNativeObject(mpObj) : nullptr;
}

const ClScriptObj* ClObjectiveObj::getDest() const
{
    const ClScriptObj* obj = getObj();
    return obj ? obj : this;
}
