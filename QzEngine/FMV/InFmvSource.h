#pragma once

// A full-screen movie source. Exactly one exists at a time, made over a work
// buffer its caller lends (createInstance) and destroyed in place by its owner.
class InFmvSource
{
public:
    virtual ~InFmvSource() = default;
    // Machine and game time steps.
    virtual void tick(float machineDelta, float gameDelta) = 0;
    // Into the rectangle (pixels) with an alpha factor; black when no movie plays.
    virtual void draw(float x, float y, float width, float height, float alpha) = 0;
    // Used by the next load or reset.
    virtual void setLoopPlayback(bool loop) = 0;
    // "fmv/" + name + ".thp".
    virtual bool loadByName(const char* name) = 0;
    // Loads a movie file and starts playing it; true on success.
    virtual bool load(const char* path) = 0;
    // Starts the movie player (once).
    virtual void preloadAssets() = 0;
    virtual bool hasLoaded() const = 0;
    virtual bool unload() = 0;
    virtual const char* getFilename() const = 0;
    virtual void resetPlayback() = 0;
    virtual float getPlaybackTime() const = 0;
    virtual unsigned int getPlaybackFrame() const = 0;
    virtual float getMovieDuration() const = 0;
    virtual unsigned int getMovieFrameCount() const = 0;
    virtual bool getLoopPlayback() const = 0;
    // Stopped, played to the end, or failed.
    virtual bool getPlaybackFinished() const = 0;
    virtual float getMovieWidth() const = 0;
    virtual float getMovieHeight() const = 0;

    // The source in its static storage over the buffer; a later call makes it anew there.
    static InFmvSource* createInstance(unsigned char* buffer, unsigned int size);
    static void staticInitialize();
    static void staticTerminate();
    // The audio track of later sources (from the console's language).
    static void setLocalizedAudioTrack(unsigned int track);
    static unsigned int getLocalizedAudioTrack();
};
