#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

class ClCamera;
struct ClShaderPassItem;

// Grass patches carried in world passes: their blades spring back towards
// rest while the patch is near the camera. Nothing is drawn on this console.
class ClGrass
{
public:
    // The extra data of a "RENDER_FN_GRASS" pass.
    struct grassDataType
    {
        QzBE<int32_t> mNumBlades;
        uint8_t maUnused4[12];
        QzBE<float> maCentre[3];
        QzBE<float> mRadius;
        // mNumBlades blades follow: base (four floats), then tip offset (four floats).
    };
    static_assert(sizeof(grassDataType) == 32);
    static constexpr uint32_t scBladeSize = 32;

    static void initialize() {}
    static int CB(ClShaderPassItem* item);
    static int geomCB(ClShaderPassItem* item);
    // Moves every blade's tip towards rest; `blades` of them are there.
    static void tick(float dt, grassDataType* grass, int blades);
    // Some corner of the patch lies less than 40 ahead of the camera.
    static bool isNear(const ClCamera& camera, const grassDataType& grass);
    // The blades that the extra data of `bytes` really holds.
    static int bladesIn(const grassDataType* grass, uint32_t bytes);
};
