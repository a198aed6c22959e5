#pragma once
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Queue the particle effects of a layer's elements: those before the
// elements ahead of the layer's draw, those after them behind it.
class ClPfxPreBatchVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override
    {
        if (ClPfxDecorator* pfx = ClPfxDecorator::findInstance(element))
        {
            pfx->queuePrePfx();
        }
    }
};

class ClPfxPostBatchVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override
    {
        if (ClPfxDecorator* pfx = ClPfxDecorator::findInstance(element))
        {
            pfx->queuePostPfx();
        }
    }
};
