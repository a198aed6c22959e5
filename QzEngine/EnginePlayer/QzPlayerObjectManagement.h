#pragma once

class ClScriptObj;

// The script objects that stand for the players, indices 0 to 3.
class QzPlayerObjectManagement
{
public:
    static constexpr int scMaxPlayerObjects = 4;

    // Any other index is ignored.
    static void setPlayerObject(ClScriptObj* object, int index);
    // Null for any other index.
    static ClScriptObj* getPlayerObject(int index);
    static void reset();
};
