#pragma once

// The simulations of a level.
// They join with the physics work; until then the class records its calls.
class ClSimulationManager
{
public:
    static void initialize();
    static void tick(float dt);
};
