#pragma once

// The player objects of a level.
// They join with the player work; until then the class records its calls.
class QzPlayerObjectManagement
{
public:
    static void reset();
};
