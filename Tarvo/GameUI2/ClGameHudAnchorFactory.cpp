/*
 * Provides the one shared anchor factory, created on first use, which allocates 16-byte aligned
 * memory and adds anchors for game objects.
 */
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"

#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

ClGameHudAnchorFactory::ClGameHudAnchorFactory() : mpAllocator(ClMemory::getAllocator())
{
}

ClGameHudAnchorFactory& ClGameHudAnchorFactory::instance()
{
    static ClGameHudAnchorFactory sInstance;
    return sInstance;
}

void* ClGameHudAnchorFactory::malloc(unsigned int size)
{
    return mpAllocator->allocate(size, 16);
}

// The object to follow is not set here. Null is returned when no anchor can be made.
ClObjectAnchor* ClGameHudAnchorFactory::createObjectAnchor(float childX, float childY)
{
    ClObjectAnchor* anchor = createAnchor<ClObjectAnchor>();
    if (anchor)
    {
        anchor->setChildXPos(childX);
        anchor->setChildYPos(childY);
    }
    return anchor;
}
