/*
 * Resolves an element's left and top edges from a point on its parent and a point on itself, with
 * the whole display standing in for a null parent. Each axis is worked out on its own from the
 * parent's resolved position and size and the child's resolved size.
 */
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

const ClHashedString ClParentAnchor::scType("parent_anchor");

float ClParentAnchor::getResolvedXPos(InHudElement* parent, InHudElement* child)
{
    const float left = parent ? parent->getResolvedXPos() : 0.0f;
    const float width = parent ? parent->getResolvedWidth() : QzHudDisplay::getDisplayWidth();
    // A parent at 100 with width 200, a child of width 50 and both fractions at 0.5 give 100 + 100
    // - 25 = 175.
    return left + mParentX * width - mChildX * (child ? child->getResolvedWidth() : 0.0f);
}

float ClParentAnchor::getResolvedYPos(InHudElement* parent, InHudElement* child)
{
    const float top = parent ? parent->getResolvedYPos() : 0.0f;
    const float height = parent ? parent->getResolvedHeight() : QzHudDisplay::getDisplayHeight();
    return top + mParentY * height - mChildY * (child ? child->getResolvedHeight() : 0.0f);
}

ClParentAnchor* ClParentAnchor::dynamicCast(InAnchor* anchor)
{
    return anchor && anchor->getAnchorType().getSymbol() == scType.getSymbol() ? static_cast<ClParentAnchor*>(anchor)
                                                                               : nullptr;
}
