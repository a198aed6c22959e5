// The utility natives of activation, cinematics, targeting, props, sprites and level changes.
// Leans on QzUtilWrappersInternal.h; bound by the table in QzUtilWrappers.cpp.
#include "Tarvo/ScriptWrappers/QzUtilWrappersInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <strings.h>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Assets/ClLoadedCinematicAsset.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameServices/ClRemoveWhenNotVisibleService.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"

namespace QzUtilWrappers
{
// The manager's yes or no goes back to the script as the number 1 or 0.
void sauRegObjForCoopEvents()
{
    ClObjHeader* header = QzScriptParam<ClObjHeader*>();
    ClScript::returnValue(ClScriptCoopManager::registerObjForCoopEvents(header) ? 1 : 0);
}

void sauActivateObj()
{
    // Null to start with, so nothing is activated unless the parameter supplies an object.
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

void sauIsFullScreenCinematicPlaying()
{
    ClScript::returnValue(ClRudi::isIGC());
}

// A pickup of the named type where the place object stands; its handle is
// its console address (0 when none was made), which names no other object.
void sauCreatePickup()
{
    const char* type = nullptr;
    ClScriptObj* place = nullptr;
    ClScript::getParam(type);
    ClScript::getParam(place);
    // Without a type name the manager is not called and the pointer stays null, which addressOf
    // turns into 0.
    ClPickupObj* const pickup = type ? ClPickupManager::createPickup(place, QzMakeSymbol(type)) : nullptr;
    // The cast keeps the 32 bits, so an address from 0x80000000 up reaches the script as a
    // negative number. Test a handle for being 0, not for its sign.
    ClScript::returnValue(static_cast<int>(addressOf(pickup)));
}

// Cinematics played for an actor run under its name.
unsigned int overrideName(const ClScriptObj* actor)
{
    // Starting, stopping and both time queries take their key from here, so they only find each
    // other's cinematic while they share this rule. Actors with the same name share one key, and a
    // null or unnamed actor gives 0.
    return actor && actor->mpObjName ? QzMakeSymbol(actor->mpObjName) : 0u;
}

void sauCanPlayScriptedEvent()
{
    ClScript::returnValue(ClRudi::canPlayScriptedEvent());
}

void sauRelativeScriptedEventWithObject()
{
    // The six parameters are read one statement at a time and before any check, because each read
    // takes the next one in the script's order.
    const char* name = QzScriptParam<const char*>();
    ClScriptObj* actor = QzScriptParam<ClScriptObj*>();
    ClScriptObj* relativeTo = QzScriptParam<ClScriptObj*>();
    ClScriptObj* attachedTo = QzScriptParam<ClScriptObj*>();
    ClScriptObj* scriptObj = QzScriptParam<ClScriptObj*>();
    const bool keepRelative = QzScriptParam<bool>();
    // The actor must be a character. A null name, another kind of object or a name without a
    // collection leaves null here, and the script gets false below.
    const ClAssetCollection* collection =
        name && actor && actor->isKindOf(&ClCharacterObj::msRTTI) ? QzAssetRepository::getAssetCollection(name) : nullptr;
    ClLoadedCinematicAsset* cine = collection ? collection->getAsset<ClLoadedCinematicAsset>("cine") : nullptr;
    if (!cine)
    {
        ClScript::returnValue(false);
        return;
    }
    ClRudi::ClRudiParams params;
    params.mSkippable = true;
    params.mDeferStart = true;
    params.pBrxData = cine->getBrxData();
    params.pScriptObj = scriptObj;
    // The key by which sauStopScriptedEvent and the time queries find this cinematic again.
    params.mOverrideName = overrideName(actor);
    params.pAttachedToObj = attachedTo;
    // Without relativeTo the relative fields keep what ClRudiParams starts them with, even when
    // attachedTo is given.
    if (relativeTo)
    {
        params.mRelativeType = keepRelative ? 1 : 2;
        // The world placement of relativeTo; it stands as it is when nothing is attached.
        params.mRelativeMatrix = relativeTo->mLocation.mMatrix;
        params.mRelativeSector = relativeTo->mSectorIndex;
        if (attachedTo)
        {
            // How the two objects stand to each other.
            ClMatrix m = attachedTo->mLocation.mMatrix;
            // Works on a copy, so attachedTo itself does not move. Its inverse combined with the
            // matrix of relativeTo leaves the offset between them: with both unrotated, attachedTo
            // at (10, 0, 0) and relativeTo at (12, 0, 0), that is a move of (2, 0, 0).
            m.fastInverse();
            m.multMatrixLocal(relativeTo->mLocation.mMatrix);
            // Takes the place of the world matrix set above; the sector stays that of relativeTo.
            params.mRelativeMatrix = m;
        }
    }
    ClScript::returnValue(ClRudi::start(params));
}

void sauStopScriptedEvent()
{
    if (ClScriptObj* actor = QzScriptParam<ClScriptObj*>())
    {
        // Only a null actor is held back by the test above; an unnamed one gets here with key 0.
        ClRudi::stopCinematicWithOverrideName(overrideName(actor));
    }
}

void sauGetScriptedEventET()
{
    ClScriptObj* actor = QzScriptParam<ClScriptObj*>();
    // A null actor answers 0.0 without a lookup.
    ClScript::returnValue(actor ? ClRudi::getCinematicTimeWithOverrideName(overrideName(actor)) : 0.0f);
}

void sauGetScriptedEventTotalTime()
{
    ClScriptObj* actor = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(actor ? ClRudi::getTotalCinematicTimeWithOverrideName(overrideName(actor)) : 0.0f);
}

void sauStopAllCinematics()
{
    ClRudi::stop();
}

void sauSetEnemiesOnNPCs()
{
    // A static of ClTargeting, so the setting covers targeting as a whole and not one object.
    ClTargeting::mEnemiesOnNPCs = QzScriptParam<bool>();
}

void sauMakeTargetable()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const bool targetable = QzScriptParam<bool>();
    // Read for a prop too, but only the character branch stores it.
    const bool byPlayers = QzScriptParam<bool>();
    if (object && object->isKindOf(&ClCharacterObj::msRTTI))
    {
        ClCharacterObj* character = static_cast<ClCharacterObj*>(object);
        character->makeTargetable(targetable);
        character->mbTargetableByPlayers = byPlayers;
    }
    else if (object && object->isKindOf(&ClPropObj::msRTTI))
    {
        static_cast<ClPropObj*>(object)->mIsTargetable = targetable;
    }
}

// The type of a service that also keeps a character from a remove-when-not-visible service.
constexpr int scKeepVisibleServiceType = 27;

void sauRemoveWhenNotVisible()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const float seconds = QzScriptParam<float>();
    ClScriptObj* notify = QzScriptParam<ClScriptObj*>();
    // Nothing is created while the character has either service, so a second call does not replace
    // the seconds or the notify object of the first.
    if (character && !ClServiceManager::hasServiceOfType(character, ClRemoveWhenNotVisibleService::scType, nullptr) &&
        !ClServiceManager::hasServiceOfType(character, scKeepVisibleServiceType, nullptr))
    {
        QzCreateRemoveWhenNotVisibleService(character, seconds, notify);
    }
}

void sauSetPropInvulnerable()
{
    ClPropObj* prop = QzScriptKindParam<ClPropObj>();
    const bool on = QzScriptParam<bool>();
    if (prop)
    {
        prop->mIsInvulnerable = on;
    }
}

void sauHealProp()
{
    ClPropObj* prop = QzScriptKindParam<ClPropObj>();
    const int amount = QzScriptParam<int>();
    if (prop)
    {
        prop->heal(amount);
    }
}

void sauSetPropHitPoints()
{
    ClPropObj* prop = QzScriptKindParam<ClPropObj>();
    const int maximum = QzScriptParam<int>();
    const int current = QzScriptParam<int>();
    if (prop)
    {
        prop->changeHitPoints(maximum, current);
    }
}

void sauSetPropModifiers()
{
    ClPropObj* prop = QzScriptKindParam<ClPropObj>();
    bool b[10];
    for (bool& flag : b)
    {
        // Read in a loop, b[0] first, and not inside the setModifiers call: C++ does not fix the
        // order in which arguments are evaluated, so ten reads there could mix up the flags.
        flag = QzScriptParam<bool>();
    }
    if (prop)
    {
        prop->setModifiers(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]);
    }
}

void sauGetUniqueSpriteID()
{
    ClObjHeader* header = QzScriptParam<ClObjHeader*>();
    const char* name = QzScriptParam<const char*>();
    if (name && name[0] != '\0')
    {
        // A given name settles it: its symbol is the id, and the header, though read, plays no
        // part. An empty name counts as none.
        ClScript::returnValue(static_cast<int>(QzMakeSymbol(name)));
        return;
    }
    // Named after the header's object; no header answers 0.
    ClScript::returnValue(header ? ClSpriteInventory::smpClSpriteInventoryInstance->generateUniqueSpriteID(
                                       ClScript::getObjectName(header))
                                 : 0);
}

void sauSpriteHasBeenCaptured()
{
    ClSpriteObj* sprite = QzScriptKindParam<ClSpriteObj>();
    // The null test comes first, so the sprite's id is read only when there is a sprite; otherwise
    // the answer is false.
    ClScript::returnValue(sprite && ClSpriteInventory::smpClSpriteInventoryInstance->hasBeenCaptured(sprite->mUniqueSpriteID));
}

void sauSetConfined()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const bool on = QzScriptParam<bool>();
    if (character)
    {
        character->setConfined(on);
    }
}

void sauGetConfined()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    ClScript::returnValue(character && character->getConfined());
}

void sauIsHudDisabled()
{
    ClScript::returnValue(QzCheats::isEnabled(QzCheats::NOHUD));
}

// ---- activation, props, level change, damage and health, respawn, pickups

// 0 for anything that is not a prop.
void propHitPoints(bool maximum)
{
    // This helper reads the parameter and sends the return value itself, so a native that calls it
    // must do neither.
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    int most = 0;
    int current = 0;
    if (object && object->isKindOf(&ClPropObj::msRTTI))
    {
        static_cast<ClPropObj*>(object)->getHitPoints(most, current);
    }
    ClScript::returnValue(maximum ? most : current);
}

void sauPropGetMaxHitPoints()
{
    propHitPoints(true);
}

void sauPropGetCurrentHitPoints()
{
    propHitPoints(false);
}

void sauLevelReset()
{
    QzScriptParam<int>();
}

void sauTransitionToLevel()
{
    const char* level = QzScriptParam<const char*>();
    // Read and dropped. The read has to stay, or the spawn number below would be taken from this
    // parameter's place.
    QzScriptParam<const char*>();
    const int spawn = QzScriptParam<int>();
    // The screen is set to black before the change is signalled. With no fade widget the level
    // still changes, just without the fade.
    if (auto* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName()))
    {
        ClColor black;
        // Zero the whole colour first, then set the fourth component, which gives opaque black.
        black.mColor = 0;
        black.maRgba[3] = 255;
        fade->requestFade(black, 0.0f);
    }
    ClLevel::autosaveAtStart(true);
    // The spawn number is narrowed to a char, so it has to lie between 0 and 127 to arrive
    // unchanged on every platform.
    ClGameModeTransition::signalLevelChange(level, static_cast<char>(spawn));
}

void sauIsCurrentLevelMultiplayer()
{
    // Looks up the level named in the current store; a name with no record answers false.
    const ClLevelRecord* record = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    ClScript::returnValue(record && record->getIsMultiplayer());
}
} // namespace QzUtilWrappers
