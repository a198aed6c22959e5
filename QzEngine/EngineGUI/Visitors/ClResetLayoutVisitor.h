#pragma once
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// Marks size and position invalid on every element of a subtree.
class ClResetLayoutVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override
    {
        if (ClWidget* widget = element->getWidget())
        {
            widget->clearLayoutFlags();
        }
    }
};
