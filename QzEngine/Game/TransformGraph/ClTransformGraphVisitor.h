#pragma once

class ClTransformLeaf;
class ClTransformNode;

// Walks a subtree of the transform graph. Each visit answers how to go on.
class ClTransformGraphVisitor
{
public:
    enum eVisitResult
    {
        eVisitStop = 0,         // end the whole walk
        eVisitSkipChildren = 1, // go on with the siblings, not below this node
        eVisitContinue = 2
    };

    virtual int visit(ClTransformNode*) { return eVisitContinue; }
    virtual int visit(ClTransformLeaf*) { return eVisitContinue; }

protected:
    ~ClTransformGraphVisitor() = default;
};

// Moves every object below a node into one sector.
class ClSetSectorIndexVisitor : public ClTransformGraphVisitor
{
public:
    explicit ClSetSectorIndexVisitor(int sector) : mSectorIndex(sector) {}

    using ClTransformGraphVisitor::visit;
    int visit(ClTransformLeaf* leaf) override;

    int mSectorIndex;
};
