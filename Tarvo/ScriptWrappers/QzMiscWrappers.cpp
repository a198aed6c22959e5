#include <iterator>

#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauAddVibrationRequest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiff", .mResult = 'i', .mDefault = -1.0f},
    {.mpName = "sauRemoveVibrationRequest", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauTriggerBookend", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauInstancedCharacterCreate", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauInstancedCharacterSetPositionRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauInstancedCharacterSetSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauInstancedCharacterShow", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauMakeThisProjectileMagicTargetable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-'},
    {.mpName = "sauFireProjectile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oiovvffibsfff", .mResult = 'i'},
    {.mpName = "sauFireProjectileWithMissile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oissovvffibsfff", .mResult = 'i'},
    {.mpName = "sauPlaylistChangeInstant", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iffi", .mResult = '-'},
    {.mpName = "sauPlaylistChangeDeferred", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauPlaylistLoad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "is", .mResult = '-'},
    {.mpName = "sauPlaylistLoadIndex", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "isi", .mResult = '-'},
    {.mpName = "sauNavLinkToggle", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauNavmeshHoleToggle", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = '-'},
    {.mpName = "sauGetNearestCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vfbbbb", .mResult = 'o'},
    {.mpName = "sauGetNearestCharacterToMe", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofbbbb", .mResult = 'o'},
    {.mpName = "sauGetNearestCharacterInCone", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oofibbb", .mResult = 'o'},
    {.mpName = "sauSetTransientName", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-'},
    {.mpName = "sauGetDistanceToCharacter", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'f'},
    {.mpName = "sauGetPointBesideTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "of", .mResult = 'v'},
    {.mpName = "sauDistanceToTarget", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'f'},
    {.mpName = "sauPlayLevelFmv", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "lh", .mResult = '-'},
    {.mpName = "sauCompareCounterValue", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'b'},
    {.mpName = "sauCompareCounters", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = 'b'},
    {.mpName = "sauComparePropHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = 'b'},
    {.mpName = "sauSetMaxWaveAttained", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "u", .mResult = '-'},
    {.mpName = "sauAttachObjectToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-'},
    {.mpName = "sauHealPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauExtendHealth", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauExtendLoopLimit", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauSendDevAlert", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauDoesObjectExist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b'},
    {.mpName = "sauCalcDistance", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = 'f'},
    {.mpName = "sauPersistent_SaveCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauPersistent_LoadCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauPersistent_SetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-'},
    {.mpName = "sauPersistent_GetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i'},
    {.mpName = "sauPersistent_SetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sb", .mResult = '-'},
    {.mpName = "sauPersistent_GetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'b'},
    {.mpName = "sauPersistent_SetWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hss", .mResult = '-'},
    {.mpName = "sauPersistent_ClearWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = '-'},
    {.mpName = "sauPersistent_GetTagHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i'},
    {.mpName = "sauPersistent_SetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yi", .mResult = '-'},
    {.mpName = "sauPersistent_GetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'i'},
    {.mpName = "sauPersistent_SetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yb", .mResult = '-'},
    {.mpName = "sauPersistent_GetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'b'},
    {.mpName = "sauPersistent_SetWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hys", .mResult = '-'},
    {.mpName = "sauPersistent_ClearWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hy", .mResult = '-'},
    {.mpName = "sauPersistent_WriteToFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauPersistent_ReadFromFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-'},
    {.mpName = "sauLoadBanksFromSoundBankDB", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bb", .mResult = '-'},
    {.mpName = "sauSetSightMode", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-'},
    {.mpName = "sauAttachSpriteToPlayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-'},
    {.mpName = "sauSpritePowerStartFailed", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-'},
    {.mpName = "sauSetSpriteInventoryActive", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-'},
    {.mpName = "sauGetNearestDistractorDist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'f'},
    {.mpName = "sauSetSpriteSubObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-'},
    {.mpName = "sauGetSpriteSubObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v'},
    {.mpName = "sauGetSpriteAIObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v'},
    {.mpName = "sauCreateHomingBeacon", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-'},
    {.mpName = "sauGetSpriteInitialPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "h", .mResult = 'v'},
};
} // namespace

void QzRegMiscWrappers()
{
    QzCallLog::record("QzRegMiscWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
