#pragma once

// Placed items: their list is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClPlacedItemObj
{
public:
    static void staticReset();
};
