#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// Runs destruct() over a named subtree whose manager ends.
class ClDestructVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override { element->destruct(); }
};
