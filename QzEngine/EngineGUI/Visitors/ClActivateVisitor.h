#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Runs activate() over a subtree entering a layer.
class ClActivateVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override { element->activate(); }
};
