#pragma once

// The winds of a level.
// They join with the physics work; until then the class records its calls.
class ClWindManager
{
public:
    static void initialize();
};
