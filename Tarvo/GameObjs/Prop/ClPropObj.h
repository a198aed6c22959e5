#pragma once
#include "QzEngine/Game/Objects/ClExplodeAttrib.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/GameObjs/ClObjectStats.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameObjs/ClStruckByHistory.h"

class ClAttackRecord;
class ClPhysicsAttrib;
class ClCamera;
class ClCollisionAttrib;
class ClMsg;
class ClMsgExplosion;
class ClMsgStruck;
class ClMsgStruckByDevice;
class ClMsgStruckByProjectile;
class ClMsgStruckByShoulderCharge;
class ClMsgStruckBySplashDamage;
class ClMsgStruckByWeapon;
class ClMsgTarget;
class ClDrawAttrib;
class ClPropInstance;
class ClPropRecord;
struct ClProp;
class ClTickAttrib;

// The base of the level's scripted props: the prop's record and box, its tick
// and draw registrations while active, the nearest-light mask and the ground's
// modulation colour, the strike rules and the hit points. The kinds give the
// asset, the drawing, the ticks and what destruction looks like.
// Hit points and who may strike: one byte of flags (the low four bits carry
// nothing) and the meta attack bits that may hit.
class ClPropStats : public ClObjectStats
{
public:
    enum : uint8_t
    {
        ePlayer1CanHit = 0x80,
        ePlayer2CanHit = 0x40,
        eEnemiesCanHit = 0x20,
        eNPCsCanHit = 0x10
    };

    ClPropStats() { reset(); }
    void reset() override;

    bool canHit(uint8_t flag) const { return (mFlags & flag) != 0; }
    void setCanHit(uint8_t flag, bool on);

    uint8_t mFlags = 0;
    uint32_t mAttacksThatHitMask = 0;
};

// Stats a level script gives the prop.
struct ClPropElsRecord
{
    float mMaxHitPoints = 0.0f;
    float mPointsReward = 0.0f;
    float mExperienceReward = 0.0f;
    bool mCrashable = false;
};

// The name, collection and collision type an init native starts with.
struct ClPropInitParams
{
    SYMBOL mName;
    SYMBOL mCollection;
    int mCollisionType;
};

// An animation request kept while the animated kinds are being posed.
struct ClDeferredAnimParams
{
    bool mAnimRequested;
    int mAnimId;
    int mTransitionTime;
    char mCycleType;
    float mTimeFactor;
    bool mLooping;
    unsigned int mSegmentMask;
};

class ClPropObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    // Tick phases the prop's ticks run in.
    enum eTickPhase
    {
        eTickInitial = 1,
        eTickAction = 2,
        eTickCollision = 3,
        eTickBuild = 5,
        eTickFinal = 6
    };

    ClPropObj();

    void teleported() override;
    // While possessed every message is swallowed; "DeathFade" ends the fade.
    bool handleMessage(const ClMsg* msg) override;
    void updateMatrix(const ClMatrix& matrix) override;
    void removeAllAttributesAndServices() override;
    void reset() override;
    // Registers the ticks and the draw (a sphere of the box); nothing when active.
    // Without a free attribute in a pool the prop goes without it, with a log line.
    void activate() override;
    void deactivate() override;

    // The kind's assets, the record under the collection's name, the collision
    // shape (0 none, 1 box, 2 mesh) and the record's box.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType);

    virtual void setAssetCollection(SYMBOL) {}
    virtual void setIlluminationTargets(float, float, float) {}
    virtual void draw(ClCamera&, int) {}
    virtual void possess() { mbPossessed = true; }
    virtual void dispossess() { mbPossessed = false; }
    virtual void handleDeathFade() { deactivate(); }
    // Struck when the explosion's radius reaches the collision volume; only an
    // active destructible prop with one.
    virtual void handleExplosion(const ClMsgExplosion* msg);
    virtual void tickInitial(float);
    // Turns the prop by the record's rotation velocity.
    virtual void tickAction(float dt);
    virtual void tickCollision(float) {}
    virtual void tickBuild(float) {}
    // Advances the struck-by history's clock.
    virtual void tickFinal(float dt);

    // An instance of the prop in level memory, or null (with a log line) when
    // that memory is full.
    static ClPropInstance* newPropInstance(ClProp* prop);
    // Draws the instance with the draw attribute's colour, alpha and switches.
    static void drawInstance(ClPropInstance& instance, const ClDrawAttrib& attrib, ClCamera& camera,
                             const ClMatrix& matrix, const ClVector3d& position, int lightMask, int flags,
                             const ClMatrix* subobjMatrices);

    // The mask of the (at most three) nearest offered lights.
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    // The ground's colour under the prop once it moved; (1, 0, 1) without ground.
    void updateModulationColor();

    // Whether the attacker's side and the attack's meta bits may hit the prop;
    // the implement plays no part.
    bool canBeStruckByAttack(const ClAttributeObj* attacker, const ClAttributeObj* implement,
                             const ClAttackRecord* record, int metaAttackMask) const;
    // True when the strike was accepted, whether or not it did damage. The
    // attack mask argument is not used: the record's is.
    virtual bool struck(const ClAttributeObj* attacker, const ClAttributeObj* implement, int damage,
                        const ClAttackRecord* record, int attackMask, int metaAttackMask);
    bool handleStruck(const ClMsgStruck* msg);
    bool handleStruckByWeapon(const ClMsgStruckByWeapon* msg);
    bool handleStruckByProjectile(const ClMsgStruckByProjectile* msg);
    bool handleStruckBySplashDamage(const ClMsgStruckBySplashDamage* msg);
    bool handleStruckByShoulderCharge(const ClMsgStruckByShoulderCharge* msg);
    bool handleStruckByDevice(const ClMsgStruckByDevice* msg);
    bool handleTarget(const ClMsgTarget* msg);
    // The explode sounds and "PropDestroyed"; the prop stops being a target and
    // gives its collision volume back (deferred: this runs inside strikes).
    void handleDestroyedProp();
    // The collision volume of the collision type: 1 an oriented box of the
    // prop's box, 2 the first non-empty collision mesh of `prop`'s objects
    // (else the last's; without `prop` it becomes type 1); mask 8.
    void setUpCollisionVolume(const ClProp* prop);
    // Takes the collision volume out of its manager and back to the pool.
    void releaseCollisionAttrib(bool deferred);
    void sauDisableCollision() { releaseCollisionAttrib(false); }

    // What a kind does once destroyed; nothing in the base. Both arguments are
    // ignored by every kind.
    virtual void handleStruckAndDestroyedProp(const ClVector3d&, float) {}
    // The point projectiles aim at: the matrix moved in local space by the
    // record's offset, else the prop's matrix.
    ClMatrix getProjectileTarget() const;

    // Maximum into the first argument, current into the second.
    void getHitPoints(int& maximum, int& current) const;
    // Strike flags (players 1 and 2, enemies, NPCs), meta attack bits 2, 3, 9,
    // 0 and 8, and reactability.
    void setModifiers(bool player1, bool player2, bool enemies, bool npcs, bool meta2, bool meta3, bool meta9,
                      bool meta0, bool meta8, bool reactable);
    // Adds to the hit points up to the maximum; a negative amount may take
    // them below 0 without destroying the prop. Raises "PropHealed".
    void heal(int amount);
    // Values below 0 leave that one as it is; raises "PropHealed".
    void changeHitPoints(int maximum, int current);
    // Full hit points again; destructible and targetable when they are 1 or more.
    void resurrect();
    // Hit points from a float maximum, truncated; destructible and targetable
    // when that is 1 or more.
    void setPropStats(float maxHitPoints, float pointsReward, float experienceReward, bool crashable);

    // A death fade of the draw alpha over `duration`; at its end the prop gets
    // "DeathFade". Nothing when the service pool is full.
    void fadeOut(float duration, float alphaStart, float alphaFinal);

    // Duration, start and final alpha.
    void sauFade();
    // Maximum hit points, points and experience rewards (floats), crashable.
    void sauSetPropStats();
    void sauSetCrashable();
    void sauManuallyDestroy() { handleStruckAndDestroyedProp(ClVector3d(0.0f, 0.0f, 0.0f), 0.0f); }
    void sauSetPlayerOnlyStrikable();

    // The record's particle ids, -1 without a record.
    void sauGetOnStrikePfxId();
    void sauGetOnDamagePfxId();
    void sauGetOnDestroyPfxId();
    void sauGetOnIdlePfxId();

    // The animated kinds' "sauSetAnim" parameters: animation, transition time,
    // cycle type, time factor, looping; every segment.
    static ClDeferredAnimParams readScriptAnimParams();
    // The init natives' first parameters: name, collection, collision type.
    static ClPropInitParams readScriptInitParams();
    // Takes a rigid body out of the physics manager and back to its pool.
    static void releasePhysics(ClPhysicsAttrib*& attrib);
    // Clears the wait and resumes the script when it waits on an animation.
    void resumeScriptIfWaiting(bool& waiting);
    // A fixed colour (its three low bytes, red lowest) for the draw; -1 none.
    void applyFixedModulationColor(int colour);

    // Shared with the breaking kinds: the sounds of a record's pair, played when
    // both values are above 0.
    void playSoundPair(int bank, int cue);

    ClTickAttrib* mpTickAttrib;
    ClDrawAttrib* mpDrawAttrib;
    ClCollisionAttrib* mpCollisionAttrib;
    ClExplodeAttrib mExplodeAttrib;
    ClTargetableAttrib mTargetableAttrib;
    ClMatrix mPrevMatrix;
    int mFrameDrawLightMask;
    int mCollisionType;
    const ClPropRecord* mpRecord;
    ClVector3d mLocalOffset;
    ClVector3d mExtents;
    float mRadius;
    bool mIsMultiProp; // drawn as objects with matrices of their own
    uint8_t mSurfaceType;
    SYMBOL mCollectionName;
    bool mbPossessed;
    bool mIsDestructible;
    bool mIsTargetable;
    bool mIsInvulnerable;
    bool mPlayerOnlyStrikable;
    bool mbIsReactable;
    ClStruckByHistory mStruckByHistory;
    ClPropElsRecord mPropElsRecord;
    ClPropStats mPropStats;
    ClVector3d mLastModulationColorPos;
};

// The record's meta attack mask, 0 without a record.
unsigned int QzGetMetaAttackMask(const ClAttackRecord* record);
