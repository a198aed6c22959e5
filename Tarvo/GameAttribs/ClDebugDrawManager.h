#pragma once
#include "QzEngine/Game/Objects/ClAttribute.h"
#include "QzEngine/Game/Objects/ClAttributeManager.h"

class ClCamera;

// A member function of the owner that draws its development shapes for a view.
typedef void (ClAttributeObj::*ClDebugDrawFunc)(const ClCamera&);

// An object's registration for development drawing; held by value.
class ClDebugDrawAttrib : public ClAttribute
{
public:
    ClDebugDrawAttrib() : ClAttribute(eAttribDebugDraw), mpFunc(nullptr) {}

    ClDebugDrawFunc mpFunc;
};

// Calls each registered object's debug-draw function while a view is drawn.
class ClDebugDrawManager : public ClAttributeManager
{
public:
    static ClDebugDrawManager smManager;

    ClDebugDrawManager() : ClAttributeManager(eAttribDebugDraw) {}

    // In list order, newest registered first; queued additions and removals
    // are not run here.
    void process(const ClCamera& camera);
};
