#pragma once

// The pool of particle patterns.
// It joins with the particle work; until then it records its calls.
class ClPfxPatternPool
{
public:
    static void initialize(int count);
};
