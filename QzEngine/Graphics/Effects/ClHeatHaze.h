#pragma once

class ClCamera;
struct ClVector3d;

// Screen effect; set up at engine start-up, released at shut-down.
class ClHeatHaze
{
public:
    static void initialize();
    static void terminate();
    static void tick(float dt);
    static void cycle();
    // A heat-haze source for this frame: origin, base and top widths, height,
    // splits and amplitudes in x and z. It draws nothing on this platform.
    static void addEffect(const ClVector3d& origin, float baseWidth, float topWidth, float height, float splitX,
                          float splitZ, float ampX, float ampZ, const ClCamera& camera);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void prePhase();
    static void postPhase();
};
