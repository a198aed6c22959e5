#pragma once

// The targetable attribute manager: updates targets and grants attack permission.
// Its attributes join with the game objects; until then it records its calls.
class ClTargetableManager
{
public:
    static void process(float dt);
    static void reset();
};
