#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauGetQuestFlag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i'},
    {.mpName = "sauSetCombatStatusTest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fiii", .mResult = '-'},
    {.mpName = "sauCombatStatus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
};
} // namespace

void QzRegLogicWrappers()
{
    QzCallLog::record("QzRegLogicWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
