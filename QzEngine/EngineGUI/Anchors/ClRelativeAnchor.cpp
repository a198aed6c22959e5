/*
 * Swaps the parent for the override element, axis by axis, and leaves the arithmetic to the parent
 * anchor. The swap needs both a non-null element and a mode that covers the axis; otherwise the
 * real parent is used.
 */
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"

const ClHashedString ClRelativeAnchor::scType("relative_anchor");

float ClRelativeAnchor::getResolvedXPos(InHudElement* parent, InHudElement* child)
{
    const bool over = mpOverride && (mOverrideMode == OVERRIDE_X || mOverrideMode == OVERRIDE_BOTH);
    // The override supplies both position and width, so the parent fraction is taken of its size,
    // not of the parent's.
    return ClParentAnchor::getResolvedXPos(over ? mpOverride : parent, child);
}

float ClRelativeAnchor::getResolvedYPos(InHudElement* parent, InHudElement* child)
{
    const bool over = mpOverride && (mOverrideMode == OVERRIDE_Y || mOverrideMode == OVERRIDE_BOTH);
    return ClParentAnchor::getResolvedYPos(over ? mpOverride : parent, child);
}

ClRelativeAnchor* ClRelativeAnchor::dynamicCast(InAnchor* anchor)
{
    return anchor && anchor->getAnchorType().getSymbol() == scType.getSymbol() ? static_cast<ClRelativeAnchor*>(anchor)
                                                                               : nullptr;
}
