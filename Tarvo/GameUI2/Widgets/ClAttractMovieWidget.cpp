/*
 * Runs the attract movie as a timed cycle of idle, fade in, play and fade out. tick turns stage
 * and timer into the background's alpha, takes or gives back the clock freeze and audio pause by
 * that alpha, and last moves to the next stage once the timer is below zero. The world's occlusion
 * callback, added by activate, reads the same alpha. Members record what is currently held, so
 * deactivate, destruct and the destructor can give it back in any order without doing so twice.
 */
#include "Tarvo/GameUI2/Widgets/ClAttractMovieWidget.h"

#include <algorithm>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/FMV/InFmvSource.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameHID/QzDeviceEventHandler.h"
#include "Tarvo/GameUI2/ClShellMenuFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

using namespace QzWidgetBuild;

namespace
{
const char* const scMovieName = "Attract";
// PLAY waits this long before the first load, so at least one tick at full black comes ahead of
// it.
constexpr float scPlayDelay = 0.1f;
} // namespace

ClAttractMovieWidget::ClAttractMovieWidget() : mCallback(this, &ClAttractMovieWidget::isOccludingWorld)
{
    void* const buffer = ClMemory::allocate(scSourceBufferSize, 4096);
    // mpSource may stay null here: the stages still run then, and PLAY goes straight on to the
    // fade out.
    mpSource = buffer ? InFmvSource::createInstance(static_cast<unsigned char*>(buffer), scSourceBufferSize) : nullptr;
    if (!mpSource)
    {
        ClDevConsole::printf("ClAttractMovieWidget: {rERROR}: no memory for the movie player\n");
    }

    InHudElement* const background = elements().createImageWidget();
    mpBackground = widget<ClImageWidget>(background);
    if (mpBackground)
    {
        mpBackground->setColor(ClColor({0, 0, 0, 255}));
        mpBackground->setWidth(1.0f);
        mpBackground->setHeight(1.0f);
        mpBackgroundFade = decorate<ClColorModulationDecorator>(background);
        add(this, background, 0.0f, 0.0f, 0.0f, 0.0f);
        mpMovie = widget<ClFmvWidget>(elements().createFmvWidget());
        if (mpMovie)
        {
            mpMovie->setAllowScaling(true);
            mpMovie->setKeepAspectRatio(true);
            if (mpSource)
            {
                mpMovie->setSource(mpSource);
            }
            mpMovie->setVisible(false);
            add(mpBackground, mpMovie, 0.5f, 0.5f, 0.5f, 0.5f);
        }
    }
    if (ClTextWidget* const prompt = widget<ClTextWidget>(elements().createTextWidget()))
    {
        prompt->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        prompt->setString(QzMakeSymbol("XU_02_001"));
        prompt->setStyle(theme().getTextStyle());
        add(this, prompt, 0.5f, 1.0f, 0.5f, 0.9f);
    }
    add(this, ClShellMenuFactory::instance().createTitleLogo(), 0.5f, 0.5f, 0.5f, 0.3f);
    // The whole widget starts transparent and, after a delay of 5, comes up over 3, well inside
    // the idle time of 28.5.
    if (ClColorModulationDecorator* const fade = decorate<ClColorModulationDecorator>(this))
    {
        fade->setStartAlpha(0.0f);
        fade->setDelay(5.0f);
        fade->setAlphaModulation(1.0f, 3.0f);
    }
    setTimes(28.5f, 1.0f);
}

ClAttractMovieWidget::~ClAttractMovieWidget()
{
    release();
}

// The fade time is kept at 0.01 or more because tick divides by it. mTimer is not touched, so a
// new idle time counts from the next activate or the next return to IDLE.
void ClAttractMovieWidget::setTimes(float idle, float fade)
{
    mIdleTime = std::max(idle, 0.0f);
    mFadeTime = std::max(fade, 0.01f);
}

float ClAttractMovieWidget::getAlpha() const
{
    // tick stops updating the decorator at an alpha of 0.01 or less, so its last value may linger;
    // a hidden background therefore reports 0.
    if (!mpBackground || !mpBackground->isVisible())
    {
        return 0.0f;
    }
    return mpBackgroundFade ? mpBackgroundFade->getModulationAlpha() : 1.0f;
}

bool ClAttractMovieWidget::isOccludingWorld()
{
    return getAlpha() > 0.99f;
}

void ClAttractMovieWidget::occlude(bool occluding)
{
    // tick calls this every frame. The freeze id marks what is already held, so the freeze is
    // requested once, on the first opaque frame.
    if (occluding && mFreezeId == ClClock::NO_REQUEST)
    {
        if (!mbPausedAudio && !ClAudio::isMasterPaused())
        {
            ClAudio::masterPause(true);
            mbPausedAudio = true;
        }
        mFreezeId = ClClock::addFreezeRequest();
    }
    else if (!occluding)
    {
        release();
    }
}

void ClAttractMovieWidget::release()
{
    // Both parts test and then clear their own mark, so a second call does nothing.
    if (mFreezeId != ClClock::NO_REQUEST)
    {
        ClClock::removeFreezeRequest(mFreezeId);
        mFreezeId = ClClock::NO_REQUEST;
    }
    // Only the pause this widget took: another's master pause stays.
    if (mbPausedAudio)
    {
        ClAudio::masterPause(false);
        mbPausedAudio = false;
    }
}

void ClAttractMovieWidget::activate()
{
    ClEmptyWidget::activate();
    mTimer = mIdleTime;
    // The flag keeps a repeated activate from adding the callback twice.
    if (!mbOcclusionAdded)
    {
        ClWorld::addOcclusionCallback(&mCallback);
        mbOcclusionAdded = true;
    }
    QzDeviceEventHandler::setDisableMask(1);
}

void ClAttractMovieWidget::deactivate()
{
    ClEmptyWidget::deactivate();
    // The freeze and the audio pause end before the main menu is brought up, so the menu does not
    // start under them.
    release();
    if (mbOcclusionAdded)
    {
        ClWorld::removeOcclusionCallback(&mCallback);
        mbOcclusionAdded = false;
    }
    QzDeviceEventHandler::setDisableMask(0);
    static const ClHashedString sMainMenu("mainmenu");
    QzHudManagement::activateElementSubtree(sMainMenu, QzHudManagement::PRIORITY_MENU);
    QzHudManagement::pushFocusRequest(sMainMenu, 1);
}

void ClAttractMovieWidget::destruct()
{
    // The HUD is ending: give everything back, but bring no menu up.
    release();
    // Still set only if deactivate has not run since activate; after a normal close the disable
    // mask was already reset and is left alone.
    if (mbOcclusionAdded)
    {
        ClWorld::removeOcclusionCallback(&mCallback);
        mbOcclusionAdded = false;
        QzDeviceEventHandler::setDisableMask(0);
    }
    if (mpMovie)
    {
        // The movie widget lets go of the source before it is destroyed, or it would keep a
        // dangling pointer.
        mpMovie->setSource(nullptr);
    }
    if (mpSource)
    {
        // The source was created from a ClMemory buffer, so its destructor is called directly and
        // delete is not used.
        mpSource->~InFmvSource();
        mpSource = nullptr;
    }
    ClEmptyWidget::destruct();
}

void ClAttractMovieWidget::tick(float machineDelta, float gameDelta)
{
    ClEmptyWidget::tick(machineDelta, gameDelta);
    float alpha = 0.0f;
    switch (mStage)
    {
    case FADE_IN:
        // With a fade time of 1, a timer at 0.75 gives alpha 0.25 here and 0.75 in FADE_OUT.
        alpha = std::clamp((mFadeTime - mTimer) / mFadeTime, 0.0f, 1.0f);
        break;
    case PLAY:
        alpha = 1.0f;
        break;
    case FADE_OUT:
        alpha = std::clamp(mTimer / mFadeTime, 0.0f, 1.0f);
        break;
    case IDLE:
        break;
    }
    if (mpBackground)
    {
        mpBackground->setVisible(alpha > 0.01f);
        if (alpha > 0.01f)
        {
            if (mpBackgroundFade)
            {
                mpBackgroundFade->setAlphaModulation(alpha, 0.0f);
            }
            if (mpMovie)
            {
                mpMovie->setVisible(mStage == PLAY);
            }
        }
    }
    // Comes after the background's alpha and visibility are set, so freeze and pause follow this
    // tick's picture.
    occlude(isOccludingWorld());

    // Counted on machine time: the game clock is frozen by this widget itself while the movie
    // plays, and a countdown on it would stall.
    mTimer -= machineDelta;
    if (mTimer >= 0.0f)
    {
        return;
    }
    switch (mStage)
    {
    case IDLE:
        mStage = FADE_IN;
        mTimer = mFadeTime;
        break;
    case FADE_IN:
        mStage = PLAY;
        mTimer = scPlayDelay;
        break;
    case PLAY:
    {
        // The timer stays below zero while the movie runs, so this case is entered every tick. An
        // empty filename means not loaded yet: load and stay. Otherwise stay until playback has
        // finished, then fall through to the fade out.
        const char* const name = mpSource ? mpSource->getFilename() : nullptr;
        if (mpSource && (!name || !*name))
        {
            if (mpSource->loadByName(scMovieName))
            {
                if (mpMovie)
                {
                    mpMovie->resetLayout();
                }
                break;
            }
        }
        else if (mpSource && !mpSource->getPlaybackFinished())
        {
            break;
        }
        // Played to its end, or it cannot play at all: a failed load would
        // otherwise be tried again every frame with the world hidden.
        if (mpSource && (!name || !*name))
        {
            ClDevConsole::printf("ClAttractMovieWidget: {yWARNING}: cannot play the movie {g%s}\n", scMovieName);
        }
        else if (!mpSource)
        {
            ClDevConsole::printf("ClAttractMovieWidget: {yWARNING}: no movie player: the movie is skipped\n");
        }
        if (mpSource)
        {
            // The next round loads the movie again only if the filename is empty by then.
            mpSource->unload();
        }
        mStage = FADE_OUT;
        mTimer = mFadeTime;
        break;
    }
    case FADE_OUT:
        mStage = IDLE;
        mTimer = mIdleTime;
        break;
    }
}
