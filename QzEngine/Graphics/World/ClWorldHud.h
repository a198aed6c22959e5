#pragma once

// The world's HUD layer; set up at engine start-up.
class ClWorldHud
{
public:
    static void initialize();
};
