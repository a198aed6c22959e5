#pragma once

// Which sight mode the game is in.
// It joins with the sight work; until then the class records its calls.
class ClSightManager
{
public:
    static void setState(int state, bool immediate);
};
