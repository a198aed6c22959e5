#pragma once

// Draws the frame's strands after the simulation phase. Until it is built it
// records its calls.
class ClSimulationRenderer
{
public:
    static void reset();
    static void render();
};
