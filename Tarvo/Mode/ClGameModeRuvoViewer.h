#pragma once
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClVector3d.h"
#include "Tarvo/Mode/ClGameMode.h"

class ClRuvoActor;

// What the character viewer reads from player 1's controls each update.
struct ClRuvoViewerControls
{
    float mRightX = 0.0f, mRightY = 0.0f;
    float mLeftX = 0.0f, mLeftY = 0.0f;
    bool mbMoveUp = false, mbMoveDown = false;
    bool mbLightTweak = false;
    bool mbAddInstance = false, mbRemoveInstance = false;
    bool mbSlowMotion = false;
    bool mbResetCamera = false;
};

// The character viewer's free camera: pitch and yaw in degrees, moved along
// its own axes by the sticks.
struct ClRuvoViewerCamera
{
    void initialize(const ClVector3d& position);
    void tick(float dt, const ClRuvoViewerControls& controls);

    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    float maDirection[2] = {0.0f, 0.0f};
    float mMoveForwardBackwardSpeed = 60.0f;
    float mMoveLeftRightSpeed = 20.0f;
    float mMoveUpDownSpeed = 20.0f;
    float mTurnUpDownSpeed = 40.0f;
    float mTurnLeftRightSpeed = 90.0f;
    int mIsTurnUpDownInverted = 0;
    ClVector3d* mpFollowPosition = nullptr;
    ClCamera mCamera;
};

// The character viewer (viewer name "ruvo"): one figure, named by the
// development variable "VIEWER_RUVO", loaded with its animations and textures
// from loose files, under two adjustable lights, seen through a free camera.
// It never finishes.
class ClGameModeRuvoViewer : public ClGameMode
{
public:
    enum eAsset
    {
        eAnimationList,
        eModel,
        eTexture,
        eGloss,
        eHead,
        eHeadGloss,
        eEnvironmentMap,
        eEnvironmentMask,
        eAssetCount
    };

    void enter() override;
    bool tick() override;

    // The file each asset came from ("" when none was found) and its bytes.
    static const char* getAssetFile(eAsset asset);
    static bool hasAsset(eAsset asset);
    static float getAmbientLevel();
    static float getSunLevel();
    static const ClRuvoViewerCamera& getCamera();
    // One frame of the stick's effect on the lights (light-tweak mode).
    static void tweakLights(const ClRuvoViewerControls& controls);

    // The figure shown, once its animation list, model and texture made one.
    static const ClRuvoActor* getFigure();

    // The lines of the figure text, top down.
    struct ClFigureText
    {
        static constexpr int scMaxLines = 64;
        static constexpr unsigned int scLineSize = 64;
        char maLines[scMaxLines][scLineSize];
        int mCount;
    };
    static void buildFigureText(ClFigureText& text);

private:
    static void updateLights();
    static void drawFigureText();
    static void loadAssets(const char* name, const char* animationName);
    static void onControls(const ClControlState& state);
};
