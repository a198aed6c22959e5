#pragma once

// Screen effect; set up once at engine start-up.
class ClLightBloom
{
public:
    static void initialize();
};
