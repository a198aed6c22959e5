// The sprite capture game's sound: the loops started with the game, the
// painting sound's volume that follows the brush, and the cues of a round.
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <cmath>
#include <cstring>

#include "QzEngine/EngineGUI/QzHudSound.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scQuietest = -50.0f;
} // namespace

// --- sound ---

void ClSpriteCaptureWidget::initSound()
{
    // A handle that is still held is kept, so a second call can't allocate another cue; a failed
    // allocation leaves 0, which tickSound() and bumpPaintSound() skip.
    if (mpLoopRecord && !mLoopingAudioHandle)
    {
        mLoopingAudioHandle = ClAudio::allocateCue(mLoopCueParams);
        if (mLoopingAudioHandle)
        {
            // Set before the cue is keyed on, so the loop starts at its quietest.
            ClAudio::setCueVolume(mLoopingAudioHandle, scQuietest, scQuietest);
            ClAudio::keyOnCue(mLoopingAudioHandle);
        }
    }
    mTargetVolume = scQuietest;
}

void ClSpriteCaptureWidget::tickSound(float dt)
{
    if (!mLoopingAudioHandle)
    {
        return;
    }
    if (!ClAudio::isCuePlaying(mLoopingAudioHandle))
    {
        ClAudio::keyOnCue(mLoopingAudioHandle);
    }
    float leftVolume = 0.0f, rightVolume = 0.0f;
    ClAudio::getCueVolume(mLoopingAudioHandle, leftVolume, rightVolume);
    const float current = 0.5f * (leftVolume + rightVolume);
    // Rises at 200 a second and falls at 20: from -50 towards -20 with dt 0.05 it steps to -40,
    // -30 and -20, and then, with the target back at scQuietest, sinks by 1 a tick.
    float next = current < mTargetVolume ? current + 200.0f * dt : current - 20.0f * dt;
    next = next < scQuietest ? scQuietest : next;
    if (current >= mTargetVolume)
    {
        mTargetVolume = scQuietest;
    }
    next = next > 0.0f ? 0.0f : next;
    ClAudio::setCueVolume(mLoopingAudioHandle, next, next);
}

void ClSpriteCaptureWidget::bumpPaintSound()
{
    if (!mLoopingAudioHandle)
    {
        return;
    }
    float leftVolume = 0.0f, rightVolume = 0.0f;
    ClAudio::getCueVolume(mLoopingAudioHandle, leftVolume, rightVolume);
    const float target = 0.5f * (leftVolume + rightVolume) + 10.0f;
    // Each call asks for 10 above the current volume, up to -1: from -5 the target is -1, not 5.
    mTargetVolume = target > -1.0f ? -1.0f : target;
}

void ClSpriteCaptureWidget::shutDownSound()
{
    if (mLoopingAudioHandle)
    {
        ClAudio::keyOffCue(mLoopingAudioHandle);
        ClAudio::releaseCue(mLoopingAudioHandle);
    }
    // Cleared so a later initSound() allocates again and a repeated call releases nothing.
    mLoopingAudioHandle = 0;
}

void ClSpriteCaptureWidget::playSound(const ClAudioHookRecord* record)
{
    if (record)
    {
        QzHudSound::add(unsigned(record->getBankId()), unsigned(record->getCueId()), unsigned(record->getPriority()));
    }
}
