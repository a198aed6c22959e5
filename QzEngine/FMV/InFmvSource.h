#pragma once
#include <cstdint>

// The movie source; its static resources live from engine start-up to shut-down.
// A source is made in a block its caller lends; it plays one movie by name and
// reports it finished once the movie's length has run. Pictures and sound join
// with the movie decoder; until then a movie shows black for its length.
class InFmvSource
{
public:
    static constexpr float scDefaultLengthMilli = 2000.0f;

    static void staticInitialize();
    static void staticTerminate();
    // The source in place at the start of the block; null when it does not fit.
    static InFmvSource* createInstance(void* block, uint32_t size);
    static void setLocalizedAudioTrack(uint8_t track);
    static uint8_t getLocalizedAudioTrack();

    ~InFmvSource() = default;
    // False for an empty or null name and for a movie "fmv/<name>.thp" that no
    // locale folder holds.
    bool loadByName(const char* name);
    // Mission and game deltas of the frame, in milliseconds.
    void tick(float missionMilli, float gameMilli);
    void draw(float x, float y, float width, float height, float opacity) const;
    bool isFinished() const;
    float getLengthMilli() const { return mLengthMilli; }

private:
    InFmvSource() = default;

    bool mbLoaded = false;
    float mLengthMilli = scDefaultLengthMilli;
    float mPlayedMilli = 0.0f;
};
