#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// The sound interface: started first at engine start-up, advanced by the
// engine's I/O tick: cues of the loaded banks by bank and cue id, under their
// categories, on the audio machine.
class ClAudioEffectsAssetWii;
class ClPlaylistAsset;

class ClAudio
{
public:
    // What a sound service asks for when it allocates a cue.
    struct ClCueParameters
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f}; // where a 3D cue plays
        int mMaterial = 0;                      // surface material, 0 to 27
        float mVolumeLeft = 0.0f;               // dB, a 2D cue's
        float mVolumeRight = 0.0f;
        int mBankID = 0;
        int mCueID = 0;
        bool mIs3D = false;            // at the position when the cue type is spatialised
        int mPlayOnRemoteOverride = 0; // controller-speaker mask; 0 keeps the cue type's
    };

    static void initialize();
    static void terminate();
    static void tick();

    static bool isInitialized();

    // Playlist players 0 and 1 (ClAudioData's). The console's sound system
    // reports no times or titles and calls no change callbacks.
    using PlaylistChangeCb = void (*)(int player, int index, void* user);
    // False without data or for a type the data does not hold.
    static bool loadPlaylist(int player, ClPlaylistAsset* asset, int index);
    static void keyOnPlaylist(int player);
    // Writes nothing and returns 0.
    static int playlistGetTime(int player, int& elapsedMilli, int& totalMilli);
    static const char* playlistGetTitle(int player, int playlist);
    static const char* playlistGetSegmentTitle(int player);
    static void registerPlaylistChangeCb(int player, PlaylistChangeCb callback, void* user);
    static uint32_t getTickCount();
    // The reverb preset of an audio-effects asset; null or an unknown preset changes nothing.
    static void setReverb(const ClAudioEffectsAssetWii* asset, int presetId);
    static void reset();
    static void masterPause(bool pause);
    static bool isMasterPaused();
    // Off: playCue does nothing. On after every reset.
    static void setPlayCue(bool play);
    // Banks: up to four slots by id (not 0), loaded from "ww/" on the disc one
    // at a time; statuses as ClAudioData's.
    static bool allocateBank(int bank, int size);
    static bool loadBank(int bank, const char* file);
    // Ticks the machine and the engine until the load ends; true when loaded.
    static bool loadBankAndWait(int bank, const char* file);
    // One step of a blocking wait: the vertical blank, then the machine's and
    // the engine's input and output (the sound's own tick before there is an engine).
    static void waitForIO();
    static int getBankStatus(int bank);
    static bool isBankDynamic(int bank);
    static void freeDynamicBanks();
    // Some bank reads its header.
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
    // Sound categories by id (the table makes up to 16 as they are named).
    static void pauseCategory(int category);
    static void resumeCategory(int category);
    static bool isCategoryPaused(int category);
    static void duckCategory(int category, float fadeTime, float volume);
    static void unduckCategory(int category, float fadeTime);
    static void pauseCategory(int category, bool pause);
    // The category refuses new cues while `count` of them play; -1: no limit.
    static void setCategoryCueLimitCount(int category, int count);
    static void setCategoryGroupVolume(int group, float left, float right);
    static void fadeMasterVolume(float target, float time);

    // Streamed segments by handle; 0 when no segment can be had. Statuses 1
    // (no file), 2 (wrong version) and 6 (stopped) mean it does not play.
    static int allocateSegment(const char* name, bool positional);
    static int getSegmentStatus(int handle);
    static void setSegmentPosition(int handle, const ClVector3d& position);
    static void setSegmentVolume(int handle, float volume);
    static void setSegmentTargetVolume(int handle, int curve, float time, float delay, float volume);
    static void setSegmentReverb(int handle, bool reverb);
    static void keyOnSegment(int handle);
    // Each sets the handle to 0: stop ramps down first, release lets the
    // segment end, free stops it now.
    static void stopSegment(int& handle, int curve, float time, float delay, float volume);
    static void releaseSegment(int& handle);
    static void freeSegment(int& handle);

    // False when bank and cue name no cue of a loaded bank; else out tells
    // whether the cue type is spatialised (or looping).
    static bool isCueSpatialized(const ClCueParameters& params, bool& positional);
    static bool isCueLooping(const ClCueParameters& params, bool& looping);
    // 0 when no cue can be had.
    static int allocateCue(const ClCueParameters& params);
    static void keyOnCue(int handle);
    static bool isCuePlaying(int handle);
    static bool isCueIdle(int handle);
    static void setCueVolume(int handle, float left, float right);
    static void getCueVolume(int handle, float& left, float& right);
    static void setCuePosition(int handle, const ClVector3d& position);
    static void keyOffCue(int handle);
    // Both set the handle to 0: release lets the cue play to its end, free
    // stops it.
    static void releaseCue(int& handle);
    static void freeCue(int& handle);
    // A cue that plays once and frees itself; nothing when bank and cue name
    // no cue, the cue is out of range or cue playing is off.
    static void playCue(const ClCueParameters& params);
    static void getListener(ClVector3d& position, ClMatrix& orientation);

    // The adaptive-music hooks and the players' changes.
    static constexpr int scPlaylistSlots = 2;
    // The sound system reads the threat level through this address (reset clears it).
    static void setAMSThreatLevel(int* level);
    static const int* getAMSThreatLevel();
    // Called when a deferred playlist change takes effect.
    static void setDeferredJumpCallback(void (*callback)());
    // The playing type, -1 when the player does not play.
    static int playlistGetCurrentIndex(int slot);
    static void playlistChangeInstant(int slot, float fadeOutTime, float fadeOutVolume, int index);
    // The type to switch to at the playing segment's next jump marker.
    static void playlistChangeDeferred(int slot, int index);
    static void playlistCancelDeferredChange(int slot);
    static void playlistChangeVolume(int slot, int unused, float time, float offset, float unused2);
    static void playlistPause(int slot, float time, float volume);
    static void playlistResume(int slot, float time, float volume);
    static void playlistStop(int slot, float fadeOutTime, float fadeOutVolume);
};
