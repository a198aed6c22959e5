#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"

#include <new>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerControl.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
using Data = ClBehaviorPlayerRangedInstanceData;
constexpr int scTypes = Data::scAmmoTypes;
constexpr int scUnlimited = 999;
constexpr const char* scRow = "SlingshotCamera";
constexpr const char* scStoneWidget = "stonewidget";
constexpr const char* scReticle = "reticle";

ClAiConstantId sSelectPrimary{ClAiConstants::eInputs, "INP_SELECT_PRIMARY_AMMO"};
ClAiConstantId sSelectPrev{ClAiConstants::eInputs, "INP_SELECT_PREV_AMMO"};
ClAiConstantId sSelectNext{ClAiConstants::eInputs, "INP_SELECT_NEXT_AMMO"};
ClAiConstantId sUsingPrimary{ClAiConstants::eInputs, "INP_USING_PRIMARY_AMMO"};
ClAiConstantId sHasRangedAmmo{ClAiConstants::eInputs, "INP_HAS_RANGED_AMMO"};

Data* dataOf(ClStateMachine* machine)
{
    return static_cast<Data*>(machine->getCurInstanceData());
}

// Missing names read 0.
int readInt(SYMBOL key)
{
    const int index = key ? ClPersistentStore::getIndex(key) : -1;
    return index >= 0 ? *ClPersistentStore::sCurrentStore.getIntData(index) : 0;
}

// Nothing is written for a missing name.
void writeInt(SYMBOL key, int value)
{
    const int index = key ? ClPersistentStore::getIndex(key) : -1;
    if (index >= 0)
    {
        *ClPersistentStore::sCurrentStore.getIntData(index) = value;
        ClPersistentStore::triggerWatchers(index);
    }
}

// The key of the player's selected type; 0 for a character that is no player.
SYMBOL ammoTypeKey(const ClCharacterObj* character)
{
    if (!QzPlayerBehavior::isPlayer(character))
    {
        return SYMBOL_NULL;
    }
    const char* name = static_cast<const ClPlayerObj*>(character)->getPlayerName();
    char key[256];
    QzSnprintf(key, sizeof(key), "/Game/Characters/%s/CurRangedAmmoType", name ? name : "");
    return ClPersistentStore::getHash(key);
}

bool unlimitedAmmo(ClCharacterObj* character)
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(*character->getEngineCharacter());
    return player && QzCheats::isEnabled(player->getIndex(), QzCheats::UNLIMITED_AMMO);
}

void setInputPlus(ClCharacterObj* character, ClAiConstantId& base, int offset)
{
    if (base.get() >= 0)
    {
        character->setInput(base.get() + offset);
    }
}

bool isInputPlus(ClCharacterObj* character, ClAiConstantId& base, int offset)
{
    return base.get() >= 0 && character->isInputSet(base.get() + offset);
}
} // namespace

ClCamComponentStack& ClBehaviorPlayerRanged::getCameraStack()
{
    static ClCamComponentStack sSlingshotCamera;
    return sSlingshotCamera;
}

void ClBehaviorPlayerRangedInstanceData::initialize(const ClStateData*)
{
    QzPlayerBehavior::buildStack(ClBehaviorPlayerRanged::getCameraStack(), scRow);
    if (void* memory = ClMemory::allocate(sizeof(ClAttributeObj), 16))
    {
        mpTargetObj = new (memory) ClAttributeObj();
    }
}

void ClBehaviorPlayerRanged::saveCurAmmoType(ClStateMachine* machine)
{
    const Data* data = dataOf(machine);
    if (data)
    {
        writeInt(ammoTypeKey(machine->mpCharacterObj), data->mCurAmmoType);
    }
}

void ClBehaviorPlayerRanged::loadCurAmmoType(ClStateMachine* machine)
{
    Data* data = dataOf(machine);
    const SYMBOL key = ammoTypeKey(machine->mpCharacterObj);
    if (data && key)
    {
        data->mCurAmmoType = readInt(key);
    }
}

void ClBehaviorPlayerRanged::exitWeaponMode(ClStateMachine* machine)
{
    saveCurAmmoType(machine);
}

void ClBehaviorPlayerRanged::initWeaponMode(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    data->mpWeaponRecord = nullptr;
    data->mUnlockedAmmoMask = 0;
    data->mCurAmmoType = 0;
    for (const ClWeaponObj* weapon : character->mpWeapon)
    {
        const ClWeaponRecord* record = weapon ? weapon->getRecord() : nullptr;
        if (record && record->mIsRangedWeapon)
        {
            data->mpWeaponRecord = record;
            break;
        }
    }
    if (!data->mpWeaponRecord)
    {
        return;
    }
    for (int i = 0; i < scTypes; ++i)
    {
        const SYMBOL name = data->mpWeaponRecord->mAmmoItemNames[i];
        data->mpItemRecords[i] = name ? ClItemDB::instance().getItemRecord(name) : nullptr;
    }
    data->mUnlockedAmmoMask = uint32_t(readInt(data->mpWeaponRecord->mUnlockedAmmoMaskStoreName));
    loadCurAmmoType(machine);
}

void ClBehaviorPlayerRanged::updateWeaponMode(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    const bool sprite = character->isKindOf(&ClNettlewispObj::msRTTI);
    if (!data->mpWeaponRecord)
    {
        if (sprite && !data->mReticleVisible)
        {
            data->mReticleVisible = true;
            QzHudManagement::activateElementSubtree(scReticle, QzHudManagement::PRIORITY_HUD);
        }
        return;
    }
    int count[scTypes] = {};
    const bool unlimited = unlimitedAmmo(character);
    for (int i = 0; i < scTypes; ++i)
    {
        const ClItemRecord* item = data->mpItemRecords[i];
        if (item && item->getCountStoreName())
        {
            count[i] = unlimited ? scUnlimited : readInt(item->getCountStoreName());
        }
    }
    if (!data->mpItemRecords[0] || !data->mpItemRecords[0]->getCountStoreName())
    {
        count[0] = scUnlimited;
    }
    uint32_t mask = data->mUnlockedAmmoMask;
    for (int i = 0; i < scTypes; ++i)
    {
        mask |= count[i] != 0 ? 1u << i : 0u;
    }
    if (mask != data->mUnlockedAmmoMask)
    {
        data->mUnlockedAmmoMask = mask;
        writeInt(data->mpWeaponRecord->mUnlockedAmmoMaskStoreName, int(mask));
    }
    int available = 0;
    for (int i = 0; i < scTypes; ++i)
    {
        if (count[i] != 0 && isInputPlus(character, sSelectPrimary, i))
        {
            data->mCurAmmoType = i;
        }
        available += count[i] != 0;
    }
    // A stored type outside 0-2 would index past the counts.
    if (data->mCurAmmoType < 0 || data->mCurAmmoType >= scTypes)
    {
        data->mCurAmmoType = 0;
    }
    if (available > 0)
    {
        int step = 0;
        step = isInputPlus(character, sSelectPrev, 0) ? 2 : step;
        step = isInputPlus(character, sSelectNext, 0) ? 1 : step;
        if (step)
        {
            do
            {
                data->mCurAmmoType = (data->mCurAmmoType + step) % scTypes;
            } while (count[data->mCurAmmoType] == 0);
        }
        while (count[data->mCurAmmoType] == 0)
        {
            data->mCurAmmoType = (data->mCurAmmoType + 1) % scTypes;
        }
    }
    setInputPlus(character, sUsingPrimary, data->mCurAmmoType);
    if (available > 0)
    {
        setInputPlus(character, sHasRangedAmmo, 0);
    }
    const bool reticle = character->mHasRangedWeapon && available > 0;
    if (!data->mReticleVisible && reticle)
    {
        data->mReticleVisible = true;
        QzHudManagement::activateElementSubtree(scReticle, QzHudManagement::PRIORITY_HUD);
    }
    else if (data->mReticleVisible && !reticle)
    {
        data->mReticleVisible = false;
        QzHudManagement::deactivateElementSubtree(scReticle);
    }
}

void ClBehaviorPlayerRanged::enter(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    ClCamComponentStack& stack = getCameraStack();
    data->mPushedCamera = QzPlayerBehavior::claimStack(stack, "Aimed weapon", scRow);
    QzPlayerBehavior::resetSpeed(character);
    QzPlayerBehavior::faceCameraView(character);
    if (QzPlayerBehavior::isPlayer(character))
    {
        static_cast<ClPlayerObj*>(character)->updateActiveWeapon();
    }
    if (data->mPushedCamera)
    {
        QzPlayerBehavior::pushStack(stack, scRow, character);
    }
    character->suspendTargeting();
    QzHudManagement::enableScreenPointer(false);
    initWeaponMode(machine);
    data->mCameraHeading = character->mLocation.mRotation.z;
    data->mCameraPitch = 0.0f;
    data->mCameraIsValid = false;
    data->mTargetIsValid = false;
    data->mShowStoneWidget = QzPlayerBehavior::hasTruelens(character);
    if (data->mShowStoneWidget)
    {
        QzHudManagement::activateElementSubtree(scStoneWidget, QzHudManagement::PRIORITY_UNDERLAY);
        ClSightManager::setUsingStone(true);
    }
    data->mTargetRayValid = false;
    data->mReticleVisible = false;
}

void ClBehaviorPlayerRanged::tick(ClStateMachine* machine, float)
{
    Data* data = dataOf(machine);
    if (!machine->mpCharacterObj || !data)
    {
        return;
    }
    updateWeaponMode(machine);
    data->mCameraIsValid = true;
}

void ClBehaviorPlayerRanged::exit(ClStateMachine* machine, int)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    if (data->mShowStoneWidget)
    {
        ClSightManager::setUsingStone(false);
        QzHudManagement::deactivateElementSubtree(scStoneWidget);
    }
    exitWeaponMode(machine);
    QzPlayerBehavior::popStack(getCameraStack(), data->mPushedCamera);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mbSectorUpdated = 1;
    }
    data->mPushedCamera = false;
    character->resumeTargeting();
    QzHudManagement::deactivateElementSubtree(scReticle);
    QzHudManagement::disableScreenPointer();
}
