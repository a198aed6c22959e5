#pragma once
#include "Tarvo/Mode/ClGameMode.h"

class ClPlaylistAsset;

// One of the two playlist slots the audio viewer shows: the current and the next.
struct ClPlaylistData
{
    int mIndex;
    float mTimeElapsed;
    float mTotalTime;
    float mSeekToTime;
};

struct ClAudioViewerData
{
    static constexpr unsigned int scPlaylistBufferSize = 16384;

    int maClearColor[3];
    char* mpPlaylistBuf;
    ClPlaylistAsset* mpPlaylistAsset;
    int mActivePlaylist;
    ClPlaylistData maPlaylist[2];
    int mInstantChangeTime;
    float mInstantChangeVolume;
};

// The audio playlist viewer (viewer name "audio"): plays the playlist the
// development variable "VIEWER_PLAYLIST" names and shows the current and the
// next entry with their times. It never finishes.
class ClGameModeAudioViewer : public ClGameMode
{
public:
    void initialize() override;
    void enter() override;
    void exit() override;
    bool tick() override;

    static const ClAudioViewerData& getData();
    // A change of the playing entry: the other slot becomes the active one.
    static void onPlaylistChange(int player, int index, void* user);

private:
    static bool loadPlaylist(const char* name);
    static void render();
};
