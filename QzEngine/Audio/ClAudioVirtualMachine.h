#pragma once
#include "QzMath/ClVector3d.h"

class ClAudioCue;
class ClAudioEffectsAssetWii;
struct ClAudioEnvelope;

// Reports of the audio machine to the sound interface, by the owner's machine
// handle. Cues go as machine cue handles (0 for none).
class InResultHandler
{
public:
    virtual ~InResultHandler() = default;
    virtual void setCueHandle(int handle, int cue) = 0;
    virtual void setCueSegmentHandle(int handle, int cue, int status) = 0;
    virtual void setSegmentSegmentHandle(int handle, int cue) = 0;
    virtual void setSegmentTrackCount(int handle, int count) = 0;
    virtual void setSegmentTrackCategoryId(int handle, int track, int categoryId) = 0;
    virtual void setCueIsIdle(int handle, bool idle) = 0;
    virtual void setCuePlayTime(int handle, int sampleCount, int sampleRate) = 0;
    virtual void setCueSampleRate(int handle, int rate) = 0;
    virtual void setCueSegmentStatus(int handle, int status, int localSampleCount, int sampleRate, int sampleCount) = 0;
    virtual void setSegmentMarker(int handle, float value, int type, int subtype, int a, int b, int c) = 0;
};

// The layer between the sound interface and the console mixer's voices: small
// commands on machine cues, each naming the cue (its handle) and the owner's
// machine handle; a cue that is 0, stale or owned by another handle reaches
// nothing. It owns the pools, the wave memory, the master output and the back
// end, and starts, resets, ticks and stops them in a fixed order.
class ClAudioVirtualMachine
{
public:
    static constexpr int scMachineCues = 80;
    static constexpr int scWaveCues = 80;
    static constexpr int scSegmentCues = 6;
    static constexpr int scVoices = 80;
    static constexpr int scSegmentAllocated = 1;
    static constexpr int scSegmentRefused = 4;

    // What the distance stage works from (positional cues and segments).
    struct ClTickCue3dParams
    {
        ClVector3d mPosition;
        ClVector3d mListenerPosition;
        ClVector3d mListenerTranslation;
        ClVector3d mListenerRight;
        ClVector3d mListenerForward;
        float maVolume[2];
        float mInnerRadius;
        float mFalloff;
        float mPanAngle;
        float mSpare;
        float maAttenuationScale[2];
        float maListenerAttenuation[2];
        int mCue;
        int mHandle;
        int mPriorityClass;
        bool mbScale;
        bool mbSpare;
        bool mbInverted;
        bool mbSilent;
    };

    static bool initialize(InResultHandler* handler);
    static void reset();
    static void postReset();
    static void terminate();
    static void tick();
    static bool isInitialized();

    static void setMasterVolume(float left, float right);
    static void setSpeakerMode(int mode);
    static void setListener(const float* position, const float* up, const float* forward);
    static void setReverb(const ClAudioEffectsAssetWii* asset, int presetId);
    static bool allocateWaveMem(int size, int& offset);
    static void resetWaveMemOffset(int offset);

    static void allocateCueWave(int handle, int channels, int sampleRate, int dataSize, int unused0, int unused1,
                                int cueId, int waveOffset, int priority, bool positional, bool looping);
    // A segment cue for a cue (it sends no tracks or markers) or for a segment (it does).
    static void allocateCueSegment(int handle, const char* name, int priority, bool positional);
    static void allocateSegment(const char* name, int handle, int priority, bool positional);
    // Reports setCueSegmentStatus: code 5 not found .. 10 free, the local and
    // whole sample counts and the rate (0, 1, 0 without a rate).
    static void getSegmentStatus(int cue, int handle);
    // The folder segment files are in, below the language's ("audio").
    static void setPath(const char* path);

    static void keyOnCue(int cue, int handle);
    static void keyOffCue(int cue, int handle);
    static void stopCue(int cue, int handle);
    static void freeCue(int cue, int handle);
    static void pauseCue(int cue, int handle, bool pause);
    static void muteCue(int cue, int handle, bool mute);
    static void setCueReverb(int cue, int handle, bool reverb);
    static void setCueEnvelope(int cue, int handle, const ClAudioEnvelope* envelope);
    static void setCueSampleRate(int cue, int handle, float rate);
    // A rate in Hz as an int: at most 10^9, 0 for one that is not positive or
    // not a number.
    static int boundSampleRate(float rate) { return !(rate > 0.0f) ? 0 : rate > 1.0e9f ? 1000000000 : int(rate); }
    static void setCueVolume(int cue, int handle, float left, float right);
    static void setPlayOnRemote(int cue, int handle, int mask);
    static void getCuePlayTime(int cue, int handle);
    static void getCueIsIdle(int cue, int handle);

    // The distance stage: gain and priority from distance, then the cue's
    // volume, priority and position.
    static void tickCue3d(ClTickCue3dParams& params);
    // The same for a few cues, in their order: every gain is worked out before
    // any cue is set, so the cues' roots and logarithms overlap.
    static constexpr int scTickBatch = 8;
    static void tickCues3d(const ClTickCue3dParams* params, int count);
    static void manualPan(int cue, int handle, float angle, float left, float right);
    // Gain (0..1) and priority of the distance stage, as tickCue3d applies them.
    static float distanceGain(const ClTickCue3dParams& params);
    // distanceGain of each record, four at a time: the same steps lane by lane,
    // so the same bits.
    static void distanceGains(const ClTickCue3dParams* params, int count, float* gains);
    static int distancePriority(int priorityClass, float gain);

    // Two letters ("us", "de", ...): the one set, else the console's language
    // ("us" for English and any language without its own sound).
    static const char* getLanguage();
    // Null goes back to the console's language.
    static void setLanguage(const char* code);

    // The cue a handle names when its owner is `handle`.
    static ClAudioCue* findCue(int cue, int handle);
};
