/*
 * Gathers its result during a walk, to be read from the getters afterwards; nothing sets mbFirst
 * again, so each walk needs a new instance.
 */
#pragma once
#include "QzEngine/EngineGUI/InHudElement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"

// The rectangle around every element of a subtree, visible or not.
class ClCalcSubtreeExtentVisitor : public InHudVisitor
{
public:
    bool visitChildren(InHudElement*) override { return true; }
    void visit(InHudElement* element) override;

    // All four edges read 0 when no element was visited.
    float getLeft() const { return mLeft; }
    float getRight() const { return mRight; }
    float getTop() const { return mTop; }
    float getBottom() const { return mBottom; }

private:
    float mRight = 0.0f;
    float mLeft = 0.0f;
    float mTop = 0.0f;
    float mBottom = 0.0f;
    bool mbFirst = true;
};
