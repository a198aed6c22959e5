#pragma once

// The cameras of the sectors.
// They join with the world work; until then the class records its calls.
class ClCameraList
{
public:
    static void initialize();
    static void reset();
};
