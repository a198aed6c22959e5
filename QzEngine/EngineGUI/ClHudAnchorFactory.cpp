#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"

#include <new>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"

ClParentAnchor* ClHudAnchorFactory::createParentAnchor(float childX, float childY, float parentX, float parentY)
{
    static_assert(alignof(ClParentAnchor) <= 16);
    void* memory = malloc(sizeof(ClParentAnchor));
    if (!memory)
    {
        return nullptr;
    }
    ClParentAnchor* anchor = new (memory) ClParentAnchor();
    registerAnchor(anchor);
    anchor->setChildXPos(childX);
    anchor->setChildYPos(childY);
    anchor->setParentXPos(parentX);
    anchor->setParentYPos(parentY);
    return anchor;
}
