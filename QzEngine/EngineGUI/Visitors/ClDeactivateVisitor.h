#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Runs deactivate() over a subtree leaving its layer.
class ClDeactivateVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override { element->deactivate(); }
};
