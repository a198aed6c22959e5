#pragma once
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCharacterObj;

// The subject a camera without one takes: the first human-controlled character.
ClCharacterObj* QzDiscoverSubject();

// The follow camera of normal play: on a ring round a point above the
// character, orbiting under the camera stick, swinging behind on request,
// rising back to its height and pulled in front of walls.
class ClCamComponent_Standard3rdPerson : public ClCamComponent
{
public:
    ClCamComponent_Standard3rdPerson(SYMBOL name, ClCamComponentStack* owner);
    // Level memory is reused without destructors: the manager's lists are
    // emptied at unload, and a destroyed component takes its listener out.
    ~ClCamComponent_Standard3rdPerson() override;

    void onInitialize() override;
    void onActivate(const ClCameraParams& in, ClCameraParams& out) override;
    void onDeactivate(ClCameraParams&, ClCameraParams&) override {}
    void onCameraTick(const ClCameraParams& in, ClCameraParams& out) override;
    // Characters only; other objects are ignored.
    void setCameraSubject(ClAttributeObj* subject) override;
    void buildFromRecord(const ClCameraRecord* record) override;
    void setFirstFrame() override { mFirstActiveFrame = true; }

    void onInputUpdate(const ClControlState& state);
    bool collideWithWorld(const ClCameraParams& in, ClCameraParams& out);
    bool onFirstFrame(const ClVector3d& lookAt, ClCameraParams& out, const ClCameraParams& in);

    // The controls the first player's state last gave, shared by every instance.
    static void resetControls();

    ClMethodListener<ClControlState, ClCamComponent_Standard3rdPerson> mInputListener;
    ClMatrix mMyLastFrameWorldMatrix;
    ClCharacterObj* mCameraSubject = nullptr;
    float mPrimeHeight = 5.0f;
    float mOverViewHeight = 5.0f;
    float mCurrentHeight = 0.0f;
    float mMinHeight = 0.0f;
    float mMaxHeight = 0.0f;
    float mOuterRadius = 13.0f;
    float mInnerRadius = 13.0f;
    float mRotationSpeed = 0.0f;
    float mPitchSpeed = 0.0f;
    float mMaxFollowSpeed = 24.0f;
    float mMaxRotationSpeed = 6.0f;
    float mMaxAllowableDistanceFromSubj = 30.0f;
    float mRotationAcceleration = 19.0f;
    float mRotationDeceleration = 15.0f;
    float mCollisionRadius = 1.0f;
    bool mDoLerpFirstFrame = false;
    bool mFirstActiveFrame = true;
    bool mCollidedLastFrame = false;
    bool mRudiLerpEnabled = false;
    bool mSnapBehindCamSubject = false;
    bool mCameraSetUpSnap = false;
    float mSnapTime = 0.0f;
    float mSnapElapsedTime = 0.0f;
    // The camera row's default, for a component that no row configured.
    float mDampenedSpeed = 0.5f;
    ClVector3d mStartSnapLocation = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mFinalSnapLocation = ClVector3d(0.0f, 0.0f, 0.0f);
    float mTimeSinceAirborne = 0.0f;
    bool mPreviouslyAirborne = false;
    bool walkMode = false;

    static float msfCameraPitch;
    static float msfCameraRotate;
    static bool msbSnapCameraBehind;
    static bool sbInvertCameraRotationX;
    static bool sbInvertCameraRotationY;
};
