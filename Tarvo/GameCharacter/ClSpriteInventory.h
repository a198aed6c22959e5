#pragma once

// The captured sprites and the sprite-power inputs of human players.
// Sprites join with the characters' work; until then it records its calls.
class ClSpriteInventory
{
public:
    static ClSpriteInventory& instance();
    void initialize();
    void reset();
    void tickInstance();
    bool mbSpriteStoringActive = true;
};
