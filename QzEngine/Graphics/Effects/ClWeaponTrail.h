#pragma once

class ClCamera;

// Screen effect; reset before each level load.
class ClWeaponTrail
{
public:
    static void initialize();
    static void tick(const ClCamera* camera, float dt);
};
