/*
 * Hands out offsets into one permanently allocated block by moving a used mark up, so space comes
 * back only by rewinding the mark, not wave by wave. initialize must succeed first; until then the
 * free count is 0 and each allocation is refused.
 */
#include "QzEngine/Audio/ClAudioMachineMemory.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemoryArena1.h"

namespace
{
struct ClWaveMemory
{
    unsigned char* mpStart = nullptr;
    int mFree = 0;
    int mUsed = 0;
};
ClWaveMemory sMemory;
} // namespace

bool ClAudioMachineMemory::initialize()
{
    sMemory.mpStart = static_cast<unsigned char*>(ClMemoryArena1::permanentAllocate(scSize, scAlignment));
    if (!sMemory.mpStart)
    {
        ClDevConsole::printf("ClAudioMachineMemory: {rERROR}: no %d bytes of wave memory\n", scSize);
        return false;
    }
    reset();
    return true;
}

void ClAudioMachineMemory::reset()
{
    sMemory.mFree = sMemory.mpStart ? scSize : 0;
    sMemory.mUsed = 0;
}

void ClAudioMachineMemory::terminate()
{
    reset();
}

bool ClAudioMachineMemory::allocate(int size, int& offset)
{
    offset = -1;
    // Rounded in 64-bit: a size near the top of int must not wrap to a small one.
    const long long rounded = (static_cast<long long>(size) + scAlignment - 1) / scAlignment * scAlignment;
    // 100 bytes round up to 128 and are taken in full from the free count, so the next offset is
    // again a multiple of 64.
    if (size <= 0 || rounded > sMemory.mFree)
    {
        return false;
    }
    offset = sMemory.mUsed;
    sMemory.mUsed += int(rounded);
    sMemory.mFree -= int(rounded);
    return true;
}

void* ClAudioMachineMemory::get(int offset)
{
    if (!sMemory.mpStart || offset < 0 || offset >= scSize)
    {
        return nullptr;
    }
    return sMemory.mpStart + offset;
}

void ClAudioMachineMemory::resetOffset(int offset)
{
    if (offset < 0 || offset > sMemory.mUsed)
    {
        return;
    }
    // With 192 bytes used, going back to 64 frees 128. Later waves get those offsets again, so
    // nothing may still be playing from them.
    sMemory.mFree += sMemory.mUsed - offset;
    sMemory.mUsed = offset;
}

int ClAudioMachineMemory::getFree()
{
    return sMemory.mFree;
}

int ClAudioMachineMemory::getUsed()
{
    return sMemory.mUsed;
}
