#pragma once

// Jack-swing objects: the count of targeted ones is cleared per level.
// The objects join with the game objects; until then the class records its calls.
class ClJackSwingObj
{
public:
    static void staticReset();
};
