#pragma once

// Screen effect; reset before each level load.
class ClLightning
{
public:
    static void initialize();
    // Render-queue phase operations; they record their calls until the effect is built.
    static void postPhase();
    // No flash is drawn on this console; the settings are taken and kept out.
    static void setDuration(float seconds);
    static void setIntensity(float intensity);
    static void setColor(unsigned char red, unsigned char green, unsigned char blue);
    static void enable(bool on);
};
