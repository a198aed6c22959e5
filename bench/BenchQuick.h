#pragma once
// A quick pass: with TARVO_BENCH_QUICK set, fixed counts of iterations and of
// frames are cut to a few, so that one pass of every benchmark (CI's, under
// the sanitizers) only shows that each runs to its end; its figures mean
// nothing.
#include <cstdint>
#include <cstdlib>

inline bool QzBenchQuick()
{
    static const bool sQuick = std::getenv("TARVO_BENCH_QUICK") != nullptr;
    return sQuick;
}

// The count, or at most `quick` in a quick pass.
inline int64_t QzBenchCount(int64_t count, int64_t quick = 3)
{
    return QzBenchQuick() && count > quick ? quick : count;
}
