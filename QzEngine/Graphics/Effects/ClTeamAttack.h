#pragma once

class ClCamera;

// The team-attack effect: its expanding prop, with the lightning switched off
// at the start.
class ClTeamAttack
{
public:
    static void initialize();
    static void tick(const ClCamera* camera, float dt);
};
