#pragma once

class ClPlayerObj;

// The sprite powers a player uses. Their timers and entities join with the
// sprite work; until then the data hold nothing and the tick is recorded.
namespace QzSpritePowers
{
struct ClPowerData
{
    void reset() {}
};

void tick(ClPlayerObj& player, float deltaSec);
} // namespace QzSpritePowers
