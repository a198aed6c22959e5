/*
 * Runs a fixed pool of voices that compete for the mixer's voices. A voice moves from the free
 * list to the pending list on allocate, to the active list when keyOnPending gets it a mixer
 * voice, and back to pending when tickActive sees it ended or stopped; free returns it to the
 * pool. The pending and active lists are kept sorted with the highest priority number first, and
 * mbPending says which of the two a voice belongs to. Settings live in the voice and are passed on
 * to the mixer voice while it has one.
 */
#include "QzEngine/Audio/ClAudioVoice.h"

#include <new>

#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
// The lists run through the voices' own mpPrevious and mpNext, so a voice can be on one list at a
// time. The free list uses mpNext alone.
struct ClVoiceTable
{
    int mCapacity = 0;
    int mActiveCount = 0;
    int mPendingCount = 0;
    int mFreeCount = 0;
    ClAudioVoice* mpActive = nullptr;
    ClAudioVoice* mpPending = nullptr;
    ClAudioVoice* mpFree = nullptr;
    ClAudioVoice* mpVoices = nullptr;
    // The voice last put first of its equals: a priority set again on a long
    // run of equal voices finds the run's start here instead of walking to it.
    ClAudioVoice* mpRunFirst = nullptr;
};
ClVoiceTable sTable;
} // namespace

bool ClAudioVoice::isListed() const
{
    // A list's first voice has no predecessor, so it is recognised by comparing it with the head.
    return mpPrevious || (mbPending ? sTable.mpPending : sTable.mpActive) == this;
}

bool ClAudioVoice::initialize(int count)
{
    // Allocated as permanent memory, and terminate gives nothing back: it only resets the pool.
    sTable.mpVoices = static_cast<ClAudioVoice*>(ClMemory::permanentAllocate(sizeof(ClAudioVoice) * count, 16));
    if (!sTable.mpVoices)
    {
        ClDevConsole::printf("ClAudioVoice: {rERROR}: no memory for %d voices\n", count);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        // The memory comes raw, so each voice is constructed in place before reset assigns to it.
        new (&sTable.mpVoices[i]) ClAudioVoice();
    }
    sTable.mCapacity = count;
    reset();
    return true;
}

void ClAudioVoice::reset()
{
    sTable.mpActive = nullptr;
    sTable.mpPending = nullptr;
    sTable.mpFree = nullptr;
    sTable.mpRunFirst = nullptr;
    sTable.mActiveCount = 0;
    sTable.mPendingCount = 0;
    // Walking backwards while pushing to the front leaves the free list in array order: with three
    // voices it reads 0, 1, 2. Mixer voices are forgotten here without being freed;
    // ClAudioVirtualMachine::reset resets the mixer voices afterwards.
    for (int i = sTable.mCapacity - 1; i >= 0; --i)
    {
        ClAudioVoice& voice = sTable.mpVoices[i];
        voice.clear();
        voice.mpNext = sTable.mpFree;
        sTable.mpFree = &voice;
    }
    sTable.mFreeCount = sTable.mCapacity;
}

void ClAudioVoice::terminate()
{
    reset();
}

void ClAudioVoice::clear()
{
    *this = ClAudioVoice();
}

ClAudioVoice* ClAudioVoice::allocate(int priority, int attempts, int channels, int sampleRate, int dataSize,
                                     int waveOffset, bool looping, bool positional)
{
    ClAudioVoice* voice = sTable.mpFree;
    if (!voice)
    {
        return nullptr;
    }
    // The head must move on before clear, which wipes mpNext and would lose the rest of the free
    // list.
    sTable.mpFree = voice->mpNext;
    --sTable.mFreeCount;
    voice->clear();
    voice->mPriority = priority;
    voice->mAttemptsLeft = attempts;
    voice->mChannels = channels;
    voice->mSampleRate = sampleRate;
    voice->mCurrentSampleRate = sampleRate;
    voice->mDataSize = dataSize;
    voice->mWaveOffset = waveOffset;
    voice->mbLooping = looping;
    voice->mbPositional = positional;
    voice->mbIdle = true;
    // Set before insert, which picks the list and the count from this flag. Being idle as well,
    // the voice waits for keyOn and tickPending passes over it.
    voice->mbPending = true;
    voice->insert();
    return voice;
}

void ClAudioVoice::insert()
{
    ClAudioVoice*& head = mbPending ? sTable.mpPending : sTable.mpActive;
    ClAudioVoice* previous = nullptr;
    ClAudioVoice* at = head;
    // Stops at the first voice that is not above this one, so a new voice goes ahead of its
    // equals: 2000 put into 3000, 2000, 1 lands right after 3000.
    while (at && at->mPriority > mPriority)
    {
        previous = at;
        at = at->mpNext;
    }
    mpPrevious = previous;
    mpNext = at;
    if (previous)
    {
        previous->mpNext = this;
    }
    else
    {
        head = this;
    }
    if (at)
    {
        at->mpPrevious = this;
    }
    ++(mbPending ? sTable.mPendingCount : sTable.mActiveCount);
}

// Does no search, so the caller must pick a place that keeps the order, on the list this voice's
// mbPending names.
void ClAudioVoice::insertBefore(ClAudioVoice& at)
{
    ClAudioVoice*& head = mbPending ? sTable.mpPending : sTable.mpActive;
    mpPrevious = at.mpPrevious;
    mpNext = &at;
    if (mpPrevious)
    {
        mpPrevious->mpNext = this;
    }
    else
    {
        head = this;
    }
    at.mpPrevious = this;
    ++(mbPending ? sTable.mPendingCount : sTable.mActiveCount);
}

void ClAudioVoice::insertAfter(ClAudioVoice& at)
{
    mpPrevious = &at;
    mpNext = at.mpNext;
    if (mpNext)
    {
        mpNext->mpPrevious = this;
    }
    at.mpNext = this;
    ++(mbPending ? sTable.mPendingCount : sTable.mActiveCount);
}

void ClAudioVoice::remove()
{
    // mbPending must still have the value it had at insertion; flipped earlier, the wrong head and
    // count would be changed. Hence the order remove, flip, insert in keyOnPending and tickActive.
    ClAudioVoice*& head = mbPending ? sTable.mpPending : sTable.mpActive;
    if (mpPrevious)
    {
        mpPrevious->mpNext = mpNext;
    }
    else if (head == this)
    {
        head = mpNext;
    }
    else
    {
        return; // not on a list
    }
    if (mpNext)
    {
        mpNext->mpPrevious = mpPrevious;
    }
    mpPrevious = nullptr;
    mpNext = nullptr;
    --(mbPending ? sTable.mPendingCount : sTable.mActiveCount);
}

void ClAudioVoice::free()
{
    // Has to come before clear, which wipes the links and the flag that remove works from.
    remove();
    if (mpMixerVoice)
    {
        mpMixerVoice->free();
    }
    clear();
    mpNext = sTable.mpFree;
    sTable.mpFree = this;
    ++sTable.mFreeCount;
}

void ClAudioVoice::keyOn()
{
    // A voice already keyed on, even one still waiting for a mixer voice, ignores a second key on.
    // If this first try fails, the voice stays pending and not idle, and tickPending tries again
    // while attempts are left.
    if (mbIdle)
    {
        keyOnPending(true);
    }
}

bool ClAudioVoice::keyOnPending(bool steal)
{
    mbIdle = false;
    ClAudioMachineVoice_Wii_AX* mixer = ClAudioMachineVoice::allocate(
        mChannels, mSampleRate, ClAudioMachineVoice::TYPE_MEMORY, mDataSize, mbLooping, mbPositional);
    if (!mixer)
    {
        if (steal)
        {
            // The list is sorted, so the head has the highest number and is the first candidate.
            // The victim is only keyed off, so no mixer voice is gained in this call: it still
            // returns false, and a later tick can pick up what is released.
            for (ClAudioVoice* victim = sTable.mpActive; victim; victim = victim->mpNext)
            {
                if (victim->mPriority > mPriority)
                {
                    victim->forceKeyOff();
                    break;
                }
            }
        }
        return false;
    }
    // Settings made while there was no mixer voice were only stored, so all of them are handed
    // over now. A new setting needs a line here, or it is lost when set before key on.
    mixer->setPause(mbPaused);
    mixer->setMute(mbMuted);
    mixer->setReverb(mbReverb);
    mixer->setEnvelope(mpEnvelope);
    mixer->setPosition(mPosition);
    mixer->setVolume(ClVector2d(maVolume[0], maVolume[1]));
    mixer->setRange(ClVector2d(maRange[0], maRange[1]));
    mixer->setSampleRate(mCurrentSampleRate);
    mixer->setPlayOnRemote(mRemoteMask);
    // Without its data the mixer voice is given back at once, and this voice stays on the pending
    // list.
    if (!mixer->queueData(ClAudioMachineMemory::get(mWaveOffset), true))
    {
        mixer->free();
        return false;
    }
    remove();
    mAttemptsAtKeyOn = mAttemptsLeft;
    mbPending = false;
    mpMixerVoice = mixer;
    insert();
    // Last, so the sound starts with its settings and data in place.
    mixer->keyOn();
    return true;
}

void ClAudioVoice::forceKeyOff()
{
    if (!mbIdle && mpMixerVoice)
    {
        // Clears the envelope on the mixer voice only; mpEnvelope is kept and applies again at the
        // next key on.
        mpMixerVoice->setEnvelope(nullptr);
        mpMixerVoice->keyOff();
    }
}

void ClAudioVoice::keyOff()
{
    if (!mbIdle && mpMixerVoice)
    {
        mpMixerVoice->keyOff();
    }
}

void ClAudioVoice::stop()
{
    if (mpMixerVoice)
    {
        mpMixerVoice->stop();
    }
    // The voice stays on the active list with its mixer pointer until the next tickActive moves
    // it.
    mbIdle = true;
}

bool ClAudioVoice::isIdle()
{
    return mbIdle;
}

void ClAudioVoice::setPause(bool pause)
{
    // Stored first, then forwarded if there is a mixer voice. The setters below follow the same
    // pattern, so they work before key on too.
    mbPaused = pause;
    if (mpMixerVoice)
    {
        mpMixerVoice->setPause(pause);
    }
}

void ClAudioVoice::setMute(bool mute)
{
    mbMuted = mute;
    if (mpMixerVoice)
    {
        mpMixerVoice->setMute(mute);
    }
}

void ClAudioVoice::setReverb(bool reverb)
{
    mbReverb = reverb;
    if (mpMixerVoice)
    {
        mpMixerVoice->setReverb(reverb);
    }
}

void ClAudioVoice::setEnvelope(const ClAudioEnvelope* envelope)
{
    mpEnvelope = envelope;
    if (mpMixerVoice)
    {
        mpMixerVoice->setEnvelope(envelope);
    }
}

void ClAudioVoice::setPosition(const ClVector3d& position)
{
    mPosition = position;
    if (mpMixerVoice)
    {
        mpMixerVoice->setPosition(position);
    }
}

void ClAudioVoice::setVolume(const ClVector2d& volume)
{
    maVolume[0] = volume.x;
    maVolume[1] = volume.y;
    if (mpMixerVoice)
    {
        mpMixerVoice->setVolume(volume);
    }
}

void ClAudioVoice::setRange(const ClVector2d& range)
{
    maRange[0] = range.x;
    maRange[1] = range.y;
    if (mpMixerVoice)
    {
        mpMixerVoice->setRange(range);
    }
}

void ClAudioVoice::setSampleRate(int rate)
{
    // mSampleRate keeps the rate given at allocation, which keyOnPending uses to request the mixer
    // voice before applying this one.
    mCurrentSampleRate = rate;
    if (mpMixerVoice)
    {
        mpMixerVoice->setSampleRate(rate);
    }
}

void ClAudioVoice::setPlayOnRemote(int mask)
{
    mRemoteMask = mask;
    if (mpMixerVoice)
    {
        mpMixerVoice->setPlayOnRemote(mask);
    }
}

void ClAudioVoice::setPriority(int priority)
{
    // Only a voice on a list is re-sorted (a freed one has no list).
    const bool listed = isListed();
    if (listed && priority == mPriority)
    {
        // A re-insert puts it first of its equals: the start of its run, the
        // one last put there when it still is (the list is sorted, so a first
        // of this priority on the same list starts this run), else found from
        // where it stands rather than from the head.
        ClAudioVoice* first = sTable.mpRunFirst;
        // The remembered voice may since have been freed, re-sorted or moved to the other list, so
        // it is checked in full before use. Reading it is valid even then, because the pool's
        // memory is not released.
        if (!first || first->mPriority != mPriority || first->mbPending != mbPending || !first->isListed() ||
            (first->mpPrevious && first->mpPrevious->mPriority == mPriority))
        {
            first = this;
            while (first->mpPrevious && first->mpPrevious->mPriority == mPriority)
            {
                first = first->mpPrevious;
            }
        }
        if (first != this)
        {
            // In 3000, a, b, c with the last three at 2000, setting 2000 again on c gives 3000, c,
            // a, b.
            remove();
            insertBefore(*first);
        }
        sTable.mpRunFirst = this;
        return;
    }
    // Already where the re-sort would put it (after every voice above it,
    // first of those at or below it): nothing moves.
    if (!listed || ((!mpPrevious || mpPrevious->mPriority > priority) && (!mpNext || mpNext->mPriority <= priority)))
    {
        mPriority = priority;
        return;
    }
    // The list is sorted, so the new place (before the first voice of no
    // higher priority) is found from where the voice stood: a small change
    // of priority moves it a step or two, not through the list from the head.
    ClAudioVoice* previous = mpPrevious;
    ClAudioVoice* at = mpNext;
    remove();
    mPriority = priority;
    // Raising a voice walks towards the head: for 3000, 2000, 1000 with the last set to 2500, the
    // walk passes 2000 and stops at 3000, so it goes in before 2000. Lowering uses the second
    // loop, towards the tail. Since the list is sorted, at most one of the loops moves.
    while (previous && previous->mPriority <= priority)
    {
        at = previous;
        previous = previous->mpPrevious;
    }
    while (at && at->mPriority > priority)
    {
        previous = at;
        at = at->mpNext;
    }
    if (at)
    {
        insertBefore(*at);
    }
    else if (previous)
    {
        insertAfter(*previous);
    }
    else
    {
        insert();
    }
}

void ClAudioVoice::mixerSet3d(const ClVector2d& volume, const ClVector3d& position)
{
    // Unlike the setters above, this uses mpMixerVoice untested, so the voice must hold one when
    // it is called.
    mpMixerVoice->setVolume(volume);
    mpMixerVoice->setPosition(position);
}

int ClAudioVoice::getCurrentSampleRate()
{
    return mCurrentSampleRate;
}

int ClAudioVoice::getCurrentSampleCount()
{
    // Also 0 once tickActive has dropped the mixer voice, so the position of a finished sound
    // cannot be read here.
    return mpMixerVoice ? mpMixerVoice->getCurrentSampleCount() : 0;
}

void ClAudioVoice::tick()
{
    // Active voices go first, so mixer voices freed by ended sounds are given back before pending
    // voices ask for one.
    tickActive();
    tickPending();
}

void ClAudioVoice::tickActive()
{
    for (ClAudioVoice* voice = sTable.mpActive; voice;)
    {
        // Read before the voice moves, since insert relinks mpNext into the pending list and the
        // walk would go on there.
        ClAudioVoice* next = voice->mpNext;
        // Ended means the mixer voice finished by itself, and it is freed here. A voice that stop
        // made idle skips that.
        const bool ended = !voice->mbIdle && voice->mpMixerVoice && voice->mpMixerVoice->isIdle();
        if (ended)
        {
            voice->mbIdle = true;
            voice->mpMixerVoice->free();
        }
        if (ended || voice->mbIdle)
        {
            // A stopped voice's mixer voice frees itself once it has stopped.
            voice->mpMixerVoice = nullptr;
            voice->remove();
            // Kept on the pending list rather than freed, so its owner can key it on again.
            voice->mbPending = true;
            voice->insert();
        }
        voice = next;
    }
}

void ClAudioVoice::tickPending()
{
    for (ClAudioVoice* voice = sTable.mpPending; voice;)
    {
        ClAudioVoice* next = voice->mpNext;
        if (!voice->mbIdle && voice->mAttemptsLeft > 0)
        {
            // Each tick costs one attempt: with 3 left, a voice that gets no mixer voice is tried
            // on three ticks and goes idle on the third failure. These tries pass false and so key
            // no other voice off.
            --voice->mAttemptsLeft;
            if (!voice->keyOnPending(false) && voice->mAttemptsLeft <= 0)
            {
                voice->mbIdle = true;
            }
        }
        voice = next;
    }
}

ClAudioVoice* ClAudioVoice::getActiveHead()
{
    return sTable.mpActive;
}

ClAudioVoice* ClAudioVoice::getPendingHead()
{
    return sTable.mpPending;
}

int ClAudioVoice::getActiveCount()
{
    return sTable.mActiveCount;
}

int ClAudioVoice::getPendingCount()
{
    return sTable.mPendingCount;
}

int ClAudioVoice::getFreeCount()
{
    return sTable.mFreeCount;
}
