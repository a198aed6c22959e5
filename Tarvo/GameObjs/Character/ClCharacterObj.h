#pragma once
#include <algorithm>
#include <cstdint>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Objects/ClExplodeAttrib.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMath/ClFrustum.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "Tarvo/GameCharacter/ClPerceptions.h"
#include "Tarvo/GameCharacter/ClSteering.h"
#include "Tarvo/GameObjs/Character/ClCharacterStats.h"
#include "Tarvo/GameObjs/ClStruckByHistory.h"

class ClAIObj;
class ClArmorPieceObj;
class ClHeldProjectileObj;
class ClMountedOperatorObj;
class ClObjectiveObj;
class ClActionStateMachine;
struct ClAnimTriggerData;
class ClAttackRecord;
class ClBodyPartObj;
class ClLadderObj;
class ClCamera;
class ClCoverObj;
class ClCollisionAttrib;
class ClControlState;
class ClDrawAttrib;
class ClEnemyRecord;
class ClItemRecord;
class ClLinkedAnimRecord;
class ClAutoTraverseRecord;
struct ClCollisionArg;
class ClMsgRuvoClient;
class ClMsgStruckByWeapon;
class ClMsgStruckByProjectile;
class ClMsgWeaponSwungAt;
class ClMsgProjectileShotAt;
class ClMsgStruckByLinkAttack;
class ClMsgStruckByDevice;
class ClMsgStruckBySplashDamage;
class ClMsgStruck;
class ClMsgExplosion;
class ClPropObj;
class ClProjectileRecord;
class ClRuvoActor;
class ClSignalTranslator;
class ClTargeting;
class ClTickAttrib;
class ClWeaponObj;

// The audio ground material of a world surface type (0-24); any other type
// gets surface 0's, so a bad surface never reads past the table.
int QzGetAudioGroundMaterial(int surface);

// A character of the level: the object a player or the AI drives. Players bind
// it through its character interface. Its actor, actions and behaviours join
// with the characters' work; until then it keeps the inputs it is given, its
// behaviour type and its linked-move partner as plain fields.
class ClCharacterObj : public ClScriptObj, public ClActor::ClMorpherAllocator
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scWeaponCount = 6;
    static constexpr int scMaxLinkedMoves = 4;
    // Phases of the tick manager the character runs in.
    enum eTickPhase
    {
        eTickAction = 2,
        eTickCollision = 3,
        eTickActionMachine = 4,
        eTickBuild = 5
    };
    // Below this height a living character has fallen out of the world.
    static constexpr float scFallOutHeight = -1000.0f;
    static constexpr float scGlobalGravity = 64.4f;
    // The head bone is the first of this bone enumeration.
    static constexpr int scHeadBoneEnum = 8;
    static bool smBreathEnabled;

    struct ClLinkAttemptParams
    {
        float mRadius;
        int mLinkType;
    };
    static constexpr int scMaxPersistentInputs = 16;
    // Input ids and sources share one 16-bit word of a persistent entry.
    static constexpr int scInputIdBits = 9;
    static constexpr int scMaxInputId = (1 << scInputIdBits) - 1;
    static constexpr int scMaxInputSource = (1 << (16 - scInputIdBits)) - 1;

    // Where a persistent input comes from; each source has its own lifetime.
    enum eInputSource
    {
        eSourceActionResult = 0, // until the next frame's update
        eSourceAnimTrigger = 1,  // until the action's animation starts again
        eSourceBehaviorScript = 2,
        eSourceActionScript = 3,
        eSourceTimed = 4,     // only through startPersistentTimedInput
        eSourcePermanent = 5, // only when stopped by name
        eSourceCount = 6
    };

    // Alert bits of the one-shot script flags.
    static constexpr unsigned int scAlertedFlag = 1;
    static constexpr unsigned int scUnalertedFlag = 2;

    struct ClPersistentInput
    {
        int getType() const { return mTypeInput >> scInputIdBits; }
        int getInput() const { return mTypeInput & scMaxInputId; }

        uint16_t mTypeInput; // source in the high 7 bits, input id in the low 9
        uint16_t mData;      // milliseconds left for a timed input
    };

    ClCharacterObj();

    // Set-up for play from a figure collection and an enemy row; the first
    // symbol (the collection's type) is not used here.
    virtual void initializeBySymbol(ClActorType type, SYMBOL containerType, SYMBOL containerId,
                                    const char* pEnemyDBName);
    // The figure from the collection, playing animation 0 looping.
    virtual void setAssetCollection(SYMBOL containerId);
    // The enemy row of that name; nothing while possessed. An unknown name is
    // logged and leaves the character without a record.
    void setEnemyDBName(const char* name);
    // The ellipsoid from the record's radii; nothing without a record.
    void initializeCollisionAttrib(const ClEnemyRecord* record);

    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    void reset() override;
    void activate() override;
    void deactivate() override;
    void teleported() override;
    bool handleMessage(const ClMsg* msg) override;
    virtual void teleport(const ClMatrix& matrix);

    virtual void frameInit(float deltaSec);
    virtual void tickAction(float deltaSec);
    virtual void tickCollision(float deltaSec);
    virtual void tickActionMachine(float deltaSec);
    virtual void tickBuild(float deltaSec);
    virtual void draw(ClCamera& camera, int planeFlags);
    virtual void debugDraw(ClCamera&, int) {}
    // The three nearest lights light the figure.
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    // Onto the world or an object within 1.0 below or above; nothing without a hit.
    void clampToGround();
    virtual void fellOutOfWorld();
    // The figure's cloth and strand simulations, at most two.
    void initializeSimulation();
    void destroySimulations();
    // The hit points ran out: announced once a life, counted, out of targeting.
    virtual void die();
    // The last word: back to life when asked, else torn down.
    virtual void death();
    virtual void resurrect();
    // The body fades after the death delay and joins the dead list.
    virtual void fadeOut(float fadeOutTime, float invisibleTime);
    virtual void onActionStateChanged() {}
    // An animation trigger of the figure or a cinematic: every kind whose id
    // the trigger carries runs, in the fixed order. Always true.
    virtual bool handleAnimTrigger(const ClAnimTriggerData* trigger, int boneIndex, int animId);
    // A particle of a note track at the bone (rotation in degrees), attached
    // to it; with bone -1 placed by the character's matrix and left free.
    // Nothing farther than 25.0 from the game camera and out of its view.
    void handleParticleNoteTrack(int pfxType, const ClVector3d& rot, int boneIndex, bool bUseRelativeVel);
    // The attack the character uses in place of the given one: none here.
    virtual const ClAttackRecord* getAttackUpgrade(int) const { return nullptr; }
    // The attack of the id, upgraded; null for an id no row has.
    const ClAttackRecord* getUpgradedAttack(int attackId) const;
    // The partner of the figure's linked move; null once a dynamic one was freed.
    ClCharacterObj* getLinkPartner() const;
    // The linked move's blow to the partner, past armour, with slot 0's weapon.
    void linkDamage(int attackType);
    // At most four queued attempts; radius 0 tries the current target.
    void queueLinkAttempt(float radius, int linkType);

    void startUsingMorpherMemory() override;
    void stopUsingMorpherMemory() override;

    // Plays an animation on the figure (nothing without a figure or for a
    // negative id), then on every mounted operator's figure from its start.
    virtual void setAnim(int animId, int transitionTime, char cycleType, float timeFactor, bool looping,
                         unsigned int startTime, int segment);
    int getCurActionType() const;
    // Degrees per second: the record's nav rate while navigating, else its
    // standard rate; 0 without a record.
    float getTurnRate() const;
    // The slot's weapon (null empties it; the one it had is only forgotten):
    // held at the bone in the character's sector, idle while the character
    // is; the kind flags follow at once. A slot outside 0-5 is refused.
    virtual void setWeapon(int slot, ClWeaponObj* weapon, int boneId);
    // The kind flags from the held weapons; one without a record counts as no kind.
    void refreshWeapons();
    // A weapon's kind by its record: melee first, then ranged, then net.
    enum eWeaponKind
    {
        WEAPON_KIND_NONE = 0,
        WEAPON_KIND_MELEE = 1,
        WEAPON_KIND_RANGED = 2,
        WEAPON_KIND_NET = 3
    };
    static eWeaponKind getWeaponKind(const ClWeaponObj* weapon);

    // Whether an observer at the point, facing otherRotZ, sees this character
    // within the range, height and field of view (radians; 2 pi or more sees all).
    bool isInView(const ClVector3d& point, float otherRotZ, float range, float height, float fov) const;
    // The nearest targetable script object in the sphere among the factions
    // asked for (0, 1, the others), closer than the radius, other than the
    // excluded one; with bExcludeSprites no capturable creature. Null for no faction.
    static ClScriptObj* getNearestCharacter(const ClVector3d& pos, float radius, bool faction0, bool faction1,
                                            bool others, bool bExcludeSprites, const ClScriptObj* exclude);
    // The block pose and its least time for the current block level, from the
    // record's five levels; true once the level is past every maximum.
    bool getBlockPoseInfo(bool flag, int* pose, float* time) const;
    // MOOD_RESTORE_LAST pops the figure's mood; any other value pushes mood - 1.
    virtual void setMoodModifier(int moodModifier);
    // The figure's current mood index; 0 without a figure.
    virtual int getMoodModifier() const;
    // Moved by the pusher at 1 unit a second or more: INP_PUSHED with its side.
    void wasPushed(ClAttributeObj* pPusher, const ClVector3d& vDelta, float deltaSec);
    // Null once a pushing dynamic character was freed.
    ClAttributeObj* getPusher();
    void setOverridenTargetObj(ClAttributeObj* object);
    // While suspended the overridden target is the target; either way the one
    // stored is forgotten.
    void suspendTargeting();
    void resumeTargeting();
    // Null once a stored dynamic character was freed.
    ClAttributeObj* getOverridenTargetObj();
    // The world heading the stick asks for; across a camera cut the old camera
    // heading holds until the stick moves by more than 0.3 or 0.5 radian.
    virtual float getGoalDirection(float x, float y, float inputMag);
    // The slot 0-5 that holds the weapon; -1 for null or one not held.
    int getWeaponSlot(const ClWeaponObj* weapon) const;
    // The weapon of the lowest slot that is active; null when none is.
    virtual ClWeaponObj* getActiveWeapon();
    // The weapon of the lowest slot held at the bone; null without a figure.
    ClWeaponObj* getWeaponObjAttachedToBone(int boneIndex) const;
    // The attack type the weapon at the bone gives the slot; 0 without a
    // weapon or record there, or for a slot outside 0-5.
    int getAttackTypeFromWeaponAtBone(int boneIndex, int weaponAttackSlot);
    virtual float getWeaponDamageModifier(int) const { return 1.0f; }
    virtual float getRangedDamageModifier() const { return 1.0f; }
    virtual float getJumpDamageModifier() const { return 1.0f; }
    // The current action's animation; -1 without an action machine.
    int getCurActionAnimId() const;
    virtual ClAttributeObj* getTarget();
    // Whether this character may take the object as its target.
    virtual bool canTargetThisObj(const ClAttributeObj* obj);
    // What the character leaves out of its targeting; a human-controlled one
    // leaves out nothing, whatever a script set.
    bool ignorePlayers() const { return !isHumanControlled() && mbIgnorePlayers; }
    bool ignoreEnemies() const { return !isHumanControlled() && mbIgnoreEnemies; }
    bool ignoreSprites() const { return !isHumanControlled() && mbIgnoreSprites; }
    // A character playing a commander is never a target.
    virtual bool isPosingAsCommander() const { return false; }
    virtual bool isTargetable(const ClCharacterObj* by) const;
    // The AI's objective from now on; null clears it. Nothing without an AI.
    virtual void setObjective(ClObjectiveObj* objective);
    // The encounter's target, or null once it is a released dynamic character.
    virtual ClAttributeObj* getEncounterTarget();
    virtual void setEncounterTarget(ClAttributeObj* object);
    virtual ClAttributeObj* findTargetCustom() { return nullptr; }
    // The characters that target this one, kept by its targetable attribute
    // while that is registered; false without it.
    bool addToTargetMeList(ClAttributeObj* attacker);
    bool removeFromTargetMeList(ClAttributeObj* attacker);
    // Separately struck parts of the body; a plain character has none.
    virtual int getNumBodyParts() const { return 0; }
    virtual ClBodyPartObj* getBodyPart(int) const { return nullptr; }
    // The point lines of sight run from and others aim at on the body: the
    // figure's first collision box, or its root bone without boxes.
    ClMatrix getChestTarget() const;
    bool isAlive() const;
    // Dead for good: never while it is to come back.
    bool isDead() const;
    int getFactionID() const { return mCharacterStats.mFaction; }
    bool isCharacterSeparationEnabled() const { return mCharacterSeparationEnabled && !mbPossessed; }
    bool getCharacterSeparationNever() const { return mCharacterSeparationNever; }
    virtual ClVector3d getVisiblePosition() const { return mLocation.mPosition; }
    virtual float getGravity() const { return mGravity; }
    virtual void setGravity(float gravity) { mGravity = gravity; }
    virtual void makeTargetable(bool on) { mbIsTargetable = on; }
    virtual int getHealthRegenRate() const { return 0; }
    // Health up to the maximum; false when not alive.
    virtual bool giveHealth(const ClAttributeObj* giver, int health);
    // Items count only for player characters.
    virtual void giveItem(const ClItemRecord*, bool, bool) {}
    // The projectile type fired in place of the given one.
    virtual int applyProjectileUpgrade(int projectileType) const { return projectileType; }
    // The type the aimed weapon fires now (charged or not), spending its
    // ammunition; -1 for none. The aimed weapon's behavior keeps the weapon
    // and ammunition.
    virtual int useDynamicProjectileType(bool charged) const;
    // The held projectile of the selected ammunition; -1 for none.
    int getDynamicHeldProjectileIndex() const;
    // Knocked out of the fight for a while; no character here is.
    virtual bool isDisabled() const { return false; }
    // Players find ladders; no other character does.
    virtual bool checkForLadder() { return false; }
    // The look-aheads of a moving character for an obstacle ahead that it
    // jumps or traverses by itself; true when they raised their input. A
    // walking character never jumps.
    virtual bool checkForJump(bool walking);
    virtual bool checkForAutoTraverse(bool walking);
    // The record's block timeout; -1 without a record.
    void resetBlockTimeout();
    // The lighting the figure takes from the ground it stands on, and where
    // it was taken; nothing without a draw attribute.
    void setModulationColor(const ClVector3d& color, const ClVector3d& pos);
    // Raises the maximum and the current health by the amount; false when not alive.
    virtual bool extendHealth(const ClAttributeObj*, int health)
    {
        if (!isAlive())
        {
            return false;
        }
        mCharacterStats.mMaxHP += health;
        mCharacterStats.mHP = std::min(mCharacterStats.mHP + health, mCharacterStats.mMaxHP);
        return true;
    }
    // A longer loop limit, counted again from 0.
    void incrementLoopLimit(int amount)
    {
        mMaxLoops += amount;
        mLoopTimes = 0;
    }
    virtual void setConfined(bool on) { mbConfined = on; }
    virtual bool getConfined() const { return mbConfined; }
    virtual bool isInvulnerable(int mask) const;
    // The character itself, then the weapons of the six slots.
    virtual void stopAllWeaponCollision();
    virtual void stopAllWeaponTrails();
    virtual void stopAllWeaponCollisionPending();
    virtual void stopAllWeaponTrailsPending();
    // The body as the weapon this frame: a charge or splash to what it runs
    // into; nothing without a current attack.
    void tickWeaponCollision(float deltaSec);
    // Everything in the attack's wedge in front of the character is warned of
    // the swing or struck by its splash, the swinging weapons' bits and
    // multipliers added; nothing without a radius.
    void handleAoeDamage(const ClAttackRecord* pAttackRecord, bool bNotify);
    // The character's own body as the weapon.
    virtual void startWeaponCollision() { mbCharacterAsWeaponOn = true; }
    virtual void stopWeaponCollision() { mbCharacterAsWeaponOn = false; }
    // Where a blade swept between two poses crossed the figure's collision
    // boxes: the median of the samples that hit (at most 10 kept), its box
    // index, or -1. Fewer than 2 samples are taken as 2.
    int sampleWeaponCollision(const ClMatrix& matrix, const ClMatrix& prevMatrix, const ClVector3d& minExtent,
                              const ClVector3d& maxExtent, int numSamples, ClVector3d& collisionPoint) const;
    // Turns at once to face whoever struck, unless the blow could not reach
    // it or the character cannot turn (immobile, linked, lying, on a ledge, hanging).
    virtual void handleFaceAttacker(ClAttributeObj* pAttacker, int attackMask);
    // Shows (holds) or hides the held projectile at the index, every one for
    // a negative index; nothing for an index at or past the count.
    virtual void holdProjectiles(bool hold, int index);
    // Whether the character sends the projectile back: a non-piercing one,
    // while countering, by its masks or else flying within 45 degrees of its front.
    bool canCounterProjectile(const ClMsgStruckByProjectile* msg) const;
    // The launch pose at the bone: 2.0 ahead of it, aimed at the target or
    // along the facing.
    ClMatrix getHeldProjectileMatrix(int boneIndex);
    // A projectile of the type (upgraded) from the bone toward the target;
    // nothing for a type the table lacks.
    virtual void onFireProjectile(int projectileType, int boneIndex);
    // The record fired in place of the one of that id: none here.
    virtual const ClProjectileRecord* getProjectileUpgrade(int) const { return nullptr; }

    // How a blow ended.
    enum STRUCK_RESULT
    {
        SR_NOTSTRUCK = 0,
        SR_DEFLECTED = 1,
        SR_STRUCK_NODAMAGE = 2,
        SR_STRUCK_DAMAGE = 3
    };
    // Every blow that reaches the character; the implement (weapon,
    // projectile or the attacker) keys the struck-by history. The hit
    // position is not used here.
    virtual STRUCK_RESULT struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement, int damage,
                                 const ClAttackRecord* pAttackRecord, int attackMask, int metaAttackMask,
                                 bool posAndDirValid, const ClVector3d& struckPos, const ClVector3d& struckDir);
    virtual STRUCK_RESULT struck(ClAttributeObj* pAttacker, const ClAttributeObj* pImplement, int damage,
                                 const ClAttackRecord* pAttackRecord, int attackMask, int metaAttackMask);
    // This character hurt a prop: a ranged blow (meta 0x4) has its own line.
    void sayOnPropHurt(int metaAttackMask, const ClPropObj* prop, const ClAttackRecord* pAttackRecord) const;
    // This character killed the victim: a third kill with at most 5 s between
    // kills has its own line.
    void sayOnEnemyKilled(int metaAttackMask, const ClCharacterObj* victim, const ClAttackRecord* pAttackRecord);
    void sayOnEnemyHurt(int metaAttackMask, const ClCharacterObj* victim, const ClAttackRecord* pAttackRecord) const;
    // This character was hurt, its health going from one fraction to the other.
    void sayOnHurt(int metaAttackMask, float fHealthBefore, float fHealthAfter) const;
    // An item that brings the character back when its hit points run out: none here.
    virtual const ClItemRecord* getRestoreLifeItem() const { return nullptr; }
    virtual void useRestoreLifeItem() {}
    // The hit points taken after the chain of multipliers.
    virtual int applyDamage(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord, int damage, int attackMask,
                            int metaAttackMask);
    virtual bool isUnstrikeable(int mask) const;
    bool isUnstrikeableFromMetaAttackMask(int metaAttackMask) const;
    virtual bool isDeflecting(int mask);
    // Factions 0 and 1 never hurt each other.
    bool isNPCDeflecting(ClAttributeObj* pAttacker) const;
    bool isHoldingMeleeWeapon() const;
    // Some held projectile in use is in the hand.
    bool isHoldingProjectile() const;
    bool isUnmagickable() const { return mbUnmagickable; }
    // Flinching blows take no take-damage reaction but recoil the back.
    bool doFlinch(int attackMask, int metaAttackMask) const;
    virtual float getArmorValue() const { return 0.0f; }
    // One worn piece the attack mask can knock off, drawn at random among
    // them; false when none can be.
    virtual bool dropArmor(int attackMask);
    // Some visible worn piece protects (every kind but AT_INVUL).
    bool hasAnyArmor() const;
    // At most 8 armour pieces, 3 held projectiles and 2 mounted operators;
    // more are not added. The first strings are not used.
    virtual void addArmorPiece(const char* containerName, int boneId, int type, const ClVector3d& vRelPos,
                               const ClVector3d& vRelRot, int bankId, int cueId);
    virtual void addHeldProjectile(const char*, const char* containerId, int pfxId, int boneId,
                                   const ClVector3d& relPos, const ClVector3d& relRot);
    void addMountedOperator(const char*, const char* containerId, int boneId, const ClVector3d& relPos,
                            const ClVector3d& relRot);
    // A particle at the character, attached to the bone when there is one;
    // its handle, 0 without a figure.
    unsigned int attachParticleToBone(int pfxId, int boneId, float value);
    // dropArmor's draw: the program's rand() unless a test gives its own.
    static int (*smpArmorRandom)();
    // A controller's vibration: nothing for a character no player holds.
    virtual void handleRumble(float, float) {}
    // Null when a dynamic one was freed since.
    ClCharacterObj* getLastCharacterToStrikeMe();
    float getTimeSinceLastCharacterStruckMe() const { return mStruckByHistory.mCurTime - mLastCharacterToStrikeMeTime; }
    // From the record's numbers; nothing without a record or a count.
    void startDamageOverTime(ClAttributeObj* pAttacker, const ClAttackRecord* pAttackRecord);
    // A weaker one than the running one is dropped. Particles on the bones of
    // enumeration 7 (at most five) and a burning sound when it starts.
    void startDamageOverTime(ClAttributeObj* pAttacker, int iCount, float fInterval, int iAmount, int iPfxID,
                             int iRnd);
    // Its particles fade out.
    virtual void stopDamageOverTime();
    // The weapon enchantment of a slot: none for a plain character.
    virtual int getDamageOverTimeCount(int) const { return 0; }
    virtual int getDamageOverTimeAmount(int) const { return 0; }
    virtual int getDamageOverTimeVictimPfxID(int) const { return 0; }
    // A particle at a collision box, turned along the blow and following the
    // box's bone; nothing for box -1 or particle 0.
    void emitImpactPfx(int iParticleId, int iObbIndex, const ClVector3d& collisionDelta);
    void emitImpactPfxNoAttach(int iParticleId);
    // The struck sound the attack's map gives this character.
    void struckAudio(ClCharacterObj* pAttacker, const ClAttackRecord* pAttackRecord, bool isKilled, bool noDamage,
                     bool armorDropped);
    // Where the head looks: the AI target's head point, or for a player a
    // visible trackable thing nearer than half the way to it.
    virtual bool getHeadTargetPos(ClVector3d& targetPos);
    // The head bone's world matrix; the location without one.
    ClMatrix getHeadTrackingMatrix() const;
    // Barks on first seeing an enemy: none for a plain character.
    void sayOnEnemySighted(const ClCharacterObj*) {}
    // The figure actor when it is one.
    ClRuvoActor* getRuvoActor() const;
    // The actor gives back what it registered and is forgotten.
    void releaseActor();

    // Script methods bound under "ClCharacterObj".
    void sauCharacterInit();
    void sauTeleported() { teleported(); }
    void sauInitializeSimulation() { initializeSimulation(); }
    void sauGetHitPoints();
    void sauGetMaxHitPoints();
    void sauSetDefaultCharacterLOD();
    void sauRemoveObjectCollisionAttrib();
    void sauSetResurrectOnDeath();
    // Slot, weapon, bone id: offerWeapon.
    void sauSetWeapon();
    void sauAddArmorPiece();
    // Index and flag: a piece's visibility; other indices do nothing.
    void sauShowArmorPiece();
    void sauAddHeldProjectile();
    void sauAddMountedOperator();
    void sauStopAllWeaponCollision() { stopAllWeaponCollision(); }
    // Only a weapon, and into an occupied slot only one of strictly greater
    // damage multiplier; true when the slot took it.
    bool offerWeapon(int slot, ClScriptObj* object, int boneId);
    static void registerScriptMethods();

    // The character behind an engine character when that one is playable, else null.
    static ClCharacterObj* dynamicCast(const InCharacter& character);

    // Inputs live in the AI controller's set: without one they do nothing and read false.
    virtual void setInput(int id);
    virtual void clearInput(int id);
    virtual bool isInputSet(int id) const;
    virtual void clearInputs();

    void setJumpTarget(const ClVector3d& target)
    {
        mJumpTarget = target;
        mHasJumpTarget = true;
    }
    // The next point of a route blocked by a wall, to jump at.
    void setJumpNavTarget(const ClVector3d& target)
    {
        mJumpNavTarget = target;
        mHasJumpNavTarget = true;
    }
    // How many attackers may engage it at once.
    void setMaxAttackers(int count) { mTargetableAttrib.mTargetMeList.mMaxAttackers = count; }
    // Ignored for the timed source, for a pair already held, when 16 are held
    // and for an input id or source that does not fit its field.
    void startPersistentInput(int type, int input);
    // Only for 0 < seconds < 65; a held timed input keeps the longer time.
    void startPersistentTimedInput(int input, float seconds);
    void stopPersistentInput(int type, int input);
    void stopAllPersistentInputs(int type);
    // Forgets the entries without clearing their inputs.
    void stopAllPersistentInputs() { mNumPersistentInputs = 0; }
    void stopAllNonPermanentPersistentInputs();
    // Sets every held input again (the start of a frame).
    void setPersistentInputs();
    void updatePersistentInputs(float deltaSec);
    bool isPersistentInputStarted(int type, int input) const;

    // A cinematic takes the character over: false for a level character,
    // true for one the cinematic made for itself (cinematic-only).
    virtual void possess(bool pureRudiCharacter);
    virtual void dispossess();
    bool isPossessed() const { return mbPossessed; }
    // A script event on its own script object; nothing while possessed.
    bool sendEventToMe(const char* event);

    // Called each frame while a script wants it destroyed: each step acts only
    // on what the character still holds, so repeats do nothing more.
    virtual void prepForDestroy();
    // Every particle effect attached below the character is killed and detached.
    void killAttachedParticles();
    // Every projectile stuck in the character is let go.
    void killAttachedProjectiles();
    // The projectiles it holds in its hands are destroyed and forgotten.
    void destroyProjectiles();
    // Its pickups where it fell: one on the spot, more in a ring at its movement radius.
    void createPickups();
    // Out of the adaptive music's alert table, when in it.
    void leaveMusicAlertTable();

    // Whether a linked animation of the type can start with the victim now:
    // the first pair of records (one for each side, at the same match index)
    // whose states, distances, facings, ground and room fit. Only then are
    // both actors' link data and the link timeout written.
    virtual bool canPlayLinkedAnim(ClCharacterObj* victim, int linkType);
    // This character's inputs and playing animations allow the record.
    bool canPlayLinkedAnim(const ClLinkedAnimRecord* record);
    // Whether a body of the radii can move from start to end in the world,
    // with this character's masks.
    bool CharacterStaysWithinWorld(ClVector3d start, ClVector3d end, float radiusXY, float radiusZ);
    // A move across a cliff volume: the cries, and for a character that is
    // not playable the timer to its death.
    virtual void updateCliffing(float deltaSec);

    // Whether the current behavior is the unarmed, primary weapon or net behavior.
    bool isInPlayerBehavior() const;
    // In a linked move: this character's behavior machine reset, and its partner's.
    void abortLink();
    // The AI's behavior machine left for its first state and reset; nothing without an AI.
    void resetBehaviorStackMachine();

    // This frame's alert bits; each fires once per change of state.
    void raiseAlerted();
    void raiseUnalerted();
    // Sends the alert events of the bits not already raised.
    void processOneShotScriptFlags();

    // The current state of the behavior machine, kept here by the machine; 0 without one.
    int getCurBehaviorType() const { return mCurBehaviorType; }
    // The AI's current behavior is BEHAVIOR_LINK, or a partner is named: the
    // link behavior names it on entry and forgets it on exit, and the machine
    // forgets it whenever another behavior becomes current.
    bool isInLinkedMove() const;
    ClCharacterObj* getLinkedMovePartner() const { return mpLinkedMovePartner; }
    // State changes of the current action machine, so that each attack state
    // is a new blow to the struck-by history; 0 without one.
    uint32_t getNumActionStateChanges() const;

    // Player characters override these.
    virtual bool isPlayable() const { return false; }
    virtual bool isHumanControlled() const { return false; }
    // The ladder, nettle wall, wire or roof being climbed; none for characters that cannot climb.
    virtual ClLadderObj* getLadderObj() const { return nullptr; }
    // The wire hung from and the roof scrambled up, when on one.
    ClLadderObj* mpHorizontalWireObj{};
    ClLadderObj* mpRoofLadderObj{};
    const ClVector3d& getPosition() const { return mLocation.mPosition; }
    // The point others aim at on the head: the figure's second collision box
    // (its only one when it has one), or its root bone without boxes; raised
    // by the enemy record's targeting offset.
    ClMatrix getHeadTarget() const;
    // A player character's control map turns the controller's state into
    // inputs; nothing without a map, while possessed or when the state
    // withdraws character control.
    void updateControlInputs(const ClControlState& state);

    // What the engine's players bind.
    ClGameCharacter* getEngineCharacter() { return &mEngineAdapter; }
    const ClGameCharacter* getEngineCharacter() const { return &mEngineAdapter; }

    ClSignalTranslator* mpControlTranslator{}; // player characters only
    ClAttributeObj* mpCarriedObject{};
    ClAttributeObj* mpWalkableObject{};
    // The heading relative to the walkable object's while on one.
    float mWalkableHeading{};
    ClAttributeObj* mpTargetOnObject{};
    ClAttributeObj* mpZLockTarget{};
    SYMBOL mCollectionName{};
    ClTickAttrib* mpTickAttrib{};
    ClDrawAttrib* mpDrawAttrib{};
    ClCollisionAttrib* mpCollisionAttrib{};
    ClFrameInitAttrib mFrameInitAttrib;
    ClExplodeAttrib mExplodeAttrib;
    ClTargetableAttrib mTargetableAttrib;
    ClActor* mpActor{};
    int mType{};
    const ClAttackRecord* mpAttackRecord{};
    // Flags, as plain bools.
    bool mbEnableAI{};
    bool mbCharacterAsWeaponOn{};
    bool mCharacterSeparationEnabled{};
    bool mCharacterSeparationNever{};
    bool mImmovable{};
    bool mOnGround{};
    bool mOnGroundBack{};
    bool mbCliffing{};
    // The edge being gone over: signed distance mI x + mJ y + mK z + mD.
    ClPlane mCliffPlane{};
    bool mbHangDown{};
    bool mbOnLedge{};
    // The ledge hung from, kept after the hang for the climb and drop.
    ClWorld::ClHangingEdge* getCurrHangingEdge() const { return mpCurrHangingEdge; }
    void setCurrHangingEdge(ClWorld::ClHangingEdge* edge) { mpCurrHangingEdge = edge; }
    ClWorld::ClHangingEdge* mpCurrHangingEdge{};
    bool mbPickupEnabled{};
    bool mbIgnorePlayers{};
    bool mbIgnoreEnemies{};
    bool mZooFlag{};
    bool mCrashMovement{};
    bool mbDotActive{};
    bool mbIsTargetable{};
    bool mbSauceInvulnerable{};
    bool mbVulnerableAiPlayer{};
    bool mbSpritePowerInvulnerable{};
    bool mbNotetrackInvulnerable{};
    bool mbDeflectAttack{};
    bool mbCounterProjectile{};
    bool mbDeflectForceRecoil{};
    bool mbUnstrikeable{};
    bool mbUnmagickable{};
    bool mKilledThisFrame{};
    bool mImmuneToEnviroDamage{};
    bool mbTeamAttackCharge{};
    bool mbTargetableByPlayers{};
    bool mbDamageModifierEnabled{};
    bool mGravityEnabled{};
    bool mCollideWithCliffs{};
    bool mDieWhenCrossingCliffs{};
    bool mFastCollisionEnabled{};
    bool mAirborne{};
    bool mbMakeTargetableOnDispossess{};
    bool mHasJumpTarget{};
    bool mHasJumpNavTarget{};
    bool mbTurnOffCollisionsOnDeath{};
    bool mWorldCollisionEnabled{};
    // During a linked move: gravity and world collision still apply.
    bool mLinkGravityEnabled{};
    bool mLinkWorldCollisionEnabled{};
    bool mbActionTicked{};
    bool mbDyingMessageSent{};
    bool mbUseSavedCamHeading{};
    bool mbWalking{};
    bool mbRunning{};
    bool mbIgnoreSprites{};
    bool mbHasDied{};
    bool mbResurrectOnDeath{};
    bool mRudiAnimationChange{};
    bool mbDefaultCharacterLOD = true;
    bool mbConfined{};
    uint32_t mExtraCollisionInclusionMask{};
    uint32_t mExtraCollisionExclusionMask{};
    uint32_t mExtraCollisionObjectInclusionMask{};
    uint32_t mExtraCollisionObjectExclusionMask{};
    // Set by the AI controller.
    ClActionStateMachine* mpCurActionStateMachine{};
    // Where the next action machine starts (null: its first state); cleared at every action exit.
    const char* mpInitialActionState = nullptr;
    ClCharacterStats mCharacterStats;
    int mCounterProjectileBoneIndex{};
    int mCounterProjectileOverride{};
    ClSteering mSteering;
    ClPerceptions mPerceptions;
    ClTargeting* mpTargeting{};
    ClCoverObj* mpCoverObj{};
    ClAttributeObj* mpOverridenTargetObj{};
    bool mbOverridenTargetIsDynamicChar = false;
    ClAttributeObj* mpPusher = nullptr;
    bool mPusherIsDynamicCharacter = false;
    float mSavedInputMag = 0.0f;
    float mSavedInputHeading = 0.0f;
    float mSavedCamHeading = 0.0f;
    int mRepeatedKillCount{};
    float mRepeatedKillTimer{};
    int mDrawLightMask{};
    int mWaterSloshSfxHandle{};
    int mWaterPfxHandle{};
    float mBreathCounter{};
    float mCliffTimer{};
    // From the AI's link timeout table when a linked move is decided.
    float mLinkTimeout{};
    // What the auto-traverse action plays: the record's id, the obstacle's
    // horizontal face normal, the walking form and the surface hit.
    uint8_t mAutoTraverseType{};
    ClVector3d mAutoTraverseNormal{0.0f, 0.0f, 0.0f};
    bool mbAutoTraverseWalking{};
    uint32_t mAutoTraverseSurfaceType{};
    ClStruckByHistory mStruckByHistory;
    ClVector3d mWorldVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mPrevWorldVelocity{0.0f, 0.0f, 0.0f};
    // Where a jump to a point lands: chosen by the character or by navigation.
    ClVector3d mJumpTarget{0.0f, 0.0f, 0.0f};
    ClVector3d mJumpNavTarget{0.0f, 0.0f, 0.0f};
    int mImmobilizedType{};
    int mDamageShield{};
    SYMBOL mPickupType{};
    int8_t mPickupCount = 1;
    float mDamageFactor = 1.0f;
    uint16_t mCliffableCollisionFlags{};
    int mInvulExcludeAttackMask{};
    int mInvulIncludeAttackMask{};
    int mDeflectExcludeAttackMask{};
    int mDeflectIncludeAttackMask{};
    int mCounterProjectileExcludeMask{};
    int mCounterProjectileIncludeMask{};
    int mUnstrikeableExcludeAttackMask{};
    int mUnstrikeableIncludeAttackMask{};
    int mReactToAttackMask{};
    int mComboMask{};
    static constexpr int scMaxSimulations = 2;
    int mNumSimulations{};
    int mSimulationIds[2] = {-1, -1};
    ClSightManager::QzObjectState mSightModeState{};
    ClVector3d mLastModulationColorPos{0.0f, 0.0f, 0.0f};
    ClVector3d mLastValidPosition{0.0f, 0.0f, 0.0f};
    ClCharacterObj* mpController{};
    ClCharacterObj* mpLastCharacterToStrikeMe{};
    float mLastCharacterToStrikeMeTime{};
    bool mLastCharacterToStrikeMeIsDynamic{};
    int miDotCount{};
    float mfDotInterval{};
    int miDotAmount{};
    float mfDotRnd{};
    int miDotPfxID{};
    float mfDotTimer{};
    ClAttributeObj* mpDotAttacker{};
    int maDotHandles[5]{};
    float mfHealthRegenTimer{};
    float mGravity{};
    ClAttributeObj* mpEncounterTarget{};
    bool mbEncounterTargetIsDynamicChar = false;
    int mBlockLevel{};
    float mBlockTimeout{};
    int mStunMask{};
    float mProjectileTimer{};
    int mMaxLoops{};
    int mNumQueuedLinkedMoves{};
    ClLinkAttemptParams maLinkedMoveQueue[scMaxLinkedMoves]{};
    ClCharacterObj* mpRider{};
    ClCharacterObj* mpMount{};
    int mMountBoneId{};
    float mDeathDelayTime{};
    float mfCliffVelModifier = 1.0f;
    float mStunTimer{};
    int myStruckAttackMask{};
    ClAIObj* mpAI;
    ClScriptObj* mpSpawner;
    ClScriptObj* mpCreator; // told of its alert events too
    const ClEnemyRecord* mpEnemyRecord;
    ClWeaponObj* mpWeapon[scWeaponCount];
    static constexpr int scMaxArmorPieces = 8;
    static constexpr int scMaxHeldProjectiles = 3;
    static constexpr int scMaxMountedOperators = 2;
    ClArmorPieceObj* mapArmorPieces[scMaxArmorPieces]{};
    ClHeldProjectileObj* mapHeldProjectiles[scMaxHeldProjectiles]{};
    ClMountedOperatorObj* mapMountedOperators[scMaxMountedOperators]{};
    int mNumArmorPieces = 0;
    int mNumHeldProjectiles = 0;
    int mNumMountedOperators = 0;
    bool mHasMeleeWeapon = false;
    bool mHasRangedWeapon = false;
    bool mHasButterFlyNet = false;
    int mCurBehaviorType;
    ClCharacterObj* mpLinkedMovePartner;
    int mLoopTimes;
    ClVector3d mCurVelocity;
    float mTimeInAir;
    bool mbPossessed;
    bool mbPureRudiCharacter;
    ClGameCharacter mEngineAdapter;
    // Set up by the character manager. Created at run time: it may be freed
    // while others still point at it.
    bool mIsDynamic;
    int mCharacterManagerHandle; // the slot's handle, the same width (no wrap before 2^31 creations)
    ClCharacterObj* mpNextActiveCharacter;
    ClCharacterObj* mpNextDeadCharacter;
    bool mbIsInActiveCharacterList;
    bool mbIsInDeadCharacterList;
    ClPersistentInput maPersistentInputs[scMaxPersistentInputs];
    int mNumPersistentInputs;
    unsigned int mNewOneShotScriptFlags;
    unsigned int mOldOneShotScriptFlags;
    // Attack turns: one that ignores a target's limit, or gave up its turn,
    // takes no part in them.
    bool mIgnoreMaxAttackers = false;
    bool mbGiveUpAttackCookie = false;
    // In the adaptive music's alert table: left on death and when freed.
    bool mbInMusicAlertTable = false;
    // Set by animation triggers for a linked move.
    bool mLinkSteeringEnabled = false;
    bool mLinkCollisionEnabled = false;
    float mLinkSteeringAngularOffsetDeg = 0.0f;
    // The object an ACTIVATE_OBJECT trigger tells.
    ClScriptObj* mpCurrentActivationObj = nullptr;

private:
    // Water surfaces: with a slosh sound, and still water.
    static constexpr unsigned int scSloshSurface = 15;
    static constexpr unsigned int scStillWaterSurface = 16;
    // The collision flag of water.
    static constexpr uint32_t scWaterFlag = 8;

    void updateVisibility();
    void stopSloshCue();
    void activateWeapons(bool on);
    void activateMountedOperators(bool on);
    // Steps of tickAction: what runs only for a real frame of a free
    // character, and the status part that always runs.
    void tickMovement(float deltaSec);
    void tickWater();
    // In water: the splash particle where a drop from above meets the water.
    void tickWaterParticle();
    void destroyWaterParticle();
    void tickBreath(float deltaSec);
    // Only face and navigation actions whose data ask for it steer.
    bool isSteeringChosen();
    // The queued linked moves in order until one starts.
    void tryQueuedLinkedMoves();
    // The inputs of the record a linked move with the victim was decided on.
    void setLinkRecordInputs(const ClAttributeObj* victim);
    void tickStatus(float deltaSec);
    bool handleFigureEvent(const ClMsgRuvoClient& msg);
    bool handleStruckByWeapon(const ClMsgStruckByWeapon& msg);
    void handleStruckByProjectile(const ClMsgStruckByProjectile& msg);
    // Through the figure's boxes along the flight, or at the projectile's point.
    void handleStruckByProjectile_Ruvo(const ClMsgStruckByProjectile& msg);
    void handleStruckByProjectile_Default(const ClMsgStruckByProjectile& msg);
    // Damage over time and facing after a projectile's blow.
    void afterProjectileBlow(const ClMsgStruckByProjectile& msg, STRUCK_RESULT result);
    // Bounds the headshot group's member list by the object's data.
    void warnHeadshotGroup();
    // The rest of a weapon hit that found a box: particles, damage over time, enchantment.
    void impactAfterWeaponHit(const ClMsgStruckByWeapon& msg, STRUCK_RESULT result, int obbIndex);
    void startEnchantment(ClCharacterObj* attacker, const ClWeaponObj* weapon);
    void handleExplosion(const ClMsgExplosion& msg);
    void handleStruck(const ClMsgStruck& msg);
    void handleStruckBySplashDamage(const ClMsgStruckBySplashDamage& msg);
    // A blow of the attacker's body (shoulder charge, bite): from its position.
    void bodyBlow(ClAttributeObj* attacker, int damage, const ClAttackRecord* record, int attackMask);
    void handleStruckByDevice(const ClMsgStruckByDevice& msg);
    void handleStruckByLinkAttack(const ClMsgStruckByLinkAttack& msg);
    void handleProjectileShotAt(const ClMsgProjectileShotAt& msg);
    void handleWeaponSwungAt(const ClMsgWeaponSwungAt& msg);
    // 0x400 when this character stands behind the object.
    int behindBit(const ClAttributeObj* object) const;
    // Splash damage of the attack from this character, as attacker and implement.
    void sendSplash(ClAttributeObj* to, const ClAttackRecord& record, int damage, int attackMask);
    // Block and evade inputs for a blow coming from the point.
    void warnedOfBlow(const ClVector3d& from, const ClAttackRecord& record, bool coneInclusive);
    void handleActionChange(const char* stateName, bool entered);
    // Whether the attack may hurt a side of that faction.
    bool passesGate(int faction, const ClAttackRecord* record) const;
    // The controller speaker of the player holding the character; 0 for none.
    static int speakerMask(const ClCharacterObj* character);
    // Starts or stops the sweeps or trails of the weapons at one bone.
    void visitWeaponsAtBone(bool collision, bool start, int bone);
    // Walks the visitor over what hangs below the character until a walk
    // completes, at most once for each attachment.
    template <typename Visitor> void killAttached(const char* what);
    void playFigureCue(const ClMsgRuvoClient& msg, bool routeToPlayer);
    ClAudio::ClCueParameters cueParameters(int surface, int bank, int cue) const;
};
