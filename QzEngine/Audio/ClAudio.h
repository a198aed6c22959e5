#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// The sound interface: started first at engine start-up, advanced by the
// engine's I/O tick. Until sound banks load, the cues that exist are the ones
// declared with hostAddCue; a one-shot cue plays until hostFinishCue.
class ClAudio
{
public:
    // What a sound service asks for when it allocates a cue.
    struct ClCueParameters
    {
        float mPosition[3];
        int mSurfaceMaterial;
        float mLeftVolume;
        float mRightVolume;
        int mBankId;
        int mCueId;
        bool mb3D;
        int mControllerSpeakers;
    };

    static void initialize();
    static void terminate();
    static void tick();

    static bool isInitialized();
    static uint32_t getTickCount();
    static void reset();
    static void masterPause(bool pause);
    static bool isMasterPaused();
    static void setPlayCue(bool play);
    static bool areBanksLoading();
    static void setListener(const ClVector3d& position, const ClMatrix& orientation);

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
};
