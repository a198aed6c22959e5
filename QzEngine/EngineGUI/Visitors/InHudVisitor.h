#pragma once

class InHudElement;

// Told each element of a subtree walk (QzHudManagement::visitSubtree).
class InHudVisitor
{
public:
    virtual ~InHudVisitor() = default;
    // Whether the walk goes down into the element's children.
    virtual bool visitChildren(InHudElement* element) = 0;
    virtual void visit(InHudElement* element) = 0;
};

// Also told when the walk leaves an element, after its children.
class InHudReturnVisitor : public InHudVisitor
{
public:
    virtual void endVisit(InHudElement* element) = 0;
};
