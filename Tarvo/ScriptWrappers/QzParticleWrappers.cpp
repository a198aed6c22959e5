#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauParticleCreateSystem", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivvi", .mResult = 'i'},
    {.mpName = "sauParticleCreateFixedSystem", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivvi", .mResult = 'i'},
    {.mpName = "sauParticleSetPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iv", .mResult = '-'},
    {.mpName = "sauParticleSetRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iv", .mResult = '-'},
    {.mpName = "sauParticleSetTargetObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-'},
    {.mpName = "sauParticleSoftKill", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauParticleHardKill", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauParticleAttachToBone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'i'},
    {.mpName = "sauParticleAttachToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-'},
};
} // namespace

void QzRegParticleWrappers()
{
    QzCallLog::record("QzRegParticleWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
