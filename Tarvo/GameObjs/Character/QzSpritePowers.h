#pragma once

class ClPlayerObj;

// The sprite powers a player uses. Their timers and entities join with the
// sprite work; until then the data hold nothing and the tick is recorded.
namespace QzSpritePowers
{
struct ClPowerData
{
    void reset() { mDamageBoostTimer = 0.0f; }

    // Seconds of damage boost left.
    float mDamageBoostTimer = 0.0f;
};

void tick(ClPlayerObj& player, float deltaSec);
} // namespace QzSpritePowers
