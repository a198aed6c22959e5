/*
 * Drives the music players, each of which walks a sequence of instructions with one segment
 * playing and the next one preloaded, so that their fades can overlap. The public calls fade
 * segments and set flags or states, but a sequence moves on only in tickPlaylists. A load or
 * change is pending for one tick, then ready with its first segment preloaded, and starts once the
 * go flag is set. While playing, the segment's position decides when to preload, fade and step.
 * Markers reported from a segment release a deferred change or choose the sequence for a later
 * one.
 */
#include <cmath>
#include <cstdio>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
// Asks for one step at the end of a tick. A restart leaves it set for the tick after.
constexpr uint32_t scStep = 1u << 31;
constexpr uint32_t scDeferred = 1u << 30;
// A start request, held until the player is ready or ended. Raised while a sequence plays, it
// stays set and starts that sequence over once it has ended.
constexpr uint32_t scGo = 1u << 29;

struct ClPlaylist
{
    int mIndex = 0;
    int mState = ClAudioData::ePlaylistIdle;
    uint32_t mFlags = 0;
    int mCurrent = 0;
    float mCurrentLevel = 0.0f;
    const ClPlaylistInstruction* mpCurrentInstruction = nullptr;
    bool mbFadeInStarted = false;
    bool mbFadeOutStarted = false;
    int mNext = 0;
    // The fade-in level without the offset, so that a new offset can still be applied to it later.
    float mNextLevel = 0.0f;
    const ClPlaylistInstruction* mpNextInstruction = nullptr;
    float mVolumeOffset = 0.0f;
    ClSequence* mpPlayingSequence = nullptr;
    int mPlayingIndex = 0;
    ClPlaylistType* mpCurrentType = nullptr;
    int mNextIndex = 0;
    ClSequence* mpSequence = nullptr;
    ClPlaylistType* mpPendingType = nullptr;
    // The sequence asked of the pending type: -1 after a load or a jump to another type, else the
    // last id a marker gave.
    int mPendingSequenceId = -1;
    int mPendingStartIndex = 0;
    ClPlaylistHeader* mpHeader = nullptr;
    int mCurrentTypeIndex = -1;
    int mRequestedTypeIndex = -1;
};

struct ClPlaylists
{
    ClPlaylist maPlayers[ClAudioData::scPlaylists];
    void (*mpDeferredJump)() = nullptr;
};
ClPlaylists sPlaylists;

ClPlaylist* player(int index)
{
    return index >= 0 && index < ClAudioData::scPlaylists ? &sPlaylists.maPlayers[index] : nullptr;
}

bool playsSegment(const ClPlaylistInstruction* instruction)
{
    return instruction && instruction->mType.get() == ClPlaylistInstruction::ePlaySegment;
}

// The instruction's segment as the player's next one; false when refused.
bool preload(ClPlaylist& p, const ClPlaylistInstruction& instruction)
{
    const char* name = static_cast<const char*>(QzFromAddress(instruction.mValue.get()));
    char file[64];
    // "intro" gives "intro.seg" and a missing name gives ".seg"; the result is cut to 63
    // characters.
    std::snprintf(file, sizeof(file), "%s.seg", name ? name : "");
    p.mNext = ClAudioData::allocateSegment(file, false);
    // 0 means there was no room. A file that can't be found still gives a handle and shows up
    // later as a bad status in tickPlaying.
    if (!p.mNext)
    {
        return false;
    }
    p.mpNextInstruction = &instruction;
    p.mNextLevel = instruction.mFadeInLevel.get();
    // Set before the key-on, so the segment enters at its start volume; tickPlaying later ramps it
    // to the fade-in level.
    ClAudioData::setSegmentVolume(p.mNext, instruction.mStartVolume.get() + p.mVolumeOffset);
    return true;
}

void preloadOrFail(ClPlaylist& p, const ClPlaylistInstruction* instruction)
{
    if (playsSegment(instruction) && !preload(p, *instruction))
    {
        p.mState = ClAudioData::ePlaylistFailed;
    }
}

// Changes call this before the new preload, which would overwrite mNext and lose the old handle.
// freeSegment takes the handle by reference and sets it to 0.
void freeNext(ClPlaylist& p)
{
    if (p.mNext)
    {
        ClAudioData::freeSegment(p.mNext);
    }
    p.mpNextInstruction = nullptr;
}

// stopSegment leaves the handle as it is when the segment is already stopping, so mCurrent is
// cleared here in either case. The segment fades out on its own.
void stopCurrent(ClPlaylist& p, int curve, float time, float delay, float volume)
{
    if (p.mCurrent)
    {
        ClAudioData::stopSegment(p.mCurrent, curve, time, delay, volume);
    }
    p.mCurrent = 0;
}

// The pending type from `index` of the data, to be prepared at the next tick.
void setPending(ClPlaylist& p, int index)
{
    p.mpPendingType = p.mpHeader->getType(index);
    p.mRequestedTypeIndex = index;
    p.mState = ClAudioData::ePlaylistChangePending;
}

// Changes need data, a type it holds, and another type than the playing one
// unless the player has ended.
bool canChange(const ClPlaylist* p, int index)
{
    return p && p->mpHeader && index >= 0 && index < p->mpHeader->typeCount() &&
           (index != p->mCurrentTypeIndex || p->mState == ClAudioData::ePlaylistEnded);
}

// Runs one instruction. With no sequence, or no instruction at the index, the player ends;
// mpSequence is kept so that a later go can start it again.
void step(ClPlaylist& p)
{
    const ClPlaylistInstruction* instruction = p.mpSequence ? p.mpSequence->getInstruction(p.mNextIndex) : nullptr;
    if (!instruction)
    {
        p.mpPlayingSequence = nullptr;
        p.mPlayingIndex = 0;
        p.mState = ClAudioData::ePlaylistEnded;
        return;
    }
    p.mpPlayingSequence = p.mpSequence;
    // Moved on before the switch, since a jump sets the index itself.
    p.mPlayingIndex = p.mNextIndex++;
    switch (instruction->mType.get())
    {
    case ClPlaylistInstruction::ePlaySegment:
        p.mCurrent = p.mNext;
        p.mCurrentLevel = p.mNextLevel;
        p.mpCurrentInstruction = p.mpNextInstruction;
        p.mbFadeInStarted = false;
        p.mbFadeOutStarted = false;
        p.mNext = 0;
        p.mpNextInstruction = nullptr;
        // With nothing preloaded the state still becomes playing, and tickPlaying steps on at the
        // next tick.
        if (p.mCurrent)
        {
            ClAudioData::keyOnSegment(p.mCurrent);
        }
        p.mState = ClAudioData::ePlaylistPlaying;
        break;
    case ClPlaylistInstruction::eJump:
    {
        ClPlaylistType* target = static_cast<ClPlaylistType*>(QzFromAddress(instruction->mValue.get()));
        // A loop keeps type and sequence. The index returns to 0 and the step flag stays up for
        // the next tick, which preloads entry 0 before it steps.
        if (target == p.mpCurrentType)
        {
            p.mNextIndex = 0;
            p.mFlags |= scStep;
            p.mState = ClAudioData::ePlaylistRestarting;
            break;
        }
        // Another type takes the same way as a change: one tick to preload, one to start. The go
        // flag set below starts it without a key-on.
        p.mpSequence = nullptr;
        p.mNextIndex = 0;
        p.mFlags &= ~scDeferred;
        freeNext(p);
        p.mpPendingType = target;
        p.mPendingSequenceId = -1;
        p.mState = ClAudioData::ePlaylistChangePending;
        p.mRequestedTypeIndex = p.mpHeader->indexOf(target);
        stopCurrent(p, 0, 0.0f, 0.0f, -96.0f);
        p.mFlags |= scGo;
        break;
    }
    default:
        break;
    }
}

void tickPlaying(ClPlaylist& p)
{
    if (!p.mCurrent || !p.mpCurrentInstruction)
    {
        p.mFlags |= scStep;
        return;
    }
    const ClPlaylistInstruction& at = *p.mpCurrentInstruction;
    const int local = ClAudioData::getSegmentLocalPosition(p.mCurrent);
    if (!p.mbFadeInStarted && local >= at.mFadeInStart.get())
    {
        ClAudioData::setSegmentTargetVolume(p.mCurrent, 0, float(at.mFadeInTime.get()), 0.0f,
                                            p.mCurrentLevel + p.mVolumeOffset);
        p.mbFadeInStarted = true;
    }
    const ClPlaylistInstruction* next = p.mpSequence ? p.mpSequence->getInstruction(p.mNextIndex) : nullptr;
    // The lead belongs to the next instruction, the fade-out start to the current one. With a
    // fade-out at 30000 and a lead of 2000, the next segment is preloaded from 28000 on.
    if (!p.mNext && playsSegment(next) && local >= at.mFadeOutStart.get() - next->mPreloadLead.get())
    {
        preloadOrFail(p, next);
    }
    // stopCurrent clears mCurrent while the segment goes on fading, and the step in this same tick
    // keys on the preloaded one, so the two overlap.
    if (!p.mbFadeOutStarted && local >= at.mFadeOutStart.get())
    {
        stopCurrent(p, 0, float(at.mFadeOutTime.get()), 0.0f, at.mFadeOutVolume.get() + p.mVolumeOffset);
        p.mbFadeOutStarted = true;
        p.mFlags |= scStep;
    }
    // A missing or bad segment is let go and the player moves on; so is one
    // that played out before its fade-out start, or the music would end there.
    const int status = ClAudioData::getSegmentStatus(p.mCurrent);
    // mCurrent is tested again because the fade-out above may just have cleared it, and a handle
    // of 0 also reads as status 0.
    if (p.mCurrent && (status == 0 || status == ClAudioData::eSegmentNotFound ||
                       status == ClAudioData::eSegmentBadHeader || status == ClAudioData::eSegmentStopped))
    {
        ClAudioData::releaseSegment(p.mCurrent);
        p.mbFadeOutStarted = true;
        p.mFlags |= scStep;
    }
}

void tickPlayer(ClPlaylist& p)
{
    switch (p.mState)
    {
    case ClAudioData::ePlaylistPausing:
    {
        float volume = 0.0f;
        float target = 0.0f;
        // When the ramp is over, getSegmentVolume gives the volume as its own target, so the
        // difference is 0 and the pause goes ahead.
        if (ClAudioData::getSegmentVolume(p.mCurrent, volume, target) && std::fabs(volume - target) <= 0.0001f)
        {
            ClAudioData::setSegmentVolume(p.mCurrent, target);
            ClAudioData::pauseSegment(p.mCurrent, true);
            p.mState = ClAudioData::ePlaylistPaused;
        }
        break;
    }
    case ClAudioData::ePlaylistChangePending:
        p.mPendingStartIndex = 0;
        // A change made during a restart finds the step flag still set; left up, it would step the
        // old sequence before the new type starts.
        p.mFlags &= ~scStep;
        // Set before the preload, which may turn it into failed.
        p.mState = ClAudioData::ePlaylistReady;
        if (ClSequence* sequence = p.mpPendingType ? p.mpPendingType->getSequence(p.mPendingSequenceId) : nullptr)
        {
            preloadOrFail(p, sequence->getInstruction(0));
        }
        break;
    case ClAudioData::ePlaylistReady:
        // Without a go the player waits here, preloaded. With one, the pending type becomes the
        // current one and the step below starts it in this tick.
        if (p.mFlags & scGo)
        {
            p.mFlags = (p.mFlags & ~scGo) | scStep;
            p.mpCurrentType = p.mpPendingType;
            p.mpSequence = p.mpPendingType ? p.mpPendingType->getSequence(p.mPendingSequenceId) : nullptr;
            p.mNextIndex = p.mPendingStartIndex;
            p.mCurrentTypeIndex = p.mRequestedTypeIndex;
            p.mpPendingType = nullptr;
            p.mPendingStartIndex = 0;
            p.mRequestedTypeIndex = -1;
        }
        break;
    case ClAudioData::ePlaylistEnded:
        if ((p.mFlags & scGo) && p.mpCurrentType && p.mpSequence)
        {
            p.mNextIndex = 0;
            preloadOrFail(p, p.mpSequence->getInstruction(0));
            p.mFlags |= scStep;
        }
        p.mFlags &= ~scGo;
        break;
    case ClAudioData::ePlaylistPlaying:
        tickPlaying(p);
        break;
    case ClAudioData::ePlaylistRestarting:
    {
        const ClPlaylistInstruction* next = p.mpSequence ? p.mpSequence->getInstruction(p.mNextIndex) : nullptr;
        if (playsSegment(next) && !preload(p, *next))
        {
            p.mState = ClAudioData::ePlaylistFailed;
            // Left up, the flag would let step run and replace the failed state.
            p.mFlags &= ~scStep;
        }
        break;
    }
    default:
        break;
    }
    if (p.mFlags & scStep)
    {
        // Cleared before the call, because step may raise it again for the next tick.
        p.mFlags &= ~scStep;
        step(p);
    }
}
} // namespace

void ClAudioData::resetPlaylists()
{
    for (int i = 0; i < scPlaylists; ++i)
    {
        ClPlaylist& p = sPlaylists.maPlayers[i];
        p = ClPlaylist{};
        p.mIndex = i;
    }
}

// The player keeps the header pointer and reads it on later changes and jumps, so the data must
// outlive that use.
bool ClAudioData::loadPlaylist(int index, ClPlaylistHeader* header, int type)
{
    ClPlaylist* p = player(index);
    if (!p || !header || !header->getType(type))
    {
        ClDevConsole::printf("ClAudio: {rERROR}: player %d: no playlist type %d to load\n", index, type);
        return false;
    }
    p->mPendingSequenceId = -1;
    p->mpHeader = header;
    setPending(*p, type);
    return true;
}

// Only raises a flag, so it may follow loadPlaylist at once: the first tick preloads, the second
// starts the segment.
void ClAudioData::keyOnPlaylist(int index)
{
    ClPlaylist* p = player(index);
    if (p && p->mpHeader)
    {
        p->mFlags |= scGo;
    }
}

int ClAudioData::getPlaylistState(int index)
{
    const ClPlaylist* p = player(index);
    return p ? p->mState : ePlaylistIdle;
}

int ClAudioData::playlistGetCurrentIndex(int index)
{
    const ClPlaylist* p = player(index);
    return p && p->mState == ePlaylistPlaying ? p->mCurrentTypeIndex : -1;
}

void ClAudioData::playlistChangeInstant(int index, float time, float volume, int type)
{
    ClPlaylist* p = player(index);
    if (!canChange(p, type))
    {
        return;
    }
    p->mFlags &= ~scDeferred;
    freeNext(*p);
    setPending(*p, type);
    stopCurrent(*p, 0, time, 0.0f, volume);
    p->mFlags |= scGo;
}

// Needs a current segment, since its marker triggers the switch. That segment plays on while the
// new type is preloaded, but the state is no longer playing, so the old sequence neither fades it
// out nor steps.
void ClAudioData::playlistChangeDeferred(int index, int type)
{
    ClPlaylist* p = player(index);
    if (!canChange(p, type) || !p->mCurrent)
    {
        return;
    }
    freeNext(*p);
    setPending(*p, type);
    p->mFlags |= scDeferred;
}

void ClAudioData::playlistCancelDeferredChange(int index)
{
    if (ClPlaylist* p = player(index))
    {
        p->mFlags &= ~scDeferred;
    }
}

void ClAudioData::setDeferredJumpCallback(void (*callback)())
{
    sPlaylists.mpDeferredJump = callback;
}

void ClAudioData::playlistChangeVolume(int index, float time, float offset)
{
    ClPlaylist* p = player(index);
    if (!p)
    {
        return;
    }
    // Kept even when the warning below is printed, so it applies to later preloads.
    p->mVolumeOffset = offset;
    if (p->mState == ePlaylistReady && p->mNext)
    {
        setSegmentTargetVolume(p->mNext, 0, time, 0.0f, p->mNextLevel + offset);
    }
    else if (p->mState == ePlaylistPlaying && p->mCurrent)
    {
        setSegmentTargetVolume(p->mCurrent, 0, time, 0.0f, p->mCurrentLevel + offset);
        if (p->mNext)
        {
            setSegmentTargetVolume(p->mNext, 0, time, 0.0f, p->mNextLevel + offset);
        }
    }
    else
    {
        ClDevConsole::printf("ClAudio: {yWARNING}: Setting playlist volume when no segment is playing!\n");
    }
}

void ClAudioData::playlistPause(int index, float time, float volume)
{
    ClPlaylist* p = player(index);
    if (p && p->mState == ePlaylistPlaying)
    {
        setSegmentTargetVolume(p->mCurrent, 0, time, 0.0f, volume);
        p->mState = ePlaylistPausing;
    }
}

void ClAudioData::playlistResume(int index, float time, float volume)
{
    ClPlaylist* p = player(index);
    if (p && (p->mState == ePlaylistPaused || p->mState == ePlaylistPausing))
    {
        setSegmentTargetVolume(p->mCurrent, 0, time, 0.0f, volume + p->mVolumeOffset);
        // Caught while still pausing, the segment isn't paused yet, and the new ramp is enough.
        if (p->mState == ePlaylistPaused)
        {
            pauseSegment(p->mCurrent, false);
        }
        p->mState = ePlaylistPlaying;
    }
}

void ClAudioData::playlistStop(int index, float time, float volume)
{
    ClPlaylist* p = player(index);
    if (!p || (p->mState != ePlaylistReady && p->mState != ePlaylistPaused && p->mState != ePlaylistPausing &&
               p->mState != ePlaylistPlaying))
    {
        return;
    }
    // A stopping segment would refuse a second stop. It is released instead, which sets mCurrent
    // to 0, so the stop below does nothing.
    if (p->mCurrent && isSegmentStopping(p->mCurrent))
    {
        releaseSegment(p->mCurrent);
    }
    stopCurrent(*p, 0, time, 0.0f, volume);
    freeNext(*p);
    p->mState = ePlaylistEnded;
}

int ClAudioData::getPlaylistDeferredIndex(int index)
{
    const ClPlaylist* p = player(index);
    return p && (p->mFlags & scDeferred) ? p->mRequestedTypeIndex : -1;
}

int ClAudioData::getPlaylistSegment(int index, bool next)
{
    const ClPlaylist* p = player(index);
    return p ? (next ? p->mNext : p->mCurrent) : 0;
}

void ClAudioData::tickPlaylists()
{
    for (ClPlaylist& p : sPlaylists.maPlayers)
    {
        tickPlayer(p);
    }
}

void ClAudioData::reportSegmentMarker(int handle, float value, int type, int subtype, int a, int b, int c)
{
    const int segment = findSegment(handle);
    if (type != 2 || !segment)
    {
        return;
    }
    for (ClPlaylist& p : sPlaylists.maPlayers)
    {
        if (segment != p.mCurrent && segment != p.mNext)
        {
            continue;
        }
        if (p.mFlags & scDeferred)
        {
            // If the new segment isn't ready yet, this marker passes without effect and a later
            // one can make the switch.
            if (segment == p.mCurrent && p.mState == ePlaylistReady && p.mNext &&
                getSegmentStatus(p.mNext) == eSegmentReady)
            {
                // The marker supplies the fade: a is the time, b the delay and value the volume.
                if (!isSegmentStopping(p.mCurrent))
                {
                    stopSegment(p.mCurrent, subtype, float(a), float(b), value);
                }
                p.mCurrent = 0;
                p.mFlags = (p.mFlags & ~scDeferred) | scGo;
                if (sPlaylists.mpDeferredJump)
                {
                    sPlaylists.mpDeferredJump();
                }
            }
        }
        else if (c != -1)
        {
            // Kept for the next change, which asks its type for this sequence. A c of -1 leaves
            // the earlier choice in place.
            p.mPendingSequenceId = c;
        }
    }
}
