#pragma once
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"

class ClSpriteObj;

// The visible part of a sprite, owned by it. Its own behaviour joins with the
// sprites' work; until then it is placed with its sprite.
class ClSpriteSubObj : public ClMountedOperatorObj
{
public:
    static const ClRTTI msRTTI;

    explicit ClSpriteSubObj(ClSpriteObj* owner);

    ClSpriteObj* mpSpriteOwner;
};
