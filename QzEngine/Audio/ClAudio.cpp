#include "QzEngine/Audio/ClAudio.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
constexpr int scCueKinds = 32;
constexpr int scHandles = 32;

struct ClCueKind
{
    int mBank;
    int mCue;
    bool mbPositional;
    bool mbOneShot;
};

struct ClCueVoice
{
    bool mbAllocated;
    bool mbPlaying;
    bool mbOneShot;
    int mKeyOnCount;
    ClVector3d mPosition;
};

struct ClAudioData
{
    bool mbInitialized;
    uint32_t mTickCount;
    int mKindCount;
    ClCueKind maKinds[scCueKinds];
    ClCueVoice maVoices[scHandles];
    ClVector3d mListener;
    bool mbBanksLoading;
    int mPlayedCount;
    ClAudio::ClCueParameters mLastPlayed;
};
ClAudioData sData;

const ClCueKind* findKind(int bank, int cue)
{
    for (int i = 0; i < sData.mKindCount; ++i)
    {
        if (sData.maKinds[i].mBank == bank && sData.maKinds[i].mCue == cue)
        {
            return &sData.maKinds[i];
        }
    }
    return nullptr;
}

// Handles are slot + 1, so 0 stays "none".
ClCueVoice* voice(int handle)
{
    if (handle < 1 || handle > scHandles || !sData.maVoices[handle - 1].mbAllocated)
    {
        return nullptr;
    }
    return &sData.maVoices[handle - 1];
}
} // namespace

void ClAudio::initialize()
{
    ClDevConsole::printf("ClAudio: Initialize\n");
    sData.mbInitialized = true;
}

void ClAudio::terminate()
{
    ClDevConsole::printf("ClAudio: Terminate\n");
    sData.mbInitialized = false;
}

void ClAudio::tick()
{
    ++sData.mTickCount;
}

bool ClAudio::isInitialized()
{
    return sData.mbInitialized;
}

uint32_t ClAudio::getTickCount()
{
    return sData.mTickCount;
}

void ClAudio::reset()
{
    QzCallLog::record("ClAudio::reset");
}

namespace
{
bool sbMasterPaused = false;
}

void ClAudio::masterPause(bool pause)
{
    QzCallLog::record("ClAudio::masterPause");
    sbMasterPaused = pause;
}

bool ClAudio::isMasterPaused()
{
    return sbMasterPaused;
}

void ClAudio::setPlayCue(bool)
{
    QzCallLog::record("ClAudio::setPlayCue");
}

bool ClAudio::areBanksLoading()
{
    QzCallLog::record("ClAudio::areBanksLoading");
    return sData.mbBanksLoading;
}

void ClAudio::setListener(const ClVector3d& position, const ClMatrix&)
{
    QzCallLog::record("ClAudio::setListener");
    sData.mListener = position;
}

bool ClAudio::isCueSpatialized(const ClCueParameters& params, bool& positional)
{
    const ClCueKind* kind = findKind(params.mBankId, params.mCueId);
    if (!kind)
    {
        return false;
    }
    positional = kind->mbPositional;
    return true;
}

int ClAudio::allocateCue(const ClCueParameters& params)
{
    const ClCueKind* kind = findKind(params.mBankId, params.mCueId);
    if (!kind)
    {
        return 0;
    }
    for (int i = 0; i < scHandles; ++i)
    {
        ClCueVoice& v = sData.maVoices[i];
        if (!v.mbAllocated)
        {
            v = ClCueVoice{true, false, kind->mbOneShot, 0,
                           ClVector3d(params.mPosition[0], params.mPosition[1], params.mPosition[2])};
            return i + 1;
        }
    }
    return 0;
}

void ClAudio::keyOnCue(int handle)
{
    if (ClCueVoice* v = voice(handle))
    {
        v->mbPlaying = true;
        ++v->mKeyOnCount;
    }
}

bool ClAudio::isCuePlaying(int handle)
{
    const ClCueVoice* v = voice(handle);
    // A one-shot cue that has finished reports both playing and idle.
    return v && (v->mbPlaying || (v->mbOneShot && v->mKeyOnCount > 0));
}

bool ClAudio::isCueIdle(int handle)
{
    const ClCueVoice* v = voice(handle);
    return !v || !v->mbPlaying;
}

void ClAudio::setCuePosition(int handle, const ClVector3d& position)
{
    if (ClCueVoice* v = voice(handle))
    {
        v->mPosition = position;
    }
}

void ClAudio::keyOffCue(int handle)
{
    if (ClCueVoice* v = voice(handle))
    {
        v->mbPlaying = false;
    }
}

void ClAudio::playCue(const ClCueParameters& params)
{
    if (!findKind(params.mBankId, params.mCueId))
    {
        return;
    }
    ++sData.mPlayedCount;
    sData.mLastPlayed = params;
}

void ClAudio::freeCue(int& handle)
{
    if (ClCueVoice* v = voice(handle))
    {
        v->mbAllocated = false;
    }
    handle = 0;
}

void ClAudio::getListener(ClVector3d& position, ClMatrix& orientation)
{
    position = sData.mListener;
    orientation.loadIdentity();
    orientation.translate(position);
}

void ClAudio::hostAddCue(int bank, int cue, bool positional, bool oneShot)
{
    if (bank == -1)
    {
        sData.mKindCount = 0;
        sData.mPlayedCount = 0;
        for (ClCueVoice& v : sData.maVoices)
        {
            v = ClCueVoice{};
        }
        sData.mListener = ClVector3d(0.0f, 0.0f, 0.0f);
        return;
    }
    if (sData.mKindCount < scCueKinds)
    {
        sData.maKinds[sData.mKindCount++] = ClCueKind{bank, cue, positional, oneShot};
    }
}

void ClAudio::hostFinishCue(int handle)
{
    if (ClCueVoice* v = voice(handle))
    {
        v->mbPlaying = false;
    }
}

void ClAudio::hostSetListener(const ClVector3d& position)
{
    sData.mListener = position;
}

bool ClAudio::hostGetCue(int handle, ClVector3d& position, int& keyOnCount)
{
    const ClCueVoice* v = voice(handle);
    if (!v)
    {
        return false;
    }
    position = v->mPosition;
    keyOnCount = v->mKeyOnCount;
    return true;
}

int ClAudio::hostGetAllocatedCount()
{
    int count = 0;
    for (const ClCueVoice& v : sData.maVoices)
    {
        count += v.mbAllocated ? 1 : 0;
    }
    return count;
}

int ClAudio::hostGetPlayedCount(ClCueParameters* last)
{
    if (last)
    {
        *last = sData.mLastPlayed;
    }
    return sData.mPlayedCount;
}

void ClAudio::hostSetBanksLoading(bool loading)
{
    sData.mbBanksLoading = loading;
}
