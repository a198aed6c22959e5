#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetClockSpeed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauDelay", .mKind = ClScriptNativeDef::KIND_LATENT, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetTimer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = 'i'},
    {.mpName = "sauSetTimerWithEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofs", .mResult = 'i'},
    {.mpName = "sauStopTimer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauGetTimerTimeElapsed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'f', .mDefault = -1.0f},
    {.mpName = "sauPauseGame", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
    {.mpName = "sauUnPauseGame", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
};
} // namespace

void QzRegTimeMethods()
{
    QzCallLog::record("QzRegTimeMethods");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
