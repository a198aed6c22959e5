#pragma once

// The frame-init attribute manager: calls its registered callbacks once a frame.
// Its attributes join with the game objects; until then it records its calls.
class ClFrameInitManager
{
public:
    static void process(float dt);
    static void reset();
};
