#pragma once

class ClCharacterObj;

enum STEER_TYPE : int
{
    STEER_WALKING = 0,
    STEER_FLYING = 1
};

// A character's steering. The steering behaviours join with the AI work;
// until then it keeps its character and kind and counts the ticks it was
// given since its last reset.
class ClSteering
{
public:
    void initialize(ClCharacterObj* character, STEER_TYPE type)
    {
        mpCharacter = character;
        mType = type;
    }
    void tick(float) { ++mTicksSinceReset; }
    void reset() { mTicksSinceReset = 0; }

    ClCharacterObj* mpCharacter = nullptr;
    STEER_TYPE mType = STEER_WALKING;
    int mTicksSinceReset = 0;
};
