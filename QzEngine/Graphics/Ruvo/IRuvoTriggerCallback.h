#pragma once
#include "QzMath/ClVector3d.h"

struct ClAnimTriggerData;

// Receives a skeleton's animation triggers: the actor and the animated prop.
class IRuvoTriggerCallback
{
public:
    // Fixed to int: a kind read from data may lie outside the list.
    enum TriggerType : int
    {
        eStartOfBlend = 0,
        eEndOfBlend = 1,
        eStartOfAnimation = 2,
        eEndOfAnimation = 3,
        eEndOfAnimationSoon = 4,
        eAnimationTrigger = 5,
        eFootstep = 6,
        eSoundTrigger = 7
    };

    virtual void handleAnimTrigger(unsigned int anim, unsigned int segmentMask, TriggerType type,
                                   const ClAnimTriggerData* data, unsigned int bone, ClVector3d position, int a, int b,
                                   int c) = 0;

protected:
    ~IRuvoTriggerCallback() = default;
};
