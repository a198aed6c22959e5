#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"

class ClCamera;
struct ClRenderData;

// The thin draw interface below the render queue: the current camera, the
// draw and projection matrices, and the display-list draw of a pass.
class ClUcodeInterfaceWii
{
public:
    using Renderer = uint16_t; // every renderer type draws the same way here

    static void Initialize();
    static void SetCamera(const ClCamera* camera);
    // Null outside a frame.
    static const ClCamera* GetCamera();
    static void BeginFrame();
    static void EndFrame();
    static void ResetState();
    static void SetMatrices(const ClCamera& camera);
    static void IntermediateEnd() {}
    static void SetTextureMatrix(const ClMatrix&) {}
    static void SetPropShadowMode(bool) {}
    static void SetIdentityTransform(const ClCamera* camera);
    static void SetObjectTransform(const ClCamera* camera, const ClMatrix* object);
    // Loads the projection and draw matrices and calls the display list of the
    // render data; a list outside console memory is not drawn (logged once).
    static void Draw(Renderer renderer, const ClRenderData* renderData, uint16_t size, unsigned int clipFlags);
    // Loads the current projection and draw matrices (position matrix 0).
    static void loadMatrices();

    static bool areMatricesValid();
    static const ClMatrix& getDrawMatrix(); // held transposed, as loaded
};
