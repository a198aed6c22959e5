/*
 * Hands out a fixed stock of patterns through two circular lists, free and used, that hang on
 * sentinels in smPool. initialize takes elements and patterns from arena 1 and puts them on the
 * free list; get moves one to the used list and release moves it back, so neither allocates.
 */
#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"

#include <new>

#include "QzEngine/Graphics/Particle/ClPfxPattern.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemoryArena1.h"

namespace
{
struct ClPfxPatternPoolData
{
    ClPfxPatternPoolElement mFree;
    ClPfxPatternPoolElement mUsed;
    uint32_t mUsedCount;
    uint32_t mPeakUsedCount;
};
// Each sentinel points at itself, so both lists are empty and get returns null before initialize
// has run.
ClPfxPatternPoolData smPool = {{nullptr, &smPool.mFree, &smPool.mFree}, {nullptr, &smPool.mUsed, &smPool.mUsed}, 0, 0};

void empty(ClPfxPatternPoolElement& sentinel)
{
    sentinel.mpPrev = &sentinel;
    sentinel.mpNext = &sentinel;
}

void unlink(ClPfxPatternPoolElement* element)
{
    // The sentinels ensure a neighbour on both sides, so no null test or special case for the head
    // is needed.
    element->mpPrev->mpNext = element->mpNext;
    element->mpNext->mpPrev = element->mpPrev;
}

void pushFront(ClPfxPatternPoolElement& sentinel, ClPfxPatternPoolElement* element)
{
    element->mpNext = sentinel.mpNext;
    element->mpPrev = &sentinel;
    sentinel.mpNext->mpPrev = element;
    sentinel.mpNext = element;
}
} // namespace

bool ClPfxPatternPool::initialize(int count)
{
    const unsigned int n = count > 1 ? static_cast<unsigned int>(count) : 1u;
    empty(smPool.mFree);
    empty(smPool.mUsed);
    smPool.mUsedCount = 0;
    smPool.mPeakUsedCount = 0;
    // Worked out in 64 bits so a large count cannot wrap before the comparison. The extra 128
    // bytes leave room for alignment, which can cost at most 31 + 63 = 94.
    const uint64_t elementBytes = uint64_t(n) * sizeof(ClPfxPatternPoolElement);
    const uint64_t patternBytes = uint64_t(n) * sizeof(ClPfxPattern);
    if (elementBytes + patternBytes + 128 > static_cast<uint64_t>(ClMemoryArena1::getFreeSize()))
    {
        ClDevConsole::printf("ClPfxPatternPool: {rERROR}: %u patterns do not fit in arena 1\n", n);
        return false;
    }
    auto* elements =
        static_cast<ClPfxPatternPoolElement*>(ClMemoryArena1::allocate(static_cast<unsigned int>(elementBytes), 32));
    auto* patterns = static_cast<ClPfxPattern*>(ClMemoryArena1::allocate(static_cast<unsigned int>(patternBytes), 64));
    if (!elements || !patterns)
    {
        ClDevConsole::printf("ClPfxPatternPool: {rERROR}: the patterns could not be allocated\n");
        return false;
    }
    for (unsigned int i = 0; i < n; ++i)
    {
        // The arena gives raw memory, so the constructor is run in place.
        elements[i].mpPattern = new (&patterns[i]) ClPfxPattern();
        pushFront(smPool.mFree, &elements[i]);
    }
    return true;
}

ClPfxPatternPoolElement* ClPfxPatternPool::get()
{
    ClPfxPatternPoolElement* element = smPool.mFree.mpNext;
    if (element == &smPool.mFree)
    {
        return nullptr;
    }
    unlink(element);
    ++smPool.mUsedCount;
    if (smPool.mUsedCount > smPool.mPeakUsedCount)
    {
        smPool.mPeakUsedCount = smPool.mUsedCount;
    }
    pushFront(smPool.mUsed, element);
    // The reset happens on taking; the pool's own release leaves the pattern untouched.
    element->mpPattern->release();
    return element;
}

// element must come from get and be given back only once, as the count is lowered without a test.
void ClPfxPatternPool::release(ClPfxPatternPoolElement* element)
{
    --smPool.mUsedCount;
    unlink(element);
    pushFront(smPool.mFree, element);
}

uint32_t ClPfxPatternPool::getUsedCount()
{
    return smPool.mUsedCount;
}

uint32_t ClPfxPatternPool::getPeakUsedCount()
{
    return smPool.mPeakUsedCount;
}
