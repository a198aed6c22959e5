#pragma once
#include "QzEngine/EngineGUI/ClHudAnchorFactory.h"

class InMemoryAllocator;

// The game's anchor factory: anchors come from the current memory frame.
class ClGameHudAnchorFactory : public ClHudAnchorFactory
{
public:
    static ClGameHudAnchorFactory& instance();

    void* malloc(unsigned int size) override;

private:
    ClGameHudAnchorFactory();

    InMemoryAllocator* mpAllocator;
};
