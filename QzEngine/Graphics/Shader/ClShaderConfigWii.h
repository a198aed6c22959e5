#pragma once

// Part of the renderer; set up once at engine start-up.
class ClShaderConfigWii
{
public:
    static void Initialize();
};
