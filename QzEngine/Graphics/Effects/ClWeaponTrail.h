#pragma once

struct ClShaderPassItem;

class ClCamera;

// Screen effect; reset before each level load.
class ClWeaponTrail
{
public:
    static void initialize();
    static void tick(const ClCamera* camera, float dt);
    // Render-queue hooks: they record their calls; render callbacks draw nothing yet.
    static void prePhase();
    static void postPhase();
    static int CB(ClShaderPassItem* item);
};
