#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClScriptObj;
struct ClBrx;

// The cinematic player: plays instruction streams in a fixed number of slots
// (one always kept for a full-screen cinematic), set up for each loaded level.
// It reaches the game only through ClRudiInterface.
class ClRudi
{
public:
    // A request to play a cinematic, possibly placed relative to objects.
    struct ClRudiParams
    {
        ClRudiParams() { mRelativeMatrix.loadIdentity(); }

        bool bStreamedAssets = false;
        bool mSkippable = false;
        bool mDeferStart = false;
        bool mSmoothCameraTransition = false;
        void* pBrxData = nullptr;
        ClScriptObj* pScriptObj = nullptr;
        unsigned int mOverrideName = 0;
        ClAttributeObj* pAttachedToObj = nullptr;
        // 0 in the world, 1 or 2 relative to mRelativeMatrix.
        int mRelativeType = 0;
        ClMatrix mRelativeMatrix;
        int mRelativeSector = 0;
        float mMinSkipWaitTime = 0.0f;
    };

    // Slot states.
    enum eState
    {
        eFree = 1,
        ePreloadingAudio = 2,
        eWaitingToStart = 3,
        ePlaying = 4,
    };

    // Frames a blocking segment preload waits at most before the cinematic
    // plays without its soundtrack (ten seconds of fields).
    static constexpr int scMaxPreloadFrames = 600;

    static void initialize(bool viewer);
    // Set up switched off: no slots; nothing plays and nothing can start.
    static void initializeDisabled();
    static bool isEnabled();
    static void reset();
    static void resetForRespawn();

    static bool start(const ClRudiParams& params);
    static const ClRudiParams& lastRequest();
    static void stop();
    static int skip();
    static bool canSkip();
    static void stopSpecificCinematic(const void* brx);
    static void stopCinematicWithOverrideName(unsigned int name);
    static float getCinematicTimeWithOverrideName(unsigned int name);
    static float getTotalCinematicTimeWithOverrideName(unsigned int name);
    static void preloadCinematic(const void* brx);
    static void preloadCinematicAndWait(const void* brx);
    static void setInitialSector(const ClRudiParams& params);

    static void tick(float milliseconds);
    static void drawUI();

    static bool isPlaying();
    static bool isIGC();
    static bool arePlayersLockedOut();
    static bool playerCanTrigger();
    static int getNumOpenSlots();
    static bool canPlayScriptedEvent();
    // A slot's state (eFree past the slots).
    static int getSlotState(int slot);

    // The camera of the first playing slot that drives it. With none: the
    // origin, no rotation, 45 degrees and no tilt.
    static ClVector3d getCameraPosition();
    static ClQuaternion getCameraDirection();
    static float getCameraFov();
    // Degrees about the world's Z axis.
    static float getCameraTilt();
    // The screen fade of the first playing slot (0 clear .. 1 black).
    static float getScreenFade();

    // Development viewers: the first slot's pause bit, cleared only by initialize.
    static void pause();
    static bool isPaused();

    // One buffer for a cinematic file read from disc: null while in use; else the
    // size rounded up to 2048 bytes, 16-aligned, from the cinematic memory.
    static void* allocateStreamingBuffer(int size, ClScriptObj* owner);
    static ClScriptObj* getStreamingBufferOwner();
    static int getStreamingBufferSize();
    static void releaseStreamingBuffer();

    // Told the string id of each subtitle cue of a playing cinematic; a null
    // listener, or one already listed, is refused.
    static bool addSubtitleListener(ClListener<SYMBOL>* listener);
    // A cinematic's subtitle record: every listener in list order.
    static void subtitleHook(SYMBOL id);

    // Carries a sector across the portals the segment crosses.
    static void updateSectorIndex(const ClVector3d& from, const ClVector3d& to, int& sector);
};
