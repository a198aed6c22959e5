#pragma once

class ClCamera;

// The team-attack effect.
// It joins with the effects work; until then it records its calls.
class ClTeamAttack
{
public:
    static void initialize();
    static void tick(const ClCamera* camera, float dt);
};
