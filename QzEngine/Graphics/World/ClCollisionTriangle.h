#pragma once

// Triangle collision tests against the world and the ground colour under a point.
// The tests join with the world work; the colour multiplier is set per level.
class ClCollisionTriangle
{
public:
    static float smfColorModulationMultiplier[3];
};
