#pragma once

// Sprites: their statics are reset per level.
// Sprites join with the characters' work; until then the class records its calls.
class ClSpriteObj
{
public:
    static void resetStatics();
};
