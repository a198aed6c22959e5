#pragma once

// Lighting effect; set up before each level load.
class ClLightGlow
{
public:
    static void initialize();
};
