#pragma once
#include "QzMath/ClVector2d.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/QzBE.h"

class ClAudioEffectsAssetWii;

// A reverb preset's six values as the effects asset holds them.
struct ClAudioReverb
{
    QzBE<float> mPreDelay;
    QzBE<float> mTime;
    QzBE<float> mColoration;
    QzBE<float> mDamping;
    QzBE<float> mCrosstalk;
    QzBE<float> mMix;
};
static_assert(sizeof(ClAudioReverb) == 24);

// The master output: speaker mode, volume, reverb preset and listener.
class ClAudioMachineMaster
{
public:
    enum EnSpeakerMode
    {
        SPEAKER_DEFAULT = 0,
        SPEAKER_MONO = 1,
        SPEAKER_STEREO = 2,
        SPEAKER_SURROUND = 3,
    };
    static constexpr int scPresetSize = 92;

    static bool initialize();
    static void reset();
    static void postReset();
    static void terminate();
    static void setSpeakerMode(EnSpeakerMode mode);
    static EnSpeakerMode getSpeakerMode();
    // dB; the DSP's master volume follows the left value.
    static void setVolume(const ClVector2d& volume);
    static const ClVector2d& getVolume();
    static void setReverb(const ClAudioReverb* reverb);
    static void setReverb(const ClAudioEffectsAssetWii* asset, int presetId);
    static const ClAudioReverb* getReverb();
    static void setListener(const ClVector3d& position, const ClVector3d& up, const ClVector3d& forward);
    static const ClVector3d& getListenerPosition();
};
