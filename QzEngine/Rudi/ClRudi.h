#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"
#include "QzMath/ClSymbol.h"

class ClAttributeObj;
class ClScriptObj;

// The cinematic player, set up for each loaded level.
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

    static void initialize(bool flag);
    // Set up switched off.
    static void initializeDisabled();

    static bool isEnabled();
    // Whether an in-game cinematic plays; none plays until the player runs them.
    static bool isIGC() { return false; }
    // Whether a cinematic keeps blows off the players; none does until they run.
    static bool arePlayersLockedOut() { return false; }
    // Whether playable characters may set off trigger volumes: only a playing
    // cinematic forbids it.
    static bool playerCanTrigger() { return true; }
    static void tick(float milliseconds);
    static void drawUI();
    static void reset();
    static void resetForRespawn();

    // Told the string id of each subtitle cue of a playing cinematic; a null
    // listener, or one already listed, is refused.
    static bool addSubtitleListener(ClListener<SYMBOL>* listener);
    // A cinematic's subtitle record: every listener in list order.
    static void subtitleHook(SYMBOL id);
    // Cinematics join with the cinematic player's work; until then no slot is
    // taken, start refuses (keeping the last request), and the queries by
    // override name find nothing playing.
    static bool canPlayScriptedEvent();
    static bool start(const ClRudiParams& params);
    static const ClRudiParams& lastRequest();
    static void stop();
    static void stopCinematicWithOverrideName(unsigned int name);
    static float getCinematicTimeWithOverrideName(unsigned int name);
    static float getTotalCinematicTimeWithOverrideName(unsigned int name);

    // The camera a playing cinematic drives. With none playing: the origin,
    // no rotation, 45 degrees and no tilt.
    static ClVector3d getCameraPosition() { return ClVector3d(0.0f, 0.0f, 0.0f); }
    static ClQuaternion getCameraDirection() { return ClQuaternion::scmIdentity; }
    static float getCameraFov() { return 45.0f; }
    // Degrees about the world's Z axis.
    static float getCameraTilt() { return 0.0f; }
};
