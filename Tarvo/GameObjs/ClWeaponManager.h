#pragma once

// The weapon manager with its script heap.
// Weapons join with the game objects; until then it records its calls.
class ClWeaponManager
{
public:
    static void initialize(int heapBytes);
    static void reset();
};
