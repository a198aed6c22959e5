#pragma once

// The movie source; its static resources live from engine start-up to shut-down.
class InFmvSource
{
public:
    static void staticInitialize();
    static void staticTerminate();
};
