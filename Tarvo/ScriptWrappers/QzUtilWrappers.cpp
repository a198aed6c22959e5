#include <iterator>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
void sauActivateObj()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    if (object)
    {
        object->activate();
    }
}

void sauDeactivateObj()
{
    ClScriptObj* object = nullptr;
    ClScript::getParam(object);
    if (object)
    {
        object->deactivate();
    }
}

// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauPrint", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauPrintNoReturn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauPrintInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-'},
    {.mpName = "sauPrintFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sf", .mResult = '-'},
    {.mpName = "sauPrintVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sv", .mResult = '-'},
    {.mpName = "sauPrintRef", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = '-'},
    {.mpName = "sauPrintOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iis", .mResult = '-'},
    {.mpName = "sauPrintFloatOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iif", .mResult = '-'},
    {.mpName = "sauRandRange", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f'},
    {.mpName = "sauRandRangeInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'i'},
    {.mpName = "sauSendTrigger", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hh", .mResult = '-'},
    {.mpName = "sauSendLink", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "lh", .mResult = '-'},
    {.mpName = "sauSendEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-'},
    {.mpName = "sauSendEventWithInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsi", .mResult = '-'},
    {.mpName = "sauSendEventWithIntFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsif", .mResult = '-'},
    {.mpName = "sauSendEventWithIntInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsii", .mResult = '-'},
    {.mpName = "sauSendEventWithIntObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsih", .mResult = '-'},
    {.mpName = "sauSendEventWithFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsf", .mResult = '-'},
    {.mpName = "sauSendEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-'},
    {.mpName = "sauSendEventWithObjectObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshh", .mResult = '-'},
    {.mpName = "sauSendEventWithObjectFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshf", .mResult = '-'},
    {.mpName = "sauSendEventWithVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsv", .mResult = '-'},
    {.mpName = "sauRandomPositionFromEllipsoid", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v'},
    {.mpName = "sauRandomPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v'},
    {.mpName = "sauOrderedPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffiii", .mResult = 'v'},
    {.mpName = "sauConstrainPointToQuad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffv", .mResult = 'v'},
    {.mpName = "sauIsVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'b'},
    {.mpName = "sauActivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauActivateObj},
    {.mpName = "sauDeactivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauDeactivateObj},
    {.mpName = "sauPropGetMaxHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i'},
    {.mpName = "sauPropGetCurrentHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i'},
    {.mpName = "sauLevelReset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauTransitionToLevel", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ssi", .mResult = '-'},
    {.mpName = "sauIsCurrentLevelMultiplayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
    {.mpName = "sauApplyDamageToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffibb", .mResult = '-'},
    {.mpName = "sauApplyHealthToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfff", .mResult = '-'},
    {.mpName = "sauApplyDamageToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfffibb", .mResult = '-'},
    {.mpName = "sauApplyHealthToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffff", .mResult = '-'},
    {.mpName = "sauApplyDamageToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooibb", .mResult = '-'},
    {.mpName = "sauApplyHealthToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = '-'},
    {.mpName = "sauScreenFade", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bf", .mResult = '-'},
    {.mpName = "sauScreenEnable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauSetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauGetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i'},
    {.mpName = "sauRespawn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauSetMaxAttackers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiiiii", .mResult = '-'},
    {.mpName = "sauSetMaxAttackersObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauSetPlayerRestart", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvi", .mResult = '-'},
    {.mpName = "sauIsPlayerArtist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i'},
    {.mpName = "sauCreatePickup", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = 'i'},
    {.mpName = "sauSetPickupType", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-'},
    {.mpName = "sauSetPickupCount", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauSetPickupNotificationObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-'},
    {.mpName = "sauSetPickupOverrideTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-'},
    {.mpName = "sauCanPlayScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
    {.mpName = "sauRelativeScriptedEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "soooob", .mResult = 'b'},
    {.mpName = "sauStopScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-'},
    {.mpName = "sauGetScriptedEventET", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f'},
    {.mpName = "sauGetScriptedEventTotalTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f'},
    {.mpName = "sauStopAllCinematics", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauIsFullScreenCinematicPlaying", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
    {.mpName = "sauSetObjSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauSetPlayerSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauSetEnemiesOnNPCs", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauMakeTargetable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obb", .mResult = '-'},
    {.mpName = "sauSetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-'},
    {.mpName = "sauSetPlayerPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-'},
    {.mpName = "sauSetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-'},
    {.mpName = "sauSetPlayerRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-'},
    {.mpName = "sauGetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v'},
    {.mpName = "sauGetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v'},
    {.mpName = "sauGetObjSectorIndex", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i'},
    {.mpName = "sauRemoveWhenNotVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofo", .mResult = '-'},
    {.mpName = "sauSetPropInvulnerable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
    {.mpName = "sauHealProp", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauSetPropHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-'},
    {.mpName = "sauSetPropModifiers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obbbbbbbbbb", .mResult = '-'},
    {.mpName = "sauLocalToWorld4x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v'},
    {.mpName = "sauLocalToWorld3x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v'},
    {.mpName = "sauFaceObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-'},
    {.mpName = "sauIsObjectFacingObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oof", .mResult = 'b'},
    {.mpName = "sauReadBit", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'b'},
    {.mpName = "sauRegObjForCoopEvents", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "h", .mResult = 'i'},
    {.mpName = "sauATan2", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f'},
    {.mpName = "sauSin", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f'},
    {.mpName = "sauCos", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f'},
    {.mpName = "sauTan", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f'},
    {.mpName = "sauGetUniqueSpriteID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = 'i'},
    {.mpName = "sauSpriteHasBeenCaptured", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b'},
    {.mpName = "sauSetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-'},
    {.mpName = "sauGetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b'},
    {.mpName = "sauGetHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i'},
    {.mpName = "sauIsHudDisabled", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b'},
};
} // namespace

void QzRegUtilWrappers()
{
    QzCallLog::record("QzRegUtilWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
