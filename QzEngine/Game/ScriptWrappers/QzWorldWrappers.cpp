#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauSetPortalTexture", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauSetPortalRippleParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "fff", .mResult = '-'},
    {.mpName = "sauEnableFog", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauEnableSnow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetFogColor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iii", .mResult = '-'},
    {.mpName = "sauSetFogStart", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetFogEnd", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetFogDensity", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauEnableRimLight", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetRimLightModulation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetRimLightZOffset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetRimLightXOffset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = '-'},
    {.mpName = "sauSetRimLightColor", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iii", .mResult = '-'},
    {.mpName = "sauSetPortalScaleGoal", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauGetPortalScale", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'f'},
    {.mpName = "sauSetPortalRotationGoal", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iff", .mResult = '-'},
    {.mpName = "sauSetPortalActive", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ib", .mResult = '-'},
    {.mpName = "sauSetIlluminationTargets", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offf", .mResult = '-'},
    {.mpName = "sauCreateDynamicLightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ivfffffffffff", .mResult = 'i'},
    {.mpName = "sauKillDynamicLightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauPropTranslucency", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = '-'},
    {.mpName = "sauSetWindParameters", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffff", .mResult = '-'},
    {.mpName = "sauSetWindVariation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffff", .mResult = '-'},
    {.mpName = "sauEnableReflections", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
    {.mpName = "sauEnableLOD", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
    {.mpName = "sauHideSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauIsSectorLoaded", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = 'b'},
    {.mpName = "sauSetAmbientParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-'},
    {.mpName = "sauSetSunParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vv", .mResult = '-'},
    {.mpName = "sauSetSoftFocusParams", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffiiibf", .mResult = '-'},
};
} // namespace

void QzRegWorldWrappers()
{
    QzCallLog::record("QzRegWorldWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
