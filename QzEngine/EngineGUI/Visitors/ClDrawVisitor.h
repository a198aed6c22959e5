#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Draws the visible elements of a subtree, each inside its own draw state;
// an invisible element hides its children too.
class ClDrawVisitor : public InHudReturnVisitor
{
public:
    bool visitChildren(InHudElement* element) override { return element->isVisible(); }
    void visit(InHudElement* element) override
    {
        if (element->isVisible())
        {
            element->pushDrawState();
            element->draw();
        }
    }
    void endVisit(InHudElement* element) override
    {
        if (element->isVisible())
        {
            element->popDrawState();
        }
    }
};
