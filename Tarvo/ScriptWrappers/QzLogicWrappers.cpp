#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
void sauActivateObj()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    if (object)
    {
        object->activate();
    }
}

void sauDeactivateObj()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    if (object)
    {
        object->deactivate();
    }
}
} // namespace

// The rest of the family joins as its parts land.
void QzRegLogicWrappers()
{
    QzCallLog::record("QzRegLogicWrappers");
    ClScript::regNativeFunc("sauActivateObj", sauActivateObj);
    ClScript::regNativeFunc("sauDeactivateObj", sauDeactivateObj);
}
