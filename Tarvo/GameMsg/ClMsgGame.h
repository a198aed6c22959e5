/*
 * Defines the game's message records: plain data told apart by a kind number. Each constructor
 * hands its kind and its own sizeof to the base, and the pointer, number, flag and vector fields
 * start as null, zero or false, so a sender need only set what it knows. Object and attack record
 * pointers are borrowed, since no record here frees them. getName maps the kind to text, and
 * handleByScript is the hook through which a record may raise a script event.
 */
#pragma once
#include <cstdint>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClAttackRecord;
class ClCharacterObj;
class ClProjectileObj;
class ClWeaponObj;

// The game's message kinds follow the engine's. Kinds 22 and 23 are named
// only: no record of them is ever built.
enum eGameMsgKind : int16_t
{
    // The values run without gaps because getName uses them as table offsets. A new named kind
    // needs its name inserted at the same place in scaGameKindNames.
    MSG_STRUCK = 11,
    MSG_STRUCK_BY_WEAPON = 12,
    MSG_STRUCK_BY_PROJECTILE = 13,
    MSG_STRUCK_BY_SPLASH_DAMAGE = 14,
    MSG_STRUCK_BY_SHOULDER_CHARGE = 15,
    MSG_STRUCK_BY_COCKROACH = 16,
    MSG_STRUCK_BY_DEVICE = 17,
    MSG_STRUCK_BY_LINK_ATTACK = 18,
    MSG_HEALTH_BY_OBJ = 19,
    MSG_ATTACKED = 20,
    MSG_TARGET = 21,
    MSG_BODY_PART_HIT = 22,
    MSG_BODY_PART_HIT_BY_WEAPON = 23,
    MSG_PROJECTILE_STRIKE = 24,
    MSG_PROJECTILE_SHOT_AT = 25,
    MSG_WEAPON_SWUNG_AT = 26,
    MSG_ON_ENTER_ACTION = 27,
    MSG_ON_EXIT_ACTION = 28,
    // First value past the name table; a static_assert beside the table breaks the build if the
    // two stop matching.
    MSG_PROJECTILE_STRUCK_NEARBY = 29,
};

// The root of the game's records. Game kinds reach no script (save the
// projectile strike): a receiver without a native handler ignores them.
class ClMsgGame : public ClMsg
{
public:
    // The name set on the record, else the name of its kind (0 to 28); null
    // beyond the table.
    const char* getName() const override;
    bool handleByScript() const override;

protected:
    // Protected, so only a derived record can be built. `size` is 16 bits wide and signed, so a
    // record must stay under 32768 bytes.
    ClMsgGame(int16_t type, int16_t size) : ClMsg(type, size) {}
};

// The engine's kind, with the game's record.
class ClMsgExplosion : public ClMsg
{
public:
    // Derives from ClMsg directly, because the kind belongs to the engine's range; the game's name
    // table is not consulted for it.
    ClMsgExplosion() : ClMsg(MSG_EXPLOSION, sizeof(ClMsgExplosion)) {}
    bool handleByScript() const override;

    ClAttributeObj* mpAttacker = nullptr;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    float mRadius = 0.0f;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
    int mDamage = 0;
    float mScale = 0.0f;
    int mFactionID = 0;
};

class ClMsgStruck : public ClMsgGame
{
public:
    // sizeof must name the class itself: a record copied to make a new kind would otherwise report
    // the old size.
    ClMsgStruck() : ClMsgGame(MSG_STRUCK, sizeof(ClMsgStruck)) {}

    ClAttributeObj* mpInstigator = nullptr;
    int mFactionId = 0;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
};

class ClMsgStruckByWeapon : public ClMsgGame
{
public:
    ClMsgStruckByWeapon() : ClMsgGame(MSG_STRUCK_BY_WEAPON, sizeof(ClMsgStruckByWeapon)) {}

    ClCharacterObj* mpAttacker = nullptr;
    ClWeaponObj* mpWeapon = nullptr;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
    // The swept sphere's movement this test, and its centre at the end.
    ClVector3d mCollisionDelta{0.0f, 0.0f, 0.0f};
    ClVector3d mCollisionPoint{0.0f, 0.0f, 0.0f};
    // Unlike the fields around them, the two matrices get no initial value here, so set both.
    ClMatrix mMatrix;
    ClMatrix mPrevMatrix;
    // The blade's two ends in weapon space.
    ClVector3d mMinExtent{0.0f, 0.0f, 0.0f};
    ClVector3d mMaxExtent{0.0f, 0.0f, 0.0f};
    int mNumSamples = 0;
    bool mSkipObbTest = false;
};

class ClMsgStruckByProjectile : public ClMsgGame
{
public:
    ClMsgStruckByProjectile() : ClMsgGame(MSG_STRUCK_BY_PROJECTILE, sizeof(ClMsgStruckByProjectile)) {}

    ClAttributeObj* mpFirer = nullptr;
    ClProjectileObj* mpProjectile = nullptr;
    int mFactionId = 0;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
    ClVector3d mPos{0.0f, 0.0f, 0.0f};
    ClVector3d mLastPos{0.0f, 0.0f, 0.0f};
    ClVector3d mCollisionNormal{0.0f, 0.0f, 0.0f};
    float mCollisionDeltaRatio = 0.0f;
    float mRadius = 0.0f;
    bool mSkipObbTest = false;
};

class ClMsgStruckBySplashDamage : public ClMsgGame
{
public:
    ClMsgStruckBySplashDamage() : ClMsgGame(MSG_STRUCK_BY_SPLASH_DAMAGE, sizeof(ClMsgStruckBySplashDamage)) {}

    ClAttributeObj* mpAttacker = nullptr;
    // The weapon or projectile that carried the attack.
    ClAttributeObj* mpImplement = nullptr;
    int mFactionId = 0;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
    int mMetaAttackMask = 0;
};

class ClMsgStruckByShoulderCharge : public ClMsgGame
{
public:
    ClMsgStruckByShoulderCharge() : ClMsgGame(MSG_STRUCK_BY_SHOULDER_CHARGE, sizeof(ClMsgStruckByShoulderCharge)) {}

    ClAttributeObj* mpAttacker = nullptr;
    int mFactionId = 0;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
};

// Unlike the other struck records it has no damage or attack mask field, only the attacker and the
// attack record.
class ClMsgStruckByCockroach : public ClMsgGame
{
public:
    ClMsgStruckByCockroach() : ClMsgGame(MSG_STRUCK_BY_COCKROACH, sizeof(ClMsgStruckByCockroach)) {}

    ClAttributeObj* mpAttacker = nullptr;
    const ClAttackRecord* mpAttackRecord = nullptr;
};

// No faction field here, unlike ClMsgStruck, whose other fields it shares.
class ClMsgStruckByDevice : public ClMsgGame
{
public:
    ClMsgStruckByDevice() : ClMsgGame(MSG_STRUCK_BY_DEVICE, sizeof(ClMsgStruckByDevice)) {}

    ClAttributeObj* mpInstigator = nullptr;
    int mDamage = 0;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mAttackMask = 0;
};

// Only this record and the splash damage one carry a meta attack mask beside the attack mask.
class ClMsgStruckByLinkAttack : public ClMsgGame
{
public:
    ClMsgStruckByLinkAttack() : ClMsgGame(MSG_STRUCK_BY_LINK_ATTACK, sizeof(ClMsgStruckByLinkAttack)) {}

    ClCharacterObj* mpAttacker = nullptr;
    ClWeaponObj* mpWeapon = nullptr;
    const ClAttackRecord* mpAttackRecord = nullptr;
    int mDamage = 0;
    int mAttackMask = 0;
    int mMetaAttackMask = 0;
};

class ClMsgHealthByObj : public ClMsgGame
{
public:
    ClMsgHealthByObj() : ClMsgGame(MSG_HEALTH_BY_OBJ, sizeof(ClMsgHealthByObj)) {}

    ClAttributeObj* mpInstigator = nullptr;
    int mHealth = 0;
};

// Names the one struck, not an attacker: the roles are reversed from the struck records.
class ClMsgAttacked : public ClMsgGame
{
public:
    ClMsgAttacked() : ClMsgGame(MSG_ATTACKED, sizeof(ClMsgAttacked)) {}

    // The character that took the damage.
    ClCharacterObj* mpStruck = nullptr;
    int mDamage = 0;
};

// Fixed at 32 bits, unlike the 16-bit message kind. TARGET_DESTROYED is 0 and is what a
// ClMsgTarget holds until a sender sets something else.
enum TARGET_MSG_TYPE : int32_t
{
    TARGET_DESTROYED = 0,
    TARGET_ADD = 1,
    TARGET_REMOVE = 2,
    TARGET_RESET = 3,
    TARGET_REMOVE_RANGED = 4,
};

class ClMsgTarget : public ClMsgGame
{
public:
    // The kind, 21, goes to the base while the member below starts at 0, so one record can have
    // ClMsg::mType 21 and mType 1 (TARGET_ADD). getName still works, since it is compiled against
    // the base member.
    ClMsgTarget() : ClMsgGame(MSG_TARGET, sizeof(ClMsgTarget)) {}

    ClAttributeObj* mpObj = nullptr;
    // Hides the record's kind inside this class: reach the kind as ClMsg::mType.
    TARGET_MSG_TYPE mType = TARGET_DESTROYED;
};

// Raises "OnProjectileStrike" on the receiver's script.
class ClMsgProjectileStrike : public ClMsgGame
{
public:
    ClMsgProjectileStrike() : ClMsgGame(MSG_PROJECTILE_STRIKE, sizeof(ClMsgProjectileStrike)) {}
    bool handleByScript() const override;

    // Handed to the script as the event's one parameter.
    ClVector3d mStrikePosition{0.0f, 0.0f, 0.0f};
};

// Carries no damage, mask or attack record, only the two objects.
class ClMsgProjectileShotAt : public ClMsgGame
{
public:
    ClMsgProjectileShotAt() : ClMsgGame(MSG_PROJECTILE_SHOT_AT, sizeof(ClMsgProjectileShotAt)) {}

    ClAttributeObj* mpFirer = nullptr;
    ClProjectileObj* mpProjectile = nullptr;
};

class ClMsgWeaponSwungAt : public ClMsgGame
{
public:
    ClMsgWeaponSwungAt() : ClMsgGame(MSG_WEAPON_SWUNG_AT, sizeof(ClMsgWeaponSwungAt)) {}

    ClCharacterObj* mpSwinger = nullptr;
    const ClAttackRecord* mpAttackRecord = nullptr;
};

class ClMsgOnEnterAction : public ClMsgGame
{
public:
    ClMsgOnEnterAction() : ClMsgGame(MSG_ON_ENTER_ACTION, sizeof(ClMsgOnEnterAction)) {}

    // Borrowed text: the record stores only the pointer, so the string must outlive it.
    const char* mpStateName = nullptr;
};

class ClMsgOnExitAction : public ClMsgGame
{
public:
    ClMsgOnExitAction() : ClMsgGame(MSG_ON_EXIT_ACTION, sizeof(ClMsgOnExitAction)) {}

    // Borrowed, as in ClMsgOnEnterAction.
    const char* mpStateName = nullptr;
};

// Beyond the name table: getName gives null unless a name is set.
class ClMsgProjectileStruckNearby : public ClMsgGame
{
public:
    ClMsgProjectileStruckNearby() : ClMsgGame(MSG_PROJECTILE_STRUCK_NEARBY, sizeof(ClMsgProjectileStruckNearby)) {}

    ClProjectileObj* mpProjectile = nullptr;
};
