#pragma once

class ClPlayerObj;

// The sprite powers a player uses. Their timers and entities join with the
// sprite work; until then the data hold nothing and the tick is recorded.
namespace QzSpritePowers
{
enum eSpritePowers
{
    eDamageBoost = 6,
    eMaxSpritePowers = 9
};

struct ClPowerData
{
    void reset()
    {
        mDamageBoostTimer = 0.0f;
        for (bool& active : mActivePowers)
        {
            active = false;
        }
    }

    // Seconds of damage boost left.
    float mDamageBoostTimer = 0.0f;
    bool mActivePowers[eMaxSpritePowers] = {};
};

void tick(ClPlayerObj& player, float deltaSec);
} // namespace QzSpritePowers
