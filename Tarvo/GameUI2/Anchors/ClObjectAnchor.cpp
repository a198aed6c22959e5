#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"

#include "QzEngine/EngineGUI/InHudElement.h"

const ClHashedString ClObjectAnchor::scType("object_anchor");

float ClObjectAnchor::getResolvedXPos(InHudElement*, InHudElement* child)
{
    return -mChildX * (child ? child->getResolvedWidth() : 0.0f);
}

float ClObjectAnchor::getResolvedYPos(InHudElement*, InHudElement* child)
{
    return -mChildY * (child ? child->getResolvedHeight() : 0.0f);
}
