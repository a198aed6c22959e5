#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"
#include "Tarvo/StateMachine/ClStateInstanceData.h"
#include "Tarvo/StateMachine/InStateCode.h"

class ClAttributeObj;
class ClCamComponentStack;
class ClItemRecord;
class ClWeaponRecord;

// The code of BEHAVIOR_AIMED_WEAPON states: the aiming camera, the ranged
// weapon's ammunition types with their counts and the selection among them.
class ClBehaviorPlayerRanged final : public InStateCode
{
public:
    void enter(ClStateMachine* machine) override;
    void tick(ClStateMachine* machine, float dT) override;
    void exit(ClStateMachine* machine, int) override;

    static void initWeaponMode(ClStateMachine* machine);
    static void exitWeaponMode(ClStateMachine* machine);
    static void updateWeaponMode(ClStateMachine* machine);
    static void saveCurAmmoType(ClStateMachine* machine);
    static void loadCurAmmoType(ClStateMachine* machine);

    // The aim ray from the reticle's place on screen, always 100 units long.
    static void calculateTargetRay(ClStateMachine* machine, ClVector3d& vTargetNear, ClVector3d& vTargetFar);
    // The ray cut at the first obstacle.
    static void collideTargetRay(ClStateMachine* machine, const ClVector3d& vTargetNear, ClVector3d& vTargetFar);
    // The targetable object in the wedge along the ray nearest it in angle
    // (within the enemy record's acquire angle); the first found on a tie.
    static ClAttributeObj* findTargetObject(ClStateMachine* machine, const ClVector3d& vTargetNear,
                                            const ClVector3d& vTargetFar);
    // The aiming camera's yaw and pitch from the aim inputs; the character
    // faces the target point and its upper body pitches toward it.
    static void updateCameraAndPlayerFacing(ClStateMachine* machine, float dT, const ClVector3d& vTargetPos);
    static bool isTargetable(ClStateMachine* machine, ClAttributeObj* object);

    // The one aiming stack of every character, from "SlingshotCamera".
    static ClCamComponentStack& getCameraStack();
};

// Other code reads these fields of the current visit (the firing code of the
// character, the jack-swing target): they keep their order and meaning.
class ClBehaviorPlayerRangedInstanceData final : public ClStateInstanceData
{
public:
    static constexpr int scAmmoTypes = 3;

    void initialize(const ClStateData*) override;

    float mCameraHeading = 0.0f;
    float mCameraPitch = 0.0f;
    bool mCameraIsValid = false;
    bool mReticleVisible = false;
    const ClWeaponRecord* mpWeaponRecord = nullptr;
    const ClItemRecord* mpItemRecords[scAmmoTypes] = {};
    uint32_t mUnlockedAmmoMask = 0;
    int mCurAmmoType = 0;
    ClAttributeObj* mpTargetObj = nullptr;
    bool mTargetIsValid = false;
    bool mShowStoneWidget = false;
    bool mTargetRayValid = false;
    ClVector3d mTargetRayNear{0.0f, 0.0f, 0.0f};
    ClVector3d mTargetRayFar{0.0f, 0.0f, 0.0f};
    // Whether this visit pushed the shared stack.
    bool mPushedCamera = false;
};
