// Playlist data: the input is a Playlist asset's data, checked and fixed up in
// console memory, then every type, sequence and instruction walked as the
// players will.
#include "QzEngine/Audio/ClPlaylistHeader.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzTarget.h"
#include "support/PlaylistWriter.h"

#include <cstring>

namespace
{
void setUp()
{
}

volatile uint32_t sSink;

void run(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
    {
        return;
    }
    void* at = ClMemory::allocate(uint32_t(size) + 1, 32);
    if (!at)
    {
        return;
    }
    std::memcpy(at, data, size);
    auto* header = static_cast<ClPlaylistHeader*>(at);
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
                if (instruction->mType.get() == ClPlaylistInstruction::eJump)
                {
                    sum += uint32_t(
                        header->indexOf(static_cast<const ClPlaylistType*>(QzFromAddress(instruction->mValue.get()))));
                }
            }
        }
        sum += uint32_t(type->getSequence(-1) != nullptr);
    }
    sSink = sum;
}

std::vector<std::vector<uint8_t>> seeds()
{
    PlaylistStep play;
    play.mSegment = "music";
    PlaylistStep jump;
    jump.mType = 1;
    jump.mTarget = 0;
    return {writePlaylist({{"list", {{0, {play}}}}}),
            writePlaylist({{"a", {{1, {play, jump}}, {2, {play}}}}, {"b", {{3, {jump}}}}})};
}
} // namespace

TARVO_FUZZ_TARGET(Playlist, setUp, run, seeds)
