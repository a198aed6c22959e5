#pragma once
#include <cstdint>

class ClPfxPattern;

// One pattern of the pool, on the free or the used list.
struct ClPfxPatternPoolElement
{
    ClPfxPattern* mpPattern;
    ClPfxPatternPoolElement* mpPrev;
    ClPfxPatternPoolElement* mpNext;
};

// The level's particle patterns, sized once from its configuration; systems
// take theirs at set-up and give them back at release.
class ClPfxPatternPool
{
public:
    // At least one pattern, from arena 1; false when they do not fit.
    static bool initialize(int count);
    // Null when every pattern is in use; the pattern comes back reset.
    static ClPfxPatternPoolElement* get();
    static void release(ClPfxPatternPoolElement* element);
    static uint32_t getUsedCount();
    static uint32_t getPeakUsedCount();
};
