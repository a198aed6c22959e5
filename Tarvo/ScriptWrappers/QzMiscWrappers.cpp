#include <iterator>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
ClPersistentStore& current()
{
    return ClPersistentStore::sCurrentStore;
}

void setInt(ClPersistentStore& store, SYMBOL key, int value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0 && ClPersistentStore::sDefinition.isValid(index) && !ClPersistentStore::sDefinition.isBoolean(index))
    {
        *store.getIntData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

void setBool(SYMBOL key, bool value)
{
    const int index = ClPersistentStore::getIndex(key);
    if (index >= 0 && ClPersistentStore::sDefinition.isBoolean(index))
    {
        *current().getBoolData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

int getInt(const ClPersistentStore& store, SYMBOL key)
{
    return *store.getIntData(ClPersistentStore::getIndex(key));
}

bool getBool(SYMBOL key)
{
    return *current().getBoolData(ClPersistentStore::getIndex(key));
}

SYMBOL tagParam()
{
    const char* tag = nullptr;
    ClScript::getParam(tag);
    return ClPersistentStore::getHash(tag);
}

SYMBOL symbolParam()
{
    SYMBOL key = SYMBOL_NULL;
    ClScript::getParam(key);
    return key;
}

template <SYMBOL (*Key)()>
void setIntBy()
{
    const SYMBOL key = Key();
    int value = 0;
    ClScript::getParam(value);
    setInt(current(), key, value);
}

template <SYMBOL (*Key)()>
void getIntBy()
{
    ClScript::returnValue(getInt(current(), Key()));
}

template <SYMBOL (*Key)()>
void setBoolBy()
{
    const SYMBOL key = Key();
    bool value = false;
    ClScript::getParam(value);
    setBool(key, value);
}

template <SYMBOL (*Key)()>
void getBoolBy()
{
    ClScript::returnValue(getBool(Key()));
}

template <SYMBOL (*Key)()>
void setWatcherBy()
{
    ClObjHeader* header = nullptr;
    ClScript::getParam(header);
    const SYMBOL key = Key();
    const char* event = nullptr;
    ClScript::getParam(event);
    ClPersistentStore::setWatcher(header, key, event);
}

template <SYMBOL (*Key)()>
void clearWatcherBy()
{
    ClObjHeader* header = nullptr;
    ClScript::getParam(header);
    ClPersistentStore::clearWatcher(header, Key());
}

void sauPersistent_SaveCurrent()
{
    ClPersistentStore::sRespawnStore.copy(current());
}

void sauPersistent_LoadCurrent()
{
    ClPersistentStore& respawn = ClPersistentStore::sRespawnStore;
    const int maxHealth = getInt(respawn, QzMakeSymbol("/Player/MaxHealth"));
    for (const char* key : {"/Player/Brenna/Health", "/Player/Tavik/Health", "/Player/Orrin/Health",
                            "/Player/NettleWisp/Health"})
    {
        setInt(respawn, QzMakeSymbol(key), maxHealth);
    }
    current().copy(respawn);
}

void sauPersistent_GetTagHash()
{
    ClScript::returnValue(static_cast<int>(tagParam()));
}

void sauPersistent_WriteToFile()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    current().WriteToFile(name);
}

void sauPersistent_ReadFromFile()
{
    const char* name = nullptr;
    ClScript::getParam(name);
    current().ReadFromFile(name);
}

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
    {.mpName = "sauPersistent_SaveCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauPersistent_SaveCurrent},
    {.mpName = "sauPersistent_LoadCurrent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauPersistent_LoadCurrent},
    {.mpName = "sauPersistent_SetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &setIntBy<tagParam>},
    {.mpName = "sauPersistent_GetIntByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &getIntBy<tagParam>},
    {.mpName = "sauPersistent_SetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sb", .mResult = '-', .mpFunc = &setBoolBy<tagParam>},
    {.mpName = "sauPersistent_GetBoolByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'b', .mpFunc = &getBoolBy<tagParam>},
    {.mpName = "sauPersistent_SetWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hss", .mResult = '-', .mpFunc = &setWatcherBy<tagParam>},
    {.mpName = "sauPersistent_ClearWatcherByTag", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = '-', .mpFunc = &clearWatcherBy<tagParam>},
    {.mpName = "sauPersistent_GetTagHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauPersistent_GetTagHash},
    {.mpName = "sauPersistent_SetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yi", .mResult = '-', .mpFunc = &setIntBy<symbolParam>},
    {.mpName = "sauPersistent_GetInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'i', .mpFunc = &getIntBy<symbolParam>},
    {.mpName = "sauPersistent_SetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "yb", .mResult = '-', .mpFunc = &setBoolBy<symbolParam>},
    {.mpName = "sauPersistent_GetBool", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "y", .mResult = 'b', .mpFunc = &getBoolBy<symbolParam>},
    {.mpName = "sauPersistent_SetWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hys", .mResult = '-', .mpFunc = &setWatcherBy<symbolParam>},
    {.mpName = "sauPersistent_ClearWatcher", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hy", .mResult = '-', .mpFunc = &clearWatcherBy<symbolParam>},
    {.mpName = "sauPersistent_WriteToFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPersistent_WriteToFile},
    {.mpName = "sauPersistent_ReadFromFile", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPersistent_ReadFromFile},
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
