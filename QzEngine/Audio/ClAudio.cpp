#include "QzEngine/Audio/ClAudio.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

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

struct ClAudioHostData
{
    bool mbInitialized;
    uint32_t mTickCount;
    int mKindCount;
    ClCueKind maKinds[scCueKinds];
    ClCueVoice maVoices[scHandles];
    bool mbBanksLoading;
    int mPlayedCount;
    ClAudio::ClCueParameters mLastPlayed;
    uint32_t maPausedCategories[4];
};
ClAudioHostData sData;

constexpr int scCategoryCount = 128;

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

// The machine's reports. No cue of this interface holds a machine cue yet
// (banks come first), so every report finds no live owner and is dropped.
class ClAudioResultHandler final : public InResultHandler
{
public:
    void setCueHandle(int, int) override {}
    void setCueSegmentHandle(int, int, int) override {}
    void setSegmentSegmentHandle(int, int) override {}
    void setSegmentTrackCount(int, int) override {}
    void setSegmentTrackCategoryId(int, int, int) override {}
    void setCueIsIdle(int, bool) override {}
    void setCuePlayTime(int, int, int) override {}
    void setCueSampleRate(int, int) override {}
    void setCueSegmentStatus(int, int, int, int, int) override {}
    void setSegmentMarker(int, float, int, int, int, int, int) override {}
};
ClAudioResultHandler sResultHandler;

} // namespace

void ClAudio::initialize()
{
    ClDevConsole::printf("ClAudio: Initialize\n");
    ClAudioData::resetListener();
    if (!ClAudioVirtualMachine::initialize(&sResultHandler))
    {
        ClDevConsole::printf("ClAudio: {rERROR}: the audio machine did not start\n");
    }
    ClAudioVirtualMachine::setSpeakerMode(ClAudioData::hardwareSpeakerMode());
    sData.mbInitialized = true;
}

void ClAudio::terminate()
{
    ClDevConsole::printf("ClAudio: Terminate\n");
    ClAudioVirtualMachine::terminate();
    sData.mbInitialized = false;
}

void ClAudio::tick()
{
    ++sData.mTickCount;
    ClAudioVirtualMachine::tick();
}

void ClAudio::setListenerAttenuation(float nearDistance, float farDistance)
{
    ClAudioData::listener().maAttenuation[0] = nearDistance;
    ClAudioData::listener().maAttenuation[1] = farDistance;
}

void ClAudio::setAttenuationScale(float innerScale, float falloffScale)
{
    ClAudioData::listener().maScale[0] = innerScale;
    ClAudioData::listener().maScale[1] = falloffScale;
}

void ClAudio::getListenerAttenuation(float& nearDistance, float& farDistance)
{
    nearDistance = ClAudioData::listener().maAttenuation[0];
    farDistance = ClAudioData::listener().maAttenuation[1];
}

void ClAudio::getAttenuationScale(float& innerScale, float& falloffScale)
{
    innerScale = ClAudioData::listener().maScale[0];
    falloffScale = ClAudioData::listener().maScale[1];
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
    ClAudioData::resetListener();
    ClAudioVirtualMachine::reset();
    ClAudioVirtualMachine::setSpeakerMode(ClAudioData::hardwareSpeakerMode());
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

void ClAudio::setListener(const ClVector3d& position, const ClMatrix& orientation)
{
    QzCallLog::record("ClAudio::setListener");
    ClAudioData::setListener(position, orientation);
    const ClVector3d& forward = ClAudioData::listener().mForward;
    const ClVector3d& up = ClAudioData::listener().mUp;
    const float p[3] = {position.x, position.y, position.z};
    const float u[3] = {up.x, up.y, up.z};
    const float f[3] = {forward.x, forward.y, forward.z};
    ClAudioVirtualMachine::setListener(p, u, f);
    ClAudioData::updatePositionalCues();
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
    const ClAudioData::ClListener& l = ClAudioData::listener();
    position = l.mPosition;
    orientation.loadIdentity();
    orientation.setAxes(l.mRight, l.mForward, l.mUp);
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
        ClAudioData::listener().mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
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
    ClAudioData::listener().mPosition = position;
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

void ClAudio::pauseCategory(int category)
{
    if (category >= 0 && category < scCategoryCount)
    {
        sData.maPausedCategories[category / 32] |= 1u << (category % 32);
    }
}

void ClAudio::resumeCategory(int category)
{
    if (category >= 0 && category < scCategoryCount)
    {
        sData.maPausedCategories[category / 32] &= ~(1u << (category % 32));
    }
}

bool ClAudio::isCategoryPaused(int category)
{
    return category >= 0 && category < scCategoryCount &&
           (sData.maPausedCategories[category / 32] & (1u << (category % 32))) != 0;
}

namespace
{
struct ClPlaylistSlot
{
    int mIndex;
    int mDeferred;
    bool mbStopped;
    float mFadeOutTime;
    float mFadeOutVolume;
};

struct ClBankSlot
{
    int mSize;
    bool mbDynamic;
    bool mbFail;
    char maFile[64];
};

struct ClMusicData
{
    int* mpThreatLevel;
    void (*mpDeferredJump)();
    ClPlaylistSlot maPlaylists[ClAudio::scPlaylistSlots];
    ClBankSlot maBanks[ClAudio::scBanks];
    float maCategoryVolume[ClAudio::scCategories];
    float maCategoryFade[ClAudio::scCategories];
    int maLoadOrder[ClAudio::scBanks];
    int mLoadCount;
};

// No deferred changes, no ducks, no banks.
ClMusicData freshMusic()
{
    ClMusicData data{};
    for (ClPlaylistSlot& slot : data.maPlaylists)
    {
        slot.mDeferred = -1;
    }
    for (float& volume : data.maCategoryVolume)
    {
        volume = 1.0f;
    }
    return data;
}

ClMusicData& music()
{
    static ClMusicData sMusic = freshMusic();
    return sMusic;
}

ClPlaylistSlot* playlist(int slot)
{
    return slot >= 0 && slot < ClAudio::scPlaylistSlots ? &music().maPlaylists[slot] : nullptr;
}

ClBankSlot* bank(int id)
{
    return id >= 0 && id < ClAudio::scBanks ? &music().maBanks[id] : nullptr;
}

bool validCategory(int category)
{
    return category >= 0 && category < ClAudio::scCategories;
}
} // namespace

void ClAudio::setAMSThreatLevel(int* level)
{
    music().mpThreatLevel = level;
}

void ClAudio::setDeferredJumpCallback(void (*callback)())
{
    music().mpDeferredJump = callback;
}

int ClAudio::playlistGetCurrentIndex(int slot)
{
    const ClPlaylistSlot* p = playlist(slot);
    return p ? p->mIndex : -1;
}

void ClAudio::playlistChangeInstant(int slot, float fadeOutTime, float fadeOutVolume, int index)
{
    if (ClPlaylistSlot* p = playlist(slot))
    {
        *p = ClPlaylistSlot{index, -1, false, fadeOutTime, fadeOutVolume};
    }
}

void ClAudio::playlistChangeDeferred(int slot, int index)
{
    if (ClPlaylistSlot* p = playlist(slot))
    {
        p->mDeferred = index;
    }
}

void ClAudio::playlistCancelDeferredChange(int slot)
{
    if (ClPlaylistSlot* p = playlist(slot))
    {
        p->mDeferred = -1;
    }
}

void ClAudio::playlistStop(int slot, float fadeOutTime, float fadeOutVolume)
{
    if (ClPlaylistSlot* p = playlist(slot))
    {
        *p = ClPlaylistSlot{p->mIndex, -1, true, fadeOutTime, fadeOutVolume};
    }
}

void ClAudio::duckCategory(int category, float fadeTime, float volume)
{
    if (validCategory(category))
    {
        music().maCategoryVolume[category] = volume;
        music().maCategoryFade[category] = fadeTime;
    }
}

void ClAudio::unduckCategory(int category, float fadeTime)
{
    if (validCategory(category))
    {
        music().maCategoryVolume[category] = 1.0f;
        music().maCategoryFade[category] = fadeTime;
    }
}

bool ClAudio::isBankDynamic(int id)
{
    const ClBankSlot* b = bank(id);
    return b && b->mbDynamic;
}

bool ClAudio::allocateBank(int id, int size)
{
    ClBankSlot* b = bank(id);
    if (!b || size <= 0 || b->mbFail)
    {
        if (b)
        {
            b->mbFail = false;
        }
        ClDevConsole::printf("ClAudio: {rERROR}: bank %d: no room for %d bytes\n", id, size);
        return false;
    }
    b->mSize = size;
    b->maFile[0] = '\0';
    return true;
}

bool ClAudio::loadBankAndWait(int id, const char* file)
{
    ClBankSlot* b = bank(id);
    if (!b || b->mSize == 0 || !file || !*file || b->mbFail)
    {
        if (b)
        {
            b->mbFail = false;
        }
        ClDevConsole::printf("ClAudio: {rERROR}: bank %d could not load %s\n", id, file ? file : "(no file)");
        return false;
    }
    QzStrcpy(b->maFile, sizeof(b->maFile), file);
    if (music().mLoadCount < scBanks)
    {
        music().maLoadOrder[music().mLoadCount++] = id;
    }
    return true;
}

ClAudio::ClHostPlaylist ClAudio::hostGetPlaylist(int slot)
{
    const ClPlaylistSlot* p = playlist(slot);
    return p ? ClHostPlaylist{p->mIndex, p->mDeferred, p->mbStopped, p->mFadeOutTime, p->mFadeOutVolume}
             : ClHostPlaylist{-1, -1, false, 0.0f, 0.0f};
}

void ClAudio::hostSetPlaylistIndex(int slot, int index)
{
    if (ClPlaylistSlot* p = playlist(slot))
    {
        p->mIndex = index;
        p->mbStopped = false;
    }
}

void ClAudio::hostReachChangePoint(int slot)
{
    ClPlaylistSlot* p = playlist(slot);
    if (!p || p->mDeferred < 0)
    {
        return;
    }
    p->mIndex = p->mDeferred;
    p->mDeferred = -1;
    p->mbStopped = false;
    if (music().mpDeferredJump)
    {
        music().mpDeferredJump();
    }
}

const int* ClAudio::hostGetThreatLevel()
{
    return music().mpThreatLevel;
}

float ClAudio::hostGetCategoryVolume(int category, float* fadeTime)
{
    if (!validCategory(category))
    {
        return 1.0f;
    }
    if (fadeTime)
    {
        *fadeTime = music().maCategoryFade[category];
    }
    return music().maCategoryVolume[category];
}

void ClAudio::hostSetBankDynamic(int id, bool dynamic)
{
    if (ClBankSlot* b = bank(id))
    {
        b->mbDynamic = dynamic;
    }
}

void ClAudio::hostFailBank(int id)
{
    if (ClBankSlot* b = bank(id))
    {
        b->mbFail = true;
    }
}

int ClAudio::hostGetBankSize(int id)
{
    const ClBankSlot* b = bank(id);
    return b ? b->mSize : 0;
}

const char* ClAudio::hostGetBankFile(int id)
{
    const ClBankSlot* b = bank(id);
    return b && b->maFile[0] ? b->maFile : nullptr;
}

int ClAudio::hostGetBankLoadOrder(int* banks, int max)
{
    int n = 0;
    for (; n < max && n < music().mLoadCount; ++n)
    {
        banks[n] = music().maLoadOrder[n];
    }
    return n;
}

void ClAudio::hostResetMusic()
{
    // The hooks the game registered stay.
    void (*callback)() = music().mpDeferredJump;
    int* threat = music().mpThreatLevel;
    music() = freshMusic();
    music().mpDeferredJump = callback;
    music().mpThreatLevel = threat;
}

bool ClAudio::loadPlaylist(int, ClPlaylistAsset* asset, int)
{
    return asset != nullptr;
}

int ClAudio::playlistGetTime(int, int&, int&)
{
    return 0;
}

const char* ClAudio::playlistGetTitle(int, int)
{
    return nullptr;
}

const char* ClAudio::playlistGetSegmentTitle(int)
{
    return nullptr;
}

void ClAudio::registerPlaylistChangeCb(int, PlaylistChangeCb, void*)
{
}
