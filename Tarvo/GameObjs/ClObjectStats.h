#pragma once

// Hit points of a game object.
class ClObjectStats
{
public:
    virtual ~ClObjectStats() = default;
    virtual void reset()
    {
        mHP = 0;
        mMaxHP = 0;
    }

    int mHP = 0;
    int mMaxHP = 0;
};
