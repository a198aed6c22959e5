#pragma once

struct ClShaderPassItem;

// Screen effect; reset before each level load.
class ClMagicalAttackTrail
{
public:
    static void initialize();
    static void tick(float dt);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
};
