#pragma once
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

class ClSpriteSubObj;

// Sprites: their statics are reset per level.
// Sprites join with the characters' work; until then the class records its calls.
class ClSpriteObj : public ClCapturableObj
{
public:
    static const ClRTTI msRTTI;

    ClSpriteObj();

    static void resetStatics();
    // Places the sprite and its visible part.
    void setSubObjPosition(ClVector3d& pos);

    // The visible part; null until the sprite makes one.
    ClSpriteSubObj* mpSubObj = nullptr;
};
