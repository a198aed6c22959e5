#pragma once
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Queues one of the particle effects of every element of a layer that has a
// particle decorator: those before the elements ahead of the layer's draw,
// those after them behind it.
template <void (ClPfxDecorator::*Queue)()> class ClPfxBatchVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override
    {
        if (ClPfxDecorator* pfx = ClPfxDecorator::findInstance(element))
        {
            (pfx->*Queue)();
        }
    }
};

using ClPfxPreBatchVisitor = ClPfxBatchVisitor<&ClPfxDecorator::queuePrePfx>;
using ClPfxPostBatchVisitor = ClPfxBatchVisitor<&ClPfxDecorator::queuePostPfx>;
