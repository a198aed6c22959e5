#pragma once

class ClCamera;
struct ClShaderPassItem;

// The sky box drawn first in the main view. Until it is built it records its
// calls and draws nothing.
class ClSkyBox
{
public:
    static void prePhase();
    static void postPhase();
    static int RenderSkyboxCB(ClShaderPassItem* item);
    // Queues the sky box of a sector with the shader system's current camera.
    static void draw(int index, const ClCamera* camera);
};
