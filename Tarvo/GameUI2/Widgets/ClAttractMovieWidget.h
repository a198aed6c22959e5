#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Signals/Callbacks/ClBoolCallback.h"

class ClColorModulationDecorator;
class ClFmvWidget;
class ClImageWidget;
class InFmvSource;

// The title screen's attract movie: idle, fade in, play, fade out, on machine
// time. While its black background is opaque the world is not drawn, the game
// clock is frozen and audio is paused; closing it hands over to the main menu.
class ClAttractMovieWidget : public ClEmptyWidget
{
public:
    enum eAttractStage
    {
        IDLE = 0,
        FADE_OUT = 1,
        PLAY = 2,
        FADE_IN = 3,
    };
    static constexpr unsigned int scSourceBufferSize = 4u << 20;

    ClAttractMovieWidget();
    ~ClAttractMovieWidget() override;
    ClAttractMovieWidget(const ClAttractMovieWidget&) = delete;
    ClAttractMovieWidget& operator=(const ClAttractMovieWidget&) = delete;
    static ClAttractMovieWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClAttractMovieWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"attractmovie"};

    void activate() override;
    void deactivate() override;
    void destruct() override;
    void tick(float machineDelta, float gameDelta) override;

    void setTimes(float idle, float fade);
    float getAlpha() const;
    bool isOccludingWorld();
    eAttractStage getStage() const { return mStage; }
    float getTimer() const { return mTimer; }
    bool holdsFreeze() const { return mFreezeId != ClClock::NO_REQUEST; }

private:
    // Gives back the freeze, the audio pause and the occlusion it took.
    void release();
    void occlude(bool occluding);

    eAttractStage mStage = IDLE;
    float mTimer = 0.0f;
    float mIdleTime = 28.5f;
    float mFadeTime = 1.0f;
    ClClock::RequestId mFreezeId = ClClock::NO_REQUEST;
    bool mbPausedAudio = false;
    bool mbOcclusionAdded = false;
    InFmvSource* mpSource = nullptr;
    ClImageWidget* mpBackground = nullptr;
    ClColorModulationDecorator* mpBackgroundFade = nullptr;
    ClFmvWidget* mpMovie = nullptr;
    ClBoolCallbackObj<ClAttractMovieWidget> mCallback;
};
