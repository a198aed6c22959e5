#pragma once

// Development drawing of shapes in the world.
// It joins with the draw work; until then the class records its calls.
class ClDebugDrawManager
{
public:
    static void reset();
    static void draw();
};
