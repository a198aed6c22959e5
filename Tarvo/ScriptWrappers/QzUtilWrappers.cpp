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
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Assets/ClLoadedCinematicAsset.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Msg/ClScriptLink.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/ClDevFont.h"
#include "QzMachine/Memory/QzAddress.h"
#include "QzMath/ClMathUtil.h"
#include "QzMath/ClMatrix.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClCameraUtils.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/ClPickupManager.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameServices/ClRemoveWhenNotVisibleService.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/Level/ClLevel.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "QzMath/ClSymbol.h"
#include "QzEngine/Game/ScriptWrappers/ClScriptNativeDef.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

namespace
{
// A console address for printing: 0 for null.
unsigned int addressOf(const void* p)
{
    return p ? static_cast<unsigned int>(QzToAddress(p)) : 0u;
}

const char* text(const char* s)
{
    return s ? s : "";
}

void sauPrint()
{
    const char* s = nullptr;
    ClScript::getParam(s);
    ClDevConsole::printf("%s\n", text(s));
}

void sauPrintNoReturn()
{
    const char* s = nullptr;
    ClScript::getParam(s);
    ClDevConsole::printf("%s", text(s));
}

void sauPrintInt()
{
    const char* s = nullptr;
    int value = 0;
    ClScript::getParam(s);
    ClScript::getParam(value);
    ClDevConsole::printf("%s %d\n", text(s), value);
}

void sauPrintFloat()
{
    const char* s = nullptr;
    float value = 0.0f;
    ClScript::getParam(s);
    ClScript::getParam(value);
    ClDevConsole::printf("%s %3.2f\n", text(s), static_cast<double>(value));
}

void sauPrintVector()
{
    const char* s = nullptr;
    ClVector3d v;
    ClScript::getParam(s);
    ClScript::getParam(v);
    ClDevConsole::printf("%s (%3.2f %3.2f %3.2f)\n", text(s), static_cast<double>(v.x), static_cast<double>(v.y),
                         static_cast<double>(v.z));
}

void sauPrintRef()
{
    const char* s = nullptr;
    ClScriptObj* object = nullptr;
    ClScript::getParam(s);
    ClScript::getParam(object);
    ClDevConsole::printf("%s 0x%x ('%s')\n", text(s), addressOf(object), object ? text(object->mpObjName) : "");
}

void sauPrintOnScreen()
{
    int x = 0;
    int y = 0;
    const char* s = nullptr;
    ClScript::getParam(x);
    ClScript::getParam(y);
    ClScript::getParam(s);
    ClDevFont::printf(x, y, "%s", text(s));
}

void sauPrintFloatOnScreen()
{
    int x = 0;
    int y = 0;
    float value = 0.0f;
    ClScript::getParam(x);
    ClScript::getParam(y);
    ClScript::getParam(value);
    ClDevFont::printf(x, y, "%f", static_cast<double>(value));
}

void sauRandRange()
{
    float low = 0.0f;
    float high = 0.0f;
    ClScript::getParam(low);
    ClScript::getParam(high);
    ClScript::returnValue(low + (high - low) * ClMathUtil::randf());
}

// low + the integer part of (high - low + 1) x r, within low..high; the span
// is taken wide so that the full integer range does not overflow.
int randRangeInt(int low, int high, float r)
{
    if (high <= low)
    {
        return high;
    }
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    const int64_t v = low + static_cast<int64_t>(static_cast<double>(span) * r);
    return static_cast<int>(std::clamp<int64_t>(v, low, high));
}

void sauRandRangeInt()
{
    int low = 0;
    int high = 0;
    ClScript::getParam(low);
    ClScript::getParam(high);
    ClScript::returnValue(randRangeInt(low, high, ClMathUtil::mtGetFloat()));
}

void sauSendTrigger()
{
    ClObjHeader* receiver = nullptr;
    ClObjHeader* sender = nullptr;
    ClScript::getParam(receiver);
    ClScript::getParam(sender);
    ClScript::handleEvent(receiver, "Trigger", 1, ClScriptParam(sender));
}

void sauSendLink()
{
    ClScriptLink link;
    ClObjHeader* sender = nullptr;
    ClScript::getParamByReference(link);
    ClScript::getParam(sender);
    link.setObjectToSend(sender);
    link.sendEvent();
}

// The receiver and the event name that every sender reads first.
struct EventTarget
{
    ClObjHeader* mpReceiver = nullptr;
    const char* mpEvent = nullptr;
    EventTarget()
    {
        ClScript::getParam(mpReceiver);
        ClScript::getParam(mpEvent);
    }
};

template <typename... T>
void sendWith()
{
    const EventTarget target;
    // Braces keep the reads in declared order.
    const ClScriptParam args[] = {ClScriptParam(QzScriptParam<T>())...};
    if (!target.mpReceiver)
    {
        return;
    }
    if constexpr (sizeof...(T) == 1)
    {
        ClScript::handleEvent(target.mpReceiver, target.mpEvent, 1, args[0]);
    }
    else
    {
        ClScript::handleEvent(target.mpReceiver, target.mpEvent, 2, args[0], args[1]);
    }
}

ClMatrix placement(const ClVector3d& rotation)
{
    ClMatrix m;
    m.loadIdentity();
    m.rotate(rotation.x, rotation.y, rotation.z);
    return m;
}

ClVector3d place(const ClVector3d& centre, const ClVector3d& rotation, float x, float y, float z)
{
    ClMatrix m = placement(rotation);
    m.translateLocal(x, y, z);
    m.translate(centre);
    return m.getTranslation();
}

struct Volume
{
    ClVector3d mCentre, mRotation;
    float mWidth = 0.0f, mHeight = 0.0f, mDepth = 0.0f;
    Volume()
    {
        ClScript::getParam(mCentre);
        ClScript::getParam(mRotation);
        ClScript::getParam(mWidth);
        ClScript::getParam(mHeight);
        ClScript::getParam(mDepth);
    }
};

void sauRandomPositionFromEllipsoid()
{
    Volume v;
    const float r1 = ClMathUtil::randf();
    const float r2 = ClMathUtil::randf();
    const float r3 = ClMathUtil::randf();
    const float a = 6.2831855f * r1;
    const float u = 2.0f * r2 - 1.0f;
    const float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
    const float k = 0.5f * std::sqrt(r3);
    v.mCentre.z += v.mHeight * 0.5f;
    ClScript::returnValue(place(v.mCentre, v.mRotation, s * std::cos(a) * k * v.mWidth,
                                s * std::sin(a) * k * v.mDepth, u * k * v.mHeight));
}

void sauRandomPositionFromBox()
{
    Volume v;
    const float r1 = ClMathUtil::randf();
    const float r2 = ClMathUtil::randf();
    const float r3 = ClMathUtil::randf();
    ClScript::returnValue(place(v.mCentre, v.mRotation, -v.mWidth * 0.5f + v.mWidth * r3,
                                -v.mDepth * 0.5f + v.mDepth * r2, v.mHeight * r1));
}

void sauOrderedPositionFromBox()
{
    ClVector3d centre, rotation;
    float width = 0.0f, depth = 0.0f;
    int columns = 0, rows = 0, index = 0;
    ClScript::getParam(centre);
    ClScript::getParam(rotation);
    ClScript::getParam(width);
    ClScript::getParam(depth);
    ClScript::getParam(columns);
    ClScript::getParam(rows);
    ClScript::getParam(index);
    // An empty grid has no cells to divide into: its centre stands for it.
    if (columns <= 0 || rows <= 0)
    {
        ClScript::returnValue(centre);
        return;
    }
    const int row = index / columns;
    const int column = index - row * columns;
    const float cellWidth = width / static_cast<float>(columns);
    const float cellDepth = depth / static_cast<float>(rows);
    ClScript::returnValue(place(centre, rotation, -width * 0.5f + (static_cast<float>(column) + 0.5f) * cellWidth,
                                -depth * 0.5f + (static_cast<float>(row) + 0.5f) * cellDepth, 0.0f));
}

void sauConstrainPointToQuad()
{
    ClVector3d centre, rotation, point;
    float width = 0.0f, height = 0.0f;
    ClScript::getParam(centre);
    ClScript::getParam(rotation);
    ClScript::getParam(width);
    ClScript::getParam(height);
    ClScript::getParam(point);
    ClMatrix m = placement(rotation);
    m.translate(centre);
    const float h = width * 0.5f;
    const ClVector3d a = m.transformCoord(ClVector3d(-h, 0.0f, height));
    const ClVector3d b = m.transformCoord(ClVector3d(h, 0.0f, height));
    const ClVector3d c = m.transformCoord(ClVector3d(h, 0.0f, 0.0f));
    const ClVector3d d = m.transformCoord(ClVector3d(-h, 0.0f, 0.0f));
    ClVector3d result;
    ClCameraUtils::constrainPointToQuad(point, a, b, c, d, result);
    ClScript::returnValue(result);
}

void sauSetObjSector()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const int sector = QzScriptParam<int>();
    if (object)
    {
        object->setSectorIndex(sector);
    }
}

// A character moved off a ledge or out of a hang starts its action machine
// again, and leaves any linked move.
void leaveHold(ClCharacterObj* character)
{
    // Kept once found; a table without the name matches no action (0 is an action's id).
    static int sHangType = -1;
    if (sHangType < 0)
    {
        sHangType = ClAiConstants::findId(ClAiConstants::eActionTypes, "ACTION_HANG");
    }
    const bool hanging = sHangType >= 0 && character->getCurActionType() == sHangType;
    ClActionStateMachine* machine = character->mpCurActionStateMachine;
    if ((character->mbOnLedge || hanging) && machine)
    {
        ClStateMachineData* data = machine->mpStateMachineData;
        machine->handleStateExit(data && data->mNumStates > 0 ? data->getState(0) : nullptr);
        machine->reset(nullptr);
    }
    if (character->isInLinkedMove())
    {
        character->abortLink();
    }
}

void setPosition(ClScriptObj* object, const ClVector3d& position)
{
    if (!object)
    {
        return;
    }
    object->setPosition(position);
    object->teleported();
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        leaveHold(static_cast<ClCharacterObj*>(object));
    }
    if (object->isKindOf(&ClPlayerObj::msRTTI))
    {
        ClScriptCoopManager::resetHumanTriggers();
    }
}

void setRotation(ClScriptObj* object, const ClVector3d& rotation)
{
    if (object)
    {
        object->setRotation(rotation);
        object->teleported();
    }
}

void sauSetObjPosition()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    setPosition(object, QzScriptParam<ClVector3d>());
}

void sauSetPlayerPosition()
{
    setPosition(ClCharacterManager::getFirstHumanControlledCharacter(), QzScriptParam<ClVector3d>());
}

void sauSetObjRotation()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    setRotation(object, QzScriptParam<ClVector3d>());
}

void sauSetPlayerRotation()
{
    setRotation(ClCharacterManager::getFirstHumanControlledCharacter(), QzScriptParam<ClVector3d>());
}

void sauGetObjPosition()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mLocation.mPosition : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauGetObjRotation()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mLocation.getRotation() : ClVector3d(0.0f, 0.0f, 0.0f));
}

void sauGetObjSectorIndex()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScript::returnValue(object ? object->mSectorIndex : 0);
}

void sauLocalToWorld4x3()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d v = QzScriptParam<ClVector3d>();
    ClScript::returnValue(object ? object->mLocation.mMatrix.transform4x3(v) : v);
}

void sauLocalToWorld3x3()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d v = QzScriptParam<ClVector3d>();
    ClScript::returnValue(object ? object->mLocation.mMatrix.transform3x3(v) : v);
}

void sauReadBit()
{
    const int value = QzScriptParam<int>();
    const int bit = QzScriptParam<int>();
    const unsigned int index = static_cast<unsigned int>(bit) % 64u;
    ClScript::returnValue(index < 32u && (static_cast<unsigned int>(value) >> index & 1u) != 0);
}

void sauATan2()
{
    const float y = QzScriptParam<float>();
    const float x = QzScriptParam<float>();
    ClScript::returnValue(std::atan2(y, x));
}

void sauSin()
{
    ClScript::returnValue(std::sin(QzScriptParam<float>()));
}

void sauCos()
{
    ClScript::returnValue(std::cos(QzScriptParam<float>()));
}

void sauTan()
{
    ClScript::returnValue(std::tan(QzScriptParam<float>()));
}

void sauGetHash()
{
    const char* s = QzScriptParam<const char*>();
    ClScript::returnValue(static_cast<int>(s ? QzMakeSymbol(s) : 0u));
}

void sauIsObjectFacingObject()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const float angle = QzScriptParam<float>();
    if (!object || !target)
    {
        ClScript::returnValue(false);
        return;
    }
    float dx = target->mLocation.mPosition.x - object->mLocation.mPosition.x;
    float dy = target->mLocation.mPosition.y - object->mLocation.mPosition.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    // The facing is the matrix's second row, negated.
    const ClMatrix& m = object->mLocation.mMatrix;
    // In double, so that 90 degrees leaves a target exactly beside outside.
    const double dot = static_cast<double>(dx * -m._21 + dy * -m._22);
    ClScript::returnValue(dot > std::cos(static_cast<double>(angle) * 0.017453292));
}

void sauRegObjForCoopEvents()
{
    ClObjHeader* header = QzScriptParam<ClObjHeader*>();
    ClScript::returnValue(ClScriptCoopManager::registerObjForCoopEvents(header) ? 1 : 0);
}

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

void sauIsFullScreenCinematicPlaying()
{
    ClScript::returnValue(ClRudi::isIGC());
}

void sauSetPlayerSector()
{
    const int sector = QzScriptParam<int>();
    if (ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        player->setSectorIndex(sector);
    }
}

void sauIsVisible()
{
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float radius = QzScriptParam<float>();
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClScript::returnValue(camera && camera->mCamera.mFrustum.isSphereVisible(centre, radius));
}

// A pickup of the named type where the place object stands; its handle is
// its console address (0 when none was made), which names no other object.
void sauCreatePickup()
{
    const char* type = nullptr;
    ClScriptObj* place = nullptr;
    ClScript::getParam(type);
    ClScript::getParam(place);
    ClPickupObj* const pickup = type ? ClPickupManager::createPickup(place, QzMakeSymbol(type)) : nullptr;
    ClScript::returnValue(static_cast<int>(addressOf(pickup)));
}

// Cinematics played for an actor run under its name.
unsigned int overrideName(const ClScriptObj* actor)
{
    return actor && actor->mpObjName ? QzMakeSymbol(actor->mpObjName) : 0u;
}

void sauCanPlayScriptedEvent()
{
    ClScript::returnValue(ClRudi::canPlayScriptedEvent());
}

void sauRelativeScriptedEventWithObject()
{
    const char* name = QzScriptParam<const char*>();
    ClScriptObj* actor = QzScriptParam<ClScriptObj*>();
    ClScriptObj* relativeTo = QzScriptParam<ClScriptObj*>();
    ClScriptObj* attachedTo = QzScriptParam<ClScriptObj*>();
    ClScriptObj* scriptObj = QzScriptParam<ClScriptObj*>();
    const bool keepRelative = QzScriptParam<bool>();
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
    params.mOverrideName = overrideName(actor);
    params.pAttachedToObj = attachedTo;
    if (relativeTo)
    {
        params.mRelativeType = keepRelative ? 1 : 2;
        params.mRelativeMatrix = relativeTo->mLocation.mMatrix;
        params.mRelativeSector = relativeTo->mSectorIndex;
        if (attachedTo)
        {
            // How the two objects stand to each other.
            ClMatrix m = attachedTo->mLocation.mMatrix;
            m.fastInverse();
            m.multMatrixLocal(relativeTo->mLocation.mMatrix);
            params.mRelativeMatrix = m;
        }
    }
    ClScript::returnValue(ClRudi::start(params));
}

void sauStopScriptedEvent()
{
    if (ClScriptObj* actor = QzScriptParam<ClScriptObj*>())
    {
        ClRudi::stopCinematicWithOverrideName(overrideName(actor));
    }
}

void sauGetScriptedEventET()
{
    ClScriptObj* actor = QzScriptParam<ClScriptObj*>();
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
    ClTargeting::mEnemiesOnNPCs = QzScriptParam<bool>();
}

void sauMakeTargetable()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const bool targetable = QzScriptParam<bool>();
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
        flag = QzScriptParam<bool>();
    }
    if (prop)
    {
        prop->setModifiers(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]);
    }
}

void sauFaceObject()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    if (!object || !target)
    {
        return;
    }
    ClVector3d d = target->mLocation.mPosition - object->mLocation.mPosition;
    const float length = d.magnitude3d();
    if (length > 0.0f)
    {
        d.x /= length;
        d.y /= length;
    }
    const float heading = ClActionStateCode::calcHeading(-d.x, -d.y);
    const bool locked = object->mLocation.mbHeadingLocked;
    object->mLocation.mbHeadingLocked = false;
    ClCharacterObj* character =
        object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
    if (character && character->mpActor)
    {
        character->mpActor->setHeading(heading);
    }
    else if (!character)
    {
        const ClVector3d& r = object->mLocation.getRotation();
        object->setRotation(ClVector3d(r.x, r.y, heading));
    }
    object->mLocation.mbHeadingLocked = locked;
}

void sauGetUniqueSpriteID()
{
    ClObjHeader* header = QzScriptParam<ClObjHeader*>();
    const char* name = QzScriptParam<const char*>();
    if (name && name[0] != '\0')
    {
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
    QzScriptParam<const char*>();
    const int spawn = QzScriptParam<int>();
    if (auto* fade = QzHudManagement::getNamedElement<ClFadeWidget>(ClFadeWidget::getName()))
    {
        ClColor black;
        black.mColor = 0;
        black.maRgba[3] = 255;
        fade->requestFade(black, 0.0f);
    }
    ClLevel::autosaveAtStart(true);
    ClGameModeTransition::signalLevelChange(level, static_cast<char>(spawn));
}

void sauIsCurrentLevelMultiplayer()
{
    const ClLevelRecord* record = ClLevelDB::instance().getLevel(ClPersistentStore::sCurrentStore.maLevelName);
    ClScript::returnValue(record && record->getIsMultiplayer());
}

// Collision-mask bits: 1, 2, 4 characters of faction 0, 1 and the others; 8 animated and figure props.
uint32_t damageMask(bool factionZero, bool otherFactions)
{
    return 8u | (factionZero ? 1u : 0u) | (otherFactions ? 2u | 4u : 0u);
}

void strike(ClScriptObj* target, ClScriptObj* attacker, const ClAttackRecord* record)
{
    ClMsgStruckByDevice msg;
    msg.mpInstigator = attacker;
    msg.mDamage = std::max(record->mDamage, record->mAOEDamage);
    msg.mpAttackRecord = record;
    msg.mAttackMask = static_cast<int>(record->mAttackMask);
    msg.setReceiver(target);
    target->handleMessage(&msg);
}

void heal(ClScriptObj* target, ClScriptObj* giver, int amount)
{
    ClMsgHealthByObj msg;
    msg.mpInstigator = giver;
    msg.mHealth = amount;
    msg.setReceiver(target);
    target->handleMessage(&msg);
}

// A float amount is cut toward zero; a NaN or one out of range gives nothing.
int healthOf(float amount)
{
    return amount > -2147483648.0f && amount < 2147483648.0f ? static_cast<int>(amount) : 0;
}

template <typename Each> void eachFound(const ClFindArg& arg, Each each)
{
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        if (found && found->isKindOf(&ClScriptObj::msRTTI))
        {
            each(static_cast<ClScriptObj*>(found));
        }
    }
}

const ClAttackRecord* attackOf(int id)
{
    return id >= 0 ? ClAttackDB::instance().getRecord(static_cast<unsigned int>(id)) : nullptr;
}

// The box turns with the object about the up axis; its half sizes are x = w/2, y = d/2, z = h/2.
ClBoxFindArg boxOf(const ClScriptObj& around, const ClVector3d& centre, float width, float height, float depth)
{
    ClBoxFindArg arg;
    arg.mPosition = centre;
    arg.mExtents = ClVector3d(width / 2.0f, depth / 2.0f, height / 2.0f);
    arg.mRotZ = around.mLocation.getRotation().z;
    return arg;
}

void sauApplyDamageToCylinder()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    ClCylinderFindArg arg;
    arg.mPosition = QzScriptParam<ClVector3d>();
    arg.mRadius = QzScriptParam<float>();
    arg.mHeight = QzScriptParam<float>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const ClAttackRecord* record = attackOf(attack);
    if (!record || !attacker)
    {
        return;
    }
    arg.mMask = damageMask(factionZero, others);
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    eachFound(arg, [&](ClScriptObj* o) { strike(o, attacker, record); });
}

void sauApplyHealthToCylinder()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    ClCylinderFindArg arg;
    arg.mPosition = QzScriptParam<ClVector3d>();
    arg.mRadius = QzScriptParam<float>();
    arg.mHeight = QzScriptParam<float>();
    const int amount = healthOf(QzScriptParam<float>());
    if (!giver)
    {
        return;
    }
    arg.mMask = 1u;
    ClCollisionManager::smManager.findObjectsCylinder(arg);
    eachFound(arg, [&](ClScriptObj* o) { heal(o, giver, amount); });
}

void sauApplyDamageToBox()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float width = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    const float depth = QzScriptParam<float>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    const ClAttackRecord* record = attackOf(attack);
    if (!record || !attacker)
    {
        return;
    }
    ClBoxFindArg arg = boxOf(*attacker, centre, width, height, depth);
    arg.mMask = damageMask(factionZero, others);
    ClCollisionManager::smManager.findObjectsBox(arg);
    eachFound(arg, [&](ClScriptObj* o) { strike(o, attacker, record); });
}

void sauApplyHealthToBox()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    const ClVector3d centre = QzScriptParam<ClVector3d>();
    const float width = QzScriptParam<float>();
    const float height = QzScriptParam<float>();
    const float depth = QzScriptParam<float>();
    const int amount = healthOf(QzScriptParam<float>());
    if (!giver)
    {
        return;
    }
    ClBoxFindArg arg = boxOf(*giver, centre, width, height, depth);
    arg.mMask = 1u;
    ClCollisionManager::smManager.findObjectsBox(arg);
    eachFound(arg, [&](ClScriptObj* o) { heal(o, giver, amount); });
}

void sauApplyDamageToObject()
{
    ClScriptObj* attacker = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const int attack = QzScriptParam<int>();
    const bool factionZero = QzScriptParam<bool>();
    const bool others = QzScriptParam<bool>();
    if (target && target->isKindOf(&ClCharacterObj::msRTTI))
    {
        const bool zero = static_cast<ClCharacterObj*>(target)->getFactionID() == 0;
        if (zero ? !factionZero : !others)
        {
            return;
        }
    }
    const ClAttackRecord* record = attackOf(attack);
    if (attacker && target && record)
    {
        strike(target, attacker, record);
    }
}

void sauApplyHealthToObject()
{
    ClScriptObj* giver = QzScriptParam<ClScriptObj*>();
    ClScriptObj* target = QzScriptParam<ClScriptObj*>();
    const int amount = QzScriptParam<int>();
    if (target)
    {
        heal(target, giver, amount);
    }
}

void sauScreenFade()
{
    QzScriptParam<bool>();
    QzScriptParam<float>();
}

void sauScreenEnable()
{
    QzScriptParam<bool>();
}

int spawnIdIndex()
{
    const int index = ClPersistentStore::getIndex(ClPersistentStore::getHash("/Game/SpawnId"));
    return index >= 0 && ClPersistentStore::sDefinition.isValid(index) &&
                   !ClPersistentStore::sDefinition.isBoolean(index)
               ? index
               : -1;
}

// The respawn point and all game state so far become what a respawn restores.
void sauSetRespawnId()
{
    const int id = QzScriptParam<int>();
    const int index = spawnIdIndex();
    if (index >= 0)
    {
        *ClPersistentStore::sCurrentStore.getIntData(index) = id;
        ClPersistentStore::triggerWatchers(index);
    }
    ClPersistentStore::sRespawnStore.copy(ClPersistentStore::sCurrentStore);
    QzGameHudControl::notifyRespawnIdChanged();
}

void sauGetRespawnId()
{
    const int index = spawnIdIndex();
    ClScript::returnValue(index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0);
}

void sauRespawn()
{
    ClLevel::setRespawnRequest();
}

void sauSetMaxAttackers()
{
    int pairs[3][2];
    for (auto& pair : pairs)
    {
        pair[0] = QzScriptParam<int>();
        pair[1] = QzScriptParam<int>();
    }
    for (const auto& pair : pairs)
    {
        const ClPlayer* player =
            pair[0] >= 0 ? QzPlayerManagement::findPlayer(static_cast<unsigned int>(pair[0])) : nullptr;
        if (ClCharacterObj* character = player ? ClCharacterObj::dynamicCast(player->getCharacter()) : nullptr)
        {
            character->setMaxAttackers(pair[1]);
        }
    }
}

void sauSetMaxAttackersObject()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int count = QzScriptParam<int>();
    if (character)
    {
        character->setMaxAttackers(count);
    }
}

void sauSetPlayerRestart()
{
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    const ClVector3d position = QzScriptParam<ClVector3d>();
    const ClVector3d rotation = QzScriptParam<ClVector3d>();
    const int sector = QzScriptParam<int>();
    if (object)
    {
        object->setPosition(position);
        object->setRotation(rotation);
        object->teleported();
        object->setSectorIndex(sector);
    }
}

// The setting's first bytes only: it may be an integer key's value.
void sauIsPlayerArtist()
{
    const char* user = static_cast<const char*>(ClDevConfiguration::get("USER"));
    ClScript::returnValue(user && strncasecmp(user, "artist", 7) == 0 ? 1 : 0);
}

// A script's pickup handle names a pickup of the level's list, else nothing.
ClPickupObj* pickupOf(int handle)
{
    if (handle == 0)
    {
        return nullptr;
    }
    for (ClListElement* e = ClPickupManager::smPickupList.getFirstElement(); e; e = e->mpNext)
    {
        ClPickupObj* pickup = static_cast<ClPickupElement*>(e)->mpPickupObject;
        if (pickup && static_cast<int>(addressOf(pickup)) == handle)
        {
            return pickup;
        }
    }
    return nullptr;
}

void sauSetPickupType()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const char* type = QzScriptParam<const char*>();
    if (character && type)
    {
        character->mPickupType = QzMakeSymbol(type);
    }
}

void sauSetPickupCount()
{
    ClCharacterObj* character = QzScriptKindParam<ClCharacterObj>();
    const int count = QzScriptParam<int>();
    if (character)
    {
        character->mPickupCount = static_cast<int8_t>(count);
    }
}

void sauSetPickupNotificationObj()
{
    ClPickupObj* pickup = pickupOf(QzScriptParam<int>());
    ClScriptObj* object = QzScriptParam<ClScriptObj*>();
    if (pickup && object)
    {
        pickup->setNotificationObject(object);
    }
}

void sauSetPickupOverrideTime()
{
    ClPickupObj* pickup = pickupOf(QzScriptParam<int>());
    const float seconds = QzScriptParam<float>();
    if (pickup)
    {
        pickup->setOverrideTime(seconds);
    }
}


// In registration order.
constexpr ClScriptNativeDef scaNatives[] = {
    {.mpName = "sauPrint", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPrint},
    {.mpName = "sauPrintNoReturn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = '-', .mpFunc = &sauPrintNoReturn},
    {.mpName = "sauPrintInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "si", .mResult = '-', .mpFunc = &sauPrintInt},
    {.mpName = "sauPrintFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sf", .mResult = '-', .mpFunc = &sauPrintFloat},
    {.mpName = "sauPrintVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "sv", .mResult = '-', .mpFunc = &sauPrintVector},
    {.mpName = "sauPrintRef", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = '-', .mpFunc = &sauPrintRef},
    {.mpName = "sauPrintOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iis", .mResult = '-', .mpFunc = &sauPrintOnScreen},
    {.mpName = "sauPrintFloatOnScreen", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iif", .mResult = '-', .mpFunc = &sauPrintFloatOnScreen},
    {.mpName = "sauRandRange", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f', .mpFunc = &sauRandRange},
    {.mpName = "sauRandRangeInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'i', .mpFunc = &sauRandRangeInt},
    {.mpName = "sauSendTrigger", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hh", .mResult = '-', .mpFunc = &sauSendTrigger},
    {.mpName = "sauSendLink", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "lh", .mResult = '-', .mpFunc = &sauSendLink},
    {.mpName = "sauSendEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*>},
    {.mpName = "sauSendEventWithInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsi", .mResult = '-', .mpFunc = &sendWith<int>},
    {.mpName = "sauSendEventWithIntFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsif", .mResult = '-', .mpFunc = &sendWith<int, float>},
    {.mpName = "sauSendEventWithIntInt", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsii", .mResult = '-', .mpFunc = &sendWith<int, int>},
    {.mpName = "sauSendEventWithIntObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsih", .mResult = '-', .mpFunc = &sendWith<int, ClObjHeader*>},
    {.mpName = "sauSendEventWithFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsf", .mResult = '-', .mpFunc = &sendWith<float>},
    {.mpName = "sauSendEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*>},
    {.mpName = "sauSendEventWithObjectObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshh", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*, ClObjHeader*>},
    {.mpName = "sauSendEventWithObjectFloat", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hshf", .mResult = '-', .mpFunc = &sendWith<ClObjHeader*, float>},
    {.mpName = "sauSendEventWithVector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hsv", .mResult = '-', .mpFunc = &sendWith<ClVector3d>},
    {.mpName = "sauRandomPositionFromEllipsoid", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v', .mpFunc = &sauRandomPositionFromEllipsoid},
    {.mpName = "sauRandomPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvfff", .mResult = 'v', .mpFunc = &sauRandomPositionFromBox},
    {.mpName = "sauOrderedPositionFromBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffiii", .mResult = 'v', .mpFunc = &sauOrderedPositionFromBox},
    {.mpName = "sauConstrainPointToQuad", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vvffv", .mResult = 'v', .mpFunc = &sauConstrainPointToQuad},
    {.mpName = "sauIsVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "vf", .mResult = 'b', .mpFunc = &sauIsVisible},
    {.mpName = "sauActivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauActivateObj},
    {.mpName = "sauDeactivateObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauDeactivateObj},
    {.mpName = "sauPropGetMaxHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauPropGetMaxHitPoints},
    {.mpName = "sauPropGetCurrentHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauPropGetCurrentHitPoints},
    {.mpName = "sauLevelReset", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauLevelReset},
    {.mpName = "sauTransitionToLevel", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ssi", .mResult = '-', .mpFunc = &sauTransitionToLevel},
    {.mpName = "sauIsCurrentLevelMultiplayer", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsCurrentLevelMultiplayer},
    {.mpName = "sauApplyDamageToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffibb", .mResult = '-', .mpFunc = &sauApplyDamageToCylinder},
    {.mpName = "sauApplyHealthToCylinder", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfff", .mResult = '-', .mpFunc = &sauApplyHealthToCylinder},
    {.mpName = "sauApplyDamageToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovfffibb", .mResult = '-', .mpFunc = &sauApplyDamageToBox},
    {.mpName = "sauApplyHealthToBox", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovffff", .mResult = '-', .mpFunc = &sauApplyHealthToBox},
    {.mpName = "sauApplyDamageToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooibb", .mResult = '-', .mpFunc = &sauApplyDamageToObject},
    {.mpName = "sauApplyHealthToObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ooi", .mResult = '-', .mpFunc = &sauApplyHealthToObject},
    {.mpName = "sauScreenFade", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "bf", .mResult = '-', .mpFunc = &sauScreenFade},
    {.mpName = "sauScreenEnable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauScreenEnable},
    {.mpName = "sauSetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetRespawnId},
    {.mpName = "sauGetRespawnId", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i', .mpFunc = &sauGetRespawnId},
    {.mpName = "sauRespawn", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauRespawn},
    {.mpName = "sauSetMaxAttackers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "iiiiii", .mResult = '-', .mpFunc = &sauSetMaxAttackers},
    {.mpName = "sauSetMaxAttackersObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetMaxAttackersObject},
    {.mpName = "sauSetPlayerRestart", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ovvi", .mResult = '-', .mpFunc = &sauSetPlayerRestart},
    {.mpName = "sauIsPlayerArtist", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'i', .mpFunc = &sauIsPlayerArtist},
    {.mpName = "sauCreatePickup", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "so", .mResult = 'i', .mpFunc = &sauCreatePickup},
    {.mpName = "sauSetPickupType", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "os", .mResult = '-', .mpFunc = &sauSetPickupType},
    {.mpName = "sauSetPickupCount", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetPickupCount},
    {.mpName = "sauSetPickupNotificationObj", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "io", .mResult = '-', .mpFunc = &sauSetPickupNotificationObj},
    {.mpName = "sauSetPickupOverrideTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "if", .mResult = '-', .mpFunc = &sauSetPickupOverrideTime},
    {.mpName = "sauCanPlayScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauCanPlayScriptedEvent},
    {.mpName = "sauRelativeScriptedEventWithObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "soooob", .mResult = 'b', .mpFunc = &sauRelativeScriptedEventWithObject},
    {.mpName = "sauStopScriptedEvent", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = '-', .mpFunc = &sauStopScriptedEvent},
    {.mpName = "sauGetScriptedEventET", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f', .mpFunc = &sauGetScriptedEventET},
    {.mpName = "sauGetScriptedEventTotalTime", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'f', .mpFunc = &sauGetScriptedEventTotalTime},
    {.mpName = "sauStopAllCinematics", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = '-', .mpFunc = &sauStopAllCinematics},
    {.mpName = "sauIsFullScreenCinematicPlaying", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsFullScreenCinematicPlaying},
    {.mpName = "sauSetObjSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauSetObjSector},
    {.mpName = "sauSetPlayerSector", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "i", .mResult = '-', .mpFunc = &sauSetPlayerSector},
    {.mpName = "sauSetEnemiesOnNPCs", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "b", .mResult = '-', .mpFunc = &sauSetEnemiesOnNPCs},
    {.mpName = "sauMakeTargetable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obb", .mResult = '-', .mpFunc = &sauMakeTargetable},
    {.mpName = "sauSetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetObjPosition},
    {.mpName = "sauSetPlayerPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauSetPlayerPosition},
    {.mpName = "sauSetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = '-', .mpFunc = &sauSetObjRotation},
    {.mpName = "sauSetPlayerRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "v", .mResult = '-', .mpFunc = &sauSetPlayerRotation},
    {.mpName = "sauGetObjPosition", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetObjPosition},
    {.mpName = "sauGetObjRotation", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'v', .mpFunc = &sauGetObjRotation},
    {.mpName = "sauGetObjSectorIndex", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'i', .mpFunc = &sauGetObjSectorIndex},
    {.mpName = "sauRemoveWhenNotVisible", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ofo", .mResult = '-', .mpFunc = &sauRemoveWhenNotVisible},
    {.mpName = "sauSetPropInvulnerable", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauSetPropInvulnerable},
    {.mpName = "sauHealProp", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oi", .mResult = '-', .mpFunc = &sauHealProp},
    {.mpName = "sauSetPropHitPoints", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oii", .mResult = '-', .mpFunc = &sauSetPropHitPoints},
    {.mpName = "sauSetPropModifiers", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "obbbbbbbbbb", .mResult = '-', .mpFunc = &sauSetPropModifiers},
    {.mpName = "sauLocalToWorld4x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v', .mpFunc = &sauLocalToWorld4x3},
    {.mpName = "sauLocalToWorld3x3", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ov", .mResult = 'v', .mpFunc = &sauLocalToWorld3x3},
    {.mpName = "sauFaceObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oo", .mResult = '-', .mpFunc = &sauFaceObject},
    {.mpName = "sauIsObjectFacingObject", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "oof", .mResult = 'b', .mpFunc = &sauIsObjectFacingObject},
    {.mpName = "sauReadBit", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ii", .mResult = 'b', .mpFunc = &sauReadBit},
    {.mpName = "sauRegObjForCoopEvents", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "h", .mResult = 'i', .mpFunc = &sauRegObjForCoopEvents},
    {.mpName = "sauATan2", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ff", .mResult = 'f', .mpFunc = &sauATan2},
    {.mpName = "sauSin", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauSin},
    {.mpName = "sauCos", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauCos},
    {.mpName = "sauTan", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "f", .mResult = 'f', .mpFunc = &sauTan},
    {.mpName = "sauGetUniqueSpriteID", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "hs", .mResult = 'i', .mpFunc = &sauGetUniqueSpriteID},
    {.mpName = "sauSpriteHasBeenCaptured", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauSpriteHasBeenCaptured},
    {.mpName = "sauSetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "ob", .mResult = '-', .mpFunc = &sauSetConfined},
    {.mpName = "sauGetConfined", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "o", .mResult = 'b', .mpFunc = &sauGetConfined},
    {.mpName = "sauGetHash", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "s", .mResult = 'i', .mpFunc = &sauGetHash},
    {.mpName = "sauIsHudDisabled", .mKind = ClScriptNativeDef::KIND_NATIVE, .mpParams = "", .mResult = 'b', .mpFunc = &sauIsHudDisabled},
};
} // namespace

void QzRegUtilWrappers()
{
    QzCallLog::record("QzRegUtilWrappers");
    QzBindNatives<scaNatives, std::size(scaNatives)>();
}
