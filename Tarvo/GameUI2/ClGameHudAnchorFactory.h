#pragma once
#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"

class ClObjectAnchor;
class InMemoryAllocator;

// The game's anchor factory: anchors come from the current memory frame.
class ClGameHudAnchorFactory : public ClHudAnchorFactory
{
public:
    static ClGameHudAnchorFactory& instance();

    void* malloc(unsigned int size) override;

    // An anchor following a game object, the element's (childX, childY) on it.
    ClObjectAnchor* createObjectAnchor(float childX, float childY);

private:
    ClGameHudAnchorFactory();

    InMemoryAllocator* mpAllocator;
};
