#pragma once
#include "QzEngine/EngineGUI/ClHudElementFactory.h"

class ClStorageActivityMessageWidget;
class ClStringInputWidget;
class InMemoryAllocator;

// The game's element factory: the engine's creators take their memory from
// the current memory frame, so elements go with the frame they were made in.
// The game's own storage widgets come from a small fixed set that lives for
// the whole run; null once it is used up.
class ClGameHudElementFactory : public ClHudElementFactory
{
public:
    static constexpr int scPerKind = 2;

    static ClGameHudElementFactory& instance();

    void* malloc(unsigned int size) override;

    ClStringInputWidget* createStringInputWidget();
    ClStorageActivityMessageWidget* createStorageActivityMessageWidget();
    // Around the element's whole chain; the chain's new top layer, null without memory.
    InHudElement* createLeafDecorator(InHudElement* element);

private:
    ClGameHudElementFactory();

    InMemoryAllocator* mpAllocator;
};
