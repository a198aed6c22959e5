#pragma once

class ClAttributeObj;
class ClCharacterObj;

// The targeting statics: the enemies-on-NPCs flag and the active target markers.
// Targeting joins with the AI work; until then the class records its calls and
// each character's targeting keeps its current target.
class ClTargeting
{
public:
    static void staticInitialize();
    static void staticReset();
    static void resetDebugCounters(bool reset);

    // Lets enemies target non-player characters.
    static inline bool mEnemiesOnNPCs = false;

    void initialize(ClCharacterObj* character)
    {
        mpCharacter = character;
        mpCurTarget = nullptr;
        mUpdateTimer = 0.0f;
    }
    void setTargetingType(int type) { mTargetingType = type; }
    void setBestTarget(ClAttributeObj* target, bool) { mpCurTarget = target; }

    ClCharacterObj* mpCharacter = nullptr;
    ClAttributeObj* mpCurTarget = nullptr;
    // Seconds to the next search; 0 searches at once.
    float mUpdateTimer = 0.0f;
    int mTargetingType = 0;
    bool mbDoLineOfSightTesting = false;
};
