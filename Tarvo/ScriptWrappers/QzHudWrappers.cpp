#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauActivateMenu", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-'},
    {.mpName = "sauDeactivateMenu", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauPushFocus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauRemoveFocus", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauOpenMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauOpenDialogMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-'},
    {.mpName = "sauSetMessageBoxSubjectString", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauSetMessageBoxSubjectRecord", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauCloseMessageBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauOpenConversation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = 'b'},
    {.mpName = "sauCloseConversation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauConversationEnableDefaultCamera", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauHintMessageBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauAlertMessageBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sf", .mResult = '-'},
    {.mpName = "sauAlertMessageBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauAlertBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauGoblinCountBoxOpen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yy", .mResult = '-'},
    {.mpName = "sauGoblinCountBoxClose", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauSetMapAnchor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sfvffoo", .mResult = '-'},
    {.mpName = "sauSelectMapSheet", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauAddMapToList", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauSetOvenBombTimerValue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetOvenBombTimerVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetFamilyHealthVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetFamilyHealthMemberVisibility", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sb", .mResult = '-'},
    {.mpName = "sauRequestSave", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
};
} // namespace

void QzRegHudWrappers()
{
    QzCallLog::record("QzRegHudWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
