// The cinematic player's facade: the slot table and its memory, starting,
// stopping, skipping and ticking cinematics, and what the game asks of the one
// that drives the camera. Leans on ClRudiStream.cpp to run each slot's stream
// and on ClRudiInternal.h for the slot.
#include "QzEngine/Rudi/ClRudi.h"
#include "QzEngine/Rudi/ClRudiInternal.h"

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/QzCallLog.h"

// May be null; initialize() then goes on with the defaults from mInfo.
ClRudiInterface* ClRudiInterface::smpInterface = nullptr;

using namespace QzRudiPlayer;

namespace QzRudiPlayer
{
ClRudiData sData;
const ClHashedString scStoneWidget("stonewidget");

ClRudiInterface* game()
{
    return ClRudiInterface::smpInterface;
}

// Gives 0 while there is no slot table, which turns the slot loops below into no-ops before
// initialize(), after a reset and while the player is disabled.
int slotCount()
{
    return sData.mpSlots ? sData.mInfo.mMaxNumCinematics : 0;
}

// A cinematic placed relative to something uses the sector given at its start; the name is looked
// up only for one in world space.
int sectorOf(const ClData& slot, const char* name)
{
    return slot.mRelative.mType != 0 ? slot.mRelative.mSector : ClWorld::getSectorIndex(name);
}
} // namespace QzRudiPlayer

namespace
{
ClRudi::ClRudiParams sLastRequest;

// The slots are the program's, not the level's: the loading screen's thread
// asks whether a cinematic plays while levels come and go.
constexpr int scMaxSlots = 32;
ClData saSlots[scMaxSlots];

// Sums the stream's wait records, in milliseconds, and caches the sum in the slot; waits of 1000
// and 500 give 1500. Zero doubles as "not computed yet", so start() has to clear it when a slot
// gets another stream.
float totalTime(ClData& slot)
{
    if (!slot.mpBrx)
    {
        return 0.0f;
    }
    if (slot.mTotalTime == 0.0f)
    {
        for (const ClInstruction* record = slot.mpBrx->getFirstInstruction();
             record && record->mOpcode != ClBrx::eOpEnd; record = record->next())
        {
            if (record->mOpcode == ClBrx::eOpWait)
            {
                slot.mTotalTime += record->at<QzBE<float>>(4);
            }
        }
    }
    return slot.mTotalTime;
}

// The lowest slot index wins when several cinematics drive the camera, whichever of them started
// first. The camera getters below share this choice.
ClData* firstCameraSlot()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].drivesCamera())
        {
            return &sData.mpSlots[i];
        }
    }
    return nullptr;
}

// Matches any slot that is not free, so a cinematic still waiting or preloading is found as well.
ClData* firstWithName(unsigned int name)
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].mState != ClRudi::eFree && sData.mpSlots[i].mOverrideName == name)
        {
            return &sData.mpSlots[i];
        }
    }
    return nullptr;
}

// The list nodes live in the same heap as the blocks they name, so the next pointer is read before
// the node is freed. tick() calls this before running the slots, so a block queued during one tick
// is not freed here until the next.
void freePending()
{
    for (ClAllocation* node = sData.mpPendingMemoryAllocationRoot; node;)
    {
        ClAllocation* next = node->mpNext;
        sData.mMemoryManager.free(node->mpBlock);
        sData.mMemoryManager.free(node);
        node = next;
    }
    sData.mpPendingMemoryAllocationRoot = nullptr;
}

// The pending list and the streaming buffer point into that heap, so they are dropped with it;
// otherwise a later free would hand old addresses to a new heap.
void destroyMemory()
{
    // The heap lives in the level's frame, which may already be rolled back:
    // it is forgotten, never walked.
    sData.mMemoryManager = ClMemoryManager();
    sData.mbMemoryManagerActive = false;
    sData.mpPendingMemoryAllocationRoot = nullptr;
    sData.mpStreamingDataBuffer = nullptr;
}
} // namespace

void ClRudi::initialize(bool viewer)
{
    ClDevConsole::printf("ClRudi: Initialize (%s)\n", viewer ? "true" : "false");
    sData.mbEnabled = true;
    // Defaults are set before the game's initialize() may change them; the memory and slot setup
    // below reads the result.
    sData.mInfo.initialize();
    if (game())
    {
        game()->initialize(viewer, sData.mInfo);
    }
    destroyMemory();
    if (sData.mInfo.mMemorySizeInBytes > 0 && sData.mInfo.mpMemory)
    {
        sData.mbMemoryManagerActive =
            sData.mMemoryManager.initialize(sData.mInfo.mpMemory, sData.mInfo.mMemorySizeInBytes);
    }
    int count = sData.mInfo.mMaxNumCinematics > 0 ? sData.mInfo.mMaxNumCinematics : 0;
    if (count > scMaxSlots)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: %d cinematic slots asked, %d kept\n", count, scMaxSlots);
        count = scMaxSlots;
    }
    // The clamped count is written back because slotCount() reads it: a request for 40 gives 32,
    // and a negative one gives 0 and no table.
    sData.mInfo.mMaxNumCinematics = count;
    // The table stays null while the slots are cleared, so slotCount() gives 0 until the loop is
    // done.
    sData.mpSlots = nullptr;
    for (int i = 0; i < count; ++i)
    {
        saSlots[i].clear(viewer, i);
    }
    sData.mpSlots = count ? saSlots : nullptr;
    sData.mAudioSegmentHandle = 0;
    sData.maAudioSegmentFilename[0] = 0;
    sData.mbStreamingDataBufferUsed = false;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mpStreamingDataBuffer = nullptr;
    sData.mStreamingDataBufferSize = 0;
    sData.mpPendingMemoryAllocationRoot = nullptr;
}

// Without a table start() finds no free slot and the queries return their defaults; tick() stops
// at mbEnabled.
void ClRudi::initializeDisabled()
{
    ClDevConsole::printf("ClRudi: Initialize disabled\n");
    sData.mbEnabled = false;
    sData.mpSlots = nullptr;
}

bool ClRudi::isEnabled()
{
    return sData.mbEnabled;
}

// Frees the slots without going through stopCinematic, so no per-cinematic stop work runs. Also
// forgets the audio segment and the stream buffer's owner and size, which resetForRespawn() leaves
// alone. start() fails until initialize() has run again.
void ClRudi::reset()
{
    QzCallLog::record("ClRudi::reset");
    destroyMemory();
    sData.mAudioSegmentHandle = 0;
    sData.maAudioSegmentFilename[0] = 0;
    sData.mbStreamingDataBufferUsed = false;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mStreamingDataBufferSize = 0;
    // Every slot is free; the tracks lived in the level's frame, which goes
    // with the level, so nothing of them is read.
    for (ClData& slot : saSlots)
    {
        slot.mState = eFree;
        slot.mpInstruction = nullptr;
        slot.mpBrx = nullptr;
    }
    sData.mpSlots = nullptr;
}

void ClRudi::resetForRespawn()
{
    QzCallLog::record("ClRudi::resetForRespawn");
    destroyMemory();
    // The slots' tracks lived in that memory; the level's post-load sets the
    // player up again.
    for (ClData& slot : saSlots)
    {
        slot.mState = eFree;
        slot.mpInstruction = nullptr;
        slot.mpBrx = nullptr;
    }
    sData.mpSlots = nullptr;
}

// Claims a free slot for the stream. Returns false for null data, a stream that already holds a
// slot, a full table or a stream that fails verification; the slot is written only after these
// checks, so a refusal leaves nothing to undo. True means that the slot was claimed, not that
// playback has begun.
bool ClRudi::start(const ClRudiParams& params)
{
    QzCallLog::record("ClRudi::start");
    // Stored before the checks, so lastRequest() also returns requests that were refused.
    sLastRequest = params;
    auto* brx = static_cast<ClBrx*>(params.pBrxData);
    if (!brx)
    {
        return false;
    }
    // Only a world-space cinematic is limited to one slot; a relative one may run several times at
    // once, each with its own matrix.
    if (params.mRelativeType == 0)
    {
        for (int i = 0; i < slotCount(); ++i)
        {
            if (sData.mpSlots[i].mState != eFree && sData.mpSlots[i].mpBrx == brx)
            {
                return false;
            }
        }
    }
    ClData* slot = nullptr;
    for (int i = 0; i < slotCount() && !slot; ++i)
    {
        slot = sData.mpSlots[i].mState == eFree ? &sData.mpSlots[i] : nullptr;
    }
    if (!slot || !brx->verify())
    {
        return false;
    }
    slot->mpBrx = brx;
    slot->mState = eWaitingToStart;
    slot->mpScriptObj = params.pScriptObj;
    slot->mOverrideName = params.mOverrideName;
    slot->mpAttachedToObj = params.pAttachedToObj;
    slot->mRelative.mType = params.mRelativeType;
    slot->mRelative.mMatrix = params.mRelativeMatrix;
    slot->mRelative.mSector = params.mRelativeSector;
    slot->mMinSkipWaitTime = params.mMinSkipWaitTime;
    // Drops the previous cinematic's flags but keeps the viewer flag set up for the slot and the
    // pause flag. Pause for the whole player is held in slot 0, so clearing it here would resume
    // everything.
    slot->mFlags &= eViewer | ePaused;
    slot->mFlags |= (params.mSkippable ? eSkippable : 0u) | (params.mSmoothCameraTransition ? eSmooth : 0u) |
                    (params.bStreamedAssets ? eStreamed : 0u);
    ClBrx::ClBrxInfo info;
    brx->getBrxInfo(info);
    if (info.mHasSegment)
    {
        slot->mFlags |= eHasSegment;
    }
    slot->mBytesAllocated = 0;
    slot->mAllocations = 0;
    slot->mPlayTime = 0.0f;
    slot->mWaitTime = 0.0f;
    slot->mpInstruction = brx->getFirstInstruction();
    slot->mSegmentStartRequest = 0;
    slot->mTotalTime = 0.0f;
    // Needs mRelative, which is filled in above.
    slot->mCamera.reset(slot->mRelative);
    slot->mScreen.reset();
    // A viewer slot drives the camera even if its stream does not lock it. Counting as an IGC
    // takes both the camera and the player lockout.
    if ((slot->mFlags & eViewer) || info.mCameraLockout)
    {
        slot->mFlags |= eDrivesCamera;
    }
    if (info.mCameraLockout && info.mPlayerLockout)
    {
        slot->mFlags |= eIGC;
    }
    // Only a stream with an audio segment can be deferred. tick() then calls preloadAudio again
    // for as long as the slot is in ePreloadingAudio; in the other cases the wait happens inside
    // this call.
    if (info.mHasSegment && params.mDeferStart)
    {
        preloadAudio(*slot);
    }
    else
    {
        preloadAudioAndWait(*slot);
    }
    return true;
}

const ClRudi::ClRudiParams& ClRudi::lastRequest()
{
    return sLastRequest;
}

void ClRudi::stop()
{
    QzCallLog::record("ClRudi::stop");
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            stopCinematic(sData.mpSlots[i], false);
        }
    }
}

// Does not look at the minimum wait time; a caller that has to respect it asks canSkip() first.
// Returns how many cinematics were skipped.
int ClRudi::skip()
{
    int skipped = 0;
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        if (slot.playing() && slot.isIGC() && (slot.mFlags & eSkippable))
        {
            skipCinematic(slot);
            ++skipped;
        }
    }
    return skipped;
}

bool ClRudi::canSkip()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        const ClData& slot = sData.mpSlots[i];
        // Play time is in milliseconds and the minimum wait in seconds: a wait of 2.5 allows
        // skipping once more than 2500 ms have played.
        if (slot.playing() && slot.isIGC() && (slot.mFlags & eSkippable) &&
            slot.mPlayTime > slot.mMinSkipWaitTime * 1000.0f)
        {
            return true;
        }
    }
    return false;
}

// Stops one slot, the first that matches. Another slot playing the same stream, as relative starts
// allow, goes on, whereas stopping by override name ends each match.
void ClRudi::stopSpecificCinematic(const void* brx)
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mpBrx == brx)
        {
            stopCinematic(sData.mpSlots[i], false);
            return;
        }
    }
}

void ClRudi::stopCinematicWithOverrideName(unsigned int name)
{
    QzCallLog::record("ClRudi::stopCinematicWithOverrideName");
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mOverrideName == name)
        {
            stopCinematic(sData.mpSlots[i], false);
        }
    }
}

// In seconds. Zero means either that no slot has the name or that its cinematic has not advanced
// yet.
float ClRudi::getCinematicTimeWithOverrideName(unsigned int name)
{
    const ClData* slot = firstWithName(name);
    return slot ? slot->mPlayTime / 1000.0f : 0.0f;
}

float ClRudi::getTotalCinematicTimeWithOverrideName(unsigned int name)
{
    ClData* slot = firstWithName(name);
    return slot ? totalTime(*slot) / 1000.0f : 0.0f;
}

void ClRudi::preloadCinematic(const void* brx)
{
    const auto* stream = static_cast<const ClBrx*>(brx);
    if (!stream || !stream->verify())
    {
        return;
    }
    // There is one preload handle for the whole player, so a new preload replaces the last. A null
    // or unverified stream returns above and leaves the earlier preload in place.
    freeSegment(sData.mAudioSegmentHandle);
    sData.maAudioSegmentFilename[0] = 0;
    bool found = false;
    allocateDeclaredSegment(stream->getFirstInstruction(), false, found);
}

void ClRudi::preloadCinematicAndWait(const void* brx)
{
    preloadCinematic(brx);
    waitForSegment();
    const int status = sData.mAudioSegmentHandle ? ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) : 0;
    // A segment that was not found or has a bad header is released along with its name, so a
    // failed load does not remain as the current preload.
    if (status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader)
    {
        freeSegment(sData.mAudioSegmentHandle);
        sData.maAudioSegmentFilename[0] = 0;
    }
}

// Changes the world's initial sector only if the stream names one that is not loaded yet; no slot
// is touched.
void ClRudi::setInitialSector(const ClRudiParams& params)
{
    const auto* brx = static_cast<const ClBrx*>(params.pBrxData);
    int sector = 0;
    if (brx && brx->getInitialSector(sector) && !ClWorld::isSectorLoaded(sector))
    {
        ClWorld::setInitialSectorIndex(sector);
    }
}

void ClRudi::tick(float milliseconds)
{
    QzCallLog::record("ClRudi::tick");
    if (!sData.mbEnabled)
    {
        return;
    }
    freePending();
    if (slotCount() && (sData.mpSlots[0].mFlags & ePaused))
    {
        // Paused slots are still interpreted, only with no time passing, and waiting or preloading
        // slots still advance toward their start.
        milliseconds = 0.0f;
    }
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        switch (slot.mState)
        {
        case ePlaying:
            // Play time is raised first, so records run by interpret() see a time that includes
            // this tick.
            slot.mPlayTime += milliseconds;
            interpret(slot, milliseconds);
            break;
        case eWaitingToStart:
            deferredStart(slot);
            break;
        case ePreloadingAudio:
            preloadAudio(slot);
            break;
        default:
            break;
        }
    }
}

void ClRudi::drawUI()
{
    QzCallLog::record("ClRudi::drawUI");
    const bool paused = slotCount() && (sData.mpSlots[0].mFlags & ePaused);
    for (int i = 0; i < slotCount(); ++i)
    {
        ClData& slot = sData.mpSlots[i];
        const float fade = slot.mScreen.mFade.mValue;
        if (!slot.playing() || !(fade > 0.0f))
        {
            continue;
        }
        // A fade of 1.3 is drawn as 1. While paused the fader turns red and at least 0.25 opaque,
        // so 0.1 becomes 0.25; a slot with no fade was skipped above and gets no tint.
        float alpha = fade > 1.0f ? 1.0f : fade;
        if (paused)
        {
            slot.mScreen.mFader.setColor(255, 0, 0);
            alpha = alpha < 0.25f ? 0.25f : alpha;
        }
        else
        {
            slot.mScreen.mFader.setColor(0, 0, 0);
        }
        slot.mScreen.mFader.draw(alpha);
    }
    for (int i = 0; i < slotCount(); ++i)
    {
        // Only a cinematic that asked for motion blur drives it.
        const ClData& slot = sData.mpSlots[i];
        if (slot.playing() && (slot.mFlags & eMotionBlur))
        {
            const float blur = slot.mScreen.mBlur.mValue;
            // Blur is limited to the range 0 to 0.95, so 1.2 becomes 0.95. With several such
            // cinematics, the highest slot index makes the last call.
            ClMotionBlur::setBlur(blur > 0.0f ? (blur < 0.95f ? blur : 0.95f) : 0.0f);
        }
    }
}

bool ClRudi::isPlaying()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::isIGC()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].isIGC())
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::arePlayersLockedOut()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        // playing() has to be tested first, because a reset slot has a null mpBrx.
        if (sData.mpSlots[i].playing() && sData.mpSlots[i].mpBrx->mPlayerLockout)
        {
            return true;
        }
    }
    return false;
}

bool ClRudi::playerCanTrigger()
{
    return !arePlayersLockedOut();
}

int ClRudi::getNumOpenSlots()
{
    int open = 0;
    for (int i = 0; i < slotCount(); ++i)
    {
        open += sData.mpSlots[i].mState == eFree;
    }
    return open;
}

// Asks for two open slots, so one is still free after the scripted event takes its own.
bool ClRudi::canPlayScriptedEvent()
{
    return getNumOpenSlots() > 1;
}

// An index outside the table reads as free, and so does any index while there is no table.
int ClRudi::getSlotState(int slot)
{
    return slot >= 0 && slot < slotCount() ? sData.mpSlots[slot].mState : eFree;
}

ClVector3d ClRudi::getCameraPosition()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mWorldPosition : ClVector3d(0.0f, 0.0f, 0.0f);
}

ClQuaternion ClRudi::getCameraDirection()
{
    const ClData* slot = firstCameraSlot();
    if (!slot)
    {
        return ClQuaternion::scmIdentity;
    }
    const ClCameraData& camera = slot->mCamera;
    // Look mode 0 plays the camera's own rotation track; other modes aim at the target track.
    if (camera.mLookMode == 0)
    {
        return camera.mRelative.rotation(camera.mRotation.mValueQuaternion);
    }
    // The target is stored relative to the cinematic, so it is converted to world space before the
    // world camera position is subtracted. A camera at the origin with its target at (0, 10, 0)
    // gives the direction (0, 1, 0).
    ClVector3d d = camera.mRelative.position(camera.mTarget.mValue3d) - camera.mWorldPosition;
    normalize3d(d);
    return ClBrxActorControl::facing(d);
}

float ClRudi::getCameraFov()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mFov.mValue : 45.0f;
}

float ClRudi::getCameraTilt()
{
    const ClData* slot = firstCameraSlot();
    return slot ? slot->mCamera.mTilt.mValue : 0.0f;
}

// Takes the first playing slot, whether or not it drives the camera, and returns its raw value;
// drawUI() does the limiting to 1.
float ClRudi::getScreenFade()
{
    for (int i = 0; i < slotCount(); ++i)
    {
        if (sData.mpSlots[i].playing())
        {
            return sData.mpSlots[i].mScreen.mFade.mValue;
        }
    }
    return 0.0f;
}

// Slot 0 carries the flag for the whole player, even while that slot is free. Without slots the
// call does nothing.
void ClRudi::pause()
{
    if (slotCount())
    {
        sData.mpSlots[0].mFlags |= ePaused;
    }
}

bool ClRudi::isPaused()
{
    return slotCount() && (sData.mpSlots[0].mFlags & ePaused);
}

// Hands out one buffer at a time; a second request gets null until releaseStreamingBuffer(). The
// upper size limit keeps the rounding below from overflowing an int.
void* ClRudi::allocateStreamingBuffer(int size, ClScriptObj* owner)
{
    if (sData.mbStreamingDataBufferUsed || size <= 0 || size > 0x7fffffff - 2047 || !sData.mbMemoryManagerActive)
    {
        return nullptr;
    }
    // Rounds up to whole 2048-byte blocks: 5000 becomes 6144 and 2048 stays 2048.
    // getStreamingBufferSize() returns this rounded size.
    const int rounded = (size + 2047) / 2048 * 2048;
    void* buffer = sData.mMemoryManager.allocate(rounded, 16);
    if (!buffer)
    {
        ClDevConsole::printf("ClRudi: {yWARNING}: no cinematic memory for a %d-byte stream\n", rounded);
        return nullptr;
    }
    sData.mbStreamingDataBufferUsed = true;
    sData.mpStreamingDataBufferOwner = owner;
    sData.mpStreamingDataBuffer = buffer;
    sData.mStreamingDataBufferSize = rounded;
    return buffer;
}

ClScriptObj* ClRudi::getStreamingBufferOwner()
{
    return sData.mpStreamingDataBufferOwner;
}

int ClRudi::getStreamingBufferSize()
{
    return sData.mStreamingDataBufferSize;
}

void ClRudi::releaseStreamingBuffer()
{
    // After destroyMemory() the pointer is null, so nothing is freed and only the bookkeeping is
    // cleared. Calling it without a buffer does no harm.
    if (sData.mpStreamingDataBuffer && sData.mbMemoryManagerActive)
    {
        sData.mMemoryManager.free(sData.mpStreamingDataBuffer);
    }
    sData.mpStreamingDataBuffer = nullptr;
    sData.mpStreamingDataBufferOwner = nullptr;
    sData.mStreamingDataBufferSize = 0;
    sData.mbStreamingDataBufferUsed = false;
}

bool ClRudi::addSubtitleListener(ClListener<SYMBOL>* listener)
{
    return sData.mSubtitleListeners.add(listener);
}

void ClRudi::subtitleHook(SYMBOL id)
{
    // mpNext is read after notify(), so a listener has to stay alive and linked until its own
    // notify() returns.
    for (ClListener<SYMBOL>* listener = sData.mSubtitleListeners.mpFirst; listener; listener = listener->mpNext)
    {
        listener->notify(id);
    }
}

// Follows a move from one point to another through a portal and updates the sector to the one
// behind it. Without a hit, or with a negative sector index, the caller's value stays; the
// teleport flag and transform are needed for the call but not passed on.
void ClRudi::updateSectorIndex(const ClVector3d& from, const ClVector3d& to, int& sector)
{
    ClCollisionArg arg;
    arg.setSegment(from, to);
    arg.mSectorIndex = sector;
    bool teleport = false;
    ClMatrix transform;
    transform.loadIdentity();
    ClWorld::isPortalCollision(sector, arg, teleport, transform);
    if (arg.mIsCollision && arg.mSectorIndex >= 0)
    {
        sector = arg.mSectorIndex;
    }
}
