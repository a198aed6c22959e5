#pragma once

struct ClObjHeader;

// A short list of script headers in insertion order.
template <int N> class ClTargetList
{
public:
    // False when full, even for a header already in it; a header is kept once.
    bool add(ClObjHeader* header)
    {
        if (mNumTargets >= N)
        {
            return false;
        }
        if (!contains(header))
        {
            maTargets[mNumTargets++] = header;
        }
        return true;
    }
    bool contains(const ClObjHeader* header) const
    {
        for (int i = 0; i < mNumTargets; ++i)
        {
            if (maTargets[i] == header)
            {
                return true;
            }
        }
        return false;
    }
    // Every entry equal to the header; the others keep their order.
    void remove(const ClObjHeader* header)
    {
        int kept = 0;
        for (int i = 0; i < mNumTargets; ++i)
        {
            if (maTargets[i] != header)
            {
                maTargets[kept++] = maTargets[i];
            }
        }
        mNumTargets = kept;
    }
    void clear() { mNumTargets = 0; }

    int mNumTargets = 0;
    ClObjHeader* maTargets[N] = {};
};
