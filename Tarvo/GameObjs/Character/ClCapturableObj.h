#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

class ClSpriteRecord;

// Until its own behaviour is built, the plain object of its base: it takes its
// place in the level and accepts its script events.
class ClCapturableObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClCapturableObj();

    // A non-empty name becomes the transient id; the unique id and the
    // captured flag are then read again.
    void setTransientName(const char* name);
    // A lure asks the creature to come to `target` (for this frame); true
    // once it has lingered at a lure longer than its record's time to eat.
    virtual bool beckon(const ClVector3d& target);

    unsigned int mTransientID = 0;
    int mUniqueSpriteID = 0;
    bool mbHasBeenCaptured = false;
    ClVector3d mBeckonTargetLocation{0.0f, 0.0f, 0.0f};
    bool mbBeckoned = false;
    float mBeckonedTotalTime = 0.0f;
    const ClSpriteRecord* mpSpriteRecord = nullptr;
};
