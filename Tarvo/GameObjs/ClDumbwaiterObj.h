#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Explicit.h"

class ClCamera;
class ClDrawAttrib;
class ClTickAttrib;
class ClWorldPropObj;

// The dumbwaiter mini-game: the player hauls a lift box up its shaft by
// pulling two ropes in turn. It owns the hoist's physics (progress, speed,
// drag and a short sink at each step), a fixed camera pushed while active,
// the box and rope props, and the winch and hit sounds; "Tick" goes to its
// script every frame.
class ClDumbwaiterObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scTickPhase = 4;
    static constexpr float scSinkTime = 0.1f;
    static constexpr float scSinkRate = 0.04f;
    static constexpr float scSinkStep = 0.05f;
    static constexpr float scFirstSink = 0.03f;
    static constexpr int scPullParticle = 1208;
    // The persistent-input source of the mini-game's input.
    static constexpr int scInputSource = 5;

    ClDumbwaiterObj();

    void removeAllAttributesAndServices() override;
    void activate() override;
    void deactivate() override;

    // The dumbwaiter in use; null while none is active.
    static void setCurrentDumbwaiter(ClDumbwaiterObj* dumbwaiter) { smpCurrentDumbwaiter = dumbwaiter; }
    static ClDumbwaiterObj* getCurrentDumbwaiter() { return smpCurrentDumbwaiter; }

    // One good pull.
    void incrementProgress();
    void allowEarlyExit(bool allowed) { mbEarlyExitAllowed = allowed; }
    void playWinchSound() { playSound(mWinchSoundBankID, mWinchSoundCueID); }
    void resetProgress();
    void activateCamera();
    void deactivateCamera();
    void playSound(int bank, int cue);
    void updateProp();
    void tick(float deltaSec);
    void draw(ClCamera& camera, int planeFlags);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* pPossibleLights);

    void sauActivate() { activate(); }
    void sauDeactivate() { deactivate(); }
    void sauPutPlayerInMinigame();
    void sauRemovePlayerFromMinigame();
    void sauGetProgress();
    void sauGetElapsedTime();
    void sauGetLastDT();
    void sauSetPosAndFacing();
    void sauSetMaxHeight();
    void sauSetProps();
    void sauSetSoundIndices();
    void sauPlayHitSound() { playSound(mHitSoundBankID, mHitSoundCueID); }
    void sauShouldHit();
    void sauShouldEarlyExit();
    static void registerScriptMethods();

    ClCamComponent_Explicit mCam;
    ClVector3d mCamPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mCamForward{1.0f, 0.0f, 0.0f};
    int mTimePropAnimStart = 0;
    int mTimePropAnimEnd = 1;
    int mWinchSoundBankID = -1;
    int mWinchSoundCueID = -1;
    int mHitSoundBankID = -1;
    int mHitSoundCueID = -1;
    float mProgress = 0.0f;
    float mRopeTarget = 0.4f;
    float mRopeOffset = 0.4f;
    float mTimeElapsed = 0.0f;
    float mLastDeltaSec = 0.0f;
    float mMinCamZ = 0.0f;
    float mMaxCamZ = 1.0f;
    float mMaxSpeed = 0.5f;
    float mAcceleration = 0.1f;
    float mSpeed = 0.0f;
    float mDrag = 4.5f;
    float mSinkTracker = 0.0f;
    float mSinkTimer = 0.0f;
    ClTickAttrib* mpTickAttrib = nullptr;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    int mDrawLightMask = 0;
    ClWorldPropObj* mpDumbwaiterProp = nullptr;
    ClWorldPropObj* mpLeftRopeProp = nullptr;
    ClWorldPropObj* mpRightRopeProp = nullptr;
    ClMatrix mLeftRopeMatrix;
    ClMatrix mRightRopeMatrix;
    bool mbEarlyExitAllowed = false;
    // Only the level "MansionD" slows the top of its hoist.
    bool mbSlowReveal = false;

    static ClDumbwaiterObj* smpCurrentDumbwaiter;

private:
    // The rope's matrix when it is set and of one sub-object.
    static bool ropeMatrix(const ClWorldPropObj* rope, float lift, ClMatrix& out);
    static void setRopeActive(ClWorldPropObj* rope, bool active);
};
