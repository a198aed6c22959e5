#pragma once

// Screen effect; reset before each level load.
class ClMagicalAttackTrail
{
public:
    static void initialize();
    static void tick(float dt);
};
