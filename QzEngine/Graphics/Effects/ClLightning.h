#pragma once

// Screen effect; reset before each level load.
class ClLightning
{
public:
    static void initialize();
};
