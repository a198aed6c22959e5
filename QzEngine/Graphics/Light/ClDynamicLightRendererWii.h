#pragma once

// Renders the dynamic lights; set up before each level load.
class ClDynamicLightRendererWii
{
public:
    static void initialize();
};
