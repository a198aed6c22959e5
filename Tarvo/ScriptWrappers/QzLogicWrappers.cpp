#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/GameObjs/ClCombatStatus.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
void sauSetCombatStatusTest()
{
    const float scale = QzScriptParam<float>();
    const int test = QzScriptParam<int>();
    const int comparison = QzScriptParam<int>();
    const int count = QzScriptParam<int>();
    ClCombatStatus::setStatusTest(scale, test, comparison, count);
}

void sauCombatStatus()
{
    ClScript::returnValue(ClCombatStatus::getStatus());
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauGetQuestFlag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i'},
    {.mpName = "sauSetCombatStatusTest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fiii", .mResult = '-', .mpFunc = &sauSetCombatStatusTest},
    {.mpName = "sauCombatStatus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauCombatStatus},
};
} // namespace

void QzRegLogicWrappers()
{
    QzCallLog::record("QzRegLogicWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
