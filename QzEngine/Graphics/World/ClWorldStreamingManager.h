#pragma once
#include <cstdint>

class ClShaderPassInfo;

// One chunk that may be resident: its state and where it lives.
class ClStreamingDataHeader
{
public:
    enum eState
    {
        eFree = 0,
        eQueued = 1,
        eMapped = 2,
        eLoaded = 3,
        eTexturesRegistered = 4,
        eResident = 5,
        eUnloading = 6
    };
    static constexpr int scMaxPassInfos = 512;

    int mState;
    uint32_t mSectorMask;
    int mChunkId;
    int mFileOffset;
    int mSize; // rounded up to 2,048 bytes
    uint8_t* mpAddress;
    int mPassInfoCount;
    ClShaderPassInfo* mapPassInfos[scMaxPassInfos];
    uint32_t mSequence;

    // False when the pass info is held already or the slot is full.
    bool registerPassInfo(ClShaderPassInfo* info);
    // The chunk's contents.
    uint8_t* getDataStorage() const;
};

// Decides from the sectors that must be resident which chunks to read, map,
// fix up and register, and which to release, nearest sectors first; one chunk
// is mapped a tick. Runs on the main thread, polled once a frame or in a
// blocking loop.
class ClWorldStreamingManager
{
public:
    enum eSectorState
    {
        eUnloaded = 0,
        eLoading = 1,
        eSettling = 2,
        eSectorLoaded = 3,
        eUnloadingSector = 4,
        // Some of its chunks could not be taken in: its geometry is missing.
        eFailed = 5
    };

    // False (with a log line) when the slots or the depth table cannot be allocated.
    static bool initialize(int staticSize, int chunkSize, int slotCount);
    static void tick(float dt);
    static void setSectorLoadThrottle(float seconds);
    static bool setSectorActivityMask(int sector, uint32_t mask, bool blocking);
    static bool areSectorsLoaded();
    static bool isSectorLoading(int sector);
    static bool isSectorLoaded(int sector);
    static bool isStable();

    // For the world and for tests.
    static int getSectorState(int sector);
    static float getSectorTimer(int sector);
    static int getSectorDepth(int from, int to);
    static int getSlotCount();
    static const ClStreamingDataHeader* getSlot(int index);
    static uint32_t getResidentMask();
    static uint32_t getQueuedMask();
    static int getMode();
    static void tickStreamingState();
};
