#pragma once

// The display: frame pacing, size and the per-level picture modifiers.
// The frame buffers join with the display work; until then the class keeps the
// values the game sets and records its calls.
class ClDisplay
{
public:
    static void capTo30FPS(bool cap);
    static bool isCappedTo30FPS();
    static void setLevelModifiers(float gamma, float contrast, float brightness, float mipMapLODBias);
    static void clearLevelModifiers();
    static int smWidthInt;
    static int smHeightInt;
    static float smRefreshRate;
    static bool smbCappedTo30FPS;
    static float smLevelGamma;
};
