#pragma once

// Screen effect; set up once at engine start-up.
class ClFog
{
public:
    static void initialize();
    static void tick(float dt, bool immediate);
};
