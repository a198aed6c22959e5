#pragma once
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"

class ClPlayerObj;
class ClSpriteObj;

// The visible body of a sprite, owned by it. Once the sprite is active it
// carries the sprite's collision and targeting, so the butterfly net meets it
// here: a hit starts the capture game, or captures at once.
class ClSpriteSubObj : public ClMountedOperatorObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scNetDebounceSeconds = 0.1f;
    static constexpr float scHintSeconds = 5.0f;
    static constexpr float scWhiffSeconds = 0.5f;

    explicit ClSpriteSubObj(ClSpriteObj* owner);

    bool handleMessage(const ClMsg* msg) override;
    // Attached effects go first, then the object itself.
    void destroy() override;
    // The sight-mode fade, from the sprite's build tick.
    void tickBuild(float dT);
    // A capture fills the attacking player's inventory; with room the sprite
    // leaves the world.
    void miniGameResult(bool captured);
    // The hint and whiff throttles are shared by every sprite; per level.
    static void resetStatics();

    ClPlayerObj* mpAttackingPlayer = nullptr;
    ClSpriteObj* mpSpriteOwner;
    float mTimeOfLastNetCollision = -0.1f;

    static float smTimeOfLastHintWidget;
    static float smTimeOfLastWhiffSound;

private:
    bool handleNet(const ClMsg* msg);
};
