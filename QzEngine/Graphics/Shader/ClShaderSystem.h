#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Memory/QzAddress.h"

class ClCamera;
class ClPhase;
class ClStreamingDataHeader;
struct ClShaderPassItem;

using QzRenderCallback = int (*)(ClShaderPassItem*); // 1: it drew the item itself
using QzTextureOp = void (*)(ClShaderTex*);
using QzPhaseOp = void (*)();

// Callback slots in pass records hold the console address of one of these
// records, which holds the host function; a slot is only ever called through a
// record of its own kind. The records live in permanent console memory.
class ClShaderCallbacks
{
public:
    static constexpr int scCapacity = 64;

    // The record of a function, made on first use; 0 when the table is full or
    // not set up (logged).
    static QzAddress add(QzRenderCallback callback);
    static QzAddress add(QzTextureOp operation);
    // The function a slot leads to; null for 0 and for a slot that leads to no
    // record of that kind.
    static QzRenderCallback render(uint32_t slot);
    static QzTextureOp texture(uint32_t slot);
    static bool isRender(uint32_t slot) { return slot == 0 || render(slot); }
    static bool isTexture(uint32_t slot) { return slot == 0 || texture(slot); }
};

// One queued pass for one frame.
struct ClShaderPassItem
{
    ClShaderPassItem* mpNext; // the next item of the same pass info
    ClShaderPass* mpPass;
    uint8_t mClipFlags;
    int8_t mInstType;
    int16_t mOffsetID; // the portal state current when queued
    const ClCamera* mpCamera;
    const void* mpExtraData;
};

// A group of equal passes of one phase.
class ClShaderPassInfo
{
public:
    void setData(const ClShaderPass& pass, ClPhase* phase);
    void release();

    int32_t mIndex; // its slot in the phase
    uint16_t mUCodeId;
    uint16_t mPhase;
    uint32_t mFnPrePass;
    uint32_t mFnRender;
    uint32_t mFnPostPass;
    int32_t mRefCount; // 0: free
    ClPhase* mpPhase;
    ClShaderTex mTexture;
};

// The queue of one phase in one draw context for one frame.
class ClPhaseQueue
{
public:
    static constexpr int scSlots = 160;
    struct Slot
    {
        int32_t mCount;
        ClShaderPassItem* mpFirst;
    };

    void empty();

    int32_t mNumInfos;
    Slot maSlots[scSlots];
    uint16_t maOrder[scSlots]; // slots in the order their first item arrived
};

// One registered phase.
class ClPhase
{
public:
    static constexpr int scPassInfos = ClPhaseQueue::scSlots;
    static constexpr uint32_t scAnyContext = 0xFFFFFFFFu;

    int32_t mId;
    uint32_t mFlags;
    uint32_t mContext;
    QzPhaseOp mpPreOp;
    QzPhaseOp mpPostOp;
    ClPhaseQueue* mpQueue[2];
    int32_t mNumPassInfos;
    ClShaderPassInfo maPassInfos[scPassInfos];
    int32_t mbRegistered;
    char mName[32];
    int32_t mNumQueued;
};

// The render queue. Drawing code queues shader instances during the frame;
// EndFrame renders them phase by phase in the two draw contexts (0: the
// teleportal view, 1: the main view). Main thread only.
class ClShaderSystem
{
public:
    static constexpr int scMaxPhases = 63;
    static constexpr int scMaxQueues = 32;
    static constexpr int scMaxItems = 8192;
    static constexpr uint16_t scNoPhase = 65535;

    enum ePhaseFlags : uint32_t
    {
        eAlwaysRun = 1,
        eBeginFrame = 2,
        eEndFrame = 4,
        eResetState = 8,
        eIntermediateEnd = 16,
    };
    enum eQueueFlags : int
    {
        eClipMask = 0x3F,
        eBothContexts = 0x10000,
        eNoShadow = 0x20000,
    };

    static void Initialize();
    // Host: forgets the tables, for a run that sets the heaps up again.
    static void hostReset();
    static void Reset();
    static void RegisterPhase(int id, const char* name, QzPhaseOp preOp, QzPhaseOp postOp, uint32_t flags,
                              uint32_t context);
    static uint16_t GetRegisteredPhaseId(int id);
    static uint16_t GetRegisteredPhaseEnum(int slot);
    static ClPhase* getRegisteredPhase(int slot);
    static int GetNumQueuedPasses(int slot);
    static int getNumPhases();

    // Registers every pass of an instance (`header`: the chunk it lies in, or
    // null for resident data). A pass that cannot be drawn (unknown phase or
    // render function, a callback slot that leads nowhere, a full phase) is
    // left with phase 65535 and never queued; the last two are logged.
    static void RegisterShader(ClShaderInstance* instance, ClStreamingDataHeader* header);
    static void unregisterPass(ClShaderPass* pass);
    static void unregisterPassByInfo(ClShaderPassInfo* info);

    static void BeginFrame();
    static void SetCamera(const ClCamera& camera, bool alphaSort);
    static const ClCamera* getCamera();
    static void QueueShader(ClShaderInstance* instance, int flags, const void* extraData, int lightMask);
    static void EndFrame();
    static int getCurrentContext();
    static int getState();

    // The pools' use this frame and their highest use.
    static int getItemCount();
    static int getItemHighWater();
    static int getQueueCount();
    static int getQueueHighWater();
};
