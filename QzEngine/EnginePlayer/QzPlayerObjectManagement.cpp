/*
 * Keeps a table of script object pointers by player index and checks each index before use. The
 * table does not own the objects: replacing or clearing an entry deletes nothing.
 */
#include "QzEngine/EnginePlayer/QzPlayerObjectManagement.h"

namespace
{
ClScriptObj* sapObjects[QzPlayerObjectManagement::scMaxPlayerObjects] = {};

bool inRange(int index)
{
    return index >= 0 && index < QzPlayerObjectManagement::scMaxPlayerObjects;
}
} // namespace

void QzPlayerObjectManagement::setPlayerObject(ClScriptObj* object, int index)
{
    if (inRange(index))
    {
        sapObjects[index] = object;
    }
}

ClScriptObj* QzPlayerObjectManagement::getPlayerObject(int index)
{
    return inRange(index) ? sapObjects[index] : nullptr;
}

void QzPlayerObjectManagement::reset()
{
    for (ClScriptObj*& object : sapObjects)
    {
        object = nullptr;
    }
}
