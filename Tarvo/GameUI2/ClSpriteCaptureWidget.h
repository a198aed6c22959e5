#pragma once
#include <cstdint>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class Cl3dWidget;
class ClAudioHookRecord;
class ClCapturableObj;
class ClCursorAnchor;
class ClImageWidget;
class ClParticleWidget;
class ClRuvoActor;
class ClParentAnchor;
class ClSpriteCaptureRecord;
class ClStopWatchWidget;
class ClTextWidget;
class ClTextureAsset;
class ClTranslateDecorator;
class ClSpriteCaptureWidget;

// The paint of the capture game: two masks that take turns being read and
// written by the spreading step, and the wet trail. All of it is exact integer
// arithmetic, so one script of strokes gives the same masks bit for bit.
class ClSpriteCaptureCanvas
{
public:
    static constexpr int scSize = 128;
    static constexpr int scPixels = scSize * scSize;
    // Two points a stage; a set-up with more is cut to this many.
    static constexpr int scMaxTargets = 256;

    struct ClTarget
    {
        float mX, mY; // canvas pixels
        int mPixel;   // index into a mask, -1 for a point off the picture (always a miss)
    };

    void clear();
    // The targets of a set-up; a point outside [0, 1) on either axis counts as a
    // miss and is logged. Answers the number of stages.
    int loadTargets(const ClSpriteCaptureRecord* record);
    // A round stamp of radius `radius` centred at pixel (x, y): the draw and the
    // fill mask gain it, the trail a quarter of it. Border pixels stay untouched.
    void stamp(int x, int y, float radius, int drawMask, int fillMask);
    // Mask `fillMask` gains the blurred neighbourhood of `drawMask`; the trail
    // fades by one.
    void spread(int drawMask, int fillMask, float speed);
    // Targets whose pixel in `mask` holds paint.
    int countHits(int mask) const;
    // Distance in pixels from (x, y) to the nearest target, -1 without targets.
    float closestTargetDistance(float x, float y) const;
    // The single-precision test: hits > 0.95 x 2N.
    static bool isWon(int hits, int stages) { return float(hits) > 0.95f * float(2 * stages); }

    const uint8_t* mask(int index) const { return maMasks[index & 1]; }
    const uint8_t* trail() const { return maTrail; }
    int getTargetCount() const { return mTargetCount; }
    const ClTarget& getTarget(int index) const { return maTargets[index]; }

private:
    uint8_t maMasks[2][scPixels] = {};
    uint8_t maTrail[scPixels] = {};
    ClTarget maTargets[scMaxTargets] = {};
    int mTargetCount = 0;
};

// The back button ends the game.
class ClSpriteCaptureAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    void setSpriteCaptureWidget(ClSpriteCaptureWidget* widget) { mpMiniGame = widget; }
    static inline const ClHashedString scType{"spritecapture"};

    ClSpriteCaptureWidget* mpMiniGame = nullptr;
};

// The sprite-capture painting game: a page slides in with the netted
// creature's model, the player paints over its picture with the stick or the
// pointer while the paint spreads, and covering the set-up's target points
// before the stop watch runs out captures the creature.
class ClSpriteCaptureWidget : public ClWidget
{
public:
    enum eGameState
    {
        GAME_PREP = 0,
        GAME_ENTER = 1,
        GAME_PRE_PLAY = 2,
        GAME_PLAY = 3,
        GAME_WIN = 4,
        GAME_WIN_DISCUSS = 5,
        GAME_LOSS = 6,
        GAME_PREP_EXIT = 7,
        GAME_EXIT = 8,
    };

    ClSpriteCaptureWidget();
    ~ClSpriteCaptureWidget() override;

    static ClSpriteCaptureWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClSpriteCaptureWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"spritecapture"};

    void destruct() override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;

    // The creature of the running game; null when none runs.
    static ClCapturableObj* smpSprite;
    static bool isGameActive() { return smpSprite != nullptr; }
    // Opens the game on the named "spritecapture" element; without one (or
    // without its masks) the creature is told at once that it was caught.
    static void startSpriteCaptureGame(ClCapturableObj* sprite);

    void setSprite(ClCapturableObj* sprite);
    // Ends the game; the creature learns whether it had been won.
    void exit(bool);
    void tickInput(const ClControlState& state);

    eGameState getGameState() const { return mGameState; }
    bool isWon() const { return mbWon; }
    bool hasMasks() const { return mapAlphaMaskAsset[0] && mapAlphaMaskAsset[1] && mpSnailTrailMask; }
    const ClSpriteCaptureCanvas& getCanvas() const { return mCanvas; }
    ClTextureAsset* getMaskTexture(int index) const { return mapAlphaMaskAsset[index & 1]; }
    ClTextureAsset* getTrailTexture() const { return mpSnailTrailMask; }
    int getDrawMaskIndex() const { return mCurDrawMask; }
    int getFillMaskIndex() const { return mCurFillMask; }
    ClStopWatchWidget* getStopWatch() const { return mpTimer; }
    ClParentAnchor* getBrushAnchor() const { return mpBrushAnchor; }
    ClParticleWidget* getParticleWidget() const { return mpParticleWidget; }
    const ClMatrix& getWingMatrix() const { return mWingMatrix; }
    void getMargins(float& left, float& right, float& top, float& bottom) const
    {
        left = mLeftMargin;
        right = mRightMargin;
        top = mTopMargin;
        bottom = mBottomMargin;
    }

    // One frame of play: paint with the machine delta, then spread and test.
    void paint(float dt);
    void fillSprite();

private:
    void initCanvas();
    void clearMasks();
    // Writes the canvas into the three textures.
    void uploadMasks();
    void setMargins();
    void tickGamePlay(float machineDt, float gameDt);
    void showSpriteModel(bool show);
    // The wing bone's matrix with the record's placement; false (and `out`
    // untouched) while the model or its skeleton has no such bone.
    bool wingMatrix(ClMatrix& out) const;
    ClRuvoActor* wingActor() const;
    void notifySprite(bool won);
    void showBrushes(bool up, bool down);
    void showNavigation(bool show);
    void initSound();
    void tickSound(float dt);
    void bumpPaintSound();
    void shutDownSound();
    void playSound(const ClAudioHookRecord* record);
    bool usesPointer() const;

    const ClAudioHookRecord* mpLoopRecord = nullptr;
    const ClAudioHookRecord* mpSuccessRecord = nullptr;
    const ClAudioHookRecord* mpFailRecord = nullptr;
    ClAudio::ClCueParameters mLoopCueParams;
    int mLoopingAudioHandle = 0;
    float mTargetVolume = -50.0f;
    eGameState mGameState = GAME_PREP;
    float mGameTimer = 0.0f;
    float mXaxis = 0.0f;
    float mYaxis = 0.0f;
    float mLeftMargin = 0.0f;
    float mRightMargin = 0.0f;
    float mTopMargin = 0.0f;
    float mBottomMargin = 0.0f;
    ClTextureAsset* mpSpritePic = nullptr;
    ClTextureAsset* mpMtPagePic = nullptr;
    uint16_t mSpriteWidth = ClSpriteCaptureCanvas::scSize;
    uint16_t mSpriteHeight = ClSpriteCaptureCanvas::scSize;
    ClTextureAsset* mapAlphaMaskAsset[2] = {};
    ClTextureAsset* mpSnailTrailMask = nullptr;
    ClStopWatchWidget* mpTimer = nullptr;
    ClParentAnchor* mpBrushAnchor = nullptr;
    ClCursorAnchor* mpBrushCursorAnchor = nullptr;
    ClImageWidget* mapBrushWidget[2] = {};
    bool mBrushDown = false;
    ClTranslateDecorator* mpTransDec = nullptr;
    int mCurDrawMask = 0;
    int mCurFillMask = 1;
    float mBlurSpeed = 0.2f;
    bool mbWon = false;
    int mNumStages = 0;
    const ClSpriteCaptureRecord* mpSpriteCaptureRecord = nullptr;
    Cl3dWidget* mp3dSprite = nullptr;
    ClParticleWidget* mpParticleWidget = nullptr;
    // The sprite's wing effect follows this bone of the model; the last place
    // it had stays while the skeleton lacks it.
    mutable ClMatrix mWingMatrix;
    ClCamera mCamera;
    ClTextWidget* mpSpriteNameWidget = nullptr;
    ClTextWidget* mpSpriteTypeWidget = nullptr;
    InHudElement* mpPaintText = nullptr;
    InHudElement* mpBackText = nullptr;
    ClMethodListener<ClControlState, ClSpriteCaptureWidget> mInputListener{this, &ClSpriteCaptureWidget::tickInput};
    bool mbListening = false;
    ClSpriteCaptureCanvas mCanvas;
};
