#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetWeaponTrailID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "setBloodParticleIdOverride", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
};
} // namespace

void QzRegWeaponWrappers()
{
    QzCallLog::record("QzRegWeaponWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
