#pragma once

struct ClMatrix;
struct ClShaderPass;
class ClCamera;

// Sorted translucent passes: an interface that does nothing on this console.
class ClAlphaSortRenderer
{
public:
    static void reset() {}
    static void setCamera(const ClCamera*) {}
    static void queueData(ClShaderPass*, unsigned int, const ClMatrix*) {}
    static bool isDataQueued(int) { return false; }
    static void renderQueuedData(int);
};
