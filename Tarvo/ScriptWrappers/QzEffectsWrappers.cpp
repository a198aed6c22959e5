#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauHeatHaze", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfffffff", .mResult = 'i'},
    {.mpName = "sauStopEffect", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauSetCharacterShadowAlpha", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauHighlightObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiiif", .mResult = 'i'},
    {.mpName = "sauExplosion", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauKillAllPArticles", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauCreateAsbestosSphere", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'i'},
    {.mpName = "sauCreateAsbestosCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'i'},
    {.mpName = "sauCreateAsbestosPlane", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vv", .mResult = 'i'},
    {.mpName = "sauDestroyAsbestosObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauStartCameraPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvif", .mResult = 'i'},
    {.mpName = "sauStopCameraPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauTurnOnLightning", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offiii", .mResult = '-'},
    {.mpName = "sauTurnOffLightning", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauTurnOnShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-'},
    {.mpName = "sauTurnOffShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauStartShield", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofbbb", .mResult = 'i'},
    {.mpName = "sauStopShield", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "or", .mResult = '-'},
    {.mpName = "sauAddLightGlow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vssfb", .mResult = '-'},
    {.mpName = "sauAlphaFade", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "offf", .mResult = '-'},
    {.mpName = "sauStartReconstitution", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "off", .mResult = '-'},
    {.mpName = "sauFullScreenShimmer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bff", .mResult = '-'},
    {.mpName = "sauScreenBlur", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bf", .mResult = '-'},
    {.mpName = "sauSetReverb2", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-'},
    {.mpName = "sauStartDistanceFadeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ffffoo", .mResult = 'i'},
    {.mpName = "sauStopDistanceFadeService", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "r", .mResult = '-'},
    {.mpName = "sauEnableBreathPfx", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
};
} // namespace

void QzRegEffectsWrappers()
{
    QzCallLog::record("QzRegEffectsWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
