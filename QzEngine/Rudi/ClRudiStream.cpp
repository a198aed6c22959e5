// The cinematic player's stream: the records run in order up to each wait, the
// event records, the audio segment the stream declares, and how a cinematic
// stops or is skipped. Leans on ClRudiTracks.cpp and ClRudiActors.cpp for the
// records it hands on and on ClRudiInternal.h for the slot.
#include "QzEngine/Rudi/ClRudiInternal.h"

#include <cstdio>
#include <cstring>

#include "HostSdk/VI/VI.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/ClEngine.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/World/ClWorld.h"

namespace QzRudiPlayer
{
namespace
{
const ClHashedString scSubtitles("subtitles");

// Sends a named event with one integer to the script object that owns the cinematic. Without such
// an object, or without its header, the event is dropped.
void raiseScriptEvent(const ClData& slot, const char* name, int value)
{
    if (slot.mpScriptObj && slot.mpScriptObj->mpObjHeader)
    {
        ClScript::handleEvent(slot.mpScriptObj->mpObjHeader, name, 1, ClScriptParam(value));
    }
}
} // namespace

// Events and sounds.
void eventRecord(ClData& slot, const ClInstruction& record)
{
    switch (record.mOpcode)
    {
    case 265:
        // Both the bank and the cue must be non-zero; a record with either at zero plays no sound.
        if (u32At(record, 4) != 0 && u32At(record, 8) != 0)
        {
            ClAudio::ClCueParameters params;
            params.mBankID = int(u32At(record, 4));
            params.mCueID = int(u32At(record, 8));
            ClAudio::playCue(params);
        }
        break;
    case 384:
        ClRudi::subtitleHook(SYMBOL(u32At(record, 4)));
        break;
    case 2049:
        // This event and the next are also sent by skipCinematic for records not yet reached, so
        // scripts get them even when the player skips.
        raiseScriptEvent(slot, "CinematicGameEvent", i32At(record, 4));
        break;
    case 2050:
        raiseScriptEvent(slot, "CinematicAudioEvent", i32At(record, 4));
        break;
    default:
        break;
    }
}

// Picks the handler by opcode range. The ranges don't overlap, so the order of the tests doesn't
// matter, and an opcode outside them is ignored. Event opcodes are listed one by one because they
// lie apart, and 2048 goes to the screen handler although it is far from that handler's range.
void runRecord(ClData& slot, const ClInstruction& record)
{
    const uint16_t opcode = record.mOpcode;
    if (opcode == 265 || opcode == 384 || opcode == 2049 || opcode == 2050)
    {
        eventRecord(slot, record);
    }
    else if (opcode >= 512 && opcode <= 656)
    {
        cameraRecord(slot, record);
    }
    else if (opcode >= 1024 && opcode <= 1027)
    {
        particleRecord(slot, record);
    }
    else if (opcode >= 1280 && opcode <= 1425)
    {
        propRecord(slot, record);
    }
    else if (opcode >= 1536 && opcode <= 1541)
    {
        lightRecord(slot, record);
    }
    else if ((opcode >= 1792 && opcode <= 1800) || opcode == 2048)
    {
        screenRecord(slot, record);
    }
    else if (opcode >= 768 && opcode <= 912)
    {
        actorRecord(slot, record);
    }
}

// Moves each track of the slot on by `step`. interpret may call it several times in one frame,
// once for each wait that ends and once for the time left over.
void tickObjects(ClData& slot, float step)
{
    tickCamera(slot, step);
    tickScreen(slot, step);
    int count = slot.mActorCount;
    // Bounded by the count as well as by the list. An inactive actor isn't ticked but still uses
    // up one of the count.
    for (ClActorData* actor = slot.mpActors; actor && count > 0; actor = actor->mpNext, --count)
    {
        if (actor->has(eActorActive))
        {
            tickActor(*actor, step);
        }
    }
    for (ClParticleData* particle = slot.mpParticles; particle; particle = particle->mpNext)
    {
        tickParticle(*particle, step);
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        tickProp(*prop, step);
    }
    for (ClLightData* light = slot.mpLights; light; light = light->mpNext)
    {
        tickLight(*light, step);
    }
}

void freeSegment(int& handle)
{
    if (handle)
    {
        ClAudioData::freeSegment(handle);
    }
    // Zeroed through the reference, so a second call with the same variable does nothing.
    handle = 0;
}

// The segment a stream declares before its first wait (or anywhere, `toWait`
// false), allocated as the player's one segment.
void allocateDeclaredSegment(const ClInstruction* record, bool toWait, bool& found)
{
    // Tells the caller whether a declaration was seen, even if the allocation then fails.
    found = false;
    for (; record && record->mOpcode != ClBrx::eOpEnd && !(toWait && record->mOpcode == ClBrx::eOpWait);
         record = record->next())
    {
        if (record->mOpcode != ClBrx::eOpSegment)
        {
            continue;
        }
        found = true;
        char name[128];
        // A name too long for the buffer is cut to 127 characters, the same size as the stored
        // name it is compared with.
        std::snprintf(name, sizeof(name), "%s.seg", record->text(4));
        // The segment already held is the one declared, so it is kept along with whatever has been
        // loaded of it.
        if (sData.mAudioSegmentHandle && std::strcmp(name, sData.maAudioSegmentFilename) == 0)
        {
            return;
        }
        freeSegment(sData.mAudioSegmentHandle);
        sData.mAudioSegmentHandle = ClAudioData::allocateSegment(name, false);
        // A failed allocation leaves an empty name beside the zero handle, so the two stay in
        // step.
        std::snprintf(sData.maAudioSegmentFilename, sizeof(sData.maAudioSegmentFilename), "%s",
                      sData.mAudioSegmentHandle ? name : "");
        // Without `toWait` the first declaration settles it. With it the scan goes on, and a later
        // declaration before the wait replaces the earlier one.
        if (!toWait)
        {
            return;
        }
    }
}

void preloadAudio(ClData& slot)
{
    if (!slot.mpInstruction)
    {
        return;
    }
    // A segment that is still loading is left alone and the slot keeps its state, so this can be
    // called again until the load is over.
    if (sData.mAudioSegmentHandle)
    {
        if (ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) == ClAudioData::eSegmentLoading)
        {
            return;
        }
        slot.mState = ClRudi::eWaitingToStart;
    }
    bool found = false;
    const int before = sData.mAudioSegmentHandle;
    allocateDeclaredSegment(slot.mpInstruction, true, found);
    // A new handle means that a load has begun. If the declared segment was already held, the
    // handle is the same and the slot stays at eWaitingToStart.
    if (found && sData.mAudioSegmentHandle && sData.mAudioSegmentHandle != before)
    {
        slot.mState = ClRudi::ePreloadingAudio;
    }
}

// Waits for the segment, pumping the I/O; past the bound the cinematic plays
// without its soundtrack.
void waitForSegment()
{
    // Ends on any status other than loading, a failed one included; interpret sorts out ready from
    // failed when the segment is due to start.
    for (int frame = 0; sData.mAudioSegmentHandle &&
                        ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle) == ClAudioData::eSegmentLoading;
         ++frame)
    {
        if (frame == ClRudi::scMaxPreloadFrames)
        {
            ClDevConsole::printf("ClRudi: {yWARNING}: segment %s still loading after %d frames; playing without it\n",
                                 sData.maAudioSegmentFilename, frame);
            // With the handle at zero, a later start request in the stream finds no segment and is
            // simply dropped.
            freeSegment(sData.mAudioSegmentHandle);
            sData.maAudioSegmentFilename[0] = 0;
            return;
        }
        VIWaitForRetrace();
        ClEngine::tickLoadIO();
    }
}

void preloadAudioAndWait(ClData& slot)
{
    preloadAudio(slot);
    waitForSegment();
    // Set however the wait ended, since preloadAudio may have left ePreloadingAudio and a missing
    // soundtrack must not hold up the cinematic.
    slot.mState = ClRudi::eWaitingToStart;
}

void stopCinematic(ClData& slot, bool ended)
{
    ClRudiInterface* g = game();
    // A full pass of its own: held actors are let go on all actors before the first one is torn
    // down, because a held item can point to another actor.
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        for (ClHeldItem& item : actor->maHeld)
        {
            if (item.mKind == eHeldActor)
            {
                releaseHeldActor(item);
            }
        }
    }
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        if (actor->has(eActorActive))
        {
            tearDownActor(*actor, (slot.mFlags & eStreamed) != 0);
        }
    }
    // The lists are only unhooked here; their memory is still in the allocation chain dealt with
    // further down.
    slot.mpActors = nullptr;
    slot.mActorCount = 0;
    for (ClParticleData* particle = slot.mpParticles; particle; particle = particle->mpNext)
    {
        if (particle->mHandle != 0 && g)
        {
            g->destroyParticle(particle->mHandle, true);
        }
    }
    slot.mpParticles = nullptr;
    slot.mParticleCount = 0;
    if ((slot.mFlags & eViewer) && g)
    {
        g->killAllParticles();
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        if (prop->mpObj && g)
        {
            // Shown before the hand-over, so a prop the game already had isn't left hidden by the
            // cinematic.
            if (prop->mpExisting)
            {
                showObject(prop->mpObj, true);
            }
            g->removePropFromScene(prop->mpObj, prop->mpExisting != nullptr);
        }
    }
    slot.mpProps = nullptr;
    slot.mPropCount = 0;
    for (ClLightData* light = slot.mpLights; light; light = light->mpNext)
    {
        if (light->mLight >= 0)
        {
            ClDynamicLightManager::freeLightObject(light->mLight);
        }
    }
    slot.mpLights = nullptr;
    slot.mLightCount = 0;
    // Taken from eIGC before that flag is cleared, and kept for the game's stopCinematic call near
    // the end.
    bool fullScreen = false;
    if ((slot.mFlags & eLetterbox) && g)
    {
        g->turnOffLetterBox();
    }
    if (slot.mFlags & eIGC)
    {
        QzHudManagement::deactivateElementSubtree(scStoneWidget);
        slot.mFlags &= ~eIGC;
        fullScreen = true;
    }
    if (slot.mFlags & eMotionBlur)
    {
        ClMotionBlur::setBlur(0.0f);
    }
    slot.mFlags &= ~(eLetterbox | eMotionBlur);
    if (slot.mSlowRequest)
    {
        ClClock::removeSlowRequest(slot.mSlowRequest);
        slot.mSlowRequest = 0;
    }
    ClTint::setCinematicParams(false, 0, 0, 0);
    slot.mCamera.mSector = -1;
    // The viewer gives the camera back in any case. Otherwise this happens only if the cinematic
    // locked the camera, which is why it must come before mpBrx is cleared.
    if (g && (slot.mFlags & eViewer))
    {
        g->deactivateRudiCamera(false);
    }
    else if (g && slot.mpBrx && slot.mpBrx->mCameraLockout)
    {
        g->deactivateRudiCamera((slot.mFlags & eSmooth) != 0);
    }
    // Saved because the slot's own pointer is cleared before the script is told. When the script
    // handles the message, the slot is already free.
    ClScriptObj* script = slot.mpScriptObj;
    slot.mpInstruction = nullptr;
    slot.mpScriptObj = nullptr;
    slot.mSegmentStartRequest = 0;
    slot.mpBrx = nullptr;
    slot.mState = ClRudi::eFree;
    // Zero after a skip, which has freed the segment itself. Otherwise the viewer frees it, while
    // the game only releases it.
    if (slot.mKeyedOnSegment)
    {
        if (slot.mFlags & eViewer)
        {
            ClAudioData::freeSegment(slot.mKeyedOnSegment);
        }
        else
        {
            ClAudioData::releaseSegment(slot.mKeyedOnSegment);
        }
        slot.mKeyedOnSegment = 0;
    }
    // Freed at the next tick: the records and objects may still be read this frame.
    if (slot.mpAllocations)
    {
        // Joins the slot's chain to the front of the pending one. With A, B in the slot and C
        // pending, the walk stops at B, B links to C, and the root becomes A.
        ClAllocation* last = slot.mpAllocations;
        while (last->mpNext)
        {
            last = last->mpNext;
        }
        last->mpNext = sData.mpPendingMemoryAllocationRoot;
        sData.mpPendingMemoryAllocationRoot = slot.mpAllocations;
        slot.mpAllocations = nullptr;
    }
    if (g)
    {
        g->stopCinematic(fullScreen);
    }
    if (script)
    {
        ClMsgGeneric msg;
        // The script learns from the name whether the cinematic ran to its end or was cut short; a
        // skip counts as ended.
        msg.setName(ended ? "CinematicEnded" : "CinematicStopped");
        msg.setReceiver(script);
        script->handleMessage(&msg);
    }
    if (auto* subtitles = QzHudManagement::getNamedElement<ClSubtitleWidget>(scSubtitles))
    {
        subtitles->reset();
    }
}

// Runs records until a wait isn't over yet or the stream ends, sharing `step` out among the waits
// it passes. Objects are ticked up to each wait's end before the records after it run, so those
// records take effect at their own time even in a long frame.
void interpret(ClData& slot, float step)
{
    if (!slot.mpInstruction)
    {
        return;
    }
    // Acts on a start request left by an earlier call, so the sound starts a tick after its record
    // was read.
    if (slot.mSegmentStartRequest && sData.mAudioSegmentHandle)
    {
        const int status = ClAudioData::getSegmentStatus(sData.mAudioSegmentHandle);
        if (status == ClAudioData::eSegmentReady)
        {
            ClAudioData::keyOnSegment(sData.mAudioSegmentHandle);
            // The slot takes over the handle. The shared one is cleared below without a free,
            // which leaves room for the next segment to be loaded.
            slot.mKeyedOnSegment = sData.mAudioSegmentHandle;
        }
        else if (status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader)
        {
            ClAudioData::freeSegment(sData.mAudioSegmentHandle);
        }
        sData.mAudioSegmentHandle = 0;
        sData.maAudioSegmentFilename[0] = 0;
    }
    // One try only: the request is dropped whether or not a segment could be started.
    slot.mSegmentStartRequest = 0;
    for (const ClInstruction* record = slot.mpInstruction;; record = record->next())
    {
        // Stored before the record is handled, so a wait that isn't over is found again on the
        // next call.
        slot.mpInstruction = record;
        const uint16_t opcode = record->mOpcode;
        if (opcode == ClBrx::eOpEnd)
        {
            stopCinematic(slot, true);
            return;
        }
        if (opcode == ClBrx::eOpWait)
        {
            const float mark = record->at<QzBE<float>>(4);
            // With 10 already waited, a step of 16 and a mark of 40, 26 is stored and the loop
            // ends. With a mark of 20, the objects move on by 10 and the other 6 goes to the
            // records that follow. Reaching the mark exactly ends the wait.
            const float reached = slot.mWaitTime + step;
            if (reached < mark)
            {
                slot.mWaitTime = reached;
                break;
            }
            const float before = slot.mWaitTime;
            slot.mWaitTime = 0.0f;
            tickObjects(slot, mark - before);
            step = reached - mark;
            continue;
        }
        if (opcode == ClBrx::eOpSegmentStart)
        {
            slot.mSegmentStartRequest = 1;
            continue;
        }
        // Segment declarations need no work here; allocateDeclaredSegment has its own scan for
        // them.
        if (opcode != ClBrx::eOpSegment)
        {
            runRecord(slot, *record);
            // Going on would store the next record in the stopped slot and make it look as if it
            // were running again.
            if (!slot.mpInstruction)
            {
                return; // a handler ended the cinematic
            }
        }
    }
    tickObjects(slot, step);
}

// Brings the cinematic to the state it would have ended in: remaining script events first, then
// final poses, then a normal stop. Poses must come before the stop because that empties the lists.
void skipCinematic(ClData& slot)
{
    for (const ClInstruction* record = slot.mpInstruction; record && record->mOpcode != ClBrx::eOpEnd;
         record = record->next())
    {
        // Sounds and subtitles are left out, so a skip doesn't play them all at once.
        if (record->mOpcode == 2049 || record->mOpcode == 2050)
        {
            eventRecord(slot, *record);
        }
    }
    ClCameraData& camera = slot.mCamera;
    if (camera.mbFinal)
    {
        camera.mPosition.mValue3d = camera.mFinalPosition;
        camera.mWorldPosition = camera.mRelative.position(camera.mFinalPosition);
        camera.mLookMode = 0;
        camera.mRotation.mValueQuaternion = camera.mFinalRotation;
        camera.mFov.mValue = 45.0f;
        camera.mTilt.mValue = 0.0f;
        camera.mSector = camera.mFinalSector;
        // With the identity here, place() of the final position agrees with the world position set
        // above.
        camera.mPortalMatrix.loadIdentity();
        if (game())
        {
            game()->setRudiCameraSectorIndex(camera.mFinalSector);
            game()->activateRudiCamera();
        }
    }
    for (ClActorData* actor = slot.mpActors; actor; actor = actor->mpNext)
    {
        skipActor(*actor);
    }
    for (ClPropData* prop = slot.mpProps; prop; prop = prop->mpNext)
    {
        if (!prop->mbFinal || !prop->mpObj)
        {
            continue;
        }
        if (prop->mFinalAnimState < 0)
        {
            prop->mpObj->setPosition(prop->mFinalPosition);
            prop->mpObj->setRotation(eulerOf(prop->mFinalRotation));
            prop->mpObj->teleported();
            prop->mpObj->setSectorIndex(prop->mFinalSector);
        }
        else if (game())
        {
            game()->doPropAnimationToEnd(prop->mpObj, prop->mFinalAnimState);
        }
    }
    // Frees the segment and zeroes the handle, so the stop below doesn't give it back a second
    // time.
    freeSegment(slot.mKeyedOnSegment);
    stopCinematic(slot, true);
}

// Needs a slot with its mpBrx set, since the lockout flags and the initial sector are read from it
// without a test.
void deferredStart(ClData& slot)
{
    if (game())
    {
        game()->startCinematic(slot.mpBrx->mPlayerLockout && slot.mpBrx->mCameraLockout);
    }
    if (slot.isIGC())
    {
        ClClock::clearSlowRequests();
    }
    if (slot.drivesCamera())
    {
        int sector = 0;
        // Asks for the first sector only if the cinematic names one and it isn't loaded yet.
        if (slot.mpBrx->getInitialSector(sector) && !ClWorld::isSectorLoaded(sector))
        {
            ClWorld::setInitialSectorIndex(sector);
        }
        if (game())
        {
            game()->activateRudiCamera();
        }
    }
    // Set before interpret, which may reach the end of a short stream at once and free the slot;
    // set afterwards, it would mark a stopped cinematic as playing.
    slot.mState = ClRudi::ePlaying;
    // A step of zero runs the records up to the first wait with a mark above zero, so the opening
    // tracks are in place without time moving on.
    interpret(slot, 0.0f);
}
} // namespace QzRudiPlayer
