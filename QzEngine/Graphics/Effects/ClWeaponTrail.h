#pragma once

// Screen effect; reset before each level load.
class ClWeaponTrail
{
public:
    static void initialize();
};
