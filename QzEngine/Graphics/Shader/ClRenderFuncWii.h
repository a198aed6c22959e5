#pragma once

// Part of the renderer; set up once at engine start-up.
class ClRenderFuncWii
{
public:
    static void Initialize();
};
