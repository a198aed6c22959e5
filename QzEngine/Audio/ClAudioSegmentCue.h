/*
 * Declares the reader for a segment file's header block and the cue that streams such a file. The
 * reader is a set of static functions over raw header bytes and holds no data itself, while the
 * cue keeps its own copy of those bytes. Cues come from allocate() and go back through free(); in
 * between, tick() does the work and the other calls mostly store settings or requests for it.
 */
#pragma once
#include <cstdint>

#include "QzEngine/Audio/ClAudioArray.h"
#include "QzEngine/Audio/InAudioMachineCue.h"

class ClAudioMachineVoice_Wii_AX;

// The header block of a segment file, big-endian, read in place.
struct ClAudioSegmentType
{
    // The same size as a stream block, so the header fills the first block exactly and the sound
    // data starts with the second.
    static constexpr int scHeaderSize = 16384;
    static constexpr int scMaxTracks = 4;
    static constexpr int scTrackSize = 12;
    // Two words, a position and three parameters of 4 bytes each: 4 + 4 + 4 + 12 = 24.
    static constexpr int scMarkerSize = 24;

    struct ClMarker
    {
        int mType;
        int mSubtype;
        float mValue;
        // Compared with the position inside the loop, not with the total number of samples played.
        int mSamplePosition;
        int maParameters[3];
    };

    // Magic, version, channel count and both tables inside the block.
    // False with a log line naming `file` when the header cannot be used.
    static bool checkHeader(const uint8_t* header, const char* file = nullptr);
    static uint32_t getSampleRate(const uint8_t* header);
    static int getLoopLength(const uint8_t* header);
    // Separate from the loop length: this flag makes the stream repeat, while the length is used
    // to work out the local position.
    static bool isLooping(const uint8_t* header);
    static int getChannelCount(const uint8_t* header);
    // At most scMaxTracks: further tracks are not kept.
    static int getTrackCount(const uint8_t* header);
    static int getTrackCategoryId(const uint8_t* header, int track);
    static int getMarkerCount(const uint8_t* header);
    static ClMarker getMarker(const uint8_t* header, int index);
};

// The machine's segment cue: it opens a segment file's stream, reads its
// header, feeds its blocks to a streaming mixer voice and, when it reports,
// sends its tracks and markers back.
class ClAudioSegmentCue final : public InAudioMachineCue
{
public:
    static constexpr int scCount = 6;
    static constexpr int scBlockSize = 16384;
    static constexpr int scNameSize = 260;

    // The numeric order matters: keyOff() treats each value up to STATE_PAUSED as not yet
    // sounding, so a new state has to go on the right side of it.
    enum EnState
    {
        STATE_STARTED = 0,
        STATE_PRECACHING_LANGUAGE = 1,
        STATE_PRECACHING = 2,
        STATE_PRECACHED = 3,
        STATE_NOT_FOUND = 4,
        STATE_BAD_HEADER = 5,
        STATE_CACHING = 6,
        STATE_PAUSED = 7,
        STATE_PLAYING = 8,
        STATE_END_OF_FILE = 9,
        STATE_STOP = 10,
        STATE_FREE = 11,
    };

    using TypeCallback = void (*)(int handle, const uint8_t* header);
    using MarkerCallback = void (*)(int handle, const ClAudioSegmentType::ClMarker& marker);

    static bool initialize(int count);
    static void reset();
    static void terminate();
    static ClAudioSegmentCue* allocate(int handle, int priority, const char* name, bool reports, bool positional);
    static ClAudioSegmentCue* get(int handle);
    // Has to be called regularly, since opening, loading, queueing and stopping happen only here.
    // Either callback may be null.
    static void tick(TypeCallback typeCallback, MarkerCallback markerCallback);
    static ClAudioArray<ClAudioSegmentCue>& pool();
    static void setPathname(const char* path);
    static void setLanguage(const char* language);
    static const char* getLanguage();

    void free() override;
    void keyOn() override;
    void keyOff() override;
    void stop() override;
    void setPause(bool pause) override;
    void setMute(bool mute) override;
    void setReverb(bool reverb) override;
    void setEnvelope(const ClAudioEnvelope* envelope) override;
    void setPriority(int priority) override;
    void setPosition(const ClVector3d& position) override;
    void setVolume(const ClVector2d& volume) override;
    void setRange(const ClVector2d& range) override;
    void setSampleRate(int rate) override;
    void setPlayOnRemote(int mask) override;
    bool isIdle() override;
    int getCurrentSampleRate() override;
    int getCurrentSampleCount() override;

    int getState() const { return mState; }
    int getReferenceHandle() const { return mReferenceHandle; }
    // The position within the current pass of the loop, or the plain sample count when there is no
    // loop length.
    int getCurrentLocalSampleCount();
    // Null until the header has been read and again after the cue has stopped, so callers have to
    // test it.
    ClAudioMachineVoice_Wii_AX* getVoice() const { return mpVoice; }
    // The status code the sound interface is told (7 loading .. 10 free).
    int getStatusCode() const;

    // Belongs to the pool; allocate() preserves it when it rebuilds the cue.
    int mPoolIndex = 0;

private:
    void tickState(TypeCallback typeCallback);
    void tickMarkerIndex(MarkerCallback markerCallback);
    void readHeader(TypeCallback typeCallback);
    void queueStreamData();
    void closeStream();
    void release();

    int mState = STATE_FREE;
    char maName[scNameSize] = {};
    int mReferenceHandle = 0;
    // 0 means that no stream is open.
    int mStream = 0;
    uint8_t maHeader[ClAudioSegmentType::scHeaderSize] = {};
    int mBytesPerChannel = 0;
    ClAudioMachineVoice_Wii_AX* mpVoice = nullptr;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    ClVector2d mVolume{0.0f, 0.0f};
    ClVector2d mRange{0.0f, 0.0f};
    int mPriority = 0;
    int mSampleRate = 0;
    const ClAudioEnvelope* mpEnvelope = nullptr;
    // Local position at the last marker check; a smaller one now shows that the loop has wrapped.
    int mLastLocal = 0;
    int mNextMarker = 0;
    int mTypeZeroMarkers = 0;
    // True before the first keyOn() as well as after the end, so it does not tell whether loading
    // is under way.
    bool mbIdle = true;
    bool mbPause = false;
    bool mbPauseSet = false;
    bool mbMute = false;
    bool mbMuteSet = false;
    bool mbReverb = false;
    bool mbPositional = false;
    // Guards the uses of maHeader outside readHeader(); until it is set those bytes are zero or
    // unchecked.
    bool mbHeaderValid = false;
    // Fixed at allocation; when false neither the header nor the markers are sent to the
    // callbacks.
    bool mbReports = false;
    // Held while the cue is still loading and used up when the voice is keyed on.
    bool mbKeyOnRequested = false;
};
