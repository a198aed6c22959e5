#pragma once
#include "QzEngine/FMV/InFmvSource.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

#include <cstdint>

// The movie source over the console's movie player. While a movie is loaded
// the display is capped at 30 frames a second, shows the player's pictures
// through its frame hook, and the HOME menu is refused.
class ClFmvSource_WII final : public InFmvSource
{
public:
    static constexpr unsigned int scFilenameSize = 256;
    static constexpr unsigned int scResolvedSize = 260;

    ClFmvSource_WII(unsigned char* buffer, unsigned int size);
    ~ClFmvSource_WII() override;
    ClFmvSource_WII(const ClFmvSource_WII&) = delete;
    ClFmvSource_WII& operator=(const ClFmvSource_WII&) = delete;

    void tick(float machineDelta, float gameDelta) override;
    void draw(float x, float y, float width, float height, float alpha) override;
    void setLoopPlayback(bool loop) override { mbLoop = loop; }
    bool loadByName(const char* name) override;
    bool load(const char* path) override;
    void preloadAssets() override;
    bool hasLoaded() const override { return mbLoaded; }
    bool unload() override;
    const char* getFilename() const override { return maFilename; }
    void resetPlayback() override;
    float getPlaybackTime() const override;
    unsigned int getPlaybackFrame() const override { return mCurrentFrame; }
    float getMovieDuration() const override;
    unsigned int getMovieFrameCount() const override;
    bool getLoopPlayback() const override { return mbLoop; }
    bool getPlaybackFinished() const override;
    float getMovieWidth() const override;
    float getMovieHeight() const override;

    // The HOME menu may open only while no movie is loaded.
    bool onValidate();
    // Whether the movie player has been started (and not shut down since).
    static bool isPlayerStarted() { return sbPlayerStarted; }
    // Host: a game stopped in a movie leaves its source behind; the player is
    // shut down (its thread, its voice on the mix) for the next start in one process.
    static void hostReset();
    // The track the loaded movie plays.
    uint32_t getAudioTrack() const { return mAudioTrack; }

private:
    char maFilename[scFilenameSize] = {};
    uint32_t mBufferSize;
    unsigned char* mpBuffer;
    uint32_t mCurrentFrame = 0;
    uint32_t mAudioTrack;
    bool mbLoaded = false;
    bool mbLoop = false;
    // The 30 fps cap as load found it, restored by unload.
    bool mbCapTaken = false;
    bool mbCapBefore = false;
    ClMethodValidator<void, ClFmvSource_WII> mHBMValidator{this, &ClFmvSource_WII::onValidate};

    static bool sbPlayerStarted;
};
