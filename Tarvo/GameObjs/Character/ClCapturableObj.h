#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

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

    unsigned int mTransientID = 0;
    int mUniqueSpriteID = 0;
    bool mbHasBeenCaptured = false;
};
