#pragma once
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMath/ClVector3d.h"

struct ClMatrix;
class ClBankType;
class ClPlaylistHeader;
struct ClCategory;
class ClCategoryTable;
struct ClCueType;
class InResultHandler;

// The sound interface's state: the listener and its distance settings, the
// cue-side 3D updates that gather a cue's or a segment's settings into the
// distance stage's record, and the bank slots.
class ClAudioData
{
public:
    // A bank slot: the header goes to its 65,536-byte bank-type slot, the waves
    // to its share of wave memory.
    enum eBankStatus
    {
        eBankNone = 0,
        eBankAllocated = 1,
        eBankRequested = 2, // waiting for the countdown
        eBankStart = 3,     // the header load is to be queued
        eBankHeader = 4,
        eBankWaves = 5,
        eBankFailed = 6,
        eBankLoaded = 7,
    };
    struct ClBank
    {
        char maPath[64];
        int mId;
        int mWaveMemorySize; // 0: taken from the file
        int mWaveMemoryOffset;
        ClBankType* mpBankType;
        int mStatus;
        int mFile;
        int mCountdown;
    };
    static constexpr int scBanks = 4;
    static constexpr int scBankTypeSlot = 65536;

    // The bank-type area in console memory, once; false when it cannot be had.
    static bool initializeBanks();
    // Waits for every read in flight, closes it and empties the table.
    static void resetBanks();
    // Refused for id 0, a fifth bank or an id already held; a nonzero size
    // reserves that much wave memory now.
    static bool allocateBank(int id, int size);
    // Refused for a null name, no slot, or a load under way (3, 4 or 5).
    static bool loadBank(int id, const char* name);
    // Loads go one at a time in table order.
    static void tickBanks();
    static ClBank* getBank(int id);
    static ClBank* getLoadedBank(int id);
    static int getBankStatus(int id);
    static bool isBankLoading(int id);
    // Some bank reads its header.
    static bool areBanksLoading();
    static bool isBankDynamic(int id) { return id == 10 || id == 50; }
    // Drops the first dynamic slot and every one after it, with their wave memory.
    static void freeDynamicBanks();
    static int getBankCount();
    // The slots in table (allocation) order; null past the last.
    static ClBank* getBankAt(int index);
    // Every live cue of the bank is unbound (and stopped unless idle): it
    // takes no operation but its freeing from now on.
    static void purgeBank(const ClBank& bank);

    // Cues: what a cue id of a loaded bank turns into, and its life on the
    // machine. Handles are index and generation: a freed cue's handle reaches
    // nothing, and 0 is none.
    struct ClCueRequest
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        int mMaterial = 0;
        float mVolumeLeft = 0.0f;
        float mVolumeRight = 0.0f;
        int mBankId = 0;
        int mCueId = 0;
        bool mb3D = false;
        int mPlayOnRemoteOverride = 0;
    };
    static constexpr int scCues = 74;
    // Cue flags.
    static constexpr uint32_t scFreeWhenDone = 1u << 31;
    static constexpr uint32_t scPositional = 1u << 30;
    static constexpr uint32_t scSilent = 1u << 29;
    static constexpr uint32_t scFreeNow = 1u << 28;
    static constexpr uint32_t scKeyedOn = 1u << 27;
    static constexpr uint32_t scIdle = 1u << 26;
    static constexpr uint32_t scKeyOnPending = 1u << 24;
    static constexpr uint32_t scReverb = 1u << 22;
    static constexpr uint32_t scOutputPaused = 1u << 21;
    static constexpr uint32_t scOutputMuted = 1u << 20;
    static constexpr uint32_t scManualPan = 1u << 17;

    struct ClCue
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        float mPanAngle;
        int mListIndex;
        int mMachineHandle;
        uint32_t mFlags;
        ClBank* mpBank;
        ClBankType* mpBankType; // null once the bank was purged
        ClCueType* mpCueType;
        // The type's distance settings, read once when the cue is bound (the
        // listener pass reads them for every positional cue).
        float mInnerRadius;
        float mFalloff;
        int mPriorityClass;
        uint32_t mTypeFlags;
        ClCategory* mpCategory;
        int mMachineCue; // 0: none (not yet reported, or refused)
        float maVolume[2];
        float maRandomVolume[2];
        float mBaseSampleRate;
        float mPitchChange;
        int mPreDelay;
        int mPlayTime;
        int mMaterial;
        int mRemoteMask;
        uint32_t mGeneration;
    };

    // Empties the cues and the categories and builds the fixed groups; the
    // machine handles go on from where they were.
    static void resetCues();
    static ClCategoryTable& categories();
    // What the machine reports through.
    static InResultHandler* resultHandler();
    // 0 when refused; with `range` a positional cue out of reach is refused.
    static int allocateCueHandle(const ClCueRequest& request, bool range, bool freeWhenDone);
    static ClCue* translateHandle(int handle);
    static int getCueCount();
    static int getLayeredCueCount();
    static void keyOnCue(int handle);
    static void keyOffCue(int handle);
    static void freeCue(int& handle);
    static void releaseCue(int& handle);
    static bool isCuePlaying(int handle);
    static bool isCueIdle(int handle);
    static void setCueVolume(int handle, float left, float right);
    // A layered cue's are those of its last layer; nothing is written for a
    // handle that reaches no cue.
    static void getCueVolume(int handle, float& left, float& right);
    // A positional cue with a bound bank moves and has its 3D update at once.
    static void setCuePosition(int handle, const ClVector3d& position);
    // The cue type of a loaded bank, null when either is missing.
    static ClCueType* getCueType(int bankId, int cueId);
    // The live cue at that place of the table (fire-and-forget cues have no
    // handle outside); null past the live ones.
    static ClCue* getLiveCue(int index);
    // Pending key-ons (pre-delays) by the frame's milliseconds.
    static void tickCues(float milliseconds);
    // Play state from the machine, and the freeing of cues that are done.
    static void tickSystemCues(float milliseconds);
    // Category volume + cue volume + random offset, clamped, to the machine.
    static void setCueOutputVolume(ClCue& cue);
    static void setCueOutputPause(ClCue& cue);
    // The machine's speaker mode (0 mono, 1 stereo, 2 surround) from the
    // hardware configuration, which follows the console's sound setting.
    static int hardwareSpeakerMode();
    // Segments: streamed from disc through the machine's segment cues, with a
    // volume ramp, pause, position and status. Handles are index and
    // generation (bit 29 set), 0 is none; a stale one reaches nothing.
    enum eSegmentStatus
    {
        eSegmentNotFound = 1, // also: the machine refused it or dropped it unreported
        eSegmentBadHeader = 2,
        eSegmentLoading = 3,
        eSegmentReady = 4,
        eSegmentPlaying = 5,
        eSegmentStopped = 6,
    };
    static constexpr int scSegments = 6;
    static int allocateSegment(const char* name, bool positional);
    static int getSegmentStatus(int handle);
    static void setSegmentVolume(int handle, float volume);
    // Linear whatever the curve.
    static void setSegmentTargetVolume(int handle, int curve, float time, float delay, float volume);
    static void keyOnSegment(int handle);
    // Fades, then stops and frees; a segment already stopping is left alone.
    static void stopSegment(int& handle, int curve, float time, float delay, float volume);
    static void pauseSegment(int handle, bool pause);
    static void releaseSegment(int& handle);
    static void freeSegment(int& handle);
    static void setSegmentPosition(int handle, const ClVector3d& position);
    // Local play position in ms, as last reported.
    static int getSegmentLocalPosition(int handle);
    // Fading to its stop, or to be freed.
    static bool isSegmentStopping(int handle);
    // Its volume, and where its ramp goes (the volume when none runs); false
    // for a handle that reaches no segment.
    static bool getSegmentVolume(int handle, float& volume, float& target);
    // The handle of the segment the machine knows by that handle, 0 for none.
    static int findSegment(int machineHandle);
    static void setSegmentReverb(int handle, bool reverb);
    static int getSegmentCount();
    // Drops every segment record (the machine's segment cues go with its reset).
    static void resetSegments();
    // Ramps, stops, status and freeing, by the frame's milliseconds.
    static void tickSegments(float milliseconds);
    // The output volume and pause of every segment whose first track (or any
    // track, for the pause) has this category.
    static void setSegmentOutputVolume(int categoryId);
    static void setSegmentOutputPause(int categoryId);
    static void setAllSegmentOutputPauses();
    // What the machine reports about segments, by machine handle.
    static void reportSegmentCue(int handle, int cue);
    static void reportSegmentTrackCount(int handle, int count);
    static void reportSegmentTrackCategory(int handle, int track, int categoryId);
    static void reportSegmentStatus(int handle, int code, int local, int rate, int count);
    // The counter cues and segments share.
    static int takeMachineHandle();

    // Music playlists: two players, each streaming the segments of a
    // playlist type's sequence with their fades, preloading the next ahead,
    // and changing type at once or at the playing segment's next jump marker.
    enum ePlaylistState
    {
        ePlaylistIdle = 0,
        ePlaylistReady = 2, // the first segment preloaded, waiting for go
        ePlaylistFailed = 6,
        ePlaylistPaused = 8,
        ePlaylistPausing = 9,
        ePlaylistPlaying = 10,
        ePlaylistEnded = 11,
        ePlaylistRestarting = 12,
        ePlaylistChangePending = 13,
    };
    static constexpr int scPlaylists = 2;
    static void resetPlaylists();
    // False for a player other than 0 or 1, no data, or a type it does not hold.
    static bool loadPlaylist(int player, ClPlaylistHeader* header, int index);
    static void keyOnPlaylist(int player);
    static int getPlaylistState(int player);
    // The current type while playing, else -1.
    static int playlistGetCurrentIndex(int player);
    static void playlistChangeInstant(int player, float time, float volume, int index);
    static void playlistChangeDeferred(int player, int index);
    static void playlistCancelDeferredChange(int player);
    static void setDeferredJumpCallback(void (*callback)());
    static void playlistChangeVolume(int player, float time, float offset);
    static void playlistPause(int player, float time, float volume);
    static void playlistResume(int player, float time, float volume);
    static void playlistStop(int player, float time, float volume);
    // The type a deferred change waits to switch to, -1 when none waits.
    static int getPlaylistDeferredIndex(int player);
    // The playing and the preloaded segment's handles (0 for none).
    static int getPlaylistSegment(int player, bool next);
    static void tickPlaylists();
    // A marker a segment reported, by machine handle.
    static void reportSegmentMarker(int handle, float value, int type, int subtype, int a, int b, int c);

    // The listener moved: every live positional cue's 3D update.
    static void updatePositionalCues();

    // Categories and groups (made when first named), the master volume, its
    // fade and pause, and the option volumes; each change reaches the live cues
    // of the categories it touches.
    static void pauseCategory(int id, bool pause);
    static bool isCategoryPaused(int id);
    static void setCategoryCueLimitCount(int id, int count);
    static void duckCategory(int id, float time, float volume);
    // A time of 0 takes the duck's own ramp time.
    static void unduckCategory(int id, float time);
    static void addCategoryToCategoryGroup(int group, int id);
    static void pauseCategoryGroup(int group, bool pause);
    static void setCategoryGroupVolume(int group, float left, float right);
    static void setMasterVolume(float left, float right);
    static void getMasterVolume(float& left, float& right);
    static void fadeMasterVolume(float volume, float time);
    static void masterPause(bool pause);
    static bool isMasterPaused();
    // The frame's first steps: the master fade, the option volumes (from the
    // hardware configuration, each applied when it changed), the ducks.
    static void tickMaster(float milliseconds);
    static void tickAudioOptions();
    static void tickCategories(float milliseconds);
    // Every live cue of the category gets its output volume, or its pause.
    static void setOutputVolume(int categoryId);
    static void setOutputPause(int categoryId);

    struct ClListener
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        ClVector3d mTranslation{0.0f, 0.0f, 0.0f};
        ClVector3d mRight{1.0f, 0.0f, 0.0f};
        ClVector3d mForward{0.0f, 1.0f, 0.0f};
        ClVector3d mUp{0.0f, 0.0f, 1.0f};
        float maAttenuation[2] = {10.0f, 100.0f}; // near (unused), far cut-off
        float maScale[2] = {1.0f, 1.0f};          // inner radius, falloff
        // Valid from the end of the first tick after a setListener until reset.
        bool mbValid = false;
        bool mbSetThisFrame = false;
    };

    // What a bound cue brings to its 3D update: its output volume pair (already
    // category + cue + random offset, clamped), its position, its type's
    // distance settings and its machine cue.
    struct ClCue3d
    {
        ClVector3d mPosition{0.0f, 0.0f, 0.0f};
        float maVolume[2] = {0.0f, 0.0f};
        float mInnerRadius = 0.0f;
        float mFalloff = 0.0f;
        float mPanAngle = 0.0f;
        int mPriorityClass = 0;
        bool mbScale = false;
        bool mbInverted = false;
        bool mbSilent = false;
        int mCue = 0;
        int mHandle = 0;
    };

    // Back to the defaults (origin, identity, attenuation 10/100, scale 1/1).
    static void resetListener();
    static ClListener& listener();
    // Position and orientation; the axes are the matrix's rotation applied to
    // +x (right), +y (forward) and +z (up).
    static void setListener(const ClVector3d& position, const ClMatrix& orientation);
    static bool listenerValid() { return listener().mbValid; }
    // The end of a tick: a listener set during it becomes valid.
    static void tickListener();

    static void fillCue3d(const ClCue3d& cue, ClAudioVirtualMachine::ClTickCue3dParams& params);
    // The two halves of fillCue3d, so a pass over many cues fills the
    // listener's part once.
    static void fillListener3d(ClAudioVirtualMachine::ClTickCue3dParams& params);
    static void fillCueFields(const ClCue3d& cue, ClAudioVirtualMachine::ClTickCue3dParams& p)
    {
        p.mPosition = cue.mPosition;
        p.maVolume[0] = cue.maVolume[0];
        p.maVolume[1] = cue.maVolume[1];
        p.mInnerRadius = cue.mInnerRadius;
        p.mFalloff = cue.mFalloff;
        p.mPanAngle = cue.mPanAngle;
        p.mSpare = 0.0f;
        p.mPriorityClass = cue.mPriorityClass;
        p.mbScale = cue.mbScale;
        p.mbSpare = false;
        p.mbInverted = cue.mbInverted;
        p.mbSilent = cue.mbSilent;
        p.mCue = cue.mCue;
        p.mHandle = cue.mHandle;
    }
    static void tickCue3d(const ClCue3d& cue);

    // A positional segment: its volume plus, when it has one, its first track
    // category's volume (null for none); inner radius 0, falloff 100, class 1,
    // scaled.
    static void fillSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                              int handle, ClAudioVirtualMachine::ClTickCue3dParams& params);
    static void tickSegment3d(const ClVector3d& position, const float volume[2], const float* categoryVolume, int cue,
                              int handle);
};
