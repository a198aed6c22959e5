#pragma once
#include <cstdint>

#include "QzMachine/Memory/QzAddress.h"

class ClStreamingDataHeader;
struct ClShaderPassItem;

// The shader instances of one piece of a sector's draw tree or of a geometry
// instance, in the world file.
struct ClWorldDrawData
{
    QzBE<int32_t> mNumInstances;
    uint8_t maUnused4[12];
    QzBEAddr<QzBEAddr<uint8_t>> mpInstances;
    uint8_t maUnused20[24];
    QzBE<uint32_t> mNodeId; // sector index in the upper 16 bits

    int getSectorIndex() const { return int32_t(mNodeId.get()) >> 16; }
    // The render side fixes its shader instances up and registers them.
    void correctPointers(ClStreamingDataHeader* slot, bool shaderCallbacks);

    static void initialize();
    static void tick(float dt);
    static void setKValueBias(float bias);
    static float getKValueBias();
    static void setDefaultSpecular(float r, float g, float b, float brightness, float power);
    // The custom state last applied is forgotten (before each pass info).
    static void resetCustomStateData();

    // Render callbacks of world passes.
    static int RenderBasePassCB(ClShaderPassItem* item);
    static int RenderFoliageShaderCB(ClShaderPassItem* item);
    static int RenderFoliageSpecularShaderCB(ClShaderPassItem* item);
    static int RenderEnvmapCB(ClShaderPassItem* item);
    static int RenderSelfIllumCB(ClShaderPassItem* item);
    static int RenderAnimUvCB(ClShaderPassItem* item);
    static int RenderPerPixelSpecularCB(ClShaderPassItem* item);
    static int RenderUnsortedTranslucentAnimUvCB(ClShaderPassItem* item);
    static int RenderSpecularCB(ClShaderPassItem* item);
    static int RenderCustomCB(ClShaderPassItem* item);
};
static_assert(sizeof(ClWorldDrawData) == 48);
