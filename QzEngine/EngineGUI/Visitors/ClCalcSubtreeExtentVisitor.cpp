/*
 * Merges the resolved position and size of each visited element into one rectangle.
 */
#include "QzEngine/EngineGUI/Visitors/ClCalcSubtreeExtentVisitor.h"

#include <algorithm>

void ClCalcSubtreeExtentVisitor::visit(InHudElement* element)
{
    const float x = element->getResolvedXPos();
    const float y = element->getResolvedYPos();
    const float right = x + element->getResolvedWidth();
    const float bottom = y + element->getResolvedHeight();
    // Starting from the zeroed edges instead would pull in the origin: an element from 100 to 150
    // would give 0 to 150.
    if (mbFirst)
    {
        mLeft = x;
        mRight = right;
        mTop = y;
        mBottom = bottom;
        mbFirst = false;
        return;
    }
    mLeft = std::min(mLeft, x);
    mRight = std::max(mRight, right);
    mTop = std::min(mTop, y);
    mBottom = std::max(mBottom, bottom);
}
