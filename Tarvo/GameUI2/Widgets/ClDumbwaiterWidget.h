#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGestureFeedbackWidget.h"

class ClAnimationWidget;
class ClTextWidget;
class ClTextureAsset;

// The controller motion of the dumbwaiter and shake-off mini-games: bobbing
// pictures of the Wii Remote and Nunchuk, or of the thumbsticks on a Classic
// Controller, stepped on game time.
class ClDumbwaiterWidget : public ClWidget
{
public:
    // The picture groups, by controller.
    static constexpr int scGroupSticks = 0;
    static constexpr int scGroupNunchuk = 1;
    static constexpr int scMaxAnimations = 4;

    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    // The widget's own flag stays: the pictures of the controller in use show.
    void setVisible(bool visible) override;
    ClHashedString getElementType() const override { return scType; }
    static ClDumbwaiterWidget* findInstance(InHudElement* element) { return QzFindElement<ClDumbwaiterWidget>(element); }
    static inline const ClHashedString scType{"dumbwaiter"};

    void initialize(bool shakeOff);
    ClAnimationWidget* createAnimation(ClTextureAsset* first, ClTextureAsset* second, float width, float height,
                                       float x0, float y0, float x1, float y1, bool leaf);
    // The shake-off indicator shows for 5 s of game time after each request.
    void setWiggleIndicatorActive(bool active);
    void initText();

    bool mShakeOff = false;
    float mSecondsPerFrame = 0.3f;
    float mElapsed = 0.0f;
    ClTextWidget* mpExitLabel = nullptr;
    ClEmptyWidget* mpCenterLeaf = nullptr;
    bool mWiggleActive = false;
    float mWiggleTimeout = -1.0f;

private:
    void place(ClAnimationWidget* animation, int group, float x, float y);
    void hideAll();
    ClAnimationWidget* maAnimations[scMaxAnimations] = {};
    int mAnimationCount = 0;
};

// True unless the first controller is a Classic Controller.
bool isNunchuck();
