#pragma once
#include <cstdint>

#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzMachine/Memory/QzAddress.h"

class ClCamera;
struct ClShaderPassItem;
struct ClShaderTex;

// A sky box of the world file: six faces, each a shader instance whose passes
// hold a texture id and four vertices (x, y, z, s, t). It is drawn first in the
// main view, centred on the camera, without depth.
struct ClSkyBox
{
    static constexpr int scFaces = 6;
    static constexpr uint32_t scFaceVertexBytes = 4 * 5 * 4;

    QzBEAddr<ClShaderInstance> maFace[scFaces];

    // Offsets from `base` to addresses, the texture ids to images, and the
    // passes registered.
    void correctPointers(unsigned int base);
    // Queues the six faces.
    void draw(const ClCamera* camera) const;

    static void prePhase();
    static void postPhase();
    static void preOpFn(ClShaderTex* texture);
    static void postOpFn(ClShaderTex*) {}
    static int RenderSkyboxCB(ClShaderPassItem* item);
    // Queues sky box `index` of the loaded world.
    static void draw(int index, const ClCamera* camera);
};
static_assert(sizeof(ClSkyBox) == 24);
