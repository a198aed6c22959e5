#pragma once

// Renders the dynamic lights; set up before each level load.
class ClDynamicLightRendererWii
{
public:
    static void initialize();
    // Dynamic-light passes of world geometry: inert on this console.
    static void queueData(const void*, unsigned int, int, unsigned int, const void*) {}
    static void renderQueuedData();
};
