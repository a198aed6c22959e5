#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauAttachTriggerPlane", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvbbbbbb", .mResult = '-'},
    {.mpName = "sauAttachTriggerBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvvvvvvvvvbbbbbb", .mResult = '-'},
    {.mpName = "sauAttachSaveGameBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offfbbbbbb", .mResult = '-'},
    {.mpName = "sauAttachTriggerWedge", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvvvvvbbbbbb", .mResult = '-'},
    {.mpName = "sauDeactivateEnemiesBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvvvvvvvvvvv", .mResult = '-'},
    {.mpName = "sauAttachTriggerCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffbbbbbb", .mResult = '-'},
    {.mpName = "sauSetTriggerDetectableByAi", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
};
} // namespace

void QzRegTriggerWrappers()
{
    QzCallLog::record("QzRegTriggerWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
