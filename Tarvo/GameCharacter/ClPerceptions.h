#pragma once
#include <cstdint>

class ClAttributeObj;
class ClCharacterObj;
class ClEnemyRecord;
struct ClCollisionArg;

// What a character senses, turned into AI inputs each action-machine tick:
// threats and dead friends, the target's range and side, characters
// crowding it and cliffs or hazards ahead. It also owns the four probe
// records the movement actions fill.
class ClPerceptions
{
public:
    static constexpr int scNumProbes = 4;
    // Seconds between scans at most; each scan draws its next time at random
    // so many characters spread their scans over frames.
    static const float sCharProximityNominalTime;
    static const float sLookAheadNominalTime;

    ClPerceptions() = default;

    // The probes come from level memory and are never freed one by one.
    void initialize(ClCharacterObj* character);
    // Detection and target inputs; crowding and look-ahead only for a
    // character no human controls.
    void tick(float dT);
    void clearCollisionFlags();

    void setEnemyDetectionInputs();
    void setTargetRangeInputs(const ClEnemyRecord* record, ClAttributeObj* target);
    void updateCharacterProximity(float dT);
    void updateLookAhead(float dT);
    // Fills the enabled probes with the nearest ledge the hands can take;
    // raises "INP_LEDGE_AVAILABLE" when one is found.
    void updateLedgeProbes();

    // Enable bits and the probe each fills: the wind-up's reach (0), the
    // hands in the air (1), the top's edge ahead of the feet (2), the hands
    // after a drop (3).
    static constexpr uint32_t scaProbeEnable[scNumProbes] = {1u, 2u, 4u, 8u};
    // The hands hang this far below a ledge; ledges are sought round them.
    static constexpr float scHandHeight = 7.3f;
    static constexpr float scHandReach = 0.5f;
    static constexpr float scHandRadius = 2.0f;
    static constexpr float scFootRadius = 1.0f;

    ClCollisionArg** mapColArg = nullptr;
    ClCharacterObj* mpCharacter = nullptr;
    uint32_t mEnableFlags = 0;
    float mfCharProximityTimer = 0.0f;
    bool mbCharProximityLeft = false;
    bool mbCharProximityRight = false;
    bool mbCharProximityFront = false;
    bool mbCharProximityBack = false;
    float mfLookAheadTimer = 0.0f;
    int mLookAheadInput = 0;
};
