#pragma once

// Decals.
// They join with the decal work; until then the class records its calls.
class ClDecal
{
public:
    static void tick(float dt);
};
