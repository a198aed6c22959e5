#pragma once

// The AI's level data: the nav meshes of the level.
// It joins with the AI work; until then it records its calls.
class ClAI
{
public:
    static void initialize();
};
