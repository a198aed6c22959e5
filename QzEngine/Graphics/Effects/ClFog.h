#pragma once
#include <cstdint>

#include "HostSdk/GX/GX.h"

class ClCamera;

// The distance fog of the 3D view: parameters blended towards each sector's
// fog, a 256-entry table by depth (bits 8 to 15 of the 24-bit depth), and a
// full-screen pass after the opaque scene.
class ClFog
{
public:
    // The packed fog word: curve in bits 0 to 15, on in bit 16 (read by the
    // world), clamp in bit 17.
    using Function = uint32_t;
    enum
    {
        FOG_LINEAR = 0,
        FOG_EXPONENTIAL = 1,
        FOG_SQUARED_EXPONENTIAL = 2,
        FOG_RAMP = 3,
    };
    static constexpr int scTableSize = 256;

    // Everything off, black and zero, then the platform's table and textures.
    static void initialize();
    static void initializePlatform();
    static void setFunction(Function function);
    static void setColor(unsigned char red, unsigned char green, unsigned char blue);
    static void setStart(float start);
    static void setDensity(float density);
    static void setRampEnd(float rampEnd);
    static void setEnd(float end);
    static void setEnable(bool enable);
    static bool isEnabled();
    // The camera the fog is computed for; without one nothing is computed or drawn.
    static void setState(ClCamera& camera);
    // Blends from the present values to these over `delay` seconds.
    static void updateParams(float start, float density, unsigned char red, unsigned char green, unsigned char blue,
                             unsigned char farRed, unsigned char farGreen, unsigned char farBlue, float delay);
    static void tick(float dt, bool enabled);
    static void update(ClCamera* camera, float start, bool enabled);
    static void setClampAndRamp();
    // Fills the table's entries: alpha scaled by `alphaScale`, each channel at
    // its byte position within the 4-byte entry.
    static void computeTable(unsigned char* table, unsigned char alphaScale, int alphaAt, int redAt, int greenAt,
                             int blueAt);
    // The "FOG" phase's post-operation: tick by the frame, then draw.
    static void postPhase();
    static void draw(bool enabled);

    static const unsigned char* getTable();
    static uint8_t getFogFar();
    static uint8_t getFogRamp();
    static bool isInterpolating();
    // The blended values now: start, density, near and far colours.
    static float getStart();
    static float getDensity();
    static void getColors(int near[3], int far[3]);
};

// Copies the 256-entry table into the first texel row of a 256 x 4 RGBA8 fog
// texture in the tiled layout, then flushes the texture's 4096 bytes.
void QzSetFogTextureMem(unsigned char* texels, unsigned char* table);
