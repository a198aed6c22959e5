#pragma once

class ClConfigRecord;

// The characters of a level: memory blocks, lists and per-player data.
// Characters join with their own work; until then it records its calls.
class ClCharacterManager
{
public:
    static void initialize(const ClConfigRecord* record);
    static void reset();
    static void tick(float dt);
};
