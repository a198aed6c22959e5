#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClHashedString.h"

class ClCharacterObj;
class ClDrawAttrib;
class ClTextureAsset;
class ClTickAttrib;
class ClWeaponRecord;

// A weapon a character wields: held on a bone, its blade swept between the
// last frame's pose and this one's into struck-by-weapon messages, its trail,
// its mode effect and the flight of a dropped weapon.
class ClWeaponObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scNumTrailIDs = 3;
    // Objects the blade can strike.
    static constexpr uint32_t scObjectInclusionMask = 0x2D0F;
    // Attack-mask bit of a strike from behind.
    static constexpr int scFromBehindMask = 0x400;
    // Ticks a pending stop waits.
    static constexpr int scPendingFrames = 3;
    static constexpr float scFlightTime = 1.5f;
    static constexpr float scGravity = 32.2f;
    static constexpr float scPickupDistance = 20.0f;

    enum eState
    {
        HELD = 0,
        DROPPED = 1,
        DROPPED_AS_PICKUP = 2,
        PICKUP = 3
    };
    enum WEAPON_MODE
    {
        WM_IGC = 0,
        WM_IDLE = 1,
        WM_COMBAT = 2,
        WM_DEFENSIVE = 3
    };

    ClWeaponObj();

    virtual void setAssetCollection(SYMBOL collection);
    virtual SYMBOL getAssetCollection() const { return mCollectionName; }
    // Kinds that tick only on demand take and give back their tick here.
    virtual void addTickAttribHint() {}
    virtual void removeTickAttribHint() {}
    virtual void tickAction(float deltaSec);
    virtual void tickBuild(float deltaSec);
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // Only a new collection starts the weapon afresh.
    void initializeBySymbol(SYMBOL name, SYMBOL collection);
    // A name missing from the weapon table leaves the weapon without a record.
    void setWeaponDBName(const char* name);
    const ClWeaponRecord* getRecord() const { return mpRecord; }

    void addTickAttrib();
    void removeTickAttrib();
    ClTickAttrib* getTickAttrib() const { return mpTickAttrib; }

    // Onto the wielder's bone for the bone enumeration id; a bone the figure
    // lacks holds the weapon at the wielder's own transform.
    void hold(ClCharacterObj* wielder, int boneId);
    void setWeaponMode(WEAPON_MODE mode);

    // The wielder's animation switches. A weapon without a record neither
    // sweeps nor starts a trail.
    void startWeaponCollision();
    void stopWeaponCollision();
    void stopWeaponCollisionPending() { mWeaponCollisionPendingFrames = scPendingFrames; }
    void startWeaponTrail();
    void stopWeaponTrail();
    void stopWeaponTrailPending() { mWeaponTrailPendingFrames = scPendingFrames; }
    bool isWeaponCollisionOn() const { return mbWeaponCollisionOn; }
    int getTrailHandle() const { return mTrailHandle; }

    // A flight that ends in the weapon's destruction.
    void drop();
    // A flight onto a spot near the wielder, where it can be picked up.
    void dropAsPickup();
    void pickUp();
    void detach();
    void randomizeAngularBallistics();
    eState getState() const { return mState; }
    // The wielder's bone enumeration it hangs on.
    int getBoneId() const { return mBoneId; }

    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    int getFrameDrawLightMask() const { return mFrameDrawLightMask; }

    // The holding (or last holding) character; a run-time character is
    // checked first and forgotten once freed.
    ClCharacterObj* getWielder();
    void setWielder(ClCharacterObj* wielder);
    // Empties every slot of the wielder that names this weapon.
    void clearWielderSlots();
    // Outside 0 to 2 the old value stays, with a log line.
    void setWeaponTrailID(int id);
    int getWeaponTrailID() const { return mWeaponTrailID; }
    void setBloodParticleIdOverride(int id) { mBloodParticleIdOverride = id; }
    int getBloodParticleIdOverride() const { return mBloodParticleIdOverride; }
    // The effects of the idle (0) and the combat (1) modes.
    int getPfxID(int mode) const { return mode == 0 ? mIdlePfxID : mCombatPfxID; }

    // Object name and collection name.
    void sauWeaponInit();
    // The weapon table's row name.
    void sauSetWeaponDBName();

    // The four methods every weapon kind binds under its class name.
    template <typename T> static void registerWeaponMethods(const char* className)
    {
        static const ClScriptMethodEntry<T> scaMethods[] = {
            {"sauSetPosition", &T::sauSetPosition},
            {"sauSetRotation", &T::sauSetRotation},
            {"sauWeaponInit", &T::sauWeaponInit},
            {"sauSetWeaponDBName", &T::sauSetWeaponDBName},
        };
        QzBindScriptMethods(className, scaMethods);
    }

    // Named ids are looked up once; tests reset them.
    static void resetNamedIds();

    // Raised at each swing's start: every swing is a new attack instance.
    uint32_t mWeaponCollisionCount = 0;

protected:
    // Back to the draw manager's pool, unregistered first when `registered`; null after.
    static void releaseDrawAttrib(ClDrawAttrib*& attrib, bool registered);
    void tickWeaponCollision(float deltaSec);
    void tickWeaponTrail(float deltaSec);
    void tickWielderLogic(float deltaSec);
    // One sweep of the blade from the ends p0, p1 to c0, c1.
    void handleCollisionTest(const ClVector3d& p0, const ClVector3d& p1, const ClVector3d& c0, const ClVector3d& c1,
                             float radius);
    ClVector3d generateValidPickupLocation();
    bool generateValidPickupLocation(float angleDeg, float distance, ClVector3d& out);
    // The launch of a flight from the current position.
    void startFlight(const ClVector3d& velocity, eState state);

    const ClWeaponRecord* mpRecord = nullptr;
    ClTickAttrib* mpTickAttrib = nullptr;
    SYMBOL mCollectionName = SYMBOL_NULL;
    ClTextureAsset* mpWeaponTrailTextures[scNumTrailIDs] = {};
    ClMatrix mPrevMatrix;
    int mFrameDrawLightMask = 0;
    bool mbWeaponCollisionOn = false;
    ClCharacterObj* mpWielder = nullptr;
    bool mbWielderIsDynamic = false;
    int mBoneId = 0;
    int mWeaponTrailID = 0;
    int mTrailHandle = -1;
    float mTimeSinceLastTrailSample = 0.0f;
    int mBloodParticleIdOverride = 0;
    int mIdlePfxID = 0;
    int mCombatPfxID = 0;
    int mPfxID = 0;
    uint32_t mPfxHandle = 0;
    int mWeaponCollisionPendingFrames = 0;
    int mWeaponTrailPendingFrames = 0;
    eState mState = HELD;
    float mStateTimer = 0.0f;
    ClVector3d mInitialPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mInitialVelocity{0.0f, 0.0f, 0.0f};
    ClVector3d mRotationAxis{0.0f, 0.0f, 1.0f};
    float mAngularVelocity = 0.0f;
    float mTotalTime = 0.0f;
};
