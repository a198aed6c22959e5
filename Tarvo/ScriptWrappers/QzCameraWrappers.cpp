#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauCreateCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfffffffffff", .mResult = '-'},
    {.mpName = "sauSetCameraSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauAddCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauRemoveCoopComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauCreateTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vfffoo", .mResult = '-'},
    {.mpName = "sauAddTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauRemoveTurnToComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauAddLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauRemoveLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauAddFoVLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fff", .mResult = '-'},
    {.mpName = "sauRemoveFovLerpComponent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauResetThirdPerson", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauApplyFreezeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauRemoveFreezeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauDetectSubject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauRemoveShakeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauDisableAllShakeEffects", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauAddShakeEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfffb", .mResult = 'i'},
};
} // namespace

void QzRegCameraWrappers()
{
    QzCallLog::record("QzRegCameraWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
