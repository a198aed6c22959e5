#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"

class ClAttackRecord;
class ClCamera;
class ClCharacterObj;
class ClDrawAttrib;
class ClCollisionAttrib;
struct ClCollisionArg;
class ClProjectileRecord;
class ClPropAsset;
class ClSpawnerObj;
class ClTextureAsset;
class ClTickAttrib;

// The base of every thrown or fired projectile. Only the projectile manager
// makes them, in place in its pool; a small state machine ticked in the
// collision phase flies it, and once it reports done the manager ends it.
class ClProjectileObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    enum FLIGHT_STATE : int32_t
    {
        STATE_FLYING = 0,
        STATE_ATTACHED = 1,
        STATE_STUCK = 2,
        STATE_SECONDARY_DELAY = 3,
        STATE_SECONDARY_ENDURE = 4,
        STATE_EXPLODED = 5,
        STATE_DONE = 6,
    };

    // The tick phase projectiles fly in (the collision phase).
    static constexpr int scTickPhase = 3;
    // Grace time out of the camera's view before a projectile that asks for it ends.
    static constexpr float scFrustumGrace = 0.25f;
    static constexpr float scSecondaryPulse = 0.125f;
    // Sub-objects of a missile that breaks into pieces.
    static constexpr int scMaxSubobjs = 8;

    ClProjectileObj();
    // The manager ends each projectile in its own area.
    virtual ~ClProjectileObj() = default;

    void destroy() override;
    bool handleMessage(const ClMsg* msg) override;
    void initializeAttributes() override;
    void removeAllAttributesAndServices() override;
    void updateMatrix(const ClMatrix& matrix) override;

    // False when the record's attack id names no attack record: nothing is set
    // up and the projectile must not fly.
    virtual bool setup(ClAttributeObj* pFirer, const ClMatrix& startMat, ClAttributeObj* pTargetObj,
                       const ClProjectileRecord* pProjRecord, ClPropAsset* pMissileAsset, float missileAssetScale,
                       float overrideSpeed, float overrideRange, int overrideFactionId, ClTextureAsset* pDecalTexture,
                       float fDecalSize, float fDecalLiveTime, float fDecalFadeTime);
    virtual ClVector3d getVelocity() const { return mVelocity; }
    virtual void tick(float dt);
    // False when no launch solution could be found (the shot is refused).
    virtual bool calculateTrajectory() = 0;
    // True on a hit this step.
    virtual bool checkCollision(float dt) = 0;
    virtual void updatePosition(float dt) = 0;
    // What a hit found by the query does; the base does nothing.
    virtual void handleCollision(float dt, ClCollisionArg& arg);
    // The impact; no struck object for a world hit.
    virtual void strike(ClAttributeObj* pStruckObj, int collisionSurfaceType);
    // The base part of a deflection; each class turns its velocity after it.
    virtual void deflect(const ClVector3d& collisionNormal, float deltaRatio);
    // The missile body, tinted by the ground below it.
    virtual void draw(ClCamera& camera, int planeFlags);
    // The pose the missile model is drawn in, from the world matrix.
    virtual void orientMissileBody(ClMatrix& orientationMat);

    void setMissileAsset(ClPropAsset* asset);
    // A missile of 2 to 8 sub-objects breaks into pieces.
    bool hasPieces() const { return mNumSubobjs >= 2 && mNumSubobjs <= scMaxSubobjs; }

    // One ring of area damage around the projectile.
    void strike_HandleAOE(ClAttributeObj* pStruckObj, int attackMask, float radius, float damage, int metaAttackMask);
    void stick()
    {
        mState = STATE_STUCK;
        mDone = false;
    }
    void detach();
    // The impact of a projectile that stays on a bone of what it struck, at
    // `relativeMatrix` from the bone.
    void strike(ClAttributeObj* pStruckObj, int bone, const ClMatrix& relativeMatrix);
    // The missile breaks into its sub-objects, each a piece of the shared pool.
    void goToPieces();
    // Breaks the missile and throws the pieces along `dir`.
    void blowUp(const ClVector3d& dir);
    void onDeflect() const;
    // A counter: a new projectile fired back at this one's firer (type 0 or an
    // unknown type keeps this record); this one ends on its next tick.
    ClProjectileObj* switchTargetOnDeflect(ClCharacterObj* pDeflectingChar, const ClMatrix& startMat,
                                           int projectileType);
    // Lets characters target the projectile.
    void registerTargetableAttrib();
    void startFlyParticle();
    // False once the projectile has been out of the game camera's view for its grace time.
    bool checkFrustumVisibility(float dt);

    ClAttributeObj* getTargetObj() const;
    ClAttributeObj* getFirer();
    float getLength() const;
    bool isSticky() const;
    void setDone() { mState = STATE_DONE; }
    void setTimeLeft(float t) { mMaxLifeTime = mTotalTimeElapsed + t; }
    void clearTargetObj();

    // Aiming helpers shared by the projectile classes.
    void getInaccuracy(float& heightError, float& rangeError) const;
    // `inaccurateDest` may be `dest` itself.
    void getInaccurateDest(const ClVector3d& start, const ClVector3d& dest, ClVector3d& inaccurateDest) const;
    static bool getPredictedPosition(const ClVector3d& targetPosition, const ClVector3d& sourcePosition,
                                     const ClVector3d& targetVelocity, float speed, ClVector3d& out);
    static void calculateDeflectedVelocity(const ClVector3d& velocity, const ClVector3d& collisionNormal,
                                           ClVector3d& unitResult);
    // The unit vector; a zero vector stays zero.
    static ClVector3d unitOf(const ClVector3d& v)
    {
        ClVector3d u = v;
        normalize3d(u);
        return u;
    }
    static bool isFinite(const ClVector3d& v);
    // Looks along -Y: X = side, Y = -forward, Z = up of the flight.
    void setOrientationFromVelocity(const ClVector3d& position, const ClVector3d& velocity);

    ClDrawAttrib* mpDrawAttrib;
    float mTimeElapsed;
    float mMaxTravelTime;
    float mMaxLifeTime;
    float mTotalTimeElapsed;
    bool mDone;
    bool mbHasDeflected;
    bool mbImpactPositionValid;
    float mTimeToLiveOutsideFrustum;
    ClPropInstance mMissileBody;
    float mMissileAssetScale;
    ClLinkedList mPieceList;
    int mNumSubobjs;
    ClMatrix maSubobjMatrices[scMaxSubobjs];
    ClVector3d mLastModulationColorPos;
    float mSpeed;
    float mRange;
    ClTextureAsset* mpDecalAsset;
    float mDecalSize;
    float mDecalLiveTime;
    float mDecalFadeTime;
    ClCollisionAttrib* mapDontCollideWith[2];
    int mCollisionMask;
    int mFactionId;
    float mDamageModifier;
    const ClProjectileRecord* mpProjectileRecord;
    const ClAttackRecord* mpAttackRecord;
    float mAOERadius;
    int mAOEDamage;
    ClAttributeObj* mpFirer;
    bool mbFirerIsDynamicChar;
    ClSpawnerObj* mpSpawnerForFirer;
    int mParticleHandle;
    ClTargetableAttrib mTargetableAttrib;
    ClVector3d mImpactPosition;
    FLIGHT_STATE mState;
    ClAttributeObj* mpTargetObj;
    ClTickAttrib* mpTickAttrib;
    float mTimer;
    float mDamageTimer;
    int mSoundHandle;
    ClPropAsset* mpMissileAsset;
    // The flight: where it started, where it heads, where it was the step
    // before, the launch velocity and the velocity now.
    ClVector3d mStartPos;
    ClVector3d mDestPos;
    ClVector3d mLastPos;
    ClVector3d mInitialVelocity;
    ClVector3d mVelocity;

protected:
    // The trajectory's first step: a step of a millionth of a second.
    static constexpr float scFirstStep = 0.000001f;

    // The hit query of a point moving from `from` to `to` this frame: the
    // nearest contact only, handled at once. True on a hit.
    // With `sphere`, a ball of `radius` instead of a point.
    bool checkPointCollision(float dt, const ClVector3d& from, const ClVector3d& to, bool sphere = false,
                             float radius = 0.0f);
    // A hit query from `from` to `to` past the firer, over the objects of `mask`.
    void fillHitQuery(ClCollisionArg& arg, const ClVector3d& from, const ClVector3d& to, uint32_t mask) const;
    // The hit handling the point, ballistic and shaft classes share.
    void handlePointCollision(ClCollisionArg& arg, bool withRadius);
    // The destination rule, the heading towards it and the launch solution
    // (the point and shaft classes); `predict` leads a moving character.
    // False when the solution is not finite.
    bool launchTowardsDestination(bool predict, ClVector3d& destPos, ClVector3d& initialVelocity,
                                  ClVector3d& velocity);
    // Starts a particle system at the projectile (lifetime of its own); 0 when none.
    unsigned int startParticle(int systemId) const;
    // Stops the held particle; soft lets it die out.
    void endParticle(bool soft);
    // The flight cue keyed on, while the record names one.
    void startFlightSound();
    // Only while flying: the flight cue near the listener, moved with the projectile.
    void updateAudio();
    // The spinning pose of the point, ballistic and shaft classes.
    void orientSpinning(ClMatrix& orientationMat, bool deflected) const;
    // The ballistic and shaft pose: spinning with a spin, else the base pose
    // moved back by half the length while attached.
    void orientLongMissile(ClMatrix& orientationMat);
    // The sub-objects' world matrices from the object's.
    void placeSubobjects();
    // Bit 0x400 when the projectile lies behind the object.
    int behindBit(const ClAttributeObj* object) const;
};
