/*
 * Sorts a frame's shader passes into buckets and draws them later, so that passes with the same
 * ucode id, callbacks and first texture share one pre and one post texture operation. State lives
 * in sData and sPhaseQueuePool: a phase points at up to two pooled queues, one per draw context,
 * and each queue slot heads a linked list of pooled items. The slot number is the pass's
 * mSortIndex, which ties registration to queueing. Phases have to be registered after Initialize
 * and before the shaders that name them, because RegisterShader swaps a pass's phase id for the
 * phase's slot. Items hold plain pointers to passes, cameras and extra data, so all three must
 * stay valid until EndFrame has drawn them.
 */
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"

#include <cstring>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Light/ClDynamicLightRendererWii.h"
#include "QzEngine/Graphics/Shader/ClAlphaSortRenderer.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Game/Physics/ClSimulationRenderer.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// The render queue. It owns the 63 phases (each with 160 pass infos: groups of
// equal passes that draw one after another), the 8192 queued items of a frame,
// the 32 phase queues and the callback records that pass slots name. All of it
// is taken once from permanent memory at Initialize, so it outlives every
// level; a respawn keeps the pass infos and Reset empties them. Main thread
// only. Start reading at RegisterShader (a model's or world's passes find or
// take their pass info and keep its index for sorting), then the frame:
// BeginFrame empties the queues, QueueShader files each pass under its phase
// and draw context (or hands it to the light, alpha-sort or figure renderers),
// and EndFrame draws the teleportal context, then the main one, phase by phase
// in the order they were registered: a phase's pass infos in the order their
// first item came, each one's items newest first.

namespace
{
// Tags which member of a record's union is in use; callbackRecord compares it before a function
// pointer is read, so a slot of the wrong kind yields null.
enum eCallbackKind : uint32_t
{
    eRenderKind = 0x52454E44,  // "REND"
    eTextureKind = 0x54455850, // "TEXP"
};

struct ClShaderCallbackRecord
{
    uint32_t mKind;
    uint32_t mPad;
    union
    {
        QzRenderCallback mpRender;
        QzTextureOp mpTexture;
    };
};

// Hands out queues in array order; a queue belongs to one phase and context until the next reset.
// Only the first mCount queues can hold anything.
struct ClPhaseQueuePool
{
    int mCount;
    int mHighWater;
    ClPhaseQueue maQueues[ClShaderSystem::scMaxQueues];

    void initialise()
    {
        for (ClPhaseQueue& queue : maQueues)
        {
            std::memset(&queue, 0, sizeof(queue));
        }
        mCount = 0;
        mHighWater = 0;
    }
    // Touches only the queues handed out this frame. The peak is taken before the count goes back
    // to zero, otherwise the frame just ended would be lost from it.
    void reset()
    {
        mHighWater = mCount > mHighWater ? mCount : mHighWater;
        for (int i = 0; i < mCount; ++i)
        {
            maQueues[i].empty();
        }
        mCount = 0;
    }
};

// A bump allocator: items are taken from the front, never freed singly, and all given back at once
// when BeginFrame sets mCount to 0.
struct ClPassItemPool
{
    int mCount;
    int mHighWater;
    ClShaderPassItem* mpItems;
};

// Clearing this struct as a whole is how the system is switched off: the flag, the counts and the
// table pointers go to zero together.
struct ClShaderStatics
{
    bool mbInitialized;
    unsigned int mGeneration; // the heap the tables were taken from
    ClPhase* mpPhases;
    int mNumPhases;
    const ClCamera* mpCamera;
    int mCurrentContext;
    // 1 from BeginFrame until EndFrame has finished, otherwise 0.
    int mState;
    // Indexed by draw context, and called once at the start of that context in EndFrame.
    QzPhaseOp maContextStart[2];
    ClPassItemPool mItems;
    bool mbDropLogged; // one line a frame for a full pool
    ClShaderCallbackRecord* mpCallbacks;
    int mNumCallbacks;
};
ClShaderStatics sData;
ClPhaseQueuePool sPhaseQueuePool;

void startTeleportalContext()
{
    ClWorld::preDrawTeleportal();
}
void startMainContext()
{
    ClWorld::preDrawOffsetSectors();
}

bool ready();

// Turns a slot value into a record only if it points exactly at the start of a record in use and
// the kind matches. With three records in use, base plus two record sizes gives record 2, while
// base plus 1 or base plus three record sizes gives null.
const ClShaderCallbackRecord* callbackRecord(uint32_t slot, uint32_t kind)
{
    if (slot == 0 || !ready())
    {
        return nullptr;
    }
    const uint32_t base = QzToAddress(sData.mpCallbacks);
    // The subtraction is unsigned and wraps when slot lies below base; the slot < base test that
    // follows rejects that case before the offset is used.
    const uint32_t offset = slot - base;
    if (slot < base || offset % sizeof(ClShaderCallbackRecord) != 0 ||
        offset / sizeof(ClShaderCallbackRecord) >= uint32_t(sData.mNumCallbacks))
    {
        return nullptr;
    }
    const ClShaderCallbackRecord& record = sData.mpCallbacks[offset / sizeof(ClShaderCallbackRecord)];
    return record.mKind == kind ? &record : nullptr;
}

// Finds or makes the record for one function. The search comes first, so adding the same function
// again returns the same address; passesAreEquivalent depends on this, since it compares slot
// addresses and not functions.
QzAddress addCallback(uint32_t kind, QzRenderCallback render, QzTextureOp texture)
{
    if ((!render && !texture) || !ready())
    {
        return 0;
    }
    for (int i = 0; i < sData.mNumCallbacks; ++i)
    {
        const ClShaderCallbackRecord& record = sData.mpCallbacks[i];
        // The kind is tested first, so only the union member that was written is read.
        if (record.mKind == kind && (kind == eRenderKind ? record.mpRender == render : record.mpTexture == texture))
        {
            return QzToAddress(&record);
        }
    }
    if (!sData.mpCallbacks)
    {
        return 0;
    }
    if (sData.mNumCallbacks >= ClShaderCallbacks::scCapacity)
    {
        ClDevConsole::printf("ClShaderSystem: {rERROR}: no room for a callback record\n");
        return 0;
    }
    ClShaderCallbackRecord& record = sData.mpCallbacks[sData.mNumCallbacks++];
    record.mKind = kind;
    record.mPad = 0;
    if (kind == eRenderKind)
    {
        record.mpRender = render;
    }
    else
    {
        record.mpTexture = texture;
    }
    return QzToAddress(&record);
}

// Also rejects scNoPhase, as 65535 is above any possible slot. That is how passes marked as not
// drawable drop out in getRegisteredPhase.
bool inRange(int slot)
{
    return ready() && slot >= 0 && slot < sData.mNumPhases;
}

// The tables belong to the heap they were taken from; after the heaps are set
// up again (host runs that start the machine more than once) they are gone.
bool ready()
{
    if (sData.mbInitialized && sData.mGeneration != ClMemory::hostGetGeneration())
    {
        // Zeroing the counts along with the flag means that loops over phases or callbacks find
        // nothing and no pointer into the former heap is followed.
        sData = {};
    }
    return sData.mbInitialized;
}

// Decides whether two passes can share a pass info. Both sides hold phase slots here, so the
// pass's phase id must already have been replaced. Of the textures only tex0 is compared.
bool passesAreEquivalent(const ClShaderPassInfo& info, const ClShaderPass& pass)
{
    return info.mUCodeId == pass.mUCodeId && info.mPhase == pass.mPhaseId && info.mFnPrePass == pass.mFnPrePass &&
           info.mFnRender == pass.mFnRender && info.mFnPostPass == pass.mFnPostPass &&
           info.mTexture.tex0.raw() == pass.mTexture.tex0.raw();
}

// The flag is shared by both pools and cleared in BeginFrame, so after one message about queues a
// full item pool in the same frame stays silent.
void logDrop(const char* what, const ClPhase& phase)
{
    if (!sData.mbDropLogged)
    {
        ClDevConsole::printf("ClShaderSystem: {rERROR}: %s full: a pass of \"%s\" is not drawn this frame\n", what,
                             phase.mName);
        sData.mbDropLogged = true;
    }
}

// Appends one item of `pass` to the queue of `phase` in `context`.
bool enqueue(ClPhase& phase, int context, ClShaderPass* pass, uint8_t clipFlags, int8_t instType, const void* extraData)
{
    // A reference to the phase's own pointer, so taking a queue from the pool also attaches it to
    // the phase for the rest of the frame.
    ClPhaseQueue*& queue = phase.mpQueue[context];
    if (!queue)
    {
        // The 32 queues serve both contexts together. A phase takes one only when something is
        // queued for it, so 63 phases with two contexts each do not need 126.
        if (sPhaseQueuePool.mCount >= ClShaderSystem::scMaxQueues)
        {
            logDrop("the phase queue pool is", phase);
            return false;
        }
        queue = &sPhaseQueuePool.maQueues[sPhaseQueuePool.mCount++];
    }
    // The index given by RegisterShader, used directly as the queue slot; the range check keeps an
    // index outside 0 to 159 from writing beyond maSlots.
    const int slot = pass->mSortIndex;
    if (slot < 0 || slot >= ClPhaseQueue::scSlots)
    {
        return false;
    }
    if (sData.mItems.mCount >= ClShaderSystem::scMaxItems)
    {
        logDrop("the pass item pool is", phase);
        return false;
    }
    ClPhaseQueue::Slot& entry = queue->maSlots[slot];
    // Only the first item of a slot adds it to maOrder, so a slot appears there once and the 160
    // entries cannot overflow. ClPhaseQueue::empty relies on each used slot being listed.
    if (entry.mCount == 0)
    {
        queue->maOrder[queue->mNumInfos++] = uint16_t(slot);
    }
    ClShaderPassItem& item = sData.mItems.mpItems[sData.mItems.mCount++];
    // The new item goes in front of the list: passes queued as A, B, C are linked C, B, A and
    // drawn in that order.
    item.mpNext = entry.mpFirst;
    item.mpPass = pass;
    item.mClipFlags = clipFlags;
    item.mInstType = instType;
    // Stored now because the index is that of the current portal, which can be another one by the
    // time the item is drawn.
    item.mOffsetID = int16_t(ClWorld::getCurrentPortalTransformIndex());
    item.mpCamera = sData.mpCamera;
    item.mpExtraData = extraData;
    entry.mpFirst = &item;
    ++entry.mCount;
    return true;
}

// A figure pass outside the shadow phases: queued, deferred to the figure
// renderer, or both, by its owner's look. False: not queued here.
bool queueFigurePass(ClShaderPass* pass, int flags, const void* extraData, int lightMask)
{
    // For figure instances the extra data must be the ClRuvoFigureWii itself; the cast has no way
    // to check this.
    const ClRuvoFigureWii* figure = static_cast<const ClRuvoFigureWii*>(extraData);
    // UI figures and figures without an actor or owner have no look to consult, so their passes
    // are queued normally.
    if (!figure || figure->mbIsUIFigure || !figure->mpRuvoActor || !figure->mpRuvoActor->mpOwner)
    {
        return true;
    }
    const ClDrawAttrib* draw =
        static_cast<const ClDrawAttrib*>(figure->mpRuvoActor->mpOwner->findAttribute(eAttribDraw));
    // Tested before sneaking and alpha, so a figure that is disintegrating is only queued, even
    // when it also sneaks or fades.
    if (!draw || draw->mState.mDisintegration > 0.0f)
    {
        return true;
    }
    // The one case that does both: the pass is deferred and, through the true result, also queued
    // in its phase.
    if (draw->mState.mEnableSneaking)
    {
        ClRuvoFigureWii::queueDeferredPass(sData.mpCamera, pass, flags, figure, lightMask);
        return true;
    }
    // The product counts, not either factor alone: alpha 1.0 with modulation 0.5 gives 0.5, so the
    // pass is only deferred. Exactly 1.0 is queued as opaque.
    if (draw->mState.mAlpha * draw->mState.mAlphaModulation < 1.0f)
    {
        ClRuvoFigureWii::queueDeferredPass(sData.mpCamera, pass, flags, figure, lightMask);
        return false;
    }
    return true;
}

// Draws one phase's queue, one pass info at a time. The camera is passed by reference because it
// carries over from phase to phase within a context, so an unchanged camera is not set again.
void renderQueue(const ClPhaseQueue& queue, const ClCamera*& current)
{
    // Matches no instance type, so the first world geometry item of each phase loads its
    // transform, whatever an earlier phase left behind.
    int lastType = -1;
    for (int n = 0; n < queue.mNumInfos; ++n)
    {
        const ClPhaseQueue::Slot& slot = queue.maSlots[queue.maOrder[n]];
        ClShaderPassItem* first = slot.mpFirst;
        // The newest item's pass stands for the whole group in the pre and post operations. Equal
        // callback slots are guaranteed by the shared pass info.
        ClShaderPass* firstPass = first->mpPass;
        if (QzTextureOp pre = ClShaderCallbacks::texture(firstPass->mFnPrePass))
        {
            pre(&firstPass->mTexture);
        }
        ClWorldDrawData::resetCustomStateData();
        ClShaderPassItem* item = first;
        for (int i = 0; i < slot.mCount && item; ++i, item = item->mpNext)
        {
            bool newCamera = false;
            if (item->mpCamera != current)
            {
                current = item->mpCamera;
                newCamera = true;
                if (current)
                {
                    current->mViewport.setState(true);
                    // Only world geometry loads the camera's matrices here; object items hand the
                    // camera to SetObjectTransform with their own matrix.
                    if (item->mInstType == ClShaderInstance::eWorldGeometry)
                    {
                        ClUcodeInterfaceWii::SetMatrices(*current);
                    }
                }
            }
            // World geometry reloads its view transform on a new camera too, so
            // items of a narrowed portal view draw with their own camera.
            if (item->mInstType == ClShaderInstance::eWorldGeometry && (item->mInstType != lastType || newCamera))
            {
                ClUcodeInterfaceWii::SetIdentityTransform(current);
            }
            else if (item->mInstType == ClShaderInstance::eObjectMatrix)
            {
                // Done for every such item, with no test against the last type, because two
                // objects in a row can have different matrices.
                ClUcodeInterfaceWii::SetObjectTransform(current, static_cast<const ClMatrix*>(item->mpExtraData));
            }
            lastType = item->mInstType;
            ClShaderPass* pass = item->mpPass;
            const QzRenderCallback render = ClShaderCallbacks::render(pass->mFnRender);
            // A result of 1 means the callback drew the item itself. With any other result, or no
            // callback, the display list is drawn below.
            if (render && render(item) == 1)
            {
                continue;
            }
            ClUcodeInterfaceWii::Draw(pass->mUCodeId, pass->mpRenderData.get(), pass->mRenderDataSize,
                                      item->mClipFlags);
        }
        if (QzTextureOp post = ClShaderCallbacks::texture(firstPass->mFnPostPass))
        {
            post(&firstPass->mTexture);
        }
    }
}
} // namespace

QzAddress ClShaderCallbacks::add(QzRenderCallback callback)
{
    return addCallback(eRenderKind, callback, nullptr);
}

QzAddress ClShaderCallbacks::add(QzTextureOp operation)
{
    return addCallback(eTextureKind, nullptr, operation);
}

QzRenderCallback ClShaderCallbacks::render(uint32_t slot)
{
    const ClShaderCallbackRecord* record = callbackRecord(slot, eRenderKind);
    return record ? record->mpRender : nullptr;
}

QzTextureOp ClShaderCallbacks::texture(uint32_t slot)
{
    const ClShaderCallbackRecord* record = callbackRecord(slot, eTextureKind);
    return record ? record->mpTexture : nullptr;
}

// Expects pass.mPhaseId to be a phase slot already. The count is left at 0, so the entry still
// reads as free until RegisterShader counts the first reference.
void ClShaderPassInfo::setData(const ClShaderPass& pass, ClPhase* phase)
{
    mTexture = pass.mTexture;
    mUCodeId = pass.mUCodeId;
    mPhase = pass.mPhaseId;
    mFnPrePass = pass.mFnPrePass;
    mFnRender = pass.mFnRender;
    mFnPostPass = pass.mFnPostPass;
    mRefCount = 0;
    mpPhase = phase;
}

// Leaves mIndex alone, since it is the entry's own position in the phase and must survive reuse.
void ClShaderPassInfo::release()
{
    mRefCount = 0;
    mTexture.mIndex = -1;
    mTexture.tex0.setRaw(0);
    mTexture.tex1.setRaw(0);
    mTexture.tex2.setRaw(0);
}

// Clears only the slots named in maOrder instead of all 160, so the cost follows what was used.
// mNumInfos must be zeroed last, as it bounds the loop.
void ClPhaseQueue::empty()
{
    for (int i = 0; i < mNumInfos; ++i)
    {
        maSlots[maOrder[i]] = {};
    }
    mNumInfos = 0;
}

// A second call on the same heap returns early and keeps registered phases and callbacks. After
// the heaps have been set up again it takes new tables and starts from nothing.
void ClShaderSystem::Initialize()
{
    ClDevConsole::printf("ClShaderSystem: Initialize\n");
    if (sData.mbInitialized && sData.mGeneration == ClMemory::hostGetGeneration())
    {
        return;
    }
    sData = {};
    sData.mpPhases = static_cast<ClPhase*>(ClMemory::permanentAllocate(sizeof(ClPhase) * scMaxPhases, 32));
    sData.mItems.mpItems =
        static_cast<ClShaderPassItem*>(ClMemory::permanentAllocate(sizeof(ClShaderPassItem) * scMaxItems, 32));
    sData.mpCallbacks = static_cast<ClShaderCallbackRecord*>(
        ClMemory::permanentAllocate(sizeof(ClShaderCallbackRecord) * ClShaderCallbacks::scCapacity, 16));
    // All three tables or none: with sData cleared, ready() stays false and calls such as
    // RegisterShader, QueueShader and BeginFrame do nothing.
    if (!sData.mpPhases || !sData.mItems.mpItems || !sData.mpCallbacks)
    {
        ClDevConsole::printf("ClShaderSystem: {rERROR}: no memory for the render queue\n");
        sData = {};
        return;
    }
    sPhaseQueuePool.initialise();
    for (int p = 0; p < scMaxPhases; ++p)
    {
        ClPhase& phase = sData.mpPhases[p];
        std::memset(static_cast<void*>(&phase), 0, sizeof(phase));
        // An id of -1 marks an unused phase; lookups stop at mNumPhases and do not reach it.
        phase.mId = -1;
        std::strcpy(phase.mName, "UNUSED");
        for (int i = 0; i < ClPhase::scPassInfos; ++i)
        {
            phase.maPassInfos[i].mIndex = i;
            phase.maPassInfos[i].release();
        }
    }
    sData.maContextStart[0] = startTeleportalContext;
    sData.maContextStart[1] = startMainContext;
    sData.mGeneration = ClMemory::hostGetGeneration();
    // Set last, so ready() cannot report true while the tables are still being filled.
    sData.mbInitialized = true;
}

void ClShaderSystem::hostReset()
{
    sData = {};
    // The queue pool is static memory and would otherwise keep item pointers into the former heap.
    sPhaseQueuePool.initialise();
}

// Frees every pass info but leaves the phases registered, with their ids, names, flags and
// operations. Sort indexes already stored in passes are not changed.
void ClShaderSystem::Reset()
{
    if (!ready())
    {
        return;
    }
    for (int p = 0; p < scMaxPhases; ++p)
    {
        ClPhase& phase = sData.mpPhases[p];
        for (int i = 0; i < ClPhase::scPassInfos; ++i)
        {
            phase.maPassInfos[i].mIndex = i;
            phase.maPassInfos[i].release();
        }
        phase.mNumPassInfos = 0;
        phase.mNumQueued = 0;
    }
}

// The next free slot is taken, so the order of calls is the draw order. Calls beyond 63 phases are
// ignored without a message. If an id is registered twice, lookups return the first slot.
void ClShaderSystem::RegisterPhase(int id, const char* name, QzPhaseOp preOp, QzPhaseOp postOp, uint32_t flags,
                                   uint32_t context)
{
    if (!name || !ready() || sData.mNumPhases >= scMaxPhases)
    {
        return;
    }
    ClPhase& phase = sData.mpPhases[sData.mNumPhases++];
    phase.mId = id;
    phase.mFlags = flags;
    phase.mContext = context;
    phase.mpPreOp = preOp;
    phase.mpPostOp = postOp;
    // Copies at most 31 characters; strncpy writes no terminator when the name is that long or
    // longer, so the next line adds it.
    std::strncpy(phase.mName, name, sizeof(phase.mName) - 1);
    phase.mName[sizeof(phase.mName) - 1] = '\0';
    phase.mbRegistered = 1;
}

// Maps a phase id to its slot, the reverse of GetRegisteredPhaseEnum. If id 0x1110 was the fifth
// phase registered, this returns 4. Slots end at 62, so the result cannot be confused with
// scNoPhase.
uint16_t ClShaderSystem::GetRegisteredPhaseId(int id)
{
    for (int slot = 0; ready() && slot < sData.mNumPhases; ++slot)
    {
        if (sData.mpPhases[slot].mId == id)
        {
            return uint16_t(slot);
        }
    }
    return scNoPhase;
}

uint16_t ClShaderSystem::GetRegisteredPhaseEnum(int slot)
{
    return inRange(slot) ? uint16_t(sData.mpPhases[slot].mId) : scNoPhase;
}

ClPhase* ClShaderSystem::getRegisteredPhase(int slot)
{
    return inRange(slot) ? &sData.mpPhases[slot] : nullptr;
}

int ClShaderSystem::GetNumQueuedPasses(int slot)
{
    return inRange(slot) ? sData.mpPhases[slot].mNumQueued : 0;
}

int ClShaderSystem::getNumPhases()
{
    return sData.mNumPhases;
}

// Prepares an instance in place, and must run once per pass: it overwrites mPhaseId with a slot,
// which a second run would look up as if it were a phase id.
void ClShaderSystem::RegisterShader(ClShaderInstance* instance, ClStreamingDataHeader* header)
{
    if (!instance || !ready())
    {
        return;
    }
    ClShaderConfigWii::RegisterShader(instance);
    // Has to come before the loop, whose checks read mFnRender as a record address and not as the
    // id a file holds.
    ClRenderFuncWii::RegisterShader(instance);
    ClShaderPass* passes = instance->mpPasses.get();
    const int count = instance->mNumPasses;
    for (int p = 0; passes && p < count; ++p)
    {
        ClShaderPass& pass = passes[p];
        const uint16_t slot = GetRegisteredPhaseId(pass.mPhaseId);
        pass.mPhaseId = slot;
        if (slot == scNoPhase)
        {
            continue;
        }
        ClPhase& phase = sData.mpPhases[slot];
        // Slot 0 passes these checks and means no callback; only a nonzero slot that leads to no
        // record of the right kind is refused.
        if (!ClShaderCallbacks::isRender(pass.mFnRender) || !ClShaderCallbacks::isTexture(pass.mFnPrePass) ||
            !ClShaderCallbacks::isTexture(pass.mFnPostPass))
        {
            ClDevConsole::printf("ClShaderSystem: {rERROR}: a pass of \"%s\" names no callback (0x%x, 0x%x, 0x%x): "
                                 "not drawn\n",
                                 phase.mName, unsigned(pass.mFnPrePass), unsigned(pass.mFnRender),
                                 unsigned(pass.mFnPostPass));
            pass.mPhaseId = scNoPhase;
            continue;
        }
        ClShaderPassInfo* info = nullptr;
        ClShaderPassInfo* free = nullptr;
        // Releases leave gaps between entries in use, so the search goes on past the first free
        // entry: an equal one may lie behind it, and taking the gap would split the group.
        for (ClShaderPassInfo& candidate : phase.maPassInfos)
        {
            if (candidate.mRefCount > 0)
            {
                if (passesAreEquivalent(candidate, pass))
                {
                    info = &candidate;
                    break;
                }
            }
            else if (!free)
            {
                free = &candidate;
            }
        }
        if (info)
        {
            // Resident data always counts a reference; for a chunk it is counted only when
            // registerPassInfo returns true. Two equal resident passes end with mRefCount 2 and
            // the same mSortIndex.
            if (!header || header->registerPassInfo(info))
            {
                ++info->mRefCount;
            }
            pass.mSortIndex = info->mIndex;
            continue;
        }
        if (!free)
        {
            ClDevConsole::printf("ClShaderSystem: {rERROR}: all %d pass infos of \"%s\" are taken: a pass is not "
                                 "drawn\n",
                                 ClPhase::scPassInfos, phase.mName);
            pass.mPhaseId = scNoPhase;
            continue;
        }
        free->setData(pass, &phase);
        if (!header || header->registerPassInfo(free))
        {
            free->mRefCount = 1;
        }
        ++phase.mNumPassInfos;
        pass.mSortIndex = free->mIndex;
    }
}

// Finds the info again from the slot and index that RegisterShader stored in the pass. The pass
// itself is not changed, so each call for it gives back another reference while the info is in
// use.
void ClShaderSystem::unregisterPass(ClShaderPass* pass)
{
    ClPhase* phase = pass ? getRegisteredPhase(pass->mPhaseId) : nullptr;
    if (!phase)
    {
        return;
    }
    for (ClShaderPassInfo& info : phase->maPassInfos)
    {
        if (info.mRefCount > 0 && info.mIndex == pass->mSortIndex)
        {
            unregisterPassByInfo(&info);
            return;
        }
    }
}

// Drops one reference; with the last one the entry leaves the phase's count and becomes free for
// another kind of pass. Null and free entries are ignored, so the count cannot go below zero.
void ClShaderSystem::unregisterPassByInfo(ClShaderPassInfo* info)
{
    if (!info || info->mRefCount <= 0)
    {
        return;
    }
    if (--info->mRefCount == 0)
    {
        if (info->mpPhase && info->mpPhase->mNumPassInfos > 0)
        {
            --info->mpPhase->mNumPassInfos;
        }
        info->release();
    }
}

// Must run before the frame's first SetCamera and QueueShader, since it clears the camera and
// everything queued.
void ClShaderSystem::BeginFrame()
{
    if (!ready())
    {
        return;
    }
    sPhaseQueuePool.reset();
    for (int slot = 0; slot < sData.mNumPhases; ++slot)
    {
        ClPhase& phase = sData.mpPhases[slot];
        phase.mNumQueued = 0;
        // Needed along with the pool reset: a phase that kept its pointer would share the queue
        // with the next phase to be given it.
        phase.mpQueue[0] = nullptr;
        phase.mpQueue[1] = nullptr;
    }
    ClPassItemPool& items = sData.mItems;
    items.mHighWater = items.mCount > items.mHighWater ? items.mCount : items.mHighWater;
    items.mCount = 0;
    sData.mbDropLogged = false;
    ClAlphaSortRenderer::reset();
    ClSimulationRenderer::reset();
    sData.mpCamera = nullptr;
    sData.mState = 1;
}

// Keeps only the address. Items queued from here on record it, so the camera object must live
// until EndFrame, and changing it also changes how items already queued are drawn.
void ClShaderSystem::SetCamera(const ClCamera& camera, bool alphaSort)
{
    sData.mpCamera = &camera;
    if (alphaSort)
    {
        ClAlphaSortRenderer::setCamera(&camera);
    }
}

const ClCamera* ClShaderSystem::getCamera()
{
    return sData.mpCamera;
}

void ClShaderSystem::QueueShader(ClShaderInstance* instance, int flags, const void* extraData, int lightMask)
{
    if (!instance || !ready())
    {
        return;
    }
    // Without a camera the passes go to the main context.
    const int context = sData.mpCamera && sData.mpCamera->mDrawContext == ClCamera::eDrawContext0 ? 0 : 1;
    // Keeps the low six bits: flags 0x10005 give clip flags 5, with the both-contexts bit tested
    // separately below.
    const uint8_t clipFlags = uint8_t(flags & eClipMask);
    const int8_t type = instance->mInstType;
    ClShaderPass* passes = instance->mpPasses.get();
    const int count = instance->mNumPasses;
    for (int p = 0; passes && p < count; ++p)
    {
        ClShaderPass* pass = &passes[p];
        ClPhase* phase = getRegisteredPhase(pass->mPhaseId);
        if (!phase)
        {
            continue;
        }
        // These two phases have renderers of their own for world and object geometry, so such
        // passes leave the loop here and take no queue item.
        if (type == ClShaderInstance::eWorldGeometry || type == ClShaderInstance::eObjectMatrix)
        {
            if (phase->mId == ClShaderConfigWii::eDynamicLighting)
            {
                if (lightMask != 0)
                {
                    // A light mask of 0 skips this call and the pass is dropped, as no light is
                    // selected for it.
                    ClDynamicLightRendererWii::queueData(pass->mpRenderData.get(), pass->mRenderDataSize, lightMask,
                                                         clipFlags, nullptr);
                }
                continue;
            }
            if (phase->mId == ClShaderConfigWii::eAlphaSort)
            {
                // World geometry is already in world coordinates and gets a null matrix; an object
                // passes on its own.
                ClAlphaSortRenderer::queueData(
                    pass, clipFlags,
                    type == ClShaderInstance::eObjectMatrix ? static_cast<const ClMatrix*>(extraData) : nullptr);
                continue;
            }
        }
        if (type == ClShaderInstance::eFigure)
        {
            // Shadow passes skip queueFigurePass, so the owner's sneaking, alpha or disintegration
            // has no effect on them.
            if (phase->mId == ClShaderConfigWii::eRuvoShadow || phase->mId == ClShaderConfigWii::eRuvoSelfShadow)
            {
                if (flags & eNoShadow)
                {
                    continue;
                }
                pass->mPhaseId = GetRegisteredPhaseId(ClShaderConfigWii::isSelfShadowingEnabled()
                                                          ? ClShaderConfigWii::eRuvoSelfShadow
                                                          : ClShaderConfigWii::eRuvoShadow);
            }
            else if (!queueFigurePass(pass, flags, extraData, lightMask))
            {
                continue;
            }
        }
        if (!enqueue(*phase, context, pass, clipFlags, type, extraData))
        {
            continue;
        }
        // Counts passes, not items: three passes queued for both contexts raise this by 3 but take
        // six items from the pool.
        ++phase->mNumQueued;
        if (flags & eBothContexts)
        {
            // Takes an item, and possibly a queue, of its own. If a pool is full the pass is still
            // drawn in the first context.
            enqueue(*phase, 1 - context, pass, clipFlags, type, extraData);
        }
    }
}

void ClShaderSystem::EndFrame()
{
    sData.mpCamera = nullptr;
    // The teleportal context comes first and the main one second; readiness is checked again
    // before each.
    for (int context = 0; context < 2 && ready(); ++context)
    {
        sData.mCurrentContext = context;
        // Starting from null makes the first item with a camera set the viewport again in each
        // context.
        const ClCamera* current = nullptr;
        sData.maContextStart[context]();
        for (int slot = 0; slot < sData.mNumPhases; ++slot)
        {
            const ClPhase& phase = sData.mpPhases[slot];
            const ClPhaseQueue* queue = phase.mpQueue[context];
            // The frame begins once, in context 0; in context 1 the same flag only resets the
            // state, so the main view adds to the frame already begun. The flags are honoured even
            // when the phase itself does not belong to this context.
            if (phase.mFlags & eBeginFrame)
            {
                if (context == 0)
                {
                    ClUcodeInterfaceWii::BeginFrame();
                }
                else
                {
                    ClUcodeInterfaceWii::ResetState();
                }
            }
            if (phase.mFlags & eResetState)
            {
                ClUcodeInterfaceWii::ResetState();
            }
            if (phase.mbRegistered && (phase.mContext == ClPhase::scAnyContext || phase.mContext == uint32_t(context)))
            {
                // The operations run only around real work unless eAlwaysRun is set. The info
                // count is checked as well as the pointer, since a queue can be attached and still
                // be empty.
                const bool run = (queue && queue->mNumInfos > 0) || (phase.mFlags & eAlwaysRun);
                if (run && phase.mpPreOp)
                {
                    phase.mpPreOp();
                }
                if (queue)
                {
                    renderQueue(*queue, current);
                }
                if (run && phase.mpPostOp)
                {
                    phase.mpPostOp();
                }
            }
            if (phase.mFlags & eIntermediateEnd)
            {
                ClUcodeInterfaceWii::IntermediateEnd();
            }
            // Waits for context 1, so the frame is ended only after both views have been drawn.
            if ((phase.mFlags & eEndFrame) && context == 1)
            {
                ClUcodeInterfaceWii::EndFrame();
            }
        }
    }
    ClAlphaSortRenderer::setCamera(nullptr);
    sData.mpCamera = nullptr;
    sData.mState = 0;
    sData.mCurrentContext = 0;
}

// Meaningful only during EndFrame: 0 is the teleportal context but also the value between frames.
int ClShaderSystem::getCurrentContext()
{
    return sData.mCurrentContext;
}

int ClShaderSystem::getState()
{
    return sData.mState;
}

int ClShaderSystem::getItemCount()
{
    return sData.mItems.mCount;
}

// The peak is updated in BeginFrame, so the frame in progress is not part of it yet.
int ClShaderSystem::getItemHighWater()
{
    return sData.mItems.mHighWater;
}

int ClShaderSystem::getQueueCount()
{
    return sPhaseQueuePool.mCount;
}

// Like the item peak, it lags behind the current frame until the next reset of the pool.
int ClShaderSystem::getQueueHighWater()
{
    return sPhaseQueuePool.mHighWater;
}

// Copies one array of instances and a separate pass array for each. Render data and extra data are
// not duplicated: the copied passes point to the same ones. Sort indexes are copied without
// counting a reference on the pass infos.
void ClShaderInstance::CloneShaderInstances(int count, const ClShaderInstance* source, int* outCount,
                                            ClShaderInstance** outInstances)
{
    if (outCount)
    {
        *outCount = 0;
    }
    if (outInstances)
    {
        *outInstances = nullptr;
    }
    if (count <= 0 || !source || !outCount || !outInstances)
    {
        return;
    }
    auto* copies = static_cast<ClShaderInstance*>(ClMemory::allocate(sizeof(ClShaderInstance) * uint32_t(count), 16));
    if (!copies)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const ClShaderInstance& from = source[i];
        ClShaderInstance& to = copies[i];
        to = from;
        // Drops the pointer taken over from the source, so an instance without passes ends with a
        // null list, which QueueShader skips, and never points into the source's array.
        to.mpPasses.setRaw(0);
        const int passes = from.mNumPasses;
        const ClShaderPass* fromPasses = from.mpPasses.get();
        if (passes <= 0 || !fromPasses)
        {
            continue;
        }
        auto* toPasses = static_cast<ClShaderPass*>(ClMemory::allocate(sizeof(ClShaderPass) * uint32_t(passes), 16));
        if (!toPasses)
        {
            return;
        }
        for (int p = 0; p < passes; ++p)
        {
            toPasses[p] = fromPasses[p];
            // The plain copy still names the source instance as its owner, so each pass is pointed
            // at its new one.
            toPasses[p].mpInst.set(&to);
        }
        to.mpPasses.set(toPasses);
    }
    *outCount = count;
    *outInstances = copies;
}
