#pragma once
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"

// A member function of the owner run first in every frame of play.
typedef void (ClAttributeObj::*ClFrameInitFunc)(float);

// An object's registration for the frame's start; held by value.
class ClFrameInitAttrib : public ClAttribute
{
public:
    ClFrameInitAttrib() : ClAttribute(eAttribFrameInit), mpFunc(nullptr) {}

    ClFrameInitFunc mpFunc;
};

// Calls each registered object's frame-init function with the frame time.
class ClFrameInitManager : public ClAttributeManager
{
public:
    static ClFrameInitManager smManager;

    ClFrameInitManager() : ClAttributeManager(eAttribFrameInit) {}

    // In list order, newest first; then the queued additions and removals,
    // so an object queued this frame is first called in the next.
    void process(float dt);
    void reset() override;
};
