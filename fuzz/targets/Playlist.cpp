// Playlist data: the input is a Playlist asset's data, checked and fixed up in
// console memory, then every type, sequence and instruction walked as the
// players will; then a player plays its first type over the disc's segment
// "music" (its preloads, fades and jumps) for some mixer frames.
#include "HostSdk/AX/AX.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzTarget.h"
#include "support/PlaylistWriter.h"
#include "support/SegmentWriter.h"

#include <cstring>

namespace
{
// Writes the segment once, as it is the same for all inputs; the play steps of the seeds name it.
void setUp()
{
    QzFuzz::startSound();
    SegmentOptions music;
    music.mBlocks = 2;
    music.mTrackCategories = {100};
    music.mLoopLength = 1 << 20;
    QzFuzz::writeDiscFile("ww/audio/music.seg", writeSegment(music));
}

// Loads the header as playlist 0 and runs the sound side for 48 rounds. The resets at the start
// clear what an earlier input left, and those at the end let go of this header.
void playFirstType(ClPlaylistHeader* header)
{
    ClAudioData::resetCues();
    ClAudioData::resetPlaylists();
    if (!ClAudioData::loadPlaylist(0, header, 0))
    {
        return;
    }
    for (int i = 0; i < 48; ++i)
    {
        AXHostStepFrames(1);
        ClAudioData::tickSegments(40.0f);
        ClAudioData::tickPlaylists();
        ClAudioVirtualMachine::tick();
        // Loading may take several rounds, so the state is asked each time and the list is keyed
        // on only when ready. Should it become ready again later, it is keyed on again.
        if (ClAudioData::getPlaylistState(0) == ClAudioData::ePlaylistReady)
        {
            ClAudioData::keyOnPlaylist(0);
        }
    }
    ClAudioData::resetPlaylists();
    ClAudioData::resetCues();
}

// Writing the sum to a volatile keeps the reads of the walk from being optimised away.
volatile uint32_t sSink;

void run(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
    {
        return;
    }
    // The extra byte means that an empty input still asks for a block of nonzero size.
    void* at = ClMemory::allocate(uint32_t(size) + 1, 32);
    if (!at)
    {
        return;
    }
    std::memcpy(at, data, size);
    auto* header = static_cast<ClPlaylistHeader*>(at);
    // Nothing is read through the header before this succeeds, because its pointers are not usable
    // until then. It is told the input's size, without the extra byte.
    if (!ClPlaylistHeader::correctPointers(header, uint32_t(size), "fuzz"))
    {
        return;
    }
    uint32_t sum = 0;
    for (int t = 0; t < header->typeCount(); ++t)
    {
        const ClPlaylistType* type = header->getType(t);
        for (int s = 0; s < type->mCount.get(); ++s)
        {
            const ClSequence* sequence = type->sequence(s);
            for (int i = 0; i < sequence->mCount.get(); ++i)
            {
                const ClPlaylistInstruction* instruction = sequence->getInstruction(i);
                sum += uint32_t(instruction->mType.get()) + uint32_t(instruction->mFadeInTime.get());
                // Only a jump's value is treated as the address of a type; indexOf turns it back
                // into a number.
                if (instruction->mType.get() == ClPlaylistInstruction::eJump)
                {
                    sum += uint32_t(
                        header->indexOf(static_cast<const ClPlaylistType*>(QzFromAddress(instruction->mValue.get()))));
                }
            }
        }
        // Asks with -1, an index no sequence has; either answer will do, as it is only compared
        // with null.
        sum += uint32_t(type->getSequence(-1) != nullptr);
    }
    sSink = sum;
    playFirstType(header);
}

std::vector<std::vector<uint8_t>> seeds()
{
    PlaylistStep play;
    play.mSegment = "music";
    // The jump aims at type 0. In the second seed that is the list it stands in, so it comes round
    // again, while in the third "b" also jumps to "a".
    PlaylistStep jump;
    jump.mType = 1;
    jump.mTarget = 0;
    PlaylistStep fade = play;
    // The fade out starts at 400, after the fade in of 200 is over.
    fade.mStartVolume = -20.0f;
    fade.mFadeInTime = 200;
    fade.mFadeOutStart = 400;
    fade.mFadeOutTime = 100;
    fade.mPreloadLead = 120;
    return {writePlaylist({{"list", {{0, {play}}}}}), writePlaylist({{"fades", {{0, {fade, fade, jump}}}}}),
            writePlaylist({{"a", {{1, {play, jump}}, {2, {play}}}}, {"b", {{3, {jump}}}}})};
}
} // namespace

TARVO_FUZZ_TARGET(Playlist, setUp, run, seeds)
