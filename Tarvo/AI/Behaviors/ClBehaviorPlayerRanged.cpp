/*
 * Runs the aiming mode of a ranged weapon: camera, reticle, ammunition choice and target. Entering
 * sets up the camera and finds the weapon; each tick then settles the ammunition, casts a ray
 * through the reticle, shortens it at the first obstacle, looks for a target near it, and turns
 * camera and body. The instance data carries the smoothed marker, camera angles and selected type
 * between ticks. The selected type and the mask of unlocked types also live in the persistent
 * store, so they outlast a visit. Exit saves the type and removes the camera, widgets and sight
 * overlay.
 */
#include "Tarvo/AI/Behaviors/ClBehaviorPlayerRanged.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
#include "QzMath/ClMathUtil.h"
#include "QzMath/QzString.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMath/ClMatrix.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"
#include "Tarvo/GameObjs/Character/ClCockroachObj.h"
#include "Tarvo/GameObjs/ClWickObj.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"
#include "Tarvo/AI/Actions/ClActionShared.h"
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
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClStateMachine.h"

namespace
{
using Data = ClBehaviorPlayerRangedInstanceData;
// Sizes the per-type arrays and is also the modulus when the selection steps round, so valid types
// are 0 to scTypes - 1.
constexpr int scTypes = Data::scAmmoTypes;
// Stands in for a count when ammunition is not limited. Availability is tested as count != 0, so
// such a type can be selected at any time.
constexpr int scUnlimited = 999;
constexpr const char* scRow = "SlingshotCamera";
constexpr const char* scStoneWidget = "stonewidget";
constexpr const char* scReticle = "reticle";

ClAiConstantId sSelectPrimary{ClAiConstants::eInputs, "INP_SELECT_PRIMARY_AMMO"};
ClAiConstantId sSelectPrev{ClAiConstants::eInputs, "INP_SELECT_PREV_AMMO"};
ClAiConstantId sSelectNext{ClAiConstants::eInputs, "INP_SELECT_NEXT_AMMO"};
ClAiConstantId sUsingPrimary{ClAiConstants::eInputs, "INP_USING_PRIMARY_AMMO"};
ClAiConstantId sHasRangedAmmo{ClAiConstants::eInputs, "INP_HAS_RANGED_AMMO"};
ClAiConstantId sHorizontalReticle{ClAiConstants::eAnalogInputs, "AINP_HORIZONTAL_RETICLE"};
ClAiConstantId sVerticalReticle{ClAiConstants::eAnalogInputs, "AINP_VERTICAL_RETICLE"};
ClAiConstantId sHorizontalAim{ClAiConstants::eAnalogInputs, "AINP_HORIZONTAL_AIM"};
ClAiConstantId sVerticalAim{ClAiConstants::eAnalogInputs, "AINP_VERTICAL_AIM"};

constexpr float scRayLength = 100.0f;
constexpr float scMarkerRate = 15.0f;
constexpr float scYawRate = -2.0f;
constexpr float scPitchRate = -1.5f;
constexpr float scDegToRad = 0.0174533f;

// An id that is not held reads as a centred stick, which leaves the angles unchanged and the
// reticle in mid-screen.
float analogOf(ClCharacterObj* character, ClAiConstantId& id)
{
    return id.isHeld() ? ClActionShared::analog(character, id.get()) : 0.0f;
}

// A zero vector is returned as it is, which avoids a division by zero when both ends of a ray
// coincide.
ClVector3d unit(const ClVector3d& v)
{
    const float length = v.magnitude3d();
    return length > 0.0f ? v * (1.0f / length) : v;
}

// The unchecked cast relies on this behavior's state being the current one. The result may be
// null, so callers test it before use.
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
        // Comes after the write, so a watcher that reads the store finds the new value.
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
    // The player's name is part of the key, so each named player character keeps a selection of
    // its own.
    QzSnprintf(key, sizeof(key), "/Game/Characters/%s/CurRangedAmmoType", name ? name : "");
    return ClPersistentStore::getHash(key);
}

// The cheat belongs to a player index, so a character that no player is found for has ordinary
// ammunition.
bool unlimitedAmmo(ClCharacterObj* character)
{
    const ClPlayer* player = QzPlayerManagement::findPlayer(*character->getEngineCharacter());
    return player && QzCheats::isEnabled(player->getIndex(), QzCheats::UNLIMITED_AMMO);
}

// Relies on the inputs of the ammunition types having consecutive ids in type order: with a base
// id of 40, type 2 sets input 42. A negative base id sets nothing.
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
    // Built on the first call and shared by all instances, so initialize, enter and exit reach the
    // same stack, and enter has to claim it before use.
    static ClCamComponentStack sSlingshotCamera;
    return sSlingshotCamera;
}

void ClBehaviorPlayerRangedInstanceData::initialize(const ClStateData*)
{
    QzPlayerBehavior::buildStack(ClBehaviorPlayerRanged::getCameraStack(), scRow);
    // This object is the marker that tick moves to the aimed point, giving projectiles and the
    // reticle an object to follow when no real target is found. If the allocation fails nothing is
    // assigned here; tick tests the pointer before moving it.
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
    // Without a key the type stays as it was, which is the 0 that initWeaponMode has just set. The
    // stored number is not range-checked here; updateWeaponMode does that before using it as an
    // index.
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
    // Cleared first so that nothing from an earlier visit survives when the character now carries
    // no ranged weapon.
    data->mpWeaponRecord = nullptr;
    data->mUnlockedAmmoMask = 0;
    data->mCurAmmoType = 0;
    // The first ranged weapon in slot order wins; empty slots and weapons without a record are
    // passed over.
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
        // The item records may still be those of an earlier visit, but updateWeaponMode returns
        // before reading them while mpWeaponRecord is null.
        return;
    }
    for (int i = 0; i < scTypes; ++i)
    {
        const SYMBOL name = data->mpWeaponRecord->mAmmoItemNames[i];
        data->mpItemRecords[i] = name ? ClItemDB::instance().getItemRecord(name) : nullptr;
    }
    data->mUnlockedAmmoMask = uint32_t(readInt(data->mpWeaponRecord->mUnlockedAmmoMaskStoreName));
    // Must follow the reset of mCurAmmoType above, which would otherwise wipe out the loaded
    // selection.
    loadCurAmmoType(machine);
}

namespace
{
// The ammunition counter's item for the character's row and the selected
// type; SYMBOL_NULL for a character without one.
SYMBOL ammoCounterItem(const ClCharacterObj* character, int type)
{
    // Indexed by ammunition type, so `type` must already be within 0 to 2; updateWeaponMode
    // ensures this before calling. The null third entry makes the counter hide for that type.
    static constexpr SYMBOL scaTavik[scTypes] = {QzMakeSymbol("Tavik Primary"), QzMakeSymbol("Tavik Secondary"),
                                                 SYMBOL_NULL};
    static constexpr SYMBOL scaOrrin[scTypes] = {QzMakeSymbol("Orrin Primary"), QzMakeSymbol("Orrin Secondary"),
                                                 QzMakeSymbol("Orrin Tertiary")};
    const SYMBOL row = character->mpEnemyRecord ? SYMBOL(character->mpEnemyRecord->mHashedName) : SYMBOL_NULL;
    if (row == QzMakeSymbol("Tavik"))
    {
        return scaTavik[type];
    }
    return row == QzMakeSymbol("Orrin") ? scaOrrin[type] : SYMBOL_NULL;
}
} // namespace

void ClBehaviorPlayerRanged::updateWeaponMode(ClStateMachine* machine)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    const bool sprite = character->isKindOf(&ClNettlewispObj::msRTTI);
    // With no ranged weapon there is no ammunition to handle. The sprite character still gets a
    // reticle, switched on once per visit because the flag then blocks a repeat.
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
            // The unlimited count goes only to types that have an item with a stored count, so the
            // cheat does not make a type without an item selectable.
            count[i] = unlimited ? scUnlimited : readInt(item->getCountStoreName());
        }
    }
    // A primary type with no stored count never runs out. It then keeps `available` at 1 or more.
    if (!data->mpItemRecords[0] || !data->mpItemRecords[0]->getCountStoreName())
    {
        count[0] = scUnlimited;
    }
    uint32_t mask = data->mUnlockedAmmoMask;
    for (int i = 0; i < scTypes; ++i)
    {
        // Bits are only ever added, so a type stays unlocked after its last round is spent. For
        // example, mask 1 with counts 999, 3, 0 becomes 1 | 1 | 2 = 3.
        mask |= count[i] != 0 ? 1u << i : 0u;
    }
    // Writing only on a change keeps the store's watchers from being triggered on every tick.
    if (mask != data->mUnlockedAmmoMask)
    {
        data->mUnlockedAmmoMask = mask;
        writeInt(data->mpWeaponRecord->mUnlockedAmmoMaskStoreName, int(mask));
    }
    int available = 0;
    for (int i = 0; i < scTypes; ++i)
    {
        // A direct choice of an empty type is ignored. If several are requested in one tick, the
        // highest type wins because it is tested last.
        if (count[i] != 0 && isInputPlus(character, sSelectPrimary, i))
        {
            data->mCurAmmoType = i;
        }
        // Counts the types that have ammunition, not the rounds.
        available += count[i] != 0;
    }
    // A stored type outside 0-2 would index past the counts.
    if (data->mCurAmmoType < 0 || data->mCurAmmoType >= scTypes)
    {
        data->mCurAmmoType = 0;
    }
    // Both loops below end only because at least one count is non-zero; without this test they
    // would run forever.
    if (available > 0)
    {
        int step = 0;
        // Going back one type is a step of 2 modulo 3, which avoids negative numbers: from 0 it
        // gives 2, from 2 it gives 1. When both inputs are set, next replaces previous.
        step = isInputPlus(character, sSelectPrev, 0) ? 2 : step;
        step = isInputPlus(character, sSelectNext, 0) ? 1 : step;
        if (step)
        {
            // Moves at least once, then goes on past empty types. With counts 999, 0, 4 and type 0
            // selected, next goes 0, 1, 2 and stops at 2. If only the current type has ammunition,
            // the walk comes back to it.
            do
            {
                data->mCurAmmoType = (data->mCurAmmoType + step) % scTypes;
            } while (count[data->mCurAmmoType] == 0);
        }
        // Reached without a step too, so when the selected type has just run out the next one with
        // ammunition takes over.
        while (count[data->mCurAmmoType] == 0)
        {
            data->mCurAmmoType = (data->mCurAmmoType + 1) % scTypes;
        }
    }
    // The current type is published as an input even when nothing is available; the has-ammo input
    // below is what tells the two cases apart.
    setInputPlus(character, sUsingPrimary, data->mCurAmmoType);
    if (available > 0)
    {
        setInputPlus(character, sHasRangedAmmo, 0);
    }
    // The widget is touched only when this differs from mReticleVisible. The flag also decides
    // whether updateCameraAndPlayerFacing bends the spine.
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
    // The primary type's count is not shown; more than one type asks for the
    // line that tells how to change.
    const SYMBOL counter = ammoCounterItem(character, data->mCurAmmoType);
    if (available > 0 && counter != SYMBOL_NULL)
    {
        ClCollectibleCounterWidget::showCollectibleCounter(
            counter, data->mCurAmmoType == 0 ? -1 : count[data->mCurAmmoType], available > 1);
    }
    else
    {
        ClCollectibleCounterWidget::hideCollectibleCounter();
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
    // The result is kept for the whole visit: without the claim the stack is neither pushed here
    // nor popped in exit.
    data->mPushedCamera = QzPlayerBehavior::claimStack(stack, "Aimed weapon", scRow);
    QzPlayerBehavior::resetSpeed(character);
    QzPlayerBehavior::faceCameraView(character);
    if (QzPlayerBehavior::isPlayer(character))
    {
        static_cast<ClPlayerObj*>(character)->updateActiveWeapon();
    }
    if (data->mPushedCamera)
    {
        // The small sprite character's aiming camera sits further back and higher.
        const bool sprite = character->isKindOf(&ClNettlewispObj::msRTTI);
        QzPlayerBehavior::pushStack(stack, scRow, character,
                                    sprite ? ClVector3d(0.0f, -2.0f, 1.0f) : ClVector3d(0.0f, 0.0f, 0.0f));
    }
    character->suspendTargeting();
    if (ClReticleWidget* reticle = QzHudManagement::getNamedElement<ClReticleWidget>(ClHashedString(scReticle)))
    {
        reticle->setSizeState(ClReticleWidget::SIZE_STATE_OFF);
    }
    QzHudManagement::enableScreenPointer(false);
    initWeaponMode(machine);
    // Read after faceCameraView has turned the character, so the aiming camera starts from the
    // direction the player was already looking in.
    data->mCameraHeading = character->mLocation.getRotation().z;
    data->mCameraPitch = 0.0f;
    data->mCameraIsValid = false;
    // Makes the first tick put the marker straight on the aimed point instead of sliding it over
    // from where the last visit left it.
    data->mTargetIsValid = false;
    // Remembered so that exit switches off exactly what was switched on here, whatever the sight
    // mode is by then.
    data->mShowStoneWidget = QzPlayerBehavior::hasTruelens(character);
    if (data->mShowStoneWidget)
    {
        QzHudManagement::activateElementSubtree(scStoneWidget, QzHudManagement::PRIORITY_UNDERLAY);
        ClSightManager::setUsingStone(true);
    }
    data->mTargetRayValid = false;
    data->mReticleVisible = false;
}

void ClBehaviorPlayerRanged::tick(ClStateMachine* machine, float dT)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    ClReticleWidget* reticle = QzHudManagement::getNamedElement<ClReticleWidget>(ClHashedString(scReticle));
    // Goes first because it settles mReticleVisible, which the facing update at the end of the
    // tick reads.
    updateWeaponMode(machine);
    ClVector3d vNear, vFar;
    calculateTargetRay(machine, vNear, vFar);
    // Shortens vFar in place, so the target search below reaches no further than the obstacle.
    collideTargetRay(machine, vNear, vFar);
    ClAttributeObj* target = findTargetObject(machine, vNear, vFar);
    data->mTargetRayValid = true;
    data->mTargetRayNear = vNear;
    data->mTargetRayFar = vFar;
    const ClVector3d aim = target ? ClActionUtils::getProjectileTarget(target) : vFar;
    ClVector3d marker = aim;
    if (data->mpTargetObj)
    {
        if (data->mTargetIsValid)
        {
            // Moves the marker a share of the remaining way each tick: at dT = 1/60 the share is
            // 0.25. The cap at 1 stops a long frame, over 1/15 of a second, from overshooting the
            // aim.
            const float t = std::min(scMarkerRate * dT, 1.0f);
            marker = data->mpTargetObj->mLocation.mPosition * (1.0f - t) + aim * t;
        }
        data->mpTargetObj->setPosition(marker);
        data->mTargetIsValid = true;
    }
    // Projectiles fly at the chosen object, or at the marked point.
    character->setOverridenTargetObj(target ? target : data->mpTargetObj);
    // Gets the smoothed marker rather than the raw aim, so the body does not snap round when the
    // target changes.
    updateCameraAndPlayerFacing(machine, dT, marker);
    // From the second tick of a visit: the first has no camera of its own yet.
    if (data->mCameraIsValid && reticle)
    {
        // The reticle follows the marker object even when a real target is chosen, so it glides
        // between targets; only its size tells whether there is one.
        reticle->setTargetedObject(data->mpTargetObj);
        reticle->setSizeState(target ? ClReticleWidget::SIZE_STATE_SMALL : ClReticleWidget::SIZE_STATE_LARGE);
    }
    data->mCameraIsValid = true;
}

void ClBehaviorPlayerRanged::calculateTargetRay(ClStateMachine* machine, ClVector3d& vTargetNear,
                                                ClVector3d& vTargetFar)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    // Maps the stick range -1 to 1 onto screen coordinates 0 to 1, so a centred stick gives 0.5,
    // the middle of the screen.
    const float u = 0.5f * (1.0f + analogOf(character, sHorizontalReticle));
    const float v = 0.5f * (1.0f + analogOf(character, sVerticalReticle));
    vTargetNear = ClVector3d(0.0f, 0.0f, 0.0f);
    vTargetFar = ClVector3d(0.0f, 0.0f, 0.0f);
    const ClGameCamera* game = ClCameraMgr::getGameCamera();
    // The active camera has precedence, with the game camera as the fallback. With neither, both
    // points stay at zero.
    const ClCamera* camera = ClCamera::smpActive ? ClCamera::smpActive : game ? &game->mCamera : nullptr;
    if (!camera)
    {
        return;
    }
    camera->screenUVToWorld(vTargetNear, ClVector3d(u, v, 0.0f));
    camera->screenUVToWorld(vTargetFar, ClVector3d(u, v, 1.0f));
    // The unprojected far point serves only for its direction; the ray is rebuilt to a fixed
    // length from the near point.
    vTargetFar = vTargetNear + unit(vTargetFar - vTargetNear) * scRayLength;
}

void ClBehaviorPlayerRanged::collideTargetRay(ClStateMachine* machine, const ClVector3d& vTargetNear,
                                              ClVector3d& vTargetFar)
{
    ClCollisionArg arg;
    arg.setSegment(vTargetNear, vTargetFar);
    // Names the aiming character's own collision as the self object of the query, or null when
    // there is no character.
    arg.mpSelfCollObj = machine->mpCharacterObj ? machine->mpCharacterObj->mpCollisionAttrib : nullptr;
    arg.mpOtherCollObj = nullptr;
    arg.mObjectInclusionMask = 0x4008;
    arg.mObjectExclusionMask = 0x100000;
    arg.mExclusionFlagMask = 0x4;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    if (ClCollisionManager::smManager.isPointCollisionAll(arg) || arg.mIsCollision)
    {
        // Rebuilds the end from the near point with the results of the query. When nothing is hit,
        // the full ray length stands.
        vTargetFar = vTargetNear + arg.mDelta * arg.mDeltaRatio;
    }
}

ClAttributeObj* ClBehaviorPlayerRanged::findTargetObject(ClStateMachine* machine, const ClVector3d& vTargetNear,
                                                         const ClVector3d& vTargetFar)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    if (!character || !character->mpEnemyRecord)
    {
        return nullptr;
    }
    const ClVector3d ray = vTargetFar - vTargetNear;
    const ClVector3d d = unit(ray);
    const float length = ray.magnitude3d();
    // The record holds degrees and the angles below are in radians: 10 degrees becomes about
    // 0.1745.
    const float acquire = character->mpEnemyRecord->mSlingshotAcquireTargetAngle * scDegToRad;
    ClWedgeFindArg arg;
    // The wedge only gathers candidates, out to the end of the shortened ray. The loop below then
    // measures each one's real angle from the ray.
    arg.mPosition = vTargetNear;
    arg.mHeading = ClMathUtil::computeHeading(vTargetNear, vTargetFar);
    arg.mRadius = length;
    arg.mMinHeight = 0.0f;
    arg.mMaxHeight = length;
    arg.mFOV = acquire;
    arg.mMask = 0x80C;
    arg.mpIgnoreObject = character;
    ClCollisionManager::smManager.findObjectsWedge(arg);
    ClAttributeObj* best = nullptr;
    float bestAngle = std::numeric_limits<float>::max();
    // Keeps the loop inside mapObjects even if the reported number is larger than the array.
    const int found = std::min(arg.mNumObjects, ClFindArg::scMaxObjects);
    for (int i = 0; i < found; ++i)
    {
        ClAttributeObj* object = arg.mapObjects[i];
        if (!object || !isTargetable(machine, object))
        {
            continue;
        }
        const ClVector3d to = unit(ClActionUtils::getProjectileTarget(object) - vTargetNear);
        // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives
        // NaN. NaN fails the comparisons below, so an object right on the ray would be missed
        // without the clamp.
        const float cosine = std::clamp(to.x * d.x + to.y * d.y + to.z * d.z, -1.0f, 1.0f);
        const float angle = std::acos(cosine);
        // The smallest angle wins, not the shortest distance: with a limit of 10 degrees, an
        // object 3 degrees off the ray beats a nearer one at 7. On a tie the first one found
        // stays.
        if (angle < acquire && angle < bestAngle)
        {
            best = object;
            bestAngle = angle;
        }
    }
    return best;
}

// The first matching kind decides. Characters judge for themselves in relation to the aiming one,
// props go by their flag, and the two kinds at the end are accepted without further conditions.
// Anything else is refused.
bool ClBehaviorPlayerRanged::isTargetable(ClStateMachine* machine, ClAttributeObj* object)
{
    if (!object)
    {
        return false;
    }
    if (object->isKindOf(&ClCharacterObj::msRTTI))
    {
        return static_cast<ClCharacterObj*>(object)->isTargetable(machine->mpCharacterObj);
    }
    if (object->isKindOf(&ClPropObj::msRTTI))
    {
        return static_cast<ClPropObj*>(object)->mIsTargetable;
    }
    if (object->isKindOf(&ClWorldPropObj::ClSubobjCollisionData::msRTTI))
    {
        // The collision hits a part of the prop, while the flag belongs to the whole, so the owner
        // is asked. A part without an owner is not targetable.
        const ClWorldPropObj* owner = static_cast<ClWorldPropObj::ClSubobjCollisionData*>(object)->mpOwner;
        return owner && owner->mIsTargetable;
    }
    return object->isKindOf(&ClCockroachObj::msRTTI) || object->isKindOf(&ClWickObj::msRTTI);
}

void ClBehaviorPlayerRanged::updateCameraAndPlayerFacing(ClStateMachine* machine, float dT,
                                                         const ClVector3d& vTargetPos)
{
    ClCharacterObj* character = machine->mpCharacterObj;
    Data* data = dataOf(machine);
    if (!character || !data)
    {
        return;
    }
    // The rate is per second at full stick: half stick for 0.1 s changes the heading by -2.0 * 0.5
    // * 0.1 = -0.1.
    data->mCameraHeading += scYawRate * analogOf(character, sHorizontalAim) * dT;
    ClActionStateCode::clampHeading(data->mCameraHeading);
    data->mCameraPitch += scPitchRate * analogOf(character, sVerticalAim) * dT;
    if (const ClEnemyRecord* record = character->mpEnemyRecord)
    {
        // Both limits are degrees in the record, and the lower one is stored without its sign: a
        // minimum of 30 gives a floor of about -0.52 radians. Without a record the pitch has no
        // limits.
        data->mCameraPitch = std::min(data->mCameraPitch, record->mSlingshotCamMaxPitch * scDegToRad);
        data->mCameraPitch = std::max(data->mCameraPitch, -record->mSlingshotCamMinPitch * scDegToRad);
    }
    // The body faces the marker, not the camera heading, so the two can differ; the camera
    // rotation at the end makes up for it.
    const float heading = ClMathUtil::computeHeading(character->mLocation.mPosition, vTargetPos);
    character->setHeading(heading);
    ClRuvoActor* actor = character->getRuvoActor();
    ClRuvoSkeleton* skeleton = actor ? actor->getSkeleton() : nullptr;
    if (data->mReticleVisible && skeleton)
    {
        // The pitch is measured from the weapon bone when there is one, otherwise from the
        // character's position.
        ClVector3d origin = character->mLocation.mPosition;
        const int bone =
            actor->getNumBonesInEnum(BONE_RIGHT_WEAPON) > 0 ? actor->getBoneIndex(BONE_RIGHT_WEAPON, 0) : -1;
        if (const ClMatrix* toModel = bone >= 0 ? actor->getBoneToModelMatrix(bone) : nullptr)
        {
            ClMatrix world = *toModel;
            // Takes the bone from model space to world space, which is where vTargetPos lies.
            world.multMatrix(character->mLocation.mMatrix);
            origin = world.getTranslation();
        }
        const float dx = vTargetPos.x - origin.x, dy = vTargetPos.y - origin.y;
        // Height over horizontal distance: a marker 3 units above the origin and 4 away gives
        // about 0.64 radians, and the spine gets the negative of that.
        const float pitch = std::atan2(vTargetPos.z - origin.z, std::sqrt(dx * dx + dy * dy));
        skeleton->setSpineRotation(ClVector3d(-pitch, 0.0f, 0.0f));
    }
    const ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClCamComponentStack* stack = camera ? camera->getComponentStack() : nullptr;
    // Searches whichever stack the game camera has now, so nothing is rotated when that stack
    // lacks a component of this name and type.
    if (auto* relative = stack ? dynamic_cast<ClCamComponent_RelativePositionFixedOffset*>(
                                     stack->findComponent(QzMakeSymbol("RelativePosition")))
                               : nullptr)
    {
        // The rotation is relative to the character, so its heading is subtracted: with the camera
        // at 1.2 and the body at 1.0, the component gets 0.2. The view therefore holds its
        // direction while the body turns to the marker.
        relative->setLocalRotation(ClVector3d(-data->mCameraPitch, 0.0f, data->mCameraHeading - heading));
    }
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
    ClCollectibleCounterWidget::hideCollectibleCounter();
    // Stores the selected type while the instance data is still current, so that the next
    // initWeaponMode can load it.
    exitWeaponMode(machine);
    QzPlayerBehavior::popStack(getCameraStack(), data->mPushedCamera);
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mbSectorUpdated = 1;
    }
    data->mPushedCamera = false;
    character->resumeTargeting();
    // Done whatever mReticleVisible says; the next enter clears the flag, and updateWeaponMode
    // then activates the reticle afresh.
    QzHudManagement::deactivateElementSubtree(scReticle);
    QzHudManagement::disableScreenPointer();
}
