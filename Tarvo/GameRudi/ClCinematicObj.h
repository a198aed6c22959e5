#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClSymbol.h"

class ClLoadedCinematicAsset;
class ClStreamedCinematicAsset;

// Drives one in-game cinematic for the level script: binds its stream (loaded
// with the level, or streamed from "cine" into the player's one streaming
// buffer), preloads, plays, stops and unloads it, decides from the viewing
// history whether it may be skipped, and turns the player's end message into
// the script's "CinematicEnded" or "CinematicStopped".
class ClCinematicObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    enum StreamingStatus
    {
        NOT_LOADED = 0,
        QUEUING = 1,
        LOADING = 2,
        LOADED = 3,
    };

    // Cinematics remembered as viewed.
    static constexpr int scMaxViewed = 50;

    ClCinematicObj();

    bool handleMessage(const ClMsg* msg) override;

    static void registerScriptMethods();

    void setAssetCollection(SYMBOL collection);
    void cinematicPlayInViewer() { cinematicPlay(); }
    bool cinematicPreload();
    bool cinematicDoneLoading(bool wait);
    void cinematicStartupInit();
    void cinematicStartupPlay();
    void cinematicPlay();
    void cinematicStop();
    void cinematicUnload();
    // True when this cinematic was seen before (or a development key allows any
    // skip); a first viewing is recorded.
    static bool checkForSkip(SYMBOL name);

    StreamingStatus getStreamingStatus() const { return mStreamingStatus; }
    const void* getBrxData() const { return mpBrxData; }

    ClLoadedCinematicAsset* mpCineAsset = nullptr;
    ClStreamedCinematicAsset* mpCineStreamingAsset = nullptr;
    void* mpBrxData = nullptr;
    StreamingStatus mStreamingStatus = NOT_LOADED;
    int mStreamingHandle = 0;
    void* mpStreamingBuffer = nullptr;
    const char* mpVideoCaptureBase = nullptr;
    float mMinSkipWaitTime = 0.0f;
    bool mbRelative = false;
    bool mbSkippable = true;
    bool mbDeferStart = false;
    bool mbSmoothCameraTransition = false;
    // The bound collection's name: the key of the viewing history.
    SYMBOL mCollectionName = SYMBOL_NULL;

private:
    void sauCinematicInit();
    void sauCinematicPlay() { cinematicPlay(); }
    void sauCinematicStop() { cinematicStop(); }
    void sauCinematicPreload();
    void sauCinematicDoneLoading();
    void sauCinematicStartupInit() { cinematicStartupInit(); }
    void sauCinematicStartupPlay() { cinematicStartupPlay(); }
    void sauCinematicSetVideoCaptureBase();
    void sauCinematicSetRelative();
    void sauCinematicSetSkippable();
    void sauCinematicSetDeferStart();
    void sauCinematicSetMinSkipWaitTime();
    void sauCinematicSetSmoothCameraTransition();
    void sauCinematicUnload() { cinematicUnload(); }

    void releaseBuffer();
    bool holdsBuffer() const;
};
