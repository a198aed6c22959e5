/*
 * Builds the constants tables that tests hand to the AI code, as enum-style text stored in a wad
 * and bound through collections. Static name lists feed full(), which wraps each one between a
 * zero entry and a count entry, while used() returns the same lists bare. All changes go through
 * add() and clear() on one vector of entries per table, and id(), text() and addTo() only read
 * those vectors. Ids depend on the order of the add() calls, because an entry added without a
 * value continues from the one before it. A table left empty is not written out by addTo().
 */
#include "support/AiConstantsWriter.h"

#include "support/WadWriter.h"

namespace
{
// The names the code looks up, by table. The attack inputs follow INP_ATTACK1
// in order (an attack type is an offset from it).
const char* const scaAnimations[] = {
    "ANIM_IDLE", "ANIM_IDLEA", "ANIM_WALKA", "ANIM_RUNA", "ANIM_STUNNEDA", "ANIM_WALKA_TO_IDLE",
};
// With "UNKNOWN" at 0, full() gives these names 1 and 2 and puts "COUNT" at 3. The other lists are
// numbered in the same way, from 1 in the order written.
const char* const scaMoods[] = {
    "MOOD_COMMANDER",
    "MOOD_RESTORE_LAST",
};
// Position decides the id: INP_ACTION_DONE gets 1, INP_ACTIVATE 2 and INP_ATTACK1 to INP_ATTACK4
// get 3 to 6, so attack offset 2 lands on INP_ATTACK3 at 5. A name put between the attack inputs
// would break that sum, while one put before or after the whole run only shifts ids. Keep the
// comma after each name: without it the compiler joins two neighbouring literals into one long
// name and reports nothing.
const char* const scaInputs[] = {
    "INP_ACTION_DONE",
    "INP_ACTIVATE",
    "INP_ATTACK1",
    "INP_ATTACK2",
    "INP_ATTACK3",
    "INP_ATTACK4",
    "INP_ATTACK_PERMISSION",
    "INP_ATTACK_SUCCESSFUL",
    "INP_AUTO_TRAVERSE",
    "INP_BEHAVIOR_ALTCOM",
    "INP_BEHAVIOR_COMBAT",
    "INP_BEHAVIOR_DISTRACTED",
    "INP_BEHAVIOR_FOLLOW",
    "INP_BEHAVIOR_GET_HEALTH",
    "INP_BEHAVIOR_GROUP",
    "INP_BEHAVIOR_LOITER",
    "INP_BEHAVIOR_OBJECTIVE",
    "INP_BEHAVIOR_SEARCH",
    "INP_BEHAVIOR_TETHER",
    "INP_BEHIND_TARGET",
    "INP_BLOCK",
    "INP_BLOCKED_BY_PROP",
    "INP_BLOCKED_BY_WALL",
    "INP_BLOCK_DEPLETED",
    "INP_BLOCK_MIN_TIME_EXPIRED",
    "INP_BLOCK_TIMEOUT",
    "INP_CAMERA_BEHIND_PLAYER",
    "INP_CHAR_BACK",
    "INP_CHAR_FRONT",
    "INP_CHAR_LEFT",
    "INP_CHAR_RIGHT",
    "INP_CLIFF_CRATER",
    "INP_CLIFF_DROWN",
    "INP_CLIFF_FAR",
    "INP_CLIFF_NEAR",
    "INP_CLIFF_SLIDE",
    "INP_CLIMB_DOWN",
    "INP_CLIMB_UP",
    "INP_CLOSE_FOLLOW",
    "INP_CLOSE_MELEE",
    "INP_CLOSE_OBJECTIVE",
    "INP_CLOSE_SCRIPT_POS",
    "INP_CLOSE_TETHER",
    "INP_COMBAT_CHEAT",
    "INP_CONVERSATION_ENABLED",
    "INP_CONVERSATION_SPEAK",
    "INP_CONVERSATION_SPEAK_SHORT",
    "INP_DESCEND",
    "INP_DIE",
    "INP_DOT_APPLIED",
    "INP_DO_OBJECTIVE",
    "INP_DROPPED_WEAPON_NEARBY",
    "INP_DUMBWAITER_EXIT",
    "INP_DUMBWAITER_LEFT",
    "INP_DUMBWAITER_MINIGAME",
    "INP_DUMBWAITER_RIGHT",
    "INP_END_OF_BLEND",
    "INP_ENEMY_SEEN",
    "INP_ENGAGE_RANGE",
    "INP_EVADE",
    "INP_EVADE_BACK",
    "INP_EVADE_FRONT",
    "INP_EVADE_LEFT",
    "INP_EVADE_RIGHT",
    "INP_EXPIRED",
    "INP_EXTREME_FOLLOW",
    "INP_FAILURE",
    "INP_FALLING",
    "INP_FAR_FOLLOW",
    "INP_FAR_MELEE",
    "INP_FAR_OBJECTIVE",
    "INP_FAR_SCRIPT_POS",
    "INP_FAR_TETHER",
    "INP_FORCE_IDLE",
    "INP_FROZEN",
    "INP_GROUP_ATTACK",
    "INP_GROUP_CHARGE",
    "INP_GROUP_CONGREGATE",
    "INP_GROUP_FLEE",
    "INP_GROUP_LOITER",
    "INP_HAS_BUTTERFLY_NET",
    "INP_HAS_JUMP_NAV_TARGET",
    "INP_HAS_JUMP_TARGET",
    "INP_HAS_PRIMARY_WEAPON",
    "INP_HAS_RANGED_AMMO",
    "INP_HAS_RANGED_WEAPON",
    "INP_HAS_SHIELD",
    "INP_HAS_TETHER",
    "INP_HAZARD_FAR",
    "INP_HAZARD_NEAR",
    "INP_HITSTRENGTH_FIERCE",
    "INP_HITSTRENGTH_HUGE",
    "INP_HITSTRENGTH_STRONG",
    "INP_HITSTRENGTH_WEAK",
    "INP_HITTYPE_AIRBORNE",
    "INP_HITTYPE_KILLMOVE",
    "INP_HITTYPE_KNOCKBACK",
    "INP_HITTYPE_KNOCKDOWN",
    "INP_HITTYPE_STANDARD",
    "INP_HITWITH_MAGIC",
    "INP_HIT_BACK",
    "INP_HIT_LEFT",
    "INP_HIT_RIGHT",
    "INP_HOLDING_MELEE_WEAPON",
    "INP_HOLDING_PROJECTILE",
    "INP_H_WIRE_AVAILABLE",
    "INP_IGC_PLAYING",
    "INP_IMMOBILIZED1",
    "INP_IMMOBILIZED2",
    "INP_IMMOBILIZED3",
    "INP_INITIALIZE_DAMAGE_BOOST",
    "INP_INVULNERABLE",
    "INP_IO",
    "INP_JUMP",
    "INP_KILLMOVE_VICTIM",
    "INP_LADDER_AVAILABLE",
    "INP_LADDER_BOTTOM",
    "INP_LADDER_TOP",
    "INP_LANDING",
    "INP_LEAVING_COMBAT",
    "INP_LEDGE_CLIMBABLE",
    "INP_LEDGE_DROPPABLE",
    "INP_LEFT_OF_TARGET",
    "INP_LINK_ATTACK",
    "INP_LINK_EARLY_OUT",
    "INP_LINK_KILL",
    "INP_LINK_PARTNER_DIED",
    "INP_LINK_PARTNER_HAS_MELEE_WEAPON",
    "INP_LINK_PARTNER_PLAYER_CONTROL",
    "INP_LINK_TIMEOUT",
    "INP_LINK_VICTIM",
    "INP_LOOPED",
    "INP_LOOPED_SOON",
    "INP_LOOP_LIMIT",
    "INP_LOS_TO_TARGET",
    "INP_MAX_TIME",
    "INP_MINIGAME",
    "INP_MINIGAME_SPRITES_ONLY",
    "INP_MIN_TIME",
    "INP_MOVING",
    "INP_NAV_FAILED",
    "INP_NAV_LADDER_UP",
    "INP_NAV_WALL",
    "INP_NEW_BEHAVIOR",
    "INP_NEXT_TO_TARGET",
    "INP_NO_PROJECTILE",
    "INP_OBJECTIVE_ALARM",
    "INP_OBJECTIVE_ATTACK",
    "INP_OBJECTIVE_ATTACK_THIS",
    "INP_OBJECTIVE_BLOCK",
    "INP_OBJECTIVE_CHARGE",
    "INP_OBJECTIVE_CROUCH",
    "INP_OBJECTIVE_INFRONT",
    "INP_OBJECTIVE_JUMP",
    "INP_OBJECTIVE_LEFT",
    "INP_OBJECTIVE_NAV",
    "INP_OBJECTIVE_RUN_TO",
    "INP_OBJECTIVE_SALUTE",
    "INP_OBJECTIVE_SHOOT",
    "INP_OBJECTIVE_SHOOT_THIS",
    "INP_OBJECTIVE_SIDESTEP",
    "INP_OBJECTIVE_SLEEP",
    "INP_OBJECTIVE_SPRITE_FLY_TO",
    "INP_OBJECTIVE_TAUNT",
    "INP_OBJECTIVE_WAIT",
    "INP_OBJECTIVE_WALK_TO",
    "INP_ONGROUND",
    "INP_ONGROUND_BACK",
    "INP_PLAYER_CONTROL",
    "INP_PLAYER_ON_LEDGE",
    "INP_PROJECTILE",
    "INP_PROJECTILE_RANGE",
    "INP_PROJECTILE_SHOT_AT",
    "INP_PUSHED",
    "INP_PUSHED_BACKWARD",
    "INP_PUSHED_FORWARD",
    "INP_PUSH_AI_ON_LEDGE",
    "INP_REACHED",
    "INP_REACHED_ANCHOR",
    "INP_REAR_OF_TARGET",
    "INP_RECOIL",
    "INP_RETURN",
    "INP_ROOF_AVAILABLE",
    "INP_ROOF_CLIMB",
    "INP_ROOF_REACHED_TOP",
    "INP_RUN",
    "INP_SCURRY",
    "INP_SCURRY_ATTEMPT",
    "INP_SCURRY_UP",
    "INP_SCURRY_UP_END",
    "INP_SELECT_NEXT_AMMO",
    "INP_SELECT_PREV_AMMO",
    "INP_SELECT_PRIMARY_AMMO",
    "INP_SHIELD",
    "INP_SPRITE_DAMAGE_BOOST",
    "INP_STRAY_SOD_HUNKER",
    "INP_STUN",
    "INP_STUN_KNEEL",
    "INP_STUN_STAND",
    "INP_STUN_WALK",
    "INP_SUCCESS",
    "INP_TAKEDAMAGE",
    "INP_TAKEHIT",
    "INP_TARGETING_JACK_SWING",
    "INP_TARGET_DISABLED",
    "INP_TARGET_INFRONT",
    "INP_TARGET_IS_BOSS",
    "INP_TARGET_IS_ENEMY",
    "INP_TARGET_LARGE",
    "INP_TARGET_ONGROUND",
    "INP_TARGET_SMALL",
    "INP_TARGET_STUNNED",
    "INP_TARGET_TOLEFT",
    "INP_TARGET_TOREAR",
    "INP_TARGET_TORIGHT",
    "INP_TETHER_TOLEFT",
    "INP_TETHER_TOREAR",
    "INP_TETHER_TORIGHT",
    "INP_NETTLE_WALL_AVAILABLE",
    "INP_NETTLE_WALL_KNOCKDOWN",
    "INP_TURNING",
    "INP_USER_BOW",
    "INP_USER_CHANGE_SPRITE_POWER",
    "INP_USER_CHANGE_SPRITE_POWER_PREV",
    "INP_USER_CHARGE_ATTACK",
    "INP_USER_FAST_RUN",
    "INP_USER_RANGED_ATTACK",
    "INP_USER_USE_SPRITE_POWER",
    "INP_USING_PRIMARY_AMMO",
    "INP_USING_SPRITE",
    "INP_V_WIRE_AVAILABLE",
    "INP_WAIT_FOR_UI",
    "INP_WALKING",
    "INP_WEAPON_SWUNG_AT",
    "INP_WIRE_END",
    "INP_WIRE_MOVE_BACKWARD",
    "INP_WIRE_MOVE_FORWARD",
    "INP_WIRE_START",
    "INP_ZOO",
    "INP_LEDGE_AVAILABLE",
};
// Analog inputs have a table of their own, so their ids start again from 0 and overlap those of
// the digital inputs. An id means something only together with its table type.
const char* const scaAnalogInputs[] = {
    "AINP_CAMERA_HEADING",     "AINP_CONTROL_HEADING",  "AINP_HORIZONTAL_AIM",  "AINP_VERTICAL_AIM",
    "AINP_HORIZONTAL_RETICLE", "AINP_VERTICAL_RETICLE", "AINP_SHAKE_INTENSITY",
};
// ACTION_NONE is an ordinary entry here and not the zero value: as the 44th name it gets id 44,
// ACTION_DECISION gets 45 and "COUNT" 46. Id 0 belongs to "UNKNOWN".
const char* const scaActionTypes[] = {
    "ACTION_PLAY_ANIM",
    "ACTION_USER_LOCO",
    "ACTION_USER_FACE",
    "ACTION_USER_FACE_DIGITAL",
    "ACTION_JUMP",
    "ACTION_JUMP_TARGET",
    "ACTION_FALL",
    "ACTION_LAND",
    "ACTION_ATTACK",
    "ACTION_KILLMOVE",
    "ACTION_TAKEHIT",
    "ACTION_BLOCK",
    "ACTION_BLOCKREACT",
    "ACTION_DYING",
    "ACTION_DEAD",
    "ACTION_CLIFF",
    "ACTION_ZOO",
    "ACTION_JUMP_ATTACK",
    "ACTION_CONTROL",
    "ACTION_FALL_OFF_LADDER",
    "ACTION_RETURN",
    "ACTION_HANG",
    "ACTION_USER_LOCO_PRONE",
    "ACTION_HANG_CLIMB",
    "ACTION_LINK",
    "ACTION_JUMP_WINDUP",
    "ACTION_HANG_DROP",
    "ACTION_DROWN",
    "ACTION_TURN",
    "ACTION_FACE",
    "ACTION_NAV",
    "ACTION_PANIC",
    "ACTION_LADDER",
    "ACTION_GET_ON_LADDER",
    "ACTION_GET_OFF_LADDER",
    "ACTION_SLIDE",
    "ACTION_AUTO_TRAVERSE",
    "ACTION_WIRE_SCRAMBLE",
    "ACTION_GET_ON_WIRE",
    "ACTION_ROOF_SCRAMBLE",
    "ACTION_GET_OFF_ROOF",
    "ACTION_LURK",
    "ACTION_FACE_ANCHOR",
    "ACTION_NONE",
    "ACTION_DECISION",
};
// As with the actions, the none entry is not zero: BEHAVIOR_NONE gets 35, BEHAVIOR_DECISION 36 and
// "COUNT" 37.
const char* const scaBehaviorTypes[] = {
    "BEHAVIOR_LOITER",
    "BEHAVIOR_TAKE_DAMAGE",
    "BEHAVIOR_DEFEND",
    "BEHAVIOR_COMBAT",
    "BEHAVIOR_PLAYER_UNARMED",
    "BEHAVIOR_PRIMARY_WEAPON",
    "BEHAVIOR_NET",
    "BEHAVIOR_AIMED_WEAPON",
    "BEHAVIOR_MONOCLE",
    "BEHAVIOR_OBJECTIVE",
    "BEHAVIOR_FOLLOW",
    "BEHAVIOR_ALTCOM",
    "BEHAVIOR_SLEEP",
    "BEHAVIOR_ZOO",
    "BEHAVIOR_GET_HEALTH",
    "BEHAVIOR_CONTROLLED",
    "BEHAVIOR_CONTROLLER",
    "BEHAVIOR_LINK",
    "BEHAVIOR_GROUP",
    "BEHAVIOR_SEARCH",
    "BEHAVIOR_REACT",
    "BEHAVIOR_CLIFF",
    "BEHAVIOR_POST_LINK",
    "BEHAVIOR_JUMP",
    "BEHAVIOR_FALL",
    "BEHAVIOR_LADDER",
    "BEHAVIOR_NETTLE_WALL",
    "BEHAVIOR_WIRE_SCRAMBLE",
    "BEHAVIOR_ROOF_SCRAMBLE",
    "BEHAVIOR_DISTRACTED",
    "BEHAVIOR_BOSS",
    "BEHAVIOR_DUMBWAITER",
    "BEHAVIOR_TETHER",
    "BEHAVIOR_CONVERSATION",
    "BEHAVIOR_NONE",
    "BEHAVIOR_DECISION",
};
// The fifteen names take ids 1 to 15, which leaves "COUNT" at 16. Names are laid out several to a
// line, and they count from left to right, then down.
const char* const scaNavTargets[] = {
    "NAV_ACTIVATION_OBJ", "NAV_CONVERSATION", "NAV_COVER",      "NAV_DISTRACTION", "NAV_DOUSED_SALAMANDER",
    "NAV_DROPPED_WEAPON", "NAV_GROUP_POS",    "NAV_HEALTH",     "NAV_ITEM",        "NAV_OBJECTIVE",
    "NAV_PLAYER",         "NAV_PUSHER",       "NAV_SCRIPT_POS", "NAV_TARGET",      "NAV_TETHER",
};
// Nothing in this table depends on the distance between two ids, so a new name may go anywhere. It
// does raise the id of each name below it and of "COUNT" by one, so a test should ask id() for a
// number and not write it down.
const char* const scaNoteTrackTypes[] = {
    "TRIG_TYPE_ACTIVATE_OBJECT",
    "TRIG_TYPE_AI_INPUT_OFF",
    "TRIG_TYPE_AI_INPUT_ON",
    "TRIG_TYPE_AOE_DAMAGE",
    "TRIG_TYPE_BRAIN_EVENT",
    "TRIG_TYPE_CAMERA_BLUR",
    "TRIG_TYPE_CAMERA_FOV_ZOOM",
    "TRIG_TYPE_CAMERA_SHAKE",
    "TRIG_TYPE_CHANGE_HEADING",
    "TRIG_TYPE_CHARACTER_SEPARATION_OFF",
    "TRIG_TYPE_CHARACTER_SEPARATION_ON",
    "TRIG_TYPE_CHAR_EVENT",
    "TRIG_TYPE_CLIFFABLE_OFF",
    "TRIG_TYPE_CLIFFABLE_ON",
    "TRIG_TYPE_COLLISION_OFF",
    "TRIG_TYPE_COLLISION_ON",
    "TRIG_TYPE_COMBAT_FOCUS_CAM_EX",
    "TRIG_TYPE_COUNTER_PROJECTILE_OFF",
    "TRIG_TYPE_COUNTER_PROJECTILE_ON",
    "TRIG_TYPE_CRASH_MOVEMENT_OFF",
    "TRIG_TYPE_CRASH_MOVEMENT_ON",
    "TRIG_TYPE_DEFLECT_ATTACK_OFF",
    "TRIG_TYPE_DEFLECT_ATTACK_ON",
    "TRIG_TYPE_DISINTEGRATE",
    "TRIG_TYPE_DROP_ARMOR",
    "TRIG_TYPE_DROP_WEAPON",
    "TRIG_TYPE_DROP_WEAPON_AS_PICKUP",
    "TRIG_TYPE_FACE_TARGET",
    "TRIG_TYPE_FADE_OUT",
    "TRIG_TYPE_HIT_PAUSE",
    "TRIG_TYPE_INVULNERABLE_OFF",
    "TRIG_TYPE_INVULNERABLE_ON",
    "TRIG_TYPE_LEG_IK_OFF",
    "TRIG_TYPE_LEG_IK_ON",
    "TRIG_TYPE_LINK_AOE_ATTEMPT",
    "TRIG_TYPE_LINK_AOE_DAMAGE",
    "TRIG_TYPE_LINK_ATTEMPT",
    "TRIG_TYPE_LINK_COLLISION_OFF",
    "TRIG_TYPE_LINK_COLLISION_ON",
    "TRIG_TYPE_LINK_DAMAGE",
    "TRIG_TYPE_LINK_GRAVITY_OFF",
    "TRIG_TYPE_LINK_GRAVITY_ON",
    "TRIG_TYPE_LINK_STEERING_OFF",
    "TRIG_TYPE_LINK_STEERING_ON",
    "TRIG_TYPE_LOCK_HEADING_OFF",
    "TRIG_TYPE_LOCK_HEADING_ON",
    "TRIG_TYPE_LOOP",
    "TRIG_TYPE_LOOP_BEGIN",
    "TRIG_TYPE_NOTIFY_AOE_DAMAGE",
    "TRIG_TYPE_NOTIFY_TARGET",
    "TRIG_TYPE_ON_GROUND_OFF",
    "TRIG_TYPE_ON_GROUND_ON",
    "TRIG_TYPE_PAD_VIBRATE",
    "TRIG_TYPE_PARTICLE",
    "TRIG_TYPE_PARTICLE_ATTACH",
    "TRIG_TYPE_PICK_UP_DROPPED_WEAPON",
    "TRIG_TYPE_PICK_UP_ITEM",
    "TRIG_TYPE_PICK_UP_SALAMANDER",
    "TRIG_TYPE_PLAY_WEAPON_ANIM",
    "TRIG_TYPE_PROJECTILE_DYNAMIC_HIDE",
    "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH",
    "TRIG_TYPE_PROJECTILE_DYNAMIC_LAUNCH_CHARGED",
    "TRIG_TYPE_PROJECTILE_DYNAMIC_SHOW",
    "TRIG_TYPE_PROJECTILE_HIDE",
    "TRIG_TYPE_PROJECTILE_LAUNCH",
    "TRIG_TYPE_PROJECTILE_SHOW",
    "TRIG_TYPE_REACT_TO_ATTACK",
    "TRIG_TYPE_SET_INPUT",
    "TRIG_TYPE_SET_TIMED_INPUT",
    "TRIG_TYPE_SET_TIMED_INPUT_ON_CONE",
    "TRIG_TYPE_SET_TIMED_INPUT_ON_TARGET",
    "TRIG_TYPE_SHOW_RANGED_RETICLE",
    "TRIG_TYPE_START_WIGGLE_SERVICE",
    "TRIG_TYPE_STOP_WIGGLE_SERVICE",
    "TRIG_TYPE_SURFACE_PARTICLE",
    "TRIG_TYPE_SURFACE_PARTICLE_ATTACH",
    "TRIG_TYPE_UNMAGICKABLE_OFF",
    "TRIG_TYPE_UNMAGICKABLE_ON",
    "TRIG_TYPE_UNSTRIKEABLE_OFF",
    "TRIG_TYPE_UNSTRIKEABLE_ON",
    "TRIG_TYPE_VOICE_LOGIC_SAY",
    "TRIG_TYPE_WEAPON_TRAIL_OFF",
    "TRIG_TYPE_WEAPON_TRAIL_ON",
};
// Goblin gets 1 and hero 2, with "COUNT" at 3.
const char* const scaVoiceLogicCharacters[] = {
    "VLC_GOBLIN",
    "VLC_HERO",
};
// Every use goes by name, so a name added in its place moves no use.
const char* const scaVoiceLogicLines[] = {
    "VL_CHARGE_ATTACK_SUCCESS",
    "VL_CLIFF_ENEMY",
    "VL_COCKROACH_BITE",
    "VL_COMBO_ATTACK_SUCCESS",
    "VL_DIE",
    "VL_ENEMY_DISARMED",
    "VL_ENEMY_IMPALED",
    "VL_ENEMY_KILLED",
    "VL_ENEMY_KILLED_GOO",
    "VL_ENEMY_KILLED_REPEATED",
    "VL_ENEMY_KILLED_SPECIAL",
    "VL_ENEMY_SHOULDER_RAMMED",
    "VL_ENEMY_STRUCK",
    "VL_ENEMY_STRUCK_RANGED",
    "VL_EVADE_SUCCESS",
    "VL_FRIENDLY_FIRE",
    "VL_GET_CLIFFED",
    "VL_HURT_DIRE",
    "VL_HURT_MILD",
    "VL_HURT_REPEATED",
    "VL_HURT_SERIOUS",
    "VL_LOW_HEALTH",
    "VL_NEEDLE_COCKROACH",
    "VL_PROP_STRUCK_RANGED",
    "VL_SALAMANDER_BURN",
    "VL_SCURRY_EMPTY",
    "VL_SCURRY_END",
    "VL_SCURRY_START",
    "VL_SECONDARY_AMMO_LOW",
    "VL_SECONDARY_AMMO_OUT",
    "VL_SECONDARY_AMMO_USE",
    "VL_SEE_ENEMY_BOUNCE",
    "VL_SEE_ENEMY_KILLED_SLINGSHOT",
    "VL_SPRITE_EFFECT_DISTRACT",
    "VL_SPRITE_EFFECT_WHIRLWIND",
    "VL_SPRITE_GOT_POWER_BARRIER",
    "VL_SPRITE_GOT_POWER_DAMAGE",
    "VL_SPRITE_GOT_POWER_DASH",
    "VL_SPRITE_GOT_POWER_DISTRACT",
    "VL_SPRITE_GOT_POWER_HEALTH",
    "VL_SPRITE_GOT_POWER_WHIRLWIND",
    "VL_SPRITE_INCREASE_HEALTH",
    "VL_SPRITE_RECORDING_FAIL",
    "VL_SPRITE_RECORDING_SUCCESS",
    "VL_SPRITE_SOD_ENCOUNTER_BEGIN",
    "VL_SPRITE_SOD_ENCOUNTER_CONFUSED",
    "VL_SPRITE_SOD_ENCOUNTER_RUN",
    "VL_SPRITE_USE_BARRIER",
    "VL_SPRITE_USE_DAMAGE",
    "VL_SPRITE_USE_HEALTH",
    "VL_SPRITE_USE_SPEED",
    "VL_SPRITE_USE_WHIRLWIND",
    "VL_TERTIARY_AMMO_USE",
    "VL_VERY_LOW_HEALTH",
    "VL_ZAPPED",
};
// These become 1 to 4, with "COUNT" at 5.
const char* const scaProjectileTypes[] = {
    "PROJECTILE_GOBSTONE",
    "PROJECTILE_GOBSTONE_CHARGED",
    "PROJECTILE_UPGRADED_GOBSTONE",
    "PROJECTILE_UPGRADED_GOBSTONE_CHARGED",
};

// One row ties a table type to its name list, so that full() and used() can walk lists of
// different lengths in the same loop.
struct Names
{
    ClAiConstants::eType mType;
    // Borrowed pointer to the first element of one of the static arrays above. Nothing is freed
    // through it, and the arrays live as long as the program.
    const char* const* mpNames;
    // Number of names in the list, without the "UNKNOWN", "COUNT" and extra ammunition entries
    // that full() adds.
    size_t mCount;
};
// The single place that links types to lists. A new list has no effect until it has a row here,
// and a type without a row stays empty in full() and gives an empty result from used(). Each type
// should have one row only: with two, full() would write "UNKNOWN" and "COUNT" twice into the same
// table, while used() would return just the later list. The sizeof division works because the
// operands are real arrays, and it keeps the counts right when names are added.
const Names scaUsed[] = {
    {ClAiConstants::eAnimations, scaAnimations, sizeof(scaAnimations) / sizeof(scaAnimations[0])},
    {ClAiConstants::eMoods, scaMoods, sizeof(scaMoods) / sizeof(scaMoods[0])},
    {ClAiConstants::eInputs, scaInputs, sizeof(scaInputs) / sizeof(scaInputs[0])},
    {ClAiConstants::eAnalogInputs, scaAnalogInputs, sizeof(scaAnalogInputs) / sizeof(scaAnalogInputs[0])},
    {ClAiConstants::eActionTypes, scaActionTypes, sizeof(scaActionTypes) / sizeof(scaActionTypes[0])},
    {ClAiConstants::eBehaviorTypes, scaBehaviorTypes, sizeof(scaBehaviorTypes) / sizeof(scaBehaviorTypes[0])},
    {ClAiConstants::eNavTargets, scaNavTargets, sizeof(scaNavTargets) / sizeof(scaNavTargets[0])},
    {ClAiConstants::eNoteTrackTypes, scaNoteTrackTypes, sizeof(scaNoteTrackTypes) / sizeof(scaNoteTrackTypes[0])},
    {ClAiConstants::eVoiceLogicCharacters, scaVoiceLogicCharacters,
     sizeof(scaVoiceLogicCharacters) / sizeof(scaVoiceLogicCharacters[0])},
    {ClAiConstants::eVoiceLogicLines, scaVoiceLogicLines, sizeof(scaVoiceLogicLines) / sizeof(scaVoiceLogicLines[0])},
    {ClAiConstants::eProjectileTypes, scaProjectileTypes, sizeof(scaProjectileTypes) / sizeof(scaProjectileTypes[0])},
};
} // namespace

// Fills a fresh writer from scaUsed, table by table. Names that a test adds to the result
// afterwards come after "COUNT" and so get ids above it; a test that needs a different table
// should call clear() for that type and build it again.
AiConstantsWriter AiConstantsWriter::full()
{
    AiConstantsWriter writer;
    for (const Names& names : scaUsed)
    {
        // Id 0 is a name of its own, so a missing name aliases nothing that matters.
        writer.add(names.mType, "UNKNOWN", 0);
        // List order must be kept here, since each add() without a value takes the next free
        // number after the entry just before it.
        for (size_t i = 0; i < names.mCount; ++i)
        {
            writer.add(names.mType, names.mpNames[i]);
            // The aimed weapon's other two ammunition types are the two ids
            // after the primary's select and using inputs; the code never
            // names them, so they are kept out of the used names.
            const std::string name = names.mpNames[i];
            // The comparison is made on a std::string, so it looks at the characters; comparing
            // the raw pointers with the literals would compare addresses. The type check limits
            // the extra entries to the inputs table.
            if (names.mType == ClAiConstants::eInputs &&
                (name == "INP_SELECT_PRIMARY_AMMO" || name == "INP_USING_PRIMARY_AMMO"))
            {
                // Cuts the 12 characters of "PRIMARY_AMMO" off the end and keeps the underscore
                // before them. "INP_SELECT_PRIMARY_AMMO" has 23 characters, so the first 11
                // remain, "INP_SELECT_", and the next line makes "INP_SELECT_SECONDARY_AMMO" from
                // them.
                const std::string stem = name.substr(0, name.size() - std::string("PRIMARY_AMMO").size());
                // Both must be added right here, before the loop moves on to the next listed name,
                // and secondary before tertiary. If the primary input has id n, they get n + 1 and
                // n + 2, and the next name in the list gets n + 3. Added after the loop, they
                // would lose their place behind the primary.
                writer.add(names.mType, stem + "SECONDARY_AMMO").add(names.mType, stem + "TERTIARY_AMMO");
            }
        }
        // Has to be the last entry of the table: its id is then one more than the highest id in
        // use, which equals the number of entries before it, "UNKNOWN" included.
        writer.add(names.mType, "COUNT");
    }
    return writer;
}

// Gives the bare list for checks that go through the names one by one. "UNKNOWN", "COUNT" and the
// secondary and tertiary ammunition inputs are not in it, so its size is smaller than the table
// that full() builds. A type with no row in scaUsed gives an empty vector.
std::vector<std::string> AiConstantsWriter::used(ClAiConstants::eType type)
{
    std::vector<std::string> names;
    for (const Names& table : scaUsed)
    {
        if (table.mType == type)
        {
            // Two pointers into the array serve as the range, and each C string in it is copied
            // into a std::string, so the caller owns the result.
            names.assign(table.mpNames, table.mpNames + table.mCount);
        }
    }
    return names;
}

// Numbers the entry the way a C enum does. The returned reference allows calls to be chained, and
// they then run from left to right.
AiConstantsWriter& AiConstantsWriter::add(ClAiConstants::eType type, const std::string& name)
{
    // Continues from the last entry added, not from the highest value: after values 7 and then 2,
    // the next name gets 3. The value is worked out before the push, while back() is still the
    // previous entry, and the empty check is needed because back() on an empty vector is
    // undefined.
    const int value = maTables[type].empty() ? 0 : maTables[type].back().mValue + 1;
    maTables[type].push_back(Entry{name, value, false});
    return *this;
}

// Sets the point from which later names count on: after a name given 7, the next one added without
// a value gets 8. Values may repeat or go down, and neither they nor the names are checked for
// duplicates.
AiConstantsWriter& AiConstantsWriter::add(ClAiConstants::eType type, const std::string& name, int value)
{
    // The flag makes text() write the number out, even where it equals the one that counting would
    // have given.
    maTables[type].push_back(Entry{name, value, true});
    return *this;
}

// Empties one table and leaves the others alone. The next name added without a value starts at 0
// again, and if none is added, addTo() writes neither an asset nor a collection for this type.
AiConstantsWriter& AiConstantsWriter::clear(ClAiConstants::eType type)
{
    maTables[type].clear();
    return *this;
}

// Searches from the front and compares whole names, including case. If a name was added twice, the
// value of the first one is returned.
int AiConstantsWriter::id(ClAiConstants::eType type, const std::string& name) const
{
    for (const Entry& entry : maTables[type])
    {
        if (entry.mName == name)
        {
            return entry.mValue;
        }
    }
    // Since add() accepts negative values, this result means "not found" only in tables that do
    // not give a name the value -1 themselves.
    return -1;
}

// Writes the table as enum source. "UNKNOWN" at an explicit 0 followed by MOOD_COMMANDER becomes
// the lines "UNKNOWN = 0," and "MOOD_COMMANDER,". An empty table still gives a complete enum with
// no names in it.
std::string AiConstantsWriter::text(ClAiConstants::eType type) const
{
    std::string text = "// written by the test writer\nenum e\n{\n";
    for (const Entry& entry : maTables[type])
    {
        text += "    " + entry.mName;
        // A name without a number relies on the reader counting up from the line before, the same
        // rule that add() uses. The two have to agree, or id() would return other numbers than the
        // ones read from this text.
        if (entry.mbExplicit)
        {
            text += " = " + std::to_string(entry.mValue);
        }
        text += ",\n";
    }
    return text + "};\n";
}

// Writes the current state of the tables and changes nothing in the writer, so edits made with
// add() or clear() must come before this call.
void AiConstantsWriter::addTo(WadWriter& wad, AssetMapWriter& map) const
{
    // Goes through the types by number, which requires the enum values to run from 0 to eTypeCount
    // - 1 without gaps. The same range is what makes a type a valid index into maTables.
    for (int t = 0; t < ClAiConstants::eTypeCount; ++t)
    {
        const auto type = static_cast<ClAiConstants::eType>(t);
        if (maTables[t].empty())
        {
            // Skipping leaves the collection out altogether, which is different from binding a
            // table with no names. This lets a test supply only some of the tables.
            continue;
        }
        const std::string container = ClAiConstants::getContainerName(type);
        // The asset name given here and the one in the collection item below must stay identical,
        // because that name is the only link between the two. For the container "animId" both are
        // "animIdConstants".
        wad.add(container + "Constants", "AiConstants", text(type));
        map.addCollection(container, "AiConstants", {{"ai_constants", container + "Constants"}});
    }
}
