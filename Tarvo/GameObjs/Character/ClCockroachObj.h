#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

class ClAttackRecord;
class ClCamera;
class ClCollisionAttrib;
class ClDrawAttrib;
class ClRuvoActor;
class ClTickAttrib;
struct ClAnimTriggerData;

enum COCKROACH_ANIM_TYPE
{
    COCKROACH_ANIM_IDLE = 0,
    COCKROACH_ANIM_WALK = 1,
    COCKROACH_ANIM_RUN = 2,
    COCKROACH_ANIM_DIE = 3,
    NUM_COCKROACH_ANIMS = 4,
};

// A critter that crawls on any surface, walks or runs to where its script
// sends it, bites characters that come close and dies to a projectile.
// Weapon swings pass it by.
class ClCockroachObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClCockroachObj();

    void teleported() override;
    bool handleMessage(const ClMsg* msg) override;
    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // Its figure from the actor data of the collection; the first is unused.
    void initializeBySymbol(SYMBOL unused, SYMBOL containerId);
    ClMatrix getProjectileTarget() const;
    void setAnim(COCKROACH_ANIM_TYPE animType, int transitionTime, char cycleType, float timeFactor, bool looping);
    // Axes from the up and forward vectors at the position.
    void buildMatrix(const ClVector3d& vPos, const ClVector3d& vFwd, const ClVector3d& up);
    void alert();
    void die();
    void fadeOut();
    void death();

    void tickAction(float deltaSec);
    void tickCollision(float deltaSec);
    void tickBuild(float deltaSec);
    void draw(ClCamera& camera, int planeFlags);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);

    void updateAI(float deltaSec);
    void updateObjectiveAI(float deltaSec);
    void updateMovementCollision(float deltaSec);
    void updateCharacterCollision(float deltaSec);
    // Particles on note tracks, loose or riding on the bone; always true.
    bool handleAnimTrigger(const ClAnimTriggerData* pTriggerData, int boneIndex, int animId);

    // Script methods: (collection names) the figure; (type, id) one animation,
    // a type outside the table refused with a line; the objective, or none;
    // the alert distance.
    void sauCockroachInit();
    void sauSetAnimId();
    void sauSetObjective();
    void sauSetAlertRange();
    // Binds the methods in the loaded script image; nothing without one.
    static void registerScriptMethods();

    ClTickAttrib* mpTickAttrib = nullptr;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    ClCollisionAttrib* mpCollisionAttrib = nullptr;
    int mDrawLightMask = 0;
    ClRuvoActor* mpRuvoActor = nullptr;
    bool mbActionTicked = false;
    bool mbOnWall = false;
    ClVector3d mWallNormal{0.0f, 0.0f, 0.0f};
    ClVector3d mLastPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mWorldVelocity{0.0f, 0.0f, 0.0f};
    ClScriptObj* mpObjectiveObj = nullptr;
    float mObjectiveTimer = 0.0f;
    bool mbDying = false;
    bool mbAlerted = false;
    float mAlertedTimer = 0.0f;
    int mAnimIds[NUM_COCKROACH_ANIMS] = {};
    const ClAttackRecord* mpAttackRecord = nullptr;
    COCKROACH_ANIM_TYPE mCurAnimId = NUM_COCKROACH_ANIMS;
    float mfAlertRange = 0.0f;
    float mLastStruckPlayerTimer = 0.0f;

private:
    void releaseAttributes();
    void refreshAttributes();
};
