#pragma once

class ClCamera;

// Part of the renderer; set up once at engine start-up.
class ClShaderSystem
{
public:
    static void Initialize();
    static void BeginFrame();
    static void EndFrame();
    static void SetCamera(const ClCamera* camera, bool main);
    static void Reset();
};
