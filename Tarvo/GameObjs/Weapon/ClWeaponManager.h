#pragma once

// The weapon manager with its script heap.
// Weapons join with the game objects; until then it records its calls.
class ClWeaponManager
{
public:
    // Binds its script natives by name.
    static void registerScriptMethods();
    static void initialize(int heapBytes);
    static void reset();
};
