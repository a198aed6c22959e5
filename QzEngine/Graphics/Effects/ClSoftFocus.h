#pragma once

// Screen effect; set up once at engine start-up. Its settings do nothing on
// this machine: the setters ignore their values and getParams leaves its
// outputs as they are.
class ClSoftFocus
{
public:
    static void initialize();

    static void setIntensity(float intensity);
    static void setRadius(float radius);
    static void setColor(unsigned char red, unsigned char green, unsigned char blue);
    static void enable(bool on);
    static void getParams(float& intensity, float& radius, unsigned char& red, unsigned char& green,
                          unsigned char& blue);
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
};
