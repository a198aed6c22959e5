#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// The sound interface: started first at engine start-up, advanced by the
// engine's I/O tick. Until sound banks load, the cues that exist are the ones
// declared with hostAddCue; a one-shot cue plays until hostFinishCue.
class ClPlaylistAsset;

class ClAudio
{
public:
    // What a sound service asks for when it allocates a cue.
    struct ClCueParameters
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f}; // where a 3D cue plays
        int mMaterial = 0;                     // surface material, 0 to 27
        float mVolumeLeft = 0.0f;              // dB, a 2D cue's
        float mVolumeRight = 0.0f;
        int mBankID = 0;
        int mCueID = 0;
        bool mIs3D = false; // at the position when the cue type is spatialised
        int mPlayOnRemoteOverride = 0; // controller-speaker mask; 0 keeps the cue type's
    };

    static void initialize();
    static void terminate();
    static void tick();

    static bool isInitialized();

    // Playlist players. The console's sound system reports no times or titles
    // and calls no change callbacks; a playlist loads when its asset exists.
    using PlaylistChangeCb = void (*)(int player, int index, void* user);
    static bool loadPlaylist(int player, ClPlaylistAsset* asset, int index);
    // Writes nothing and returns 0.
    static int playlistGetTime(int player, int& elapsedMilli, int& totalMilli);
    static const char* playlistGetTitle(int player, int playlist);
    static const char* playlistGetSegmentTitle(int player);
    static void registerPlaylistChangeCb(int player, PlaylistChangeCb callback, void* user);
    static uint32_t getTickCount();
    static void reset();
    static void masterPause(bool pause);
    static bool isMasterPaused();
    static void setPlayCue(bool play);
    static bool areBanksLoading();
    // A load of that bank is under way (not yet loaded or failed).
    static bool isBankLoading(int bank);
    static void setListener(const ClVector3d& position, const ClMatrix& orientation);
    // Only the far value is used: a cut-off beyond the falloff distance (defaults 10, 100).
    static void setListenerAttenuation(float nearDistance, float farDistance);
    // Scales the inner radius and the falloff of cue types that ask for it (defaults 1, 1).
    static void setAttenuationScale(float innerScale, float falloffScale);
    static void getListenerAttenuation(float& nearDistance, float& farDistance);
    static void getAttenuationScale(float& innerScale, float& falloffScale);
    // Sound categories (0 to 127) paused and resumed by number.
    static void pauseCategory(int category);
    static void resumeCategory(int category);
    static bool isCategoryPaused(int category);

    // False when bank and cue name no cue; else positional tells whether the
    // cue is placed in the world.
    static bool isCueSpatialized(const ClCueParameters& params, bool& positional);
    // 0 when no cue can be had.
    static int allocateCue(const ClCueParameters& params);
    static void keyOnCue(int handle);
    static bool isCuePlaying(int handle);
    static bool isCueIdle(int handle);
    static void setCuePosition(int handle, const ClVector3d& position);
    static void keyOffCue(int handle);
    // Sets the handle to 0.
    static void freeCue(int& handle);
    // A cue that plays once and frees itself; nothing when bank and cue name no cue.
    static void playCue(const ClCueParameters& params);
    static void getListener(ClVector3d& position, ClMatrix& orientation);

    // Host: declares a cue of a bank; clears every cue and handle when bank is -1.
    static void hostAddCue(int bank, int cue, bool positional, bool oneShot);
    // Host: a playing one-shot cue reaches its end.
    static void hostFinishCue(int handle);
    static void hostSetListener(const ClVector3d& position);
    // Host: what a handle was last told; false for a handle that is not allocated.
    static bool hostGetCue(int handle, ClVector3d& position, int& keyOnCount);
    static int hostGetAllocatedCount();
    // Host: how many cues playCue started, and the parameters of the last.
    static int hostGetPlayedCount(ClCueParameters* last);
    // Host: whether sound banks report that they are still loading.
    static void hostSetBanksLoading(bool loading);

    // Music playlists (slots 0 and 1), the adaptive-music hooks, category
    // ducking and sound banks.
    static constexpr int scPlaylistSlots = 2;
    static constexpr int scBanks = 64;
    static constexpr int scCategories = 128;

    // The sound system reads the threat level through this address.
    static void setAMSThreatLevel(int* level);
    // Called when a deferred playlist change takes effect.
    static void setDeferredJumpCallback(void (*callback)());
    // -1 for a slot outside the two.
    static int playlistGetCurrentIndex(int slot);
    static void playlistChangeInstant(int slot, float fadeOutTime, float fadeOutVolume, int index);
    // The entry to switch to at the playlist's next change point.
    static void playlistChangeDeferred(int slot, int index);
    static void playlistCancelDeferredChange(int slot);
    static void playlistStop(int slot, float fadeOutTime, float fadeOutVolume);
    static void duckCategory(int category, float fadeTime, float volume);
    static void unduckCategory(int category, float fadeTime);
    static bool isBankDynamic(int bank);
    // False for a bank id outside the table or a size that is not positive.
    static bool allocateBank(int bank, int size);
    // False for a bank not allocated or without a file name.
    static bool loadBankAndWait(int bank, const char* file);

    // Host: what a playlist slot was last told.
    struct ClHostPlaylist
    {
        int mIndex;
        // The entry a deferred change waits to switch to, or -1.
        int mDeferred;
        bool mbStopped;
        float mFadeOutTime;
        float mFadeOutVolume;
    };
    static ClHostPlaylist hostGetPlaylist(int slot);
    static void hostSetPlaylistIndex(int slot, int index);
    // Host: the slot reaches a change point; a waiting deferred change takes effect.
    static void hostReachChangePoint(int slot);
    static const int* hostGetThreatLevel();
    // Host: the ducked volume of a category (1.0 when not ducked) and the last fade time.
    static float hostGetCategoryVolume(int category, float* fadeTime = nullptr);
    static void hostSetBankDynamic(int bank, bool dynamic);
    // Host: the next allocation or load of that bank fails.
    static void hostFailBank(int bank);
    // Host: the bank's size (0 when not allocated) and its loaded file (null when none).
    static int hostGetBankSize(int bank);
    static const char* hostGetBankFile(int bank);
    // Host: the order in which banks were loaded, and forgetting banks, playlists and ducks.
    static int hostGetBankLoadOrder(int* banks, int max);
    static void hostResetMusic();
};
