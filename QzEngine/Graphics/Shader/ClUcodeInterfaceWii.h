#pragma once

// Part of the renderer; set up once at engine start-up.
class ClUcodeInterfaceWii
{
public:
    static void Initialize();
};
