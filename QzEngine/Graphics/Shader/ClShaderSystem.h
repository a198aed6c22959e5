#pragma once

// Part of the renderer; set up once at engine start-up.
class ClShaderSystem
{
public:
    static void Initialize();
};
