// The animation triggers a character carries out: every kind whose id the
// trigger carries runs, in the fixed order below.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_MotionBlur.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_TargetOffsetBoneOffsetLookat.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_WorldCollision.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Services/ClDisintegrationService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClAnimTriggerParams.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/QzNoteTrackParticle.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClPlayWeaponAnimVisitor.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameServices/ClWiggleService.h"

namespace
{
// Null-tolerant downcast: the RTTI test comes before the static_cast, which checks nothing itself.
// A null object or one of another kind gives null, so callers can pass getTarget() or a search
// result straight in and test a single pointer.
ClCharacterObj* characterOf(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

// Pi divided by 180. Angles in trigger records are in degrees and are multiplied by this at the
// point of use, so 90 becomes about 1.5708.
constexpr float scDegToRad = 0.017453292f;

// The kinds in dispatch order. Each id is looked up once; a name the table
// lacks never runs.
enum eKind
{
    PROJECTILE_SHOW,
    PROJECTILE_HIDE,
    PROJECTILE_DYNAMIC_SHOW,
    PROJECTILE_DYNAMIC_HIDE,
    PROJECTILE_LAUNCH,
    PROJECTILE_DYNAMIC_LAUNCH,
    PROJECTILE_DYNAMIC_LAUNCH_CHARGED,
    PARTICLE,
    PARTICLE_ATTACH,
    SURFACE_PARTICLE,
    SURFACE_PARTICLE_ATTACH,
    CAMERA_SHAKE,
    CAMERA_FOV_ZOOM,
    CAMERA_BLUR,
    PAD_VIBRATE,
    COLLISION_ON,
    COLLISION_OFF,
    NOTIFY_TARGET,
    AOE_DAMAGE,
    NOTIFY_AOE_DAMAGE,
    WEAPON_TRAIL_ON,
    WEAPON_TRAIL_OFF,
    AI_INPUT_ON,
    AI_INPUT_OFF,
    SET_INPUT,
    SET_TIMED_INPUT,
    SET_TIMED_INPUT_ON_TARGET,
    SET_TIMED_INPUT_ON_CONE,
    LEG_IK_ON,
    LEG_IK_OFF,
    LOCK_HEADING_ON,
    LOCK_HEADING_OFF,
    FACE_TARGET,
    DEFLECT_ATTACK_ON,
    DEFLECT_ATTACK_OFF,
    COUNTER_PROJECTILE_ON,
    COUNTER_PROJECTILE_OFF,
    REACT_TO_ATTACK,
    INVULNERABLE_ON,
    INVULNERABLE_OFF,
    UNSTRIKEABLE_ON,
    UNSTRIKEABLE_OFF,
    UNMAGICKABLE_ON,
    UNMAGICKABLE_OFF,
    ON_GROUND_ON,
    ON_GROUND_OFF,
    CHARACTER_SEPARATION_ON,
    CHARACTER_SEPARATION_OFF,
    CRASH_MOVEMENT_ON,
    CRASH_MOVEMENT_OFF,
    CHANGE_HEADING,
    LINK_ATTEMPT,
    LINK_AOE_ATTEMPT,
    LINK_DAMAGE,
    LINK_AOE_DAMAGE,
    LINK_STEERING_ON,
    LINK_STEERING_OFF,
    LINK_COLLISION_ON,
    LINK_COLLISION_OFF,
    LINK_GRAVITY_ON,
    LINK_GRAVITY_OFF,
    CLIFFABLE_ON,
    CLIFFABLE_OFF,
    CHAR_EVENT,
    BRAIN_EVENT,
    DROP_ARMOR,
    DROP_WEAPON,
    DROP_WEAPON_AS_PICKUP,
    PICK_UP_DROPPED_WEAPON,
    FADE_OUT,
    PICK_UP_ITEM,
    PICK_UP_SALAMANDER,
    HIT_PAUSE,
    PLAY_WEAPON_ANIM,
    LOOP,
    LOOP_BEGIN,
    START_WIGGLE_SERVICE,
    STOP_WIGGLE_SERVICE,
    COMBAT_FOCUS_CAM_EX,
    SHOW_RANGED_RETICLE,
    DISINTEGRATE,
    VOICE_LOGIC_SAY,
    ACTIVATE_OBJECT,
    // Not a kind: it sizes saKinds, so it has to stay last.
    KIND_COUNT
};

// Row N names the kind whose enumerator has value N. Two swapped rows still compile and would make
// each of the two kinds run on the other's id, so insert a new row at the same position as its
// enumerator.
ClAiConstantId saKinds[KIND_COUNT] = {
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_SHOW"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_HIDE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_SHOW"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_HIDE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_LAUNCH"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PARTICLE_ATTACH"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SURFACE_PARTICLE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SURFACE_PARTICLE_ATTACH"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CAMERA_SHAKE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CAMERA_FOV_ZOOM"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CAMERA_BLUR"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PAD_VIBRATE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COLLISION_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COLLISION_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_NOTIFY_TARGET"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_AOE_DAMAGE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_NOTIFY_AOE_DAMAGE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_WEAPON_TRAIL_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_WEAPON_TRAIL_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_AI_INPUT_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_AI_INPUT_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SET_INPUT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SET_TIMED_INPUT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SET_TIMED_INPUT_ON_TARGET"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SET_TIMED_INPUT_ON_CONE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LEG_IK_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LEG_IK_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LOCK_HEADING_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LOCK_HEADING_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_FACE_TARGET"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DEFLECT_ATTACK_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DEFLECT_ATTACK_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COUNTER_PROJECTILE_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COUNTER_PROJECTILE_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_REACT_TO_ATTACK"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_INVULNERABLE_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_INVULNERABLE_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_UNSTRIKEABLE_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_UNSTRIKEABLE_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_UNMAGICKABLE_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_UNMAGICKABLE_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_ON_GROUND_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_ON_GROUND_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CHARACTER_SEPARATION_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CHARACTER_SEPARATION_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CRASH_MOVEMENT_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CRASH_MOVEMENT_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CHANGE_HEADING"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_ATTEMPT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_AOE_ATTEMPT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_DAMAGE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_AOE_DAMAGE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_STEERING_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_STEERING_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_COLLISION_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_COLLISION_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_GRAVITY_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LINK_GRAVITY_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CLIFFABLE_ON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CLIFFABLE_OFF"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_CHAR_EVENT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_BRAIN_EVENT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DROP_ARMOR"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DROP_WEAPON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DROP_WEAPON_AS_PICKUP"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PICK_UP_DROPPED_WEAPON"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_FADE_OUT"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PICK_UP_ITEM"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PICK_UP_SALAMANDER"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_HIT_PAUSE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_PLAY_WEAPON_ANIM"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LOOP"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_LOOP_BEGIN"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_START_WIGGLE_SERVICE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_STOP_WIGGLE_SERVICE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_COMBAT_FOCUS_CAM_EX"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_SHOW_RANGED_RETICLE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_DISINTEGRATE"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_VOICE_LOGIC_SAY"},
    {ClAiConstants::eNoteTrackTypes, "TRIG_TYPE_ACTIVATE_OBJECT"},
};

// Compared with the input of a SET_INPUT trigger to decide whether that input is also passed to
// the linked partner.
ClAiConstantId sInpLinkEarlyOut(ClAiConstants::eInputs, "INP_LINK_EARLY_OUT");
ClAiConstantId sVlEnemyKilledGoo(ClAiConstants::eVoiceLogicLines, "VL_ENEMY_KILLED_GOO");

// A trigger's record of one kind, once its size is known to cover it.
class ClTriggerReader
{
public:
    // Copies the kind, the size and the record pointer out of the trigger, but not the record
    // itself, so a reader must not outlive the trigger data it was built from.
    ClTriggerReader(const ClAnimTriggerData& trigger)
        : mKind(trigger.mTriggerType.get()), mSize(trigger.mTriggerDataSize.get()),
          mpParams(trigger.mpTriggerParams.get())
    {
    }
    // The isHeld test comes first, so an unresolved name cannot match by accident of its stored
    // value. Nothing stops two kinds from matching if their names resolve to the same id; both
    // blocks then run.
    bool is(eKind kind) const { return saKinds[kind].isHeld() && mKind == saKinds[kind].get(); }
    // Null, with a line, when the trigger has no record or a shorter one.
    template <typename T> const T* params() const
    {
        // Refuses at compile time a parameter struct larger than the general record type that
        // mpParams points to.
        static_assert(sizeof(T) <= sizeof(ClTriggerParams));
        // The record may be longer than T but not shorter: with a 16-byte T, sizes 16 and 24 pass
        // and 12 is refused. Callers get a view into the trigger's own bytes, not a copy.
        if (mpParams && mSize >= sizeof(T))
        {
            return reinterpret_cast<const T*>(mpParams);
        }
        // Reached for a null record as well as a short one. The trigger's other matching kinds
        // still run, since the caller just skips the block that asked.
        ClDevConsole::printf("ClCharacterObj: {yWARNING}: trigger kind %d without its %u parameter bytes: skipped\n",
                             mKind, unsigned(sizeof(T)));
        return nullptr;
    }

private:
    int mKind;
    unsigned int mSize;
    const ClTriggerParams* mpParams;
};

// A window's flag: set by its ON kind, cleared by its OFF kind.
void switchFlag(const ClTriggerReader& t, eKind on, eKind off, bool& flag)
{
    if (t.is(on))
    {
        flag = true;
    }
    if (t.is(off))
    {
        flag = false;
    }
}

// The camera effects animations start, shared by every character.
ClCamComponent_Shake& triggerShake()
{
    static ClCamComponent_Shake sCameraShake(QzMakeSymbol("Shake"), nullptr);
    return sCameraShake;
}

ClCamComponent_LerpedFovZoomEffect& triggerZoom()
{
    static ClCamComponent_LerpedFovZoomEffect sEffect(QzMakeSymbol("FoV Zoom"), nullptr);
    return sEffect;
}

ClCamComponent_MotionBlur& triggerBlur()
{
    static ClCamComponent_MotionBlur sBlurEffect(QzMakeSymbol("Blur Effect"), nullptr);
    return sBlurEffect;
}

// Wraps the component so that its fixed bone indices and first-frame flag are set once, when the
// static in triggerFocusCam is built, rather than on each trigger.
struct ClFocusCam
{
    ClFocusCam() : mCamera(QzMakeSymbol("Combat_Focus_Cam"), nullptr)
    {
        mCamera.mCameraPosBoneIndex = 6;
        mCamera.mLookAtBoneIndex = 6;
        mCamera.mFirstFrameActive = 1;
    }
    ClCamComponent_TargetOffsetBoneOffsetLookat mCamera;
};

ClCamComponent_TargetOffsetBoneOffsetLookat& triggerFocusCam()
{
    static ClFocusCam sCombatFocusCamEx;
    return sCombatFocusCamEx.mCamera;
}

// Partner of the focus camera: handleCombatFocusCam puts the two on the stack together and takes
// them off together.
ClCamComponent_WorldCollision& triggerCollision()
{
    static ClCamComponent_WorldCollision sWorldCollision(QzMakeSymbol("Combat Collision"), nullptr);
    return sWorldCollision;
}

// A close-up of the player's blow for the trigger's duration; a duration of 0
// while one runs ends it.
void handleCombatFocusCam(const ClCombatFocusCamExParams& p, ClGameCamera& camera)
{
    ClCamComponent_TargetOffsetBoneOffsetLookat& focus = triggerFocusCam();
    ClCamComponent_WorldCollision& collision = triggerCollision();
    // Runs before the duration is looked at, so the collision settings are reread from the
    // database on each call. If the record is missing, the component keeps the settings it already
    // had.
    if (const ClCameraRecord* record = ClCameraDB::instance().getRecordByName("WorldCollision"))
    {
        collision.buildFromRecord(record);
    }
    const float duration = p.mDuration.get();
    // Zero means stop only while the focus component is ticking. The two are popped in the reverse
    // of the order in which they are pushed below.
    if (focus.isTicking() && duration == 0.0f)
    {
        camera.popComponentFromActiveStack(&collision, false);
        camera.popComponentFromActiveStack(&focus, false);
        return;
    }
    // Clears what an earlier close-up left behind. This has to come before the duration and setup
    // calls, so that the values of this trigger are the last ones written.
    focus.onInitialize();
    focus.reset();
    focus.setTickDuration(duration);
    camera.addComponentToActiveStack(&focus, false);
    camera.addComponentToActiveStack(&collision, false);
    // The collision component is given slightly less time than the focus it accompanies: a
    // duration of 2.0 gives it 1.999.
    collision.setTickDuration(duration - 0.001f);
    const ClVector3d cameraOffset(p.mCameraOffset[0].get(), p.mCameraOffset[1].get(), p.mCameraOffset[2].get());
    const ClVector3d lookOffset(p.mOffsetFromBone[0].get(), p.mOffsetFromBone[1].get(), p.mOffsetFromBone[2].get());
    // The record's integer fields for player position and player look become booleans here, with
    // any nonzero value counting as true. The offsets are copied into vectors first because the
    // record stores them as separate components.
    focus.setup(p.mFoV.get(), false, p.mPlayerPosition.get() != 0, p.mCameraBoneID.get(), cameraOffset,
                p.mPlayerTargetLook.get() != 0, p.mLookBoneIndex.get(), lookOffset);
}

// An event name of at most 20 bytes, terminated even when the data is not.
struct ClEventName
{
    explicit ClEventName(const ClCharEventParams& p)
    {
        // Copies the full field whatever its content. A shorter name ends at its own zero byte; a
        // name that fills the field ends at the extra byte written next, which is why maText is
        // one longer than scNameSize.
        std::memcpy(maText, p.mEventName, ClCharEventParams::scNameSize);
        maText[ClCharEventParams::scNameSize] = '\0';
    }
    char maText[ClCharEventParams::scNameSize + 1];
};
} // namespace

// rot is in degrees. A boneIndex of 0 or more attaches the effect to that bone, so bone 0 is a
// valid attachment and callers pass -1 for an unattached effect.
void ClCharacterObj::handleParticleNoteTrack(int pfxType, const ClVector3d& rot, int boneIndex, bool bUseRelativeVel)
{
    // Far from the game camera and out of its view, the effect is not worth making.
    const float radius = mpCollisionAttrib ? mpCollisionAttrib->mBoundingRadius : 35.0f;
    // With no game camera there is nothing to cull against, and the effect is made.
    if (ClGameCamera* const camera = ClCameraMgr::getGameCamera())
    {
        const ClVector3d away = camera->mCamera.getCamPosition() - mLocation.mPosition;
        // Both conditions must hold before the effect is dropped. Distances are compared squared
        // to avoid a root: at 20 units 400 is below 625 and the effect is made even behind the
        // camera, while at 30 units 900 exceeds 625 and the frustum test decides.
        if (dotProduct3d(away, away) > 25.0f * 25.0f &&
            !camera->mCamera.mFrustum.isSphereVisible(mLocation.mPosition, radius))
        {
            return;
        }
    }
    // Unattached, the effect is placed by the character's own matrix.
    QzStartNoteTrackParticle(*this, getRuvoActor(), pfxType, rot * scDegToRad, boneIndex, boneIndex >= 0,
                             bUseRelativeVel);
}

// Turns an attack id into the record to use for this character: the upgrade if there is one,
// otherwise the plain record. Null means the id was negative or not in the database, and callers
// are expected to test for it.
const ClAttackRecord* ClCharacterObj::getUpgradedAttack(int attackId) const
{
    // The sign is tested before the cast because -1, which getAttackTypeFromWeaponAtBone can
    // return, would otherwise become a huge unsigned index.
    const ClAttackRecord* const record =
        attackId >= 0 ? ClAttackDB::instance().getRecord(static_cast<unsigned int>(attackId)) : nullptr;
    if (!record)
    {
        return nullptr;
    }
    // The upgrade is looked up by the id stored in the record, not by the argument.
    const ClAttackRecord* const upgrade = getAttackUpgrade(int(record->mID));
    return upgrade ? upgrade : record;
}

// Gives the other character of a linked move, or null when there is no actor, no partner, or a
// dynamic partner the character manager no longer accepts.
ClCharacterObj* ClCharacterObj::getLinkPartner() const
{
    const ClRuvoActor* const actor = getRuvoActor();
    if (!actor || !actor->mLinkedData.mpPartner)
    {
        return nullptr;
    }
    auto* const partner = static_cast<ClCharacterObj*>(actor->mLinkedData.mpPartner);
    // The manager is asked about the pointer before anything is read through it, since a dynamic
    // partner may be gone while the link data still points to it. A partner not marked dynamic is
    // returned without this check.
    if (actor->mLinkedData.mbPartnerIsDynamic && !ClCharacterManager::isValidCharacter(partner))
    {
        return nullptr;
    }
    return partner;
}

// Strikes the link partner directly with a message, with no collision test. Without a record for
// the attack or without a partner nothing happens.
void ClCharacterObj::linkDamage(int attackType)
{
    const ClAttackRecord* const record = getUpgradedAttack(attackType);
    // The partner is looked up only when a record was found, so the single null test below covers
    // both failures.
    ClCharacterObj* const partner = record ? getLinkPartner() : nullptr;
    if (!partner)
    {
        return;
    }
    // Linked blows use the weapon in slot 0. It may be null, in which case the record's own damage
    // and masks stand, and only the character's damage modifier for slot 0 is applied.
    ClWeaponObj* const weapon = mpWeapon[0];
    ClMsgStruckByLinkAttack blow;
    blow.mpAttacker = this;
    blow.mpWeapon = weapon;
    blow.mpAttackRecord = record;
    blow.mDamage = record->mDamage;
    // A linked blow goes past armour.
    blow.mAttackMask = static_cast<int>(record->mAttackMask) | 0x04000000;
    blow.mMetaAttackMask = static_cast<int>(record->mMetaAttackMask);
    if (const ClWeaponRecord* const held = weapon ? weapon->getRecord() : nullptr)
    {
        // Adding 0.5 before the cast rounds to the nearest whole number for positive damage: 10
        // with a multiplier of 1.25 is 12.5 and becomes 13.
        blow.mDamage = static_cast<int>(0.5f + float(blow.mDamage) * held->mDamageMultiplier);
        // The weapon's bits are added with OR, so a weapon can extend the attack's mask but cannot
        // remove anything from it, including the armour bit set above.
        blow.mAttackMask |= static_cast<int>(held->mAttackMaskModifier);
    }
    // This second rounding works on the already rounded value, so the order matters: 13 with a
    // modifier of 1.5 gives 19.5 and becomes 20, whereas 10 * 1.25 * 1.5 rounded once would give
    // 19.
    blow.mDamage = static_cast<int>(0.5f + float(blow.mDamage) * getWeaponDamageModifier(0));
    // The message lives on this stack frame, so its address is good only for the length of this
    // call.
    partner->handleMessage(&blow);
}

// Records the attempt without looking for a partner. LINK_ATTEMPT passes a radius of 0 and
// LINK_AOE_ATTEMPT the radius from its record.
void ClCharacterObj::queueLinkAttempt(float radius, int linkType)
{
    // A fifth attempt before the queue is worked is dropped.
    if (mNumQueuedLinkedMoves < scMaxLinkedMoves)
    {
        // The count is also the next free index, so entries keep the order in which their triggers
        // fired. The test above keeps the increment within the array.
        maLinkedMoveQueue[mNumQueuedLinkedMoves++] = {radius, linkType};
    }
}

// Decodes one trigger and applies its effects to this character. boneIndex is the bone the trigger
// is tied to, and several kinds treat 0 as the whole character. animId is used to tell whether the
// trigger belongs to the current action. The tests are independent ifs, not a chain, and a kind
// whose record is missing or short is skipped without stopping the rest.
bool ClCharacterObj::handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int animId)
{
    // No trigger counts as handled, the same result as a trigger that matches no kind.
    if (!trigger)
    {
        return true;
    }
    const ClTriggerReader t(*trigger);

    // Held and fired projectiles.
    if (t.is(PROJECTILE_SHOW))
    {
        if (const auto* p = t.params<ClProjectileShowParams>())
        {
            holdProjectiles(true, p->mHeldProjectileIndex.get());
        }
    }
    if (t.is(PROJECTILE_HIDE))
    {
        if (const auto* p = t.params<ClProjectileHideParams>())
        {
            holdProjectiles(false, p->mHeldProjectileIndex.get());
        }
    }
    // The dynamic kinds hold and fire the aimed weapon's selected ammunition.
    if (t.is(PROJECTILE_DYNAMIC_SHOW) || t.is(PROJECTILE_DYNAMIC_HIDE))
    {
        // A negative index means there is nothing to show or hide for the current ammunition.
        const int held = getDynamicHeldProjectileIndex();
        if (held >= 0)
        {
            // The SHOW test doubles as the flag: one of the two kinds matched to get here, so
            // false means hide.
            holdProjectiles(t.is(PROJECTILE_DYNAMIC_SHOW), held);
        }
    }
    if (t.is(PROJECTILE_LAUNCH))
    {
        if (const auto* p = t.params<ClProjectileLaunchParams>())
        {
            // The projectile is fired first and the held one put away after. The -1 stands in
            // place of a particular held index, since a launch record names a projectile type
            // instead.
            onFireProjectile(p->mProjectileType.get(), boneIndex);
            holdProjectiles(false, -1);
        }
    }
    if (t.is(PROJECTILE_DYNAMIC_LAUNCH) || t.is(PROJECTILE_DYNAMIC_LAUNCH_CHARGED))
    {
        // useDynamicProjectileType is evaluated before the launch and its result is the type that
        // gets fired; the argument tells it whether the shot is charged.
        onFireProjectile(useDynamicProjectileType(t.is(PROJECTILE_DYNAMIC_LAUNCH_CHARGED)), boneIndex);
        holdProjectiles(false, -1);
    }

    // Particles on note tracks; the surface kinds only on their ground.
    if (t.is(PARTICLE))
    {
        if (const auto* p = t.params<ClParticleParams>())
        {
            // The trigger's own bone is ignored and -1 passed, so the effect is left where it
            // started. The record's relative velocity setting is not read for this kind.
            handleParticleNoteTrack(p->mType.get(), ClVector3d(p->mRotX.get(), p->mRotY.get(), p->mRotZ.get()), -1,
                                    false);
        }
    }
    if (t.is(PARTICLE_ATTACH))
    {
        if (const auto* p = t.params<ClParticleParams>())
        {
            handleParticleNoteTrack(p->mType.get(), ClVector3d(p->mRotX.get(), p->mRotY.get(), p->mRotZ.get()),
                                    boneIndex, p->mUseRelativeVelocity.get() != 0);
        }
    }
    // Both surface kinds share one record layout and differ in how they match the ground and
    // whether they follow the bone. A continue moves on to the next kind, not out of the trigger.
    for (const eKind kind : {SURFACE_PARTICLE, SURFACE_PARTICLE_ATTACH})
    {
        if (!t.is(kind))
        {
            continue;
        }
        const auto* p = t.params<ClParticleSurfaceParams>();
        // The record is checked before the actor, so a short record is reported even for a
        // character without an actor.
        ClRuvoActor* const actor = p ? getRuvoActor() : nullptr;
        if (!actor)
        {
            continue;
        }
        const int surface = static_cast<int>(actor->getSurfaceType());
        const bool attach = kind == SURFACE_PARTICLE_ATTACH;
        // The two kinds compare against different numberings. The attached kind matches the
        // actor's surface type itself, while the unattached kind matches the audio ground material
        // derived from it, so the same number in the two records need not mean the same ground.
        if (p->mSurfaceType.get() == (attach ? surface : QzGetAudioGroundMaterial(surface)))
        {
            handleParticleNoteTrack(p->mPfxType.get(), ClVector3d(p->mRotX.get(), p->mRotY.get(), p->mRotZ.get()),
                                    attach ? boneIndex : -1, attach && p->mUseRelativeVelocity.get() != 0);
        }
    }

    // Camera, controller and interface.
    ClGameCamera* const gameCamera = ClCameraMgr::getGameCamera();
    if (t.is(CAMERA_SHAKE))
    {
        const auto* p = t.params<ClCameraShakeParams>();
        if (p && gameCamera)
        {
            ClCamComponent_Shake& shake = triggerShake();
            // The shake is placed at the character, with a radius from the record. Unlike blur, it
            // is not limited to human-controlled characters, so an enemy's animation can start
            // one.
            shake.setCameraShake(mLocation.mPosition, ClVector3d(p->mAmpX.get(), p->mAmpY.get(), p->mAmpZ.get()),
                                 p->mDuration.get(), p->mFreq.get(), p->mRadius.get(), false);
            gameCamera->addComponentToActiveStack(&shake, false);
            // The duration goes to the component's tick time as well as to the shake itself.
            shake.setTickDuration(p->mDuration.get());
        }
    }
    if (t.is(CAMERA_FOV_ZOOM))
    {
        const auto* p = t.params<ClCameraFoVLerpParams>();
        if (p && gameCamera)
        {
            ClCamComponent_LerpedFovZoomEffect& zoom = triggerZoom();
            // The zoom component is shared, so the state of the last zoom is cleared before the
            // new target and times are written.
            zoom.reset();
            zoom.mfTargetFoV = p->mFoVTarget.get();
            zoom.mfInterpolationDuration = p->mfLerpTime.get();
            zoom.setTickDuration(p->mDuration.get());
            gameCamera->addComponentToActiveStack(&zoom, false);
        }
    }
    // Blur is started or stopped only by human-controlled characters, so an enemy's animation
    // cannot touch the player's blur.
    if (t.is(CAMERA_BLUR) && isHumanControlled())
    {
        const auto* p = t.params<ClCameraBlurParams>();
        if (p && gameCamera)
        {
            ClCamComponent_MotionBlur& blur = triggerBlur();
            // A nonzero duration starts or restarts the blur; exactly 0 means end it now.
            if (p->mDuration.get() != 0.0f)
            {
                blur.setMaxMotionBlur(p->mMaxBlur.get());
                blur.setAssumedMaxCamVelocity(p->mCameraVelocity.get());
                blur.setTickDuration(p->mDuration.get());
                gameCamera->addComponentToActiveStack(&blur, true);
            }
            else
            {
                // The second argument matches the one used when the blur was added.
                gameCamera->popComponentFromActiveStack(&blur, true);
                blur.setTickDuration(0.0f);
            }
        }
    }
    if (t.is(PAD_VIBRATE))
    {
        if (const auto* p = t.params<ClPadVibrateParams>())
        {
            handleRumble(p->mIntensity.get(), p->mDuration.get());
        }
    }

    // Weapon collision, trails and damage.
    if (t.is(COLLISION_ON))
    {
        if (const auto* p = t.params<ClCollisionOnParams>())
        {
            const int slot = p->mWeaponAttackSlot.get();
            int attack = slot;
            // On bone 0 the record's slot value is used as the attack id itself and collision is
            // started for the character as a whole. On another bone the value is a slot, which the
            // weapon at that bone translates into an attack id.
            if (boneIndex == 0)
            {
                startWeaponCollision();
            }
            else
            {
                attack = getAttackTypeFromWeaponAtBone(boneIndex, slot);
                visitWeaponsAtBone(true, true, boneIndex);
            }
            // When the attack has no record, the previous mpAttackRecord is kept. NOTIFY_TARGET
            // reads this field when its own lookup yields -1.
            if (const ClAttackRecord* const record = getUpgradedAttack(attack))
            {
                mpAttackRecord = record;
            }
        }
    }
    if (t.is(COLLISION_OFF))
    {
        // Mirrors the split in COLLISION_ON, so an ON and its OFF should carry the same bone. No
        // record is needed here.
        if (boneIndex == 0)
        {
            stopWeaponCollision();
        }
        else
        {
            visitWeaponsAtBone(true, false, boneIndex);
        }
    }
    if (t.is(NOTIFY_TARGET))
    {
        ClAttributeObj* const target = getTarget();
        // The record is asked for only when there is a target, so a trigger without a target
        // passes silently instead of printing a warning.
        const auto* p = target ? t.params<ClNotifyTargetParams>() : nullptr;
        if (p)
        {
            const int attack = getAttackTypeFromWeaponAtBone(boneIndex, p->mWeaponAttackSlot.get());
            ClMsgWeaponSwungAt warning;
            warning.mpSwinger = this;
            // An attack of -1 means the bone's weapon names none, and the attack set by the last
            // COLLISION_ON stands in for it.
            warning.mpAttackRecord = attack == -1 ? mpAttackRecord
                                                  : ClAttackDB::instance().getRecord(static_cast<unsigned int>(attack));
            target->handleMessage(&warning);
        }
    }
    // Both kinds read the same record and find the attack in the same way. The flag passed to
    // handleAoeDamage is what separates the notice from the damage.
    for (const eKind kind : {AOE_DAMAGE, NOTIFY_AOE_DAMAGE})
    {
        if (t.is(kind))
        {
            if (const auto* p = t.params<ClAOEDamageParams>())
            {
                if (const ClAttackRecord* const record =
                        getUpgradedAttack(getAttackTypeFromWeaponAtBone(boneIndex, p->mWeaponAttackSlot.get())))
                {
                    handleAoeDamage(record, kind == NOTIFY_AOE_DAMAGE);
                }
            }
        }
    }
    // A trail starts only if the trigger's animation is the current action, so one that is no
    // longer the current action cannot switch it on. Switching off has no such test, so a trail
    // can still be ended after the action has changed.
    if (t.is(WEAPON_TRAIL_ON) && animId == getCurActionAnimId())
    {
        // The first argument selects what is visited: false for trails here, true for collision in
        // the blocks above. The second is on or off.
        visitWeaponsAtBone(false, true, boneIndex);
    }
    if (t.is(WEAPON_TRAIL_OFF))
    {
        visitWeaponsAtBone(false, false, boneIndex);
    }

    // AI inputs.
    if (t.is(AI_INPUT_ON))
    {
        if (const auto* p = t.params<ClAiInputOnParams>())
        {
            // The input stays on until stopped. AI_INPUT_OFF passes the same source, so the pair
            // works on inputs started by animation and not on the permanent ones LOOP starts.
            startPersistentInput(eSourceAnimTrigger, p->mAiInputId.get());
        }
    }
    if (t.is(AI_INPUT_OFF))
    {
        if (const auto* p = t.params<ClAiInputOffParams>())
        {
            stopPersistentInput(eSourceAnimTrigger, p->mAiInputId.get());
        }
    }
    if (t.is(SET_INPUT))
    {
        if (const auto* p = t.params<ClSetInputParams>())
        {
            const int input = p->mInput.get();
            setInput(input);
            // The attacker's early out reaches its victim.
            const ClRuvoActor* const actor = getRuvoActor();
            // Passed on only from the attacker's side of a linked move, and only for this one
            // input. The partner gets a plain setInput call rather than a trigger, so it does not
            // pass the input back.
            if (sInpLinkEarlyOut.isHeld() && input == sInpLinkEarlyOut.get() && isInLinkedMove() && actor &&
                !actor->mLinkedData.mbVictim)
            {
                if (ClCharacterObj* const partner = getLinkPartner())
                {
                    partner->setInput(input);
                }
            }
        }
    }
    if (t.is(SET_TIMED_INPUT))
    {
        if (const auto* p = t.params<ClSetTimedInputParams>())
        {
            startPersistentTimedInput(p->mInputType.get(), p->mDuration.get());
        }
    }
    if (t.is(SET_TIMED_INPUT_ON_TARGET))
    {
        if (const auto* p = t.params<ClSetTimedInputOnTargetParams>())
        {
            // Targets that are not characters are skipped, since only characters take inputs.
            if (ClCharacterObj* const target = characterOf(getTarget()))
            {
                target->startPersistentTimedInput(p->mInputType.get(), p->mDuration.get());
            }
        }
    }
    if (t.is(SET_TIMED_INPUT_ON_CONE))
    {
        if (const auto* p = t.params<ClSetTimedInputOnConeParams>())
        {
            // The height range is centred on the character: 2.0 gives -1.0 to 1.0. Without an
            // enemy record the height is 0 and both limits collapse to 0.
            const float height = mpEnemyRecord ? mpEnemyRecord->mMovementCollisionRadiusZ : 0.0f;
            ClWedgeFindArg arg;
            arg.mPosition = mLocation.mPosition;
            arg.mMask = 7;
            // Keeps the character from giving the input to itself.
            arg.mpIgnoreObject = this;
            arg.mHeading = mLocation.getRotation().z;
            arg.mRadius = p->mDistance.get();
            arg.mMinHeight = -0.5f * height;
            arg.mMaxHeight = 0.5f * height;
            // The cone angle is converted from degrees, while the heading above is used as it
            // stands because rotations are already in radians.
            arg.mFOV = p->mConeAngle.get() * scDegToRad;
            ClCollisionManager::smManager.findObjectsWedge(arg);
            // The count is capped at the size of the result array, so a search that reports more
            // objects than fit cannot send the loop past the end.
            for (int i = 0; i < std::min(arg.mNumObjects, ClFindArg::scMaxObjects); ++i)
            {
                if (ClCharacterObj* const found = characterOf(arg.mapObjects[i]))
                {
                    found->startPersistentTimedInput(p->mInputType.get(), p->mDuration.get());
                }
            }
        }
    }

    // Skeleton and heading.
    for (const eKind kind : {LEG_IK_ON, LEG_IK_OFF})
    {
        if (t.is(kind))
        {
            const auto* p = t.params<ClLegIKOnParams>();
            ClRuvoActor* const actor = getRuvoActor();
            if (ClRuvoSkeleton* const skeleton = p && actor ? actor->getSkeleton() : nullptr)
            {
                skeleton->setIKBlend(kind == LEG_IK_ON, p->mBlendTime.get());
            }
        }
    }
    if (t.is(LOCK_HEADING_ON))
    {
        mLocation.mbHeadingLocked = true;
    }
    if (t.is(LOCK_HEADING_OFF))
    {
        mLocation.mbHeadingLocked = false;
    }
    if (t.is(FACE_TARGET))
    {
        ClAttributeObj* const target = getTarget();
        const auto* p = target ? t.params<ClFaceTargetParams>() : nullptr;
        if (p)
        {
            const ClVector3d d = target->mLocation.mPosition - mLocation.mPosition;
            const float reach = p->mDist.get();
            // Distance is compared squared, so a reach of 3 tests against 9. A target exactly at
            // the reach is not faced.
            if (dotProduct3d(d, d) < reach * reach)
            {
                const float h = ClMathUtil::computeHeading(mLocation.mPosition, target->mLocation.mPosition);
                // Two nearly equal directions can have a large raw difference: a heading of 3.0
                // against -3.0 gives 6.0, though the real turn is about 0.28. clampHeading
                // corrects delta in place before it is measured.
                float delta = h - mLocation.getRotation().z;
                ClActionUtils::clampHeading(delta);
                // The angle is a limit to either side: a record of 45 allows a turn of up to 45
                // degrees left or right. Beyond that the character does not turn at all, rather
                // than turning part of the way.
                if (std::fabs(delta) < p->mAngle.get() * scDegToRad)
                {
                    // The lock is lifted around setHeading so the turn also happens inside a
                    // LOCK_HEADING window, then restored to what it was instead of simply being
                    // set, as it may not have been on.
                    const bool locked = mLocation.mbHeadingLocked;
                    mLocation.mbHeadingLocked = false;
                    setHeading(h);
                    mLocation.mbHeadingLocked = locked;
                }
            }
        }
    }

    // Defensive and movement windows: each OFF clears only its flag.
    if (t.is(DEFLECT_ATTACK_ON))
    {
        // The flag and its masks are written together. A missing or short record leaves the window
        // shut instead of opening it with masks from an earlier one.
        if (const auto* p = t.params<ClDeflectAttackOnParams>())
        {
            mbDeflectAttack = true;
            mbDeflectForceRecoil = p->mbForceRecoil.get() != 0;
            mDeflectIncludeAttackMask = p->mIncludeMask.get();
            mDeflectExcludeAttackMask = p->mExcludeMask.get();
        }
    }
    if (t.is(DEFLECT_ATTACK_OFF))
    {
        mbDeflectAttack = false;
    }
    if (t.is(COUNTER_PROJECTILE_ON))
    {
        if (const auto* p = t.params<ClCounterProjectileOnParams>())
        {
            mbCounterProjectile = true;
            // The bone is remembered because the projectile is countered later, outside this call,
            // when the trigger is no longer at hand.
            mCounterProjectileBoneIndex = boneIndex;
            mCounterProjectileIncludeMask = p->mIncludeMask.get();
            mCounterProjectileExcludeMask = p->mExcludeMask.get();
            mCounterProjectileOverride = p->mProjectileType.get();
        }
    }
    if (t.is(COUNTER_PROJECTILE_OFF))
    {
        mbCounterProjectile = false;
    }
    if (t.is(REACT_TO_ATTACK))
    {
        if (const auto* p = t.params<ClReactToAttackParams>())
        {
            // There is no matching OFF kind in this function; another trigger of the same kind
            // replaces the mask.
            mReactToAttackMask = p->mMask.get();
        }
    }
    if (t.is(INVULNERABLE_ON))
    {
        if (const auto* p = t.params<ClInvulnerableOnParams>())
        {
            mbNotetrackInvulnerable = true;
            mInvulIncludeAttackMask = p->mIncludeMask.get();
            mInvulExcludeAttackMask = p->mExcludeMask.get();
        }
    }
    if (t.is(INVULNERABLE_OFF))
    {
        mbNotetrackInvulnerable = false;
    }
    if (t.is(UNSTRIKEABLE_ON))
    {
        if (const auto* p = t.params<ClUnstrikeableOnParams>())
        {
            mbUnstrikeable = true;
            mUnstrikeableIncludeAttackMask = p->mIncludeMask.get();
            mUnstrikeableExcludeAttackMask = p->mExcludeMask.get();
        }
    }
    if (t.is(UNSTRIKEABLE_OFF))
    {
        mbUnstrikeable = false;
    }
    // This window carries no masks or record, so the plain flag helper is enough.
    switchFlag(t, UNMAGICKABLE_ON, UNMAGICKABLE_OFF, mbUnmagickable);
    if (t.is(ON_GROUND_ON))
    {
        if (const auto* p = t.params<ClOnGroundOnParams>())
        {
            mOnGround = true;
            // Tells lying on the back from lying on the front. ON_GROUND_OFF leaves it as it was,
            // so it has meaning only while mOnGround is set.
            mOnGroundBack = p->mbOnBack.get() != 0;
        }
    }
    if (t.is(ON_GROUND_OFF))
    {
        mOnGround = false;
    }
    switchFlag(t, CHARACTER_SEPARATION_ON, CHARACTER_SEPARATION_OFF, mCharacterSeparationEnabled);
    switchFlag(t, CRASH_MOVEMENT_ON, CRASH_MOVEMENT_OFF, mCrashMovement);
    if (t.is(CHANGE_HEADING))
    {
        const auto* p = t.params<ClChangeHeadingParams>();
        if (ClRuvoActor* const actor = p ? getRuvoActor() : nullptr)
        {
            // Replaces any earlier adjustment rather than adding to it; a record of 90 stores
            // about 1.5708.
            actor->mHeadingAdjustment = p->mDegrees.get() * scDegToRad;
        }
    }

    // Linked moves.
    if (t.is(LINK_ATTEMPT))
    {
        // The leading :: names the global struct, whatever the class scope may hold under the same
        // name.
        if (const auto* p = t.params<::ClLinkAttemptParams>())
        {
            queueLinkAttempt(0.0f, p->mLinkType.get());
        }
    }
    if (t.is(LINK_AOE_ATTEMPT))
    {
        if (const auto* p = t.params<ClLinkAOEAttemptParams>())
        {
            queueLinkAttempt(p->mRadius.get(), p->mLinkType.get());
        }
    }
    if (t.is(LINK_DAMAGE))
    {
        if (const auto* p = t.params<ClLinkDamageParams>())
        {
            linkDamage(p->mAttackType.get());
        }
    }
    if (t.is(LINK_AOE_DAMAGE))
    {
        if (const auto* p = t.params<ClLinkAOEDamageParams>())
        {
            // The record names the attack directly, with no weapon slot or bone involved, unlike
            // AOE_DAMAGE.
            if (const ClAttackRecord* const record = getUpgradedAttack(p->mAttackType.get()))
            {
                handleAoeDamage(record, false);
            }
        }
    }
    if (t.is(LINK_STEERING_ON))
    {
        if (const auto* p = t.params<ClLinkSteeringOnParams>())
        {
            mLinkSteeringEnabled = true;
            mLinkSteeringAngularOffsetDeg = p->mAngularOffsetDeg.get();
        }
    }
    if (t.is(LINK_STEERING_OFF))
    {
        mLinkSteeringEnabled = false;
    }
    if (t.is(LINK_COLLISION_ON))
    {
        // ON restores both kinds of collision and needs no record.
        mLinkCollisionEnabled = true;
        mLinkWorldCollisionEnabled = true;
    }
    if (t.is(LINK_COLLISION_OFF))
    {
        if (const auto* p = t.params<ClLinkCollisionOffParams>())
        {
            mLinkCollisionEnabled = false;
            // OFF drops character collision in any case, while the world part depends on the
            // record: nonzero disables it, and 0 sets it to enabled even if an earlier trigger had
            // turned it off.
            mLinkWorldCollisionEnabled = p->mbDisableWorldCollision.get() == 0;
        }
    }
    if (t.is(LINK_GRAVITY_ON))
    {
        mLinkGravityEnabled = true;
    }
    if (t.is(LINK_GRAVITY_OFF))
    {
        mLinkGravityEnabled = false;
    }
    if (t.is(CLIFFABLE_ON))
    {
        // The two flags are kept opposite. While the window is open, cliffs do not stop the
        // character and crossing one kills it; CLIFFABLE_OFF swaps both back.
        mCollideWithCliffs = false;
        mDieWhenCrossingCliffs = true;
    }
    if (t.is(CLIFFABLE_OFF))
    {
        mCollideWithCliffs = true;
        mDieWhenCrossingCliffs = false;
    }

    // Script, AI and voice.
    if (t.is(CHAR_EVENT))
    {
        const auto* p = t.params<ClCharEventParams>();
        if (p && mpObjHeader)
        {
            // The name buffer is a temporary that lasts until the end of this statement, so the
            // pointer is good during the call and must not be kept by what it calls.
            ClScript::handleEvent(mpObjHeader, ClEventName(*p).maText);
        }
    }
    if (t.is(BRAIN_EVENT))
    {
        const auto* p = t.params<ClBrainEventParams>();
        // Yields null if the record, the AI or its script object is missing, and the event is then
        // dropped.
        if (ClAiScriptObj* const brain = p && mpAI ? mpAI->mpScriptObj : nullptr)
        {
            brain->handleAiEvent(ClEventName(*p).maText);
        }
    }

    // Weapons, armour and items: indices from animation data are checked.
    if (t.is(DROP_ARMOR))
    {
        const auto* p = t.params<ClDropArmorParams>();
        // A missing record becomes -1, so the range test below rejects it along with bad indices
        // from the data.
        const int piece = p ? p->mArmorPiece.get() : -1;
        if (piece >= 0 && piece < mNumArmorPieces && mapArmorPieces[piece])
        {
            mapArmorPieces[piece]->drop();
        }
    }
    for (const eKind kind : {DROP_WEAPON, DROP_WEAPON_AS_PICKUP})
    {
        if (t.is(kind))
        {
            const auto* p = t.params<ClDropWeaponParams>();
            const int slot = p ? p->mWeaponSlot.get() : -1;
            // The range is checked before mpWeapon is indexed, and an empty slot gives null in the
            // same way as a bad one.
            if (ClWeaponObj* const weapon = slot >= 0 && slot < scWeaponCount ? mpWeapon[slot] : nullptr)
            {
                if (kind == DROP_WEAPON)
                {
                    weapon->drop();
                }
                else
                {
                    weapon->dropAsPickup();
                }
                // Run after either form of drop, once the weapon's own state has changed, so the
                // character's weapon setup is brought up to date.
                refreshWeapons();
            }
        }
    }
    if (t.is(PICK_UP_DROPPED_WEAPON))
    {
        // A dropped weapon is still found in its slot, which is what makes this search possible.
        // One trigger picks up at most one weapon, the first in slot order that is not held.
        for (ClWeaponObj* const weapon : mpWeapon)
        {
            if (weapon && weapon->getState() != ClWeaponObj::HELD)
            {
                weapon->pickUp();
                refreshWeapons();
                break;
            }
        }
    }

    if (t.is(PLAY_WEAPON_ANIM))
    {
        const auto* p = t.params<ClPlayWeaponAnimParams>();
        // The order of the tests matters: createTransforms has to succeed before mpTransformNode
        // is looked at.
        if (p && createTransforms() && mpTransformNode)
        {
            ClPlayWeaponAnimVisitor visitor(p->mAnimId.get(), p->mBlendTime.get(), p->mLooping.get() != 0, boneIndex);
            mpTransformNode->accept(&visitor);
        }
    }
    if (t.is(COMBAT_FOCUS_CAM_EX) && isHumanControlled())
    {
        const auto* p = t.params<ClCombatFocusCamExParams>();
        if (p && gameCamera)
        {
            handleCombatFocusCam(*p, *gameCamera);
        }
    }
    if (t.is(SHOW_RANGED_RETICLE))
    {
        const auto* p = t.params<ClShowRangedReticleParams>();
        // Hashed the first time this block runs and reused afterwards.
        static const ClHashedString sReticleName("reticle");
        if (ClReticleWidget* const reticle = p ? QzHudManagement::getNamedElement<ClReticleWidget>(sReticleName) : nullptr)
        {
            // Charge state 2 shows the charged look; any other value shows the normal one.
            reticle->setChargeState(p->mChargeState.get() == 2);
        }
    }
    if (t.is(PICK_UP_ITEM))
    {
        // The nearest item is measured from the character's position. If there is none the trigger
        // does nothing.
        if (const ClPlacedItemObj* const item = ClPlacedItemObj::getNearestPlacedItem(mLocation.mPosition))
        {
            item->giveTo(this);
        }
    }
    if (t.is(PICK_UP_SALAMANDER))
    {
        ClFireSalamanderObj* const salamander = ClFireSalamanderObj::getNearestDoused(mLocation.mPosition);
        // The pick-up itself is left to the salamander's script, so one without an object header
        // is passed over.
        if (salamander && salamander->mpObjHeader)
        {
            ClScript::handleEvent(salamander->mpObjHeader, "PickedUp");
        }
    }

    // Other effects.
    if (t.is(FADE_OUT))
    {
        fadeOut(1.5f, 0.0f);
    }
    if (t.is(HIT_PAUSE))
    {
        if (const auto* p = t.params<ClHitPauseParams>())
        {
            // Only a single player's own blows, or those just dealt to it, pause.
            ClCharacterObj* const striker = getLastCharacterToStrikeMe();
            // A striker from a second or more ago does not count, so an old blow from a player
            // cannot slow down the game for an unrelated animation.
            const bool byPlayer =
                striker && getTimeSinceLastCharacterStruckMe() < 1.0f && striker->isHumanControlled();
            // With two or more human players nothing slows down, since the clock request is not
            // tied to one character.
            if (ClCharacterManager::getNumHumanControlledCharacters() == 1 && (isHumanControlled() || byPlayer))
            {
                ClClock::addSlowRequest(p->mSlowDownMultiplier.get(), p->mTime.get());
            }
        }
    }
    if (t.is(LOOP))
    {
        ++mLoopTimes;
        // With a limit of 3, the third LOOP since LOOP_BEGIN raises the input, and later ones
        // raise it again. The type is compared exactly, so a class derived from the player class
        // would be limited too.
        if (mLoopTimes >= mMaxLoops && mpRTTI != &ClPlayerObj::msRTTI)
        {
            startPersistentInput(eSourcePermanent, ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_LOOP_LIMIT"));
        }
    }
    if (t.is(LOOP_BEGIN))
    {
        // Resetting the count and withdrawing the input go together. The input was started with
        // the permanent source and would otherwise still be on when the next loop starts.
        mLoopTimes = 0;
        stopPersistentInput(eSourcePermanent, ClAiConstants::stringToId(ClAiConstants::eInputs, "INP_LOOP_LIMIT"));
    }
    if (t.is(START_WIGGLE_SERVICE) && isHumanControlled())
    {
        if (const auto* p = t.params<ClStartWiggleServiceParams>())
        {
            QzGameHudControl::showWiggleIndicator(true);
            if (ClWiggleService* const wiggle = QzConstructService<ClWiggleService>())
            {
                // The service is filled in from the record before initialize and is registered
                // last, so it is fully set up by the time the manager has it.
                wiggle->mLifeSpan = p->mTimeLimit.get();
                wiggle->mStickThresh = p->mStickThresh.get();
                wiggle->mIncrement = p->mIncrement.get();
                wiggle->mDecay = p->mDecay.get();
                wiggle->mAmount = p->mAmount.get();
                wiggle->mInput = p->mInput.get();
                wiggle->mPartnerInput = p->mPartnerInput.get();
                wiggle->initialize();
                ClServiceManager::addService(wiggle, this);
            }
        }
    }
    // Hiding the indicator is limited to human-controlled characters, but the service is looked
    // for on any character.
    if (t.is(STOP_WIGGLE_SERVICE))
    {
        if (isHumanControlled())
        {
            QzGameHudControl::hideWiggleIndicator();
        }
        ClService* wiggle = nullptr;
        // The service is marked as done rather than removed here. If none is attached to this
        // character, nothing happens.
        if (ClServiceManager::hasServiceOfType(this, ClWiggleService::scType, &wiggle) && wiggle)
        {
            wiggle->setDone(true);
        }
    }
    if (t.is(DISINTEGRATE))
    {
        if (const auto* p = t.params<ClDisintegrateParams>())
        {
            if (ClDisintegrationService* const goo = QzConstructService<ClDisintegrationService>(p->mDuration.get()))
            {
                goo->initialize();
                ClServiceManager::addService(goo, this);
                // Spoken only when the service could be made. The line is offered to speakers
                // within 20 units of this character, together with its faction.
                ClVoiceLogic::sayIfNear(mLocation.mPosition, 20.0f, sVlEnemyKilledGoo.get(), -1, getFactionID());
            }
        }
    }
    if (t.is(VOICE_LOGIC_SAY))
    {
        if (const auto* p = t.params<ClVoiceLogicParams>())
        {
            ClVoiceLogic::say(this, p->mLine.get());
        }
    }
    // The object must be set and have a script header. Its script gets one parameter, this
    // character's header, so it can tell who activated it.
    if (t.is(ACTIVATE_OBJECT) && mpCurrentActivationObj && mpCurrentActivationObj->mpObjHeader)
    {
        ClScript::handleEvent(mpCurrentActivationObj->mpObjHeader, "ActivateObject", 1, ClScriptParam(mpObjHeader));
    }
    // The result is true whether or not a kind matched, so it says nothing about what was done.
    return true;
}
