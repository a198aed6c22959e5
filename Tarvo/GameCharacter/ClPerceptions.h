#pragma once

class ClCharacterObj;

// What a character senses around it: its probes join with the movement work;
// until then it keeps its character and the enabled probes.
class ClPerceptions
{
public:
    void initialize(ClCharacterObj* character)
    {
        mpCharacter = character;
        mEnableFlags = 0;
    }
    void tick(float) {}

    ClCharacterObj* mpCharacter = nullptr;
    unsigned int mEnableFlags = 0;
};
